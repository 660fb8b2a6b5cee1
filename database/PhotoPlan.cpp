// SPDX-License-Identifier: GPL-3.0-or-later
#include "PhotoPlan.h"

#include "HeldImage.h"
#include "PhotoDecoder.h"

#include <algorithm>

namespace {

using Failure = DecodedPhoto::Failure;

// libjpeg's tables and memory pools, TurboJPEG's handle, Qt's reader and what they allocate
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

// The JPEG's size at its DCT scale, as libjpeg rounds it.
QSize scaledSize(QSize stored, int eighths)
{
    return QSize((stored.width() * eighths + 7) / 8, (stored.height() * eighths + 7) / 8);
}

qint64 jpegPeak(const JpegStructure& jpeg, QSize largest, bool turboJpeg)
{
    const QSize bound = storedBound(largest, jpeg.orientation);
    const QSize decoded =
        scaledSize(jpeg.size, decodeScaleEighths(jpeg.size, jpeg.size.boundedTo(bound)));
    const QSize held = decoded.boundedTo(bound);
    // libjpeg's rows of samples for each component, and the row pointers TurboJPEG hands it.
    const qint64 rows =
        qint64(decoded.width()) * qMax(1, jpeg.componentCount) * 64 + qint64(decoded.height()) * 8;
    qint64 peak = DecoderBytes + jpeg.coefficientBytes() + rows + imageBytes(decoded) +
                  averagingBytes(decoded, held);
    if (!turboJpeg)
        peak += imageBytes(decoded); // Qt's reader converts what libjpeg gives it
    if (jpeg.orientation != QImageIOHandler::TransformationNone)
        peak += imageBytes(held);
    return peak;
}

qint64 bitmapPeak(const PictureFormat& format, QSize largest)
{
    return DecoderBytes + imageBytes(format.size, format.bytesPerPixel) + imageBytes(format.size) +
           averagingBytes(format.size, format.size.boundedTo(largest));
}

QString tooManyPixels(QSize stored)
{
    return QStringLiteral("declares %1 x %2 pixels, more than the %3-megapixel limit")
        .arg(stored.width())
        .arg(stored.height())
        .arg(MaxPhotoPixels / 1'000'000);
}

bool hasTooManyPixels(QSize stored)
{
    return stored.isValid() && qint64(stored.width()) * stored.height() > MaxPhotoPixels;
}

// The most scans decoded of a photo of that many pixels.
qint64 allowedScans(QSize size)
{
    const qint64 pixels = qMax<qint64>(1, qint64(size.width()) * size.height());
    return std::clamp<qint64>(MaxScanPixels / pixels, 1, MaxJpegScans);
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
    if (jpeg.scans > allowedScans(jpeg.size))
        return DecodedPhoto::failed(
            Failure::TooManyScans,
            QStringLiteral("it has %1 scans, more than the %2 Skelvo decodes of a photo of %3 x %4 "
                           "pixels (each scan is a pass over the whole photo)")
                .arg(jpeg.scans)
                .arg(allowedScans(jpeg.size))
                .arg(jpeg.size.width())
                .arg(jpeg.size.height()));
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

PhotoPlan planPhoto(QByteArrayView bytes, QSize largest)
{
    PhotoPlan plan;
    plan.format = pictureFormatOf(bytes);
    switch (plan.format.kind) {
    case PictureFormat::Kind::Jpeg:
        plan.jpeg = readJpegStructure(bytes);
        if (std::optional<DecodedPhoto> refusal = refusedJpeg(plan.jpeg))
            return refused(*refusal);
#ifdef SKELVO_TURBOJPEG
        plan.decoder = PhotoPlan::Decoder::TurboJpeg;
#else
        plan.decoder = PhotoPlan::Decoder::QtReader;
#endif
        plan.peakBytes =
            jpegPeak(plan.jpeg, largest, plan.decoder == PhotoPlan::Decoder::TurboJpeg);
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
