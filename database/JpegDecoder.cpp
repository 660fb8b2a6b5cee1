// SPDX-License-Identifier: GPL-3.0-or-later
#include "JpegDecoder.h"

#include <turbojpeg.h>

namespace {

const unsigned char* bytesOf(const QByteArray& jpeg)
{
    return reinterpret_cast<const unsigned char*>(jpeg.constData());
}

QString lastMessage(tjhandle handle)
{
    return QString::fromLocal8Bit(tjGetErrorStr2(handle));
}

// Adobe's CMYK as libjpeg gives it (inverted: 255 is no ink), in place: each pixel's four bytes
// become the RGB32 pixel Qt's JPEG reader makes of them.
void cmykToRgb(QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        uchar* line = image.scanLine(y);
        auto* out = reinterpret_cast<QRgb*>(line);
        for (int x = 0; x < image.width(); ++x) {
            const uchar* in = line + 4 * x;
            const int k = in[3];
            out[x] = qRgb(k * in[0] / 255, k * in[1] / 255, k * in[2] / 255);
        }
    }
}

} // namespace

JpegDecoder::JpegDecoder()
    : m_handle(tjInitDecompress())
{
}

JpegDecoder::~JpegDecoder()
{
    if (m_handle)
        tjDestroy(m_handle);
}

JpegHeader JpegDecoder::readHeader(const QByteArray& jpeg)
{
    JpegHeader header;
    if (!m_handle) {
        header.error = QStringLiteral("the JPEG decoder could not be started");
        return header;
    }
    int width = 0, height = 0, subsampling = 0, colourspace = 0;
    if (tjDecompressHeader3(m_handle, bytesOf(jpeg), static_cast<unsigned long>(jpeg.size()),
                            &width, &height, &subsampling, &colourspace) != 0) {
        header.error = lastMessage(m_handle);
        return header;
    }
    // TurboJPEG reads a file cut short within its headers, or one of tables alone, as an image of
    // 0 x 0 pixels.
    if (width < 1 || height < 1) {
        header.error = QStringLiteral("the JPEG data holds no image");
        return header;
    }
    header.readable = true;
    header.cmyk = colourspace == TJCS_CMYK || colourspace == TJCS_YCCK;
    header.size = QSize(width, height);
    return header;
}

JpegImage JpegDecoder::decode(const QByteArray& jpeg, const JpegHeader& header, int eighths)
{
    JpegImage result;
    const tjscalingfactor factor{eighths, 8};
    QImage image(TJSCALED(header.size.width(), factor), TJSCALED(header.size.height(), factor),
                 QImage::Format_RGB32);
    if (image.isNull()) {
        result.message = QStringLiteral("out of memory");
        return result;
    }
    // Format_RGB32 is blue, green, red, unused in memory on a little-endian machine, and the
    // other way round on a big-endian one. CMYK has four bytes a pixel too, turned afterwards.
    const int format = header.cmyk                                     ? TJPF_CMYK
                       : QSysInfo::ByteOrder == QSysInfo::LittleEndian ? TJPF_BGRX
                                                                       : TJPF_XRGB;
    if (tjDecompress2(m_handle, bytesOf(jpeg), static_cast<unsigned long>(jpeg.size()),
                      image.bits(), image.width(), int(image.bytesPerLine()), image.height(),
                      format, TJFLAG_LIMITSCANS) != 0) {
        result.message = lastMessage(m_handle);
        // A warning (data cut short, say) leaves a whole image, its missing part grey.
        if (tjGetErrorCode(m_handle) != TJERR_WARNING)
            return result;
    }
    if (header.cmyk)
        cmykToRgb(image);
    result.image = std::move(image);
    return result;
}
