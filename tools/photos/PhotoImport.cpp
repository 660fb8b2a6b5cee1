// SPDX-License-Identifier: GPL-3.0-or-later
#include "PhotoImport.h"

#include "ConfigurationReader.h"
#ifdef SKELVO_HEIF
#include "HeifPicture.h"
#endif
#include "HeldImage.h"
#include "ImageReaderMessages.h"
#include "Installation.h"
#include "MessageText.h"
#include "PhotoDecoder.h"
#include "PhotoPlan.h"
#include "PictureFormat.h"
#include "PngSideData.h"
#include "SourceFile.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

#include <cmath>
#include <new>

namespace {

// Qt's readers may allocate an image as large as the largest photo Skelvo shows, in the 32-bit
// pixels they decode a colour JPEG into; its pixels are counted from the headers before that.
constexpr qint64 MostDecodedBytes = MaxPhotoPixels * 4;

// A picture read from its bytes: what it is and how it stands, from its headers.
struct SourcePicture {
    QByteArray bytes;
    QByteArray format; // "jpeg", "png"...; empty when no reader knows it
    QString refusal;   // why it is no photo, when its first bytes say so
    QSize upright;     // the size as shown, turned by its orientation
    bool turned = false;
};

bool heifRead()
{
#ifdef SKELVO_HEIF
    return true;
#else
    return false;
#endif
}

// The formats this build reads, for messages: "JPEG, PNG, BMP, GIF, HEIC, WebP, TIFF".
QString readFormats()
{
    const QList<QByteArray> formats = QImageReader::supportedImageFormats();
    const bool plugIns = formats.contains("webp") && formats.contains("tiff");
    return QStringLiteral("JPEG, PNG, BMP, GIF%1%2")
        .arg(heifRead() ? QStringLiteral(", HEIC") : QString(),
             plugIns ? QStringLiteral(", WebP, TIFF") : QString());
}

// Why bytes are no picture that can be read: what was tried, and what to do.
QString unreadablePicture(const QByteArray& bytes)
{
    const QList<QByteArray> formats = QImageReader::supportedImageFormats();
    const bool plugIns = formats.contains("webp") && formats.contains("tiff");
    const bool webp = bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WEBP";
    const bool tiff =
        bytes.startsWith(QByteArray("II*\0", 4)) || bytes.startsWith(QByteArray("MM\0*", 4));
    const bool ownInstaller = platform::installation() == platform::Installation::OwnInstaller;
    if (ownInstaller && (webp || tiff))
        return QStringLiteral("a %1 picture, which skelvo-photos for Windows does not read: "
                              "convert it to JPEG")
            .arg(webp ? QStringLiteral("WebP") : QStringLiteral("TIFF"));
    if ((webp || tiff) && !plugIns)
        return QStringLiteral("a %1 picture, which Qt reads with its image format plug-ins: "
                              "install qt6-image-formats-plugins, or convert it to JPEG")
            .arg(webp ? QStringLiteral("WebP") : QStringLiteral("TIFF"));
    // Skelvo's own installer carries no format plug-ins to install.
    const QString installAdvice =
        ownInstaller ? QString()
                     : QStringLiteral(", or, for WebP and TIFF, install qt6-image-formats-plugins");
    return QStringLiteral("not a picture skelvo-photos can read (it tried %1); convert it to "
                          "JPEG%2")
        .arg(readFormats(), plugIns ? QString() : installAdvice);
}

// Photos only, told by their first bytes as Skelvo tells them: no other reader runs on a source.
// Qt's SVG plug-in would render a drawing at whatever size it declares, and inflate an SVGZ
// whole first, which the loader refuses to do on a catalogue's files for the same reasons.
bool photoFormat(const PictureFormat& format)
{
    static const QStringList photoFormats{QStringLiteral("TIFF"), QStringLiteral("WebP"),
                                          QStringLiteral("HEIF")};
    return format.kind != PictureFormat::Kind::Other || photoFormats.contains(format.name);
}

QString notAPhoto(const PictureFormat& format)
{
    return QStringLiteral("its content is %1, not a photo skelvo-photos reads (it reads %2); "
                          "convert it to JPEG")
        .arg(format.name, readFormats());
}

// The readers of photo formats, by Qt's names: any other, for a format no first bytes tell
// (PPM, TGA...), is not one of the formats listed.
const QList<QByteArray>& photoReaderFormats()
{
    static const QList<QByteArray> formats{"jpeg", "png", "bmp", "gif", "webp", "tiff"};
    return formats;
}

SourcePicture pictureOf(QByteArray bytes)
{
    SourcePicture picture;
    picture.bytes = std::move(bytes);
#ifdef SKELVO_HEIF
    // Decoded upright by libheif; its size is known once decoded.
    if (isHeif(picture.bytes)) {
        picture.format = "heic";
        return picture;
    }
#endif
    const PictureFormat format = pictureFormatOf(picture.bytes);
    if (!photoFormat(format)) {
        picture.refusal = notAPhoto(format);
        return picture;
    }
    // Only the pixels go into the photo written: a PNG's text and profiles are not inflated.
    if (format.kind == PictureFormat::Kind::Png)
        picture.bytes.truncate(withoutPngSideData(picture.bytes.data(), picture.bytes.size()));
    QBuffer buffer(&picture.bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    if (!reader.canRead() || !photoReaderFormats().contains(reader.format()))
        return picture;
    picture.format = reader.format();
    const QImageIOHandler::Transformations transformation = reader.transformation();
    picture.turned = transformation != QImageIOHandler::TransformationNone;
    picture.upright = transformation.testFlag(QImageIOHandler::TransformationRotate90)
                          ? reader.size().transposed()
                          : reader.size();
    return picture;
}

// JPEG has no transparency: transparent parts become white, as on a printed page.
QImage flattened(const QImage& image)
{
    if (!image.hasAlphaChannel())
        return image;
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, image);
    return flat;
}

QString encoded(const QImage& image, QByteArray* jpeg)
{
    QBuffer buffer(jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(PhotoJpegQuality);
    if (!writer.write(image))
        return writer.errorString();
    return QString();
}

// The picture decoded, upright, without transparency.
QImage decodedUpright(const SourcePicture& picture, QString* error)
{
#ifdef SKELVO_HEIF
    if (picture.format == "heic")
        return decodeHeif(picture.bytes, error);
#endif
    QBuffer buffer;
    buffer.setData(picture.bytes);
    buffer.open(QIODevice::ReadOnly);
    // Qt's reader logs why it refused a picture (one too large, say): that is the reason given,
    // not a line of its own on standard error.
    const ImageReaderMessages messages;
    // The reader that told the format, and no other.
    QImageReader reader(&buffer, picture.format);
    reader.setAutoDetectImageFormat(false);
    reader.setAutoTransform(true);
    constexpr qint64 Megabyte = 1024 * 1024;
    reader.setAllocationLimit(int((MostDecodedBytes + Megabyte - 1) / Megabyte));
    const QImage image = flattened(reader.read());
    if (image.isNull())
        *error = messages.messages().isEmpty() ? reader.errorString()
                                               : escapedText(messages.messages().last());
    return image;
}

QString percent(double fraction)
{
    return QString::number(std::lround(std::abs(fraction) * 100));
}

// What the photo area does to a photo left as it is.
QString stretchNote(QSize upright)
{
    const double stretch = stretchOf(upright);
    if (inPhotoAreaProportions(upright))
        return QString();
    return QStringLiteral(" (Skelvo shows it %1 %2 than it is)")
        .arg(percent(stretch),
             stretch > 0 ? QStringLiteral("% wider") : QStringLiteral("% taller"));
}

// Why the picture's headers alone refuse it: more pixels declared than a photo Skelvo shows may
// have, so that nothing of it is decoded.
QString headerProblem(const SourcePicture& picture)
{
#ifdef SKELVO_HEIF
    if (picture.format == "heic")
        return heifHeaderProblem(picture.bytes);
#endif
    return hasTooManyPixels(picture.upright) ? tooManyPixels(picture.upright) : QString();
}

QString unusableReason(const QString& source)
{
    QByteArray bytes;
    if (const QString why = readRegularFile(source, &bytes); !why.isEmpty())
        return why;
    const SourcePicture picture = pictureOf(std::move(bytes));
    if (!picture.refusal.isEmpty())
        return picture.refusal;
    if (picture.format.isEmpty())
        return unreadablePicture(picture.bytes);
    if (const QString why = headerProblem(picture); !why.isEmpty() || picture.format != "jpeg")
        return why;
    // Decoded as Skelvo loads its photos; the file is a regular one, as just read.
    const DecodedPhoto photo = decodePhoto(source, PhotoAreaSize);
    return photo.image.isNull() ? photo.error : QString();
}

PreparedPhoto prepared(const QString& source, PhotoFit fit,
                       const std::function<void(int, int)>& progress)
{
    PreparedPhoto photo;
    QByteArray bytes;
    if (const QString why = readRegularFile(source, &bytes); !why.isEmpty()) {
        photo.error = why;
        return photo;
    }
    const SourcePicture picture = pictureOf(std::move(bytes));
    if (picture.format.isEmpty()) {
        photo.error =
            picture.refusal.isEmpty() ? unreadablePicture(picture.bytes) : picture.refusal;
        return photo;
    }
    if (const QString why = headerProblem(picture); !why.isEmpty()) {
        photo.error = why;
        return photo;
    }
    if (picture.format == "jpeg" &&
        (fit == PhotoFit::None || inPhotoAreaProportions(picture.upright))) {
        photo.bytes = picture.bytes;
        photo.done = fit == PhotoFit::None
                         ? QStringLiteral("copied as it is") + stretchNote(picture.upright)
                         : QStringLiteral("copied as it is, in the photo area's proportions");
        return photo;
    }

    const auto step = [&progress](int done) {
        if (progress)
            progress(done, 3);
    };
    step(0);
    QString why;
    QImage image = decodedUpright(picture, &why);
    if (image.isNull()) {
        photo.error = QStringLiteral("cannot be decoded (%1)").arg(why);
        return photo;
    }
    step(1);
    const QSize upright = image.size();
    const bool fitting = fit != PhotoFit::None && !inPhotoAreaProportions(upright);
    QStringList done;
    if (picture.format != "jpeg")
        done << QStringLiteral("converted from %1 to JPEG")
                    .arg(QString::fromLatin1(picture.format.toUpper()));
    if (picture.turned)
        done << QStringLiteral("turned upright by its EXIF orientation");
    if (fitting) {
        // The padded photo stays within what Skelvo shows: a larger one is scaled down first,
        // and the decoded one let go before the padded one is made.
        const QSize before = fit == PhotoFit::Pad ? sizeBeforePadding(upright) : upright;
        image = heldImage(std::move(image), before);
        if (before != upright)
            done << QStringLiteral("scaled down to %1 x %2 pixels so that padded it has at most "
                                   "%3 megapixels")
                        .arg(before.width())
                        .arg(before.height())
                        .arg(MaxPhotoPixels / 1'000'000);
        if (!image.isNull())
            image = fittedToPhotoArea(image, fit);
        done << (fit == PhotoFit::Pad
                     ? QStringLiteral("padded to the photo area's proportions with black borders")
                     : QStringLiteral("cropped to the photo area's proportions"));
    } else if (fit == PhotoFit::None) {
        done.last() += stretchNote(upright);
    }
    if (image.isNull()) {
        photo.error = QStringLiteral("out of memory");
        return photo;
    }
    step(2);
    if (const QString failure = encoded(image, &photo.bytes); !failure.isEmpty()) {
        photo.error = failure;
        photo.bytes.clear();
        return photo;
    }
    step(3);
    photo.done = done.join(QStringLiteral(", "));
    return photo;
}

} // namespace

// Memory that runs out in a reader, a decoder or Qt is said of the source, never an abort.
QString unusablePictureReason(const QString& source)
{
    try {
        return unusableReason(source);
    } catch (const std::bad_alloc&) {
        return QStringLiteral("out of memory");
    }
}

PreparedPhoto preparePhoto(const QString& source, PhotoFit fit,
                           const std::function<void(int, int)>& progress)
{
    try {
        return prepared(source, fit, progress);
    } catch (const std::bad_alloc&) {
        PreparedPhoto photo;
        photo.error = QStringLiteral("out of memory");
        return photo;
    }
}
