// SPDX-License-Identifier: GPL-3.0-or-later
#include "TurboJpeg.h"

#include <turbojpeg.h>

// The handle is made once and reused by each decode, which keeps its setup out of the time of a
// single picture.
TurboJpegDecoder::TurboJpegDecoder()
    : m_handle(tjInitDecompress())
{
}

TurboJpegDecoder::~TurboJpegDecoder()
{
    tjDestroy(m_handle);
}

// The header gives the full size, from which the image is allocated at the scaled size and then
// filled in place, without a second buffer.
QImage TurboJpegDecoder::decode(const QByteArray& jpeg, int eighths)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(jpeg.constData());
    int width = 0, height = 0, subsampling = 0, colourspace = 0;
    if (tjDecompressHeader3(m_handle, bytes, jpeg.size(), &width, &height, &subsampling,
                            &colourspace) != 0)
        return {};
    // TJSCALED rounds up: a width of 1001 at 4/8 gives 501.
    const tjscalingfactor factor{eighths, 8};
    QImage image(TJSCALED(width, factor), TJSCALED(height, factor), QImage::Format_RGB32);
    if (image.isNull())
        return {};
    // BGRX in memory is Format_RGB32 on a little-endian machine.
    if (tjDecompress2(m_handle, bytes, jpeg.size(), image.bits(), image.width(),
                      int(image.bytesPerLine()), image.height(), TJPF_BGRX, 0) != 0 &&
        tjGetErrorCode(m_handle) != TJERR_WARNING)
        return {};
    // A picture decoded with only a warning is still returned.
    return image;
}
