// SPDX-License-Identifier: GPL-3.0-or-later
#include "PhotoPlan.h"

#include "DecodeScale.h"
#include "HeldImage.h"
#include "PhotoLimits.h"

namespace {

using Failure = DecodedPhoto::Failure;

// libjpeg's tables and memory pools, its decompressor, Qt's reader and what they allocate
// beside the images, generously.
constexpr qint64 DecoderBytes = 1 << 20;

qint64 imageBytes(QSize size, int bytesPerPixel = 4)
{
    return qint64(size.width()) * size.height() * bytesPerPixel;
}

// Averaging down: the image made, its weights and one row of sums.
qint64 averagingBytes(QSize from, QSize to)
{
    if (from == to)
        return 0;
    return imageBytes(to) + qint64(from.width()) * 24 + qint64(from.height()) * 8 +
           qint64(to.width() + to.height()) * 48;
}

// libjpeg decodes at a DCT scale; Qt's reader is given no scale (it would finish one with its
// smooth scale, on Qt's thread pool) and decodes the whole photo.
void planJpegPeak(PhotoPlan& plan, QSize largest, qint64 fileBytes)
{
    const JpegStructure& jpeg = plan.jpeg;
    const bool libJpeg = plan.decoder == PhotoPlan::Decoder::LibJpeg;
    const QSize bound = storedBound(largest, jpeg.orientation);
    const QSize decoded =
        libJpeg
            ? jpegScaledSize(jpeg.size, decodeScaleEighths(jpeg.size, jpeg.size.boundedTo(bound)))
            : jpeg.size;
    const QSize held = decoded.boundedTo(bound);
    // libjpeg's rows of samples for each component, and the row pointers handed to it.
    const qint64 rows =
        qint64(decoded.width()) * qMax(1, jpeg.componentCount) * 64 + qint64(decoded.height()) * 8;
    qint64 peak = DecoderBytes + jpeg.coefficientBytes() + rows + imageBytes(decoded) +
                  averagingBytes(decoded, held);
    // Qt's reader converts what libjpeg gives it, and reads the comments into the image's text,
    // twice their bytes as UTF-16 (taken out of the held image).
    if (!libJpeg)
        peak += imageBytes(decoded) + 2 * fileBytes;
    if (jpeg.orientation != QImageIOHandler::TransformationNone)
        peak += imageBytes(held);
    plan.peakBytes = peak;
    if (libJpeg && held != decoded)
        plan.decodeBufferBytes = imageBytes(decoded);
}

// Qt's reader allocates the image its headers declare (for a GIF, the image at its first frame;
// see PictureFormat) and a row or two of the file's pixels; a GIF frame that restores what was
// under it keeps a copy of that, up to the whole image. Then the image is converted, averaged
// down, and copied once more should it hold any side data.
qint64 bitmapPeak(const PictureFormat& format, QSize largest)
{
    const QSize held = format.size.boundedTo(largest);
    const qint64 rows = 2 * qint64(format.size.width()) * format.bytesPerPixel;
    qint64 peak = DecoderBytes + rows + imageBytes(format.size, format.bytesPerPixel) +
                  imageBytes(format.size) + averagingBytes(format.size, held) + imageBytes(held);
    if (format.kind == PictureFormat::Kind::Gif)
        peak += imageBytes(format.size);
    return peak;
}

// The most blocks in all, and the most passed over in all scans, that coded data pays for.
qint64 paidBlocks(const JpegStructure& jpeg)
{
    return FreeJpegBlocks + JpegBlocksPerByte * jpeg.codedBytes;
}

qint64 paidScanBlocks(const JpegStructure& jpeg)
{
    return FreeScanBlocks + ScanBlocksPerByte * jpeg.codedBytes;
}

// A JPEG refused for what its structure tells: a kind libjpeg does not decode, more pixels than
// allowed, or more scans than it can pass over in reasonable time.
std::optional<DecodedPhoto> refusedJpeg(const JpegStructure& jpeg)
{
    const auto unsupported = [](const QString& kind) {
        return DecodedPhoto::failed(
            Failure::Unsupported,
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
    if (hasTooManyPixels(jpeg.size))
        return DecodedPhoto::failed(Failure::TooLarge, tooManyPixels(jpeg.size));
    if (jpeg.scans > MaxJpegScans)
        return DecodedPhoto::failed(
            Failure::TooManyScans,
            QStringLiteral("it has %1 scans, more than the %2 Skelvo decodes of a photo (each scan "
                           "is a pass over the whole photo)")
                .arg(jpeg.scans)
                .arg(MaxJpegScans));
    if (jpeg.scanBlocks > paidScanBlocks(jpeg))
        return DecodedPhoto::failed(
            Failure::TooManyScans,
            QStringLiteral("%1 over %2 blocks of 8 x 8 pixels in all, more than the %3 that its "
                           "%4 bytes of coded data may cost (each scan passes over the whole photo "
                           "or a colour of it, however little it codes)")
                .arg(jpeg.scans == 1 ? QStringLiteral("its one scan passes")
                                     : QStringLiteral("its %1 scans pass").arg(jpeg.scans))
                .arg(jpeg.scanBlocks)
                .arg(paidScanBlocks(jpeg))
                .arg(jpeg.codedBytes));
    if (jpeg.blocks() > paidBlocks(jpeg))
        return DecodedPhoto::failed(
            Failure::Damaged,
            QStringLiteral("damaged (it declares %1 x %2 pixels but codes them in %3 bytes, too "
                           "few for more than a small part of them)")
                .arg(jpeg.size.width())
                .arg(jpeg.size.height())
                .arg(jpeg.codedBytes));
    return std::nullopt;
}

// A PNG, GIF or BMP picture is decoded whole, so its image has a limit of its own.
std::optional<DecodedPhoto> refusedBitmap(const PictureFormat& format)
{
    if (hasTooManyPixels(format.size))
        return DecodedPhoto::failed(Failure::TooLarge, tooManyPixels(format.size));
    if (imageBytes(format.size, format.bytesPerPixel) > MaxWholeDecodeBytes)
        return DecodedPhoto::failed(
            Failure::TooLarge,
            QStringLiteral("declares %1 x %2 pixels, more than the %3 megapixels a %4 picture may "
                           "have (it is decoded whole, and only a JPEG photo is decoded smaller)")
                .arg(format.size.width())
                .arg(format.size.height())
                .arg(MaxWholeDecodeBytes / format.bytesPerPixel / 1'000'000)
                .arg(format.name));
    return std::nullopt;
}

PhotoPlan refused(const DecodedPhoto& refusal)
{
    PhotoPlan plan;
    plan.refusal = refusal;
    return plan;
}

} // namespace

QString tooManyPixels(QSize stored)
{
    return QStringLiteral("declares %1 x %2 pixels, more than the %3-megapixel limit")
        .arg(stored.width())
        .arg(stored.height())
        .arg(MaxPhotoPixels / 1'000'000);
}

QSize jpegScaledSize(QSize stored, int eighths)
{
    return QSize(int((qint64(stored.width()) * eighths + 7) / 8),
                 int((qint64(stored.height()) * eighths + 7) / 8));
}

bool hasTooManyPixels(QSize stored)
{
    return stored.isValid() && qint64(stored.width()) * stored.height() > MaxPhotoPixels;
}

PhotoPlan planPhoto(QByteArrayView bytes, QSize largest, qint64 unreadBytes)
{
    PhotoPlan plan;
    plan.format = pictureFormatOf(bytes);
    switch (plan.format.kind) {
    case PictureFormat::Kind::Jpeg:
        plan.jpeg = readJpegStructure(bytes);
        plan.jpeg.codedBytes += unreadBytes;
        if (std::optional<DecodedPhoto> refusal = refusedJpeg(plan.jpeg))
            return refused(*refusal);
#ifdef SKELVO_TURBOJPEG
        plan.decoder = PhotoPlan::Decoder::LibJpeg;
#else
        plan.decoder = PhotoPlan::Decoder::QtReader;
#endif
        planJpegPeak(plan, largest, bytes.size());
        return plan;
    case PictureFormat::Kind::Png:
    case PictureFormat::Kind::Gif:
    case PictureFormat::Kind::Bmp:
        if (std::optional<DecodedPhoto> refusal = refusedBitmap(plan.format))
            return refused(*refusal);
        plan.decoder = PhotoPlan::Decoder::QtReader;
        plan.peakBytes = bitmapPeak(plan.format, largest);
        return plan;
    case PictureFormat::Kind::Other:
        return refused(DecodedPhoto::failed(
            Failure::NotAPicture,
            QStringLiteral("not a picture Skelvo reads (%1)").arg(plan.format.name)));
    case PictureFormat::Kind::Unknown:
        break;
    }
    return refused(DecodedPhoto::failed(
        Failure::NotAPicture,
        QStringLiteral("not a picture (its content is in no image format that can be read)")));
}
