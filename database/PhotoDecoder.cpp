#include "PhotoDecoder.h"

#include "AreaScale.h"
#include "ImageReaderMessages.h"
#include "MessageText.h"
#include "PictureFormat.h"
#include "RegularFile.h"
#ifdef SKELVO_TURBOJPEG
#include "JpegDecoder.h"
#endif
#include "JpegStructure.h"

#include <QBuffer>
#include <QImageReader>
#include <QTransform>

#include <algorithm>
#include <memory>
#include <new>
#include <optional>

namespace {

// Quality 50 and above makes Qt's JPEG reader use the accurate DCT (as TurboJPEG does) and smooth
// resampling; below it takes a faster, blockier path that shows on a stretched photo.
constexpr int DecodeQuality = 75;

// A bound on one decoded image, a second guard behind MaxPhotoPixels for readers that cannot
// tell their size beforehand.
constexpr int AllocationLimitMegabytes = 256;

using Failure = DecodedPhoto::Failure;

DecodedPhoto failed(Failure failure, const QString& error, const QStringList& warnings = {})
{
    DecodedPhoto photo;
    photo.failure = failure;
    photo.error = error;
    photo.warnings = warnings;
    return photo;
}

// A photo file's bytes, in memory whose allocation is checked where it is made.
struct PhotoBytes {
    std::unique_ptr<char[]> data;
    qint64 size = 0;

    // The bytes without a copy, for the decoders.
    QByteArray view() const { return QByteArray::fromRawData(data.get(), qsizetype(size)); }
};

QString tooLargeFile(qint64 bytes)
{
    return QStringLiteral("it is %1, more than the %2 MB a photo file may have")
        .arg(byteSizeText(bytes))
        .arg(MaxPhotoBytes / (1024 * 1024));
}

// Reads the whole file, or says why it cannot be read as a photo.
std::optional<DecodedPhoto> readPhotoFile(const QString& path, PhotoBytes& bytes)
{
    RegularFile file(path);
    switch (file.status()) {
    case RegularFile::Status::Open:
        break;
    case RegularFile::Status::Missing:
        return failed(Failure::Missing, QStringLiteral("file not found"));
    case RegularFile::Status::PermissionDenied:
        return failed(Failure::PermissionDenied, QStringLiteral("permission denied"));
    case RegularFile::Status::NotRegular:
        return failed(Failure::NotRegularFile,
                      QStringLiteral("not a regular file (%1)").arg(file.problem()));
    case RegularFile::Status::Failed:
        return failed(Failure::Missing,
                      QStringLiteral("cannot be opened (%1)").arg(file.problem()));
    }
    if (file.size() > MaxPhotoBytes)
        return failed(Failure::TooLarge, tooLargeFile(file.size()));
    if (file.size() == 0)
        return failed(Failure::Empty, QStringLiteral("empty file"));
    bytes.data.reset(new (std::nothrow) char[size_t(file.size())]);
    if (!bytes.data)
        return failed(Failure::OutOfMemory, QStringLiteral("out of memory"));
    bytes.size = file.read(bytes.data.get(), file.size());
    if (bytes.size < 0)
        return failed(Failure::Damaged, QStringLiteral("damaged (%1)").arg(file.problem()));
    if (bytes.size == 0)
        return failed(Failure::Empty, QStringLiteral("empty file"));
    return std::nullopt;
}

// The photo as held: each dimension at most largest's, averaged down from what was decoded, in
// the format the window paints without converting. Null when memory runs out.
QImage heldImage(QImage decoded, QSize largest)
{
    if (decoded.format() != QImage::Format_RGB32)
        decoded = decoded.convertToFormat(QImage::Format_RGB32);
    const QSize held = decoded.size().boundedTo(largest);
    if (decoded.isNull() || held == decoded.size())
        return decoded;
    return areaScaled(decoded, held);
}

bool mentionsMemory(const QStringList& messages)
{
    for (const QString& message : messages)
        if (message.contains(QLatin1String("Insufficient memory")) ||
            message.contains(QLatin1String("out of memory"), Qt::CaseInsensitive))
            return true;
    return false;
}

// Qt's readers give no reason when the image they decode into cannot be allocated; a read that
// failed while an image of that size cannot be had either failed for want of memory.
bool memoryRanOut(QSize size)
{
    if (!size.isValid())
        return false;
    const auto bytes = size_t(size.width()) * size_t(size.height()) * 4;
    return !std::unique_ptr<char[]>(new (std::nothrow) char[bytes]);
}

QString tooLarge(QSize stored)
{
    return QStringLiteral("declares %1 x %2 pixels, more than the %3-megapixel limit")
        .arg(stored.width())
        .arg(stored.height())
        .arg(MaxPhotoPixels / 1'000'000);
}

bool exceedsLimit(QSize stored)
{
    return stored.isValid() && qint64(stored.width()) * stored.height() > MaxPhotoPixels;
}

// The held size's bound for the photo as stored, before it is turned.
QSize storedBound(QSize largest, QImageIOHandler::Transformations transformation)
{
    return transformation.testFlag(QImageIOHandler::TransformationRotate90) ? largest.transposed()
                                                                            : largest;
}

#ifdef SKELVO_TURBOJPEG
// Turned as the orientation says: mirrored or flipped first, then a quarter turn clockwise.
QImage turned(QImage image, QImageIOHandler::Transformations transformation)
{
    using Handler = QImageIOHandler;
    const bool mirror = transformation.testFlag(Handler::TransformationMirror);
    const bool flip = transformation.testFlag(Handler::TransformationFlip);
    if (mirror || flip)
        image = std::move(image).mirrored(mirror, flip);
    if (transformation.testFlag(Handler::TransformationRotate90))
        image = image.transformed(QTransform().rotate(90));
    return image;
}

// A JPEG through TurboJPEG, turned as its EXIF block says.
DecodedPhoto decodeWithTurboJpeg(const QByteArray& bytes, const JpegStructure& jpeg, QSize largest)
{
    JpegDecoder decoder;
    const JpegHeader header = decoder.readHeader(bytes);
    if (!header.readable)
        return failed(Failure::Damaged, QStringLiteral("damaged (%1)").arg(header.error));
    if (exceedsLimit(header.size))
        return failed(Failure::TooLarge, tooLarge(header.size));

    const QSize bound = storedBound(largest, jpeg.orientation);
    const JpegImage decoded = decoder.decode(
        bytes, header, decodeScaleEighths(header.size, header.size.boundedTo(bound)));
    if (decoded.image.isNull()) {
        if (mentionsMemory({decoded.message}))
            return failed(Failure::OutOfMemory, QStringLiteral("out of memory"));
        return failed(Failure::Damaged, QStringLiteral("damaged (%1)").arg(decoded.message));
    }
    QImage image = heldImage(decoded.image, bound);
    if (image.isNull())
        return failed(Failure::OutOfMemory, QStringLiteral("out of memory"));
    image = turned(std::move(image), jpeg.orientation);
    if (image.isNull())
        return failed(Failure::OutOfMemory, QStringLiteral("out of memory"));

    DecodedPhoto photo;
    photo.image = std::move(image);
    if (!decoded.message.isEmpty())
        photo.warnings << decoded.message;
    return photo;
}

#endif

// PNG, GIF and BMP pictures, and JPEGs where TurboJPEG is not built in, through Qt's image
// readers.
DecodedPhoto decodeWithQt(const QByteArray& bytes, QSize largest, const PictureFormat& format)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    const ImageReaderMessages messages;
    // That format's reader alone: no other is tried on the content.
    QImageReader reader(&buffer, format.readerFormat());
    reader.setAutoDetectImageFormat(false);
    reader.setAllocationLimit(AllocationLimitMegabytes);
    reader.setQuality(DecodeQuality);
    reader.setAutoTransform(true);
    if (!reader.canRead())
        return failed(Failure::Damaged, QStringLiteral("damaged (%1)").arg(reader.errorString()));

    const QSize stored = reader.size();
    if (exceedsLimit(stored))
        return failed(Failure::TooLarge, tooLarge(stored));

    // The bound applies to the photo as shown; the reader scales before it turns.
    const QSize bound = storedBound(largest, reader.transformation());
    if (stored.isValid() && stored.boundedTo(bound) != stored)
        if (const int eighths = decodeScaleEighths(stored, stored.boundedTo(bound)); eighths < 8)
            reader.setScaledSize(
                QSize(stored.width() * eighths / 8, stored.height() * eighths / 8));

    QImage image = reader.read();
    if (image.isNull()) {
        const QSize wanted = reader.scaledSize().isValid() ? reader.scaledSize() : stored;
        if (mentionsMemory(messages.messages()) || memoryRanOut(wanted))
            return failed(Failure::OutOfMemory, QStringLiteral("out of memory"));
        const QString why =
            messages.messages().isEmpty() ? reader.errorString() : messages.messages().last();
        return failed(Failure::Damaged, QStringLiteral("damaged (%1)").arg(why));
    }
    image = heldImage(std::move(image), largest);
    if (image.isNull())
        return failed(Failure::OutOfMemory, QStringLiteral("out of memory"));

    DecodedPhoto photo;
    photo.image = std::move(image);
    photo.warnings = messages.messages();
    return photo;
}

// The most scans decoded of a photo of that many pixels.
qint64 allowedScans(QSize size)
{
    const qint64 pixels = qMax<qint64>(1, qint64(size.width()) * size.height());
    return std::clamp<qint64>(MaxScanPixels / pixels, 1, MaxJpegScans);
}

// A JPEG refused before decoding for what its structure tells: a kind libjpeg does not decode,
// more pixels than allowed, or more scans than it can pass over in reasonable time.
std::optional<DecodedPhoto> refusedJpeg(const JpegStructure& jpeg)
{
    const auto unsupported = [](const QString& kind) {
        return failed(Failure::Unsupported,
                      QStringLiteral("a kind of JPEG Skelvo does not read (%1)").arg(kind));
    };
    switch (jpeg.process) {
    case JpegStructure::Process::Lossless:
        return unsupported(QStringLiteral("lossless"));
    case JpegStructure::Process::Hierarchical:
        return unsupported(QStringLiteral("hierarchical"));
    case JpegStructure::Process::None:
        return std::nullopt; // the decoder says what is wrong with it
    case JpegStructure::Process::Sequential:
    case JpegStructure::Process::Progressive:
        break;
    }
    if (jpeg.precision != 8)
        return unsupported(QStringLiteral("%1-bit samples").arg(jpeg.precision));
    if (exceedsLimit(jpeg.size))
        return failed(Failure::TooLarge, tooLarge(jpeg.size));
    if (jpeg.scans > allowedScans(jpeg.size))
        return failed(Failure::TooManyScans,
                      QStringLiteral("it has %1 scans, more than the %2 Skelvo decodes of a photo "
                                     "of %3 x %4 pixels (each scan is a pass over the whole "
                                     "photo)")
                          .arg(jpeg.scans)
                          .arg(allowedScans(jpeg.size))
                          .arg(jpeg.size.width())
                          .arg(jpeg.size.height()));
    return std::nullopt;
}

DecodedPhoto decode(const QString& path, QSize largest)
{
    PhotoBytes file;
    if (std::optional<DecodedPhoto> refused = readPhotoFile(path, file))
        return *refused;
    const QByteArray bytes = file.view();

    const PictureFormat format = pictureFormatOf(bytes);
    switch (format.kind) {
    case PictureFormat::Kind::Jpeg: {
        const JpegStructure jpeg = readJpegStructure(bytes);
        if (std::optional<DecodedPhoto> refused = refusedJpeg(jpeg))
            return *refused;
#ifdef SKELVO_TURBOJPEG
        return decodeWithTurboJpeg(bytes, jpeg, largest);
#else
        break;
#endif
    }
    case PictureFormat::Kind::Png:
    case PictureFormat::Kind::Gif:
    case PictureFormat::Kind::Bmp:
        break;
    case PictureFormat::Kind::Other:
        return failed(Failure::NotAPicture,
                      QStringLiteral("not a picture Skelvo reads (%1)").arg(format.name));
    case PictureFormat::Kind::Unknown:
        return failed(Failure::NotAPicture,
                      QStringLiteral("not a picture (its content is in no image format that "
                                     "can be read)"));
    }
    return decodeWithQt(bytes, largest, format);
}

} // namespace

int decodeScaleEighths(QSize stored, QSize held)
{
    for (int eighths = 1; eighths < 8; ++eighths)
        if (stored.width() * eighths / 8 >= 2 * held.width() &&
            stored.height() * eighths / 8 >= 2 * held.height())
            return eighths;
    return 8;
}

DecodedPhoto decodePhoto(const QString& path, QSize largest)
{
    try {
        return decode(path, largest);
    } catch (const std::bad_alloc&) {
        return failed(Failure::OutOfMemory, QStringLiteral("out of memory"));
    } catch (...) {
        return failed(Failure::Damaged, QStringLiteral("damaged (the decoder failed)"));
    }
}
