// SPDX-License-Identifier: GPL-3.0-or-later
#include "PhotoDecoder.h"

#include "DecodeBuffers.h"
#include "DecodeReservation.h"
#include "DecodeScale.h"
#include "HeldImage.h"
#include "ImageReaderMessages.h"
#include "LoadMemory.h"
#include "MessageText.h"
#include "PhotoPlan.h"
#include "PngSideData.h"
#include "RegularFile.h"
#include "StoppableBuffer.h"
#ifdef SKELVO_TURBOJPEG
#include "JpegDecoder.h"
#endif

#include <QImageReader>

#include <memory>
#include <new>
#include <optional>

namespace {

// Quality 50 and above makes Qt's JPEG reader use the accurate DCT (as libjpeg-turbo does here);
// below it takes a faster, blockier path that shows on a stretched photo.
constexpr int DecodeQuality = 75;

// A file that keeps changing while it is read is given up after this many reads.
constexpr int MostReads = 4;

// What is read of a photo for its headers alone.
constexpr qint64 MostHeaderBytes = 1024 * 1024;

using Failure = DecodedPhoto::Failure;

DecodedPhoto stopped()
{
    return DecodedPhoto::failed(Failure::NotDecoded, QStringLiteral("not decoded"));
}

DecodedPhoto outOfMemory()
{
    return DecodedPhoto::failed(Failure::OutOfMemory, QStringLiteral("out of memory"));
}

// The decoders' own words may quote the file: escaped, so that they stay one printable line.
DecodedPhoto damaged(const QString& why)
{
    return DecodedPhoto::failed(Failure::Damaged,
                                QStringLiteral("damaged (%1)").arg(escapedText(why)));
}

// A photo file's bytes, in memory whose allocation is checked where it is made.
class PhotoBytes {
public:
    // The first wanted bytes of the file (all of it or fewer) into buffer, at least that long,
    // or why not: a null buffer is memory that could not be had.
    std::optional<DecodedPhoto> read(RegularFile& file, char* buffer, qint64 wanted)
    {
        if (!buffer)
            return outOfMemory();
        m_data = buffer;
        m_size = file.read(m_data, wanted);
        if (m_size < 0)
            return damaged(file.problem());
        if (m_size == 0)
            return DecodedPhoto::failed(Failure::Empty, QStringLiteral("empty file"));
        return std::nullopt;
    }
    qint64 size() const { return m_size; }
    // A PNG's side data taken out, for Qt's reader (see PngSideData.h).
    void keepPngPixelsOnly() { m_size = withoutPngSideData(m_data, qsizetype(m_size)); }

    // The bytes without a copy, for the decoders.
    QByteArray view() const { return QByteArray::fromRawData(m_data, qsizetype(m_size)); }

private:
    char* m_data = nullptr;
    qint64 m_size = 0;
};

// Why the opened file is not read as a photo, if it is not.
std::optional<DecodedPhoto> refusedFile(const RegularFile& file)
{
    switch (file.status()) {
    case RegularFile::Status::Open:
        break;
    case RegularFile::Status::Missing:
        return DecodedPhoto::failed(Failure::Missing, QStringLiteral("file not found"));
    case RegularFile::Status::PermissionDenied:
        return DecodedPhoto::failed(Failure::PermissionDenied, QStringLiteral("permission denied"));
    case RegularFile::Status::NotRegular:
        return DecodedPhoto::failed(Failure::NotRegularFile,
                                    QStringLiteral("not a regular file (%1)").arg(file.problem()));
    case RegularFile::Status::Failed:
        return DecodedPhoto::failed(Failure::Missing,
                                    QStringLiteral("cannot be opened (%1)").arg(file.problem()));
    }
    if (file.size() > MaxPhotoBytes)
        return DecodedPhoto::failed(
            Failure::TooLarge, QStringLiteral("it is %1, more than the %2 MB a photo file may have")
                                   .arg(byteSizeText(file.size()))
                                   .arg(MaxPhotoBytes / (1024 * 1024)));
    if (file.size() == 0)
        return DecodedPhoto::failed(Failure::Empty, QStringLiteral("empty file"));
    return std::nullopt;
}

DecodedPhoto overBudget(qint64 bytes, const DecodeBudget& budget)
{
    return DecodedPhoto::failed(
        Failure::TooLarge,
        QStringLiteral("decoding it would take %1, more than the %2 that decoding may take at once "
                       "(a quarter of the memory Skelvo may use)")
            .arg(byteSizeText(bytes), byteSizeText(budget.bytes())));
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

#ifdef SKELVO_TURBOJPEG
// A JPEG through libjpeg-turbo, turned as its EXIF block says. Decoded into the thread's decode
// buffer when the plan counted it there: the held image averaged down from it is an image of
// its own.
DecodedPhoto decodeWithLibJpeg(const QByteArray& bytes, const PhotoPlan& plan, QSize largest,
                               DecodeBuffers& buffers, const std::stop_token& stop)
{
    JpegDecoder decoder;
    const JpegHeader header = decoder.readHeader(bytes);
    if (!header.readable)
        return damaged(header.error);

    const JpegStructure& jpeg = plan.jpeg;
    const QSize bound = storedBound(largest, jpeg.orientation);
    const int eighths = decodeScaleEighths(header.size, header.size.boundedTo(bound));
    const QSize scaled = jpegScaledSize(header.size, eighths);
    const bool planned = plan.decodeBufferBytes > 0 &&
                         qint64(scaled.width()) * scaled.height() * 4 <= plan.decodeBufferBytes;
    JpegImage decoded =
        decoder.decode(bytes, header, eighths, stop, planned ? buffers.image(scaled) : QImage());
    if (decoded.stopped)
        return stopped();
    if (decoded.image.isNull())
        return mentionsMemory({decoded.message}) ? outOfMemory() : damaged(decoded.message);
    QImage image = heldImage(std::move(decoded.image), bound);
    if (image.isNull())
        return outOfMemory();
    image = turned(std::move(image), jpeg.orientation);
    if (image.isNull())
        return outOfMemory();

    DecodedPhoto photo;
    photo.image = std::move(image);
    if (!decoded.message.isEmpty())
        photo.warnings << decoded.message;
    return photo;
}
#endif

// PNG, GIF and BMP pictures, and JPEGs where libjpeg-turbo is not built in, through Qt's image
// readers. They are given no scaled size: Qt finishes a scale with its smooth scale, which splits
// a large image over Qt's global thread pool and waits for ever for a part whose thread could not
// be started. The whole image is averaged down on this thread instead (heldImage()).
DecodedPhoto decodeWithQt(const QByteArray& bytes, QSize largest, const PictureFormat& format,
                          const std::stop_token& stop)
{
    StoppableBuffer buffer(stop);
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    const ImageReaderMessages messages;
    // That format's reader alone: no other is tried on the content.
    QImageReader reader(&buffer, format.readerFormat());
    reader.setAutoDetectImageFormat(false);
    // The plan has counted the whole image within the budget; a JPEG is the largest photo.
    const qint64 allocationLimit =
        format.kind == PictureFormat::Kind::Jpeg ? MaxPhotoPixels * 4 : MaxWholeDecodeBytes;
    reader.setAllocationLimit(int(allocationLimit / (1024 * 1024)));
    reader.setQuality(DecodeQuality);
    reader.setAutoTransform(true);
    if (!reader.canRead())
        return damaged(reader.errorString());

    QImage image = reader.read();
    if (stop.stop_requested())
        return stopped();
    if (image.isNull()) {
        if (mentionsMemory(messages.messages()) || memoryRanOut(reader.size()))
            return outOfMemory();
        return damaged(messages.messages().isEmpty() ? reader.errorString()
                                                     : messages.messages().last());
    }
    image = heldImage(std::move(image), largest);
    if (image.isNull())
        return outOfMemory();

    DecodedPhoto photo;
    photo.image = std::move(image);
    photo.warnings = messages.messages();
    return photo;
}

DecodedPhoto decodePlanned(const QByteArray& bytes, const PhotoPlan& plan, QSize largest,
                           DecodeBuffers& buffers, const std::stop_token& stop)
{
    switch (plan.decoder) {
    case PhotoPlan::Decoder::LibJpeg:
#ifdef SKELVO_TURBOJPEG
        return decodeWithLibJpeg(bytes, plan, largest, buffers, stop);
#else
        Q_UNUSED(buffers);
        break;
#endif
    case PhotoPlan::Decoder::QtReader:
        return decodeWithQt(bytes, largest, plan.format, stop);
    case PhotoPlan::Decoder::None:
        break;
    }
    return *plan.refusal;
}

// The file's bytes are held of the budget while they are read and planned (in the thread's file
// buffer, which may hold them already); then the decode's peak beside them if it fits at once,
// or else everything is given back and the whole waited for in turn, which lets a large decode
// run once the others have finished.
DecodedPhoto decode(const QString& path, QSize largest, DecodeBuffers& buffers,
                    const std::stop_token& stop)
{
    RegularFile file(path);
    if (std::optional<DecodedPhoto> refused = refusedFile(file))
        return *refused;
    DecodeBudget& budget = buffers.budget();
    qint64 imageBytes = 0; // of the peak, in the decode buffer
    qint64 beyond = 0;     // the rest of the peak, once it is known
    for (int reads = 1;; ++reads) {
        if (!buffers.hold(file.size(), imageBytes, beyond))
            return overBudget(file.size() + imageBytes + beyond, budget);
        if (stop.stop_requested())
            return stopped();
        PhotoBytes bytes;
        if (std::optional<DecodedPhoto> unread =
                bytes.read(file, buffers.file(file.size()), file.size()))
            return *unread;
        const PhotoPlan plan = planPhoto(bytes.view(), largest);
        if (plan.refusal)
            return *plan.refusal;
        const qint64 needed = file.size() + plan.peakBytes;
        if (needed > budget.bytes())
            return overBudget(needed, budget);
        imageBytes = plan.decodeBufferBytes;
        beyond = plan.peakBytes - imageBytes;
        if (buffers.tryHold(file.size(), imageBytes, beyond)) {
            if (plan.format.kind == PictureFormat::Kind::Png)
                bytes.keepPngPixelsOnly();
            return decodePlanned(bytes.view(), plan, largest, buffers, stop);
        }
        if (reads == MostReads)
            return damaged(QStringLiteral("it changed while it was read"));
        buffers.free();
    }
}

// Standalone decodes share one budget, taken from the machine when first needed.
DecodeBudget& processBudget()
{
    static DecodeBudget budget(LoadMemory::ofThisProcess().decodeBytes);
    return budget;
}

} // namespace

DecodedPhoto decodePhoto(const QString& path, QSize largest, DecodeBuffers& buffers,
                         const std::stop_token& stop)
{
    DecodedPhoto photo;
    try {
        photo = decode(path, largest, buffers, stop);
    } catch (const std::bad_alloc&) {
        photo = outOfMemory();
    } catch (...) {
        photo = damaged(QStringLiteral("the decoder failed"));
    }
    buffers.endDecode();
    return photo;
}

DecodedPhoto decodePhoto(const QString& path, QSize largest, DecodeBudget& budget,
                         const std::stop_token& stop)
{
    DecodeBuffers buffers(budget);
    return decodePhoto(path, largest, buffers, stop);
}

DecodedPhoto decodePhoto(const QString& path, QSize largest)
{
    return decodePhoto(path, largest, processBudget());
}

DecodedPhoto readPhotoHeaders(const QString& path)
{
    try {
        RegularFile file(path);
        if (std::optional<DecodedPhoto> refused = refusedFile(file))
            return *refused;
        // The headers lie at the start: a JPEG's frame and first scan after its EXIF and colour
        // profile blocks, a bitmap's first.
        const qint64 headBytes = qMin(file.size(), MostHeaderBytes);
        const std::unique_ptr<char[]> buffer(new (std::nothrow) char[size_t(headBytes)]);
        PhotoBytes head;
        if (std::optional<DecodedPhoto> unread = head.read(file, buffer.get(), headBytes))
            return *unread;
        const PhotoPlan plan = planPhoto(head.view(), QSize(1, 1), file.size() - head.size());
        if (plan.refusal)
            return *plan.refusal;
        const bool jpeg = plan.format.kind == PictureFormat::Kind::Jpeg;
        if (jpeg ? plan.jpeg.scans == 0 || plan.jpeg.size.isEmpty() : plan.format.size.isEmpty())
            return damaged(QStringLiteral("its headers cannot be read"));
        if (file.size() + plan.peakBytes > processBudget().bytes())
            return overBudget(file.size() + plan.peakBytes, processBudget());
        return DecodedPhoto();
    } catch (const std::bad_alloc&) {
        return outOfMemory();
    }
}
