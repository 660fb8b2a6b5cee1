#include "JpegDecoder.h"

#include <turbojpeg.h>

#include <memory>

namespace {

struct DestroyHandle {
    void operator()(void* handle) const { tjDestroy(handle); }
};

// A decompressor of its own for every call, made and destroyed on the calling thread: it costs
// microseconds beside a photo's decoding, never carries a state from a failed file into the next,
// and needs no thread-local storage, whose destructors MinGW-w64 runs after the thread's storage
// is gone (a thread-local decompressor crashed every decoding thread at its end there) and which
// glibc may fail to register when memory runs out.
using Decompressor = std::unique_ptr<void, DestroyHandle>;

const unsigned char* bytesOf(const QByteArray& jpeg)
{
    return reinterpret_cast<const unsigned char*>(jpeg.constData());
}

QString lastMessage(tjhandle handle)
{
    return QString::fromLocal8Bit(tjGetErrorStr2(handle));
}

} // namespace

JpegHeader readJpegHeader(const QByteArray& jpeg)
{
    JpegHeader header;
    const Decompressor decompressor(tjInitDecompress());
    tjhandle handle = decompressor.get();
    if (!handle) {
        header.error = QStringLiteral("the JPEG decoder could not be started");
        return header;
    }
    int width = 0, height = 0, subsampling = 0, colourspace = 0;
    if (tjDecompressHeader3(handle, bytesOf(jpeg), static_cast<unsigned long>(jpeg.size()), &width,
                            &height, &subsampling, &colourspace) != 0) {
        header.error = lastMessage(handle);
        return header;
    }
    // TurboJPEG reads a file cut short within its headers, or one of tables alone, as an image of
    // 0 x 0 pixels.
    if (width < 1 || height < 1) {
        header.error = QStringLiteral("the JPEG data holds no image");
        return header;
    }
    header.readable = true;
    header.decodable = colourspace != TJCS_CMYK && colourspace != TJCS_YCCK;
    header.size = QSize(width, height);
    return header;
}

JpegImage decodeJpeg(const QByteArray& jpeg, int eighths)
{
    JpegImage result;
    const Decompressor decompressor(tjInitDecompress());
    tjhandle handle = decompressor.get();
    int width = 0, height = 0, subsampling = 0, colourspace = 0;
    if (!handle ||
        tjDecompressHeader3(handle, bytesOf(jpeg), static_cast<unsigned long>(jpeg.size()), &width,
                            &height, &subsampling, &colourspace) != 0) {
        result.message = handle ? lastMessage(handle) : QString();
        return result;
    }
    const tjscalingfactor factor{eighths, 8};
    QImage image(TJSCALED(width, factor), TJSCALED(height, factor), QImage::Format_RGB32);
    if (image.isNull()) {
        result.message = QStringLiteral("out of memory");
        return result;
    }
    // Format_RGB32 is blue, green, red, unused in memory on a little-endian machine, and the
    // other way round on a big-endian one.
    const int format = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? TJPF_BGRX : TJPF_XRGB;
    if (tjDecompress2(handle, bytesOf(jpeg), static_cast<unsigned long>(jpeg.size()), image.bits(),
                      image.width(), int(image.bytesPerLine()), image.height(), format, 0) != 0) {
        result.message = lastMessage(handle);
        const bool warning = tjGetErrorCode(handle) == TJERR_WARNING;
        // A warning (data cut short, say) leaves a whole image, its missing part grey.
        if (!warning)
            return result;
    }
    result.image = std::move(image);
    return result;
}
