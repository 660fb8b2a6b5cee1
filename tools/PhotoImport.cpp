// SPDX-License-Identifier: GPL-3.0-or-later
#include "PhotoImport.h"

#include "ConfigurationReader.h"
#ifdef SKELVO_HEIF
#include "HeifPicture.h"
#endif
#include "ImageReaderMessages.h"
#include "MessageText.h"
#include "PhotoDecoder.h"
#include "SourceFile.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

#include <cmath>

namespace {

// A picture read from its bytes: what it is and how it stands, from its headers.
struct SourcePicture {
    QByteArray bytes;
    QByteArray format; // "jpeg", "png"...; empty when no reader knows it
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

// Why bytes are no picture that can be read: what was tried, and what to do.
QString unreadablePicture(const QByteArray& bytes)
{
    const QList<QByteArray> formats = QImageReader::supportedImageFormats();
    const bool plugIns = formats.contains("webp") && formats.contains("tiff");
    const bool webp = bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WEBP";
    const bool tiff =
        bytes.startsWith(QByteArray("II*\0", 4)) || bytes.startsWith(QByteArray("MM\0*", 4));
#ifdef Q_OS_WIN
    if (webp || tiff)
        return QStringLiteral("a %1 picture, which skelvo-photos for Windows does not read: "
                              "convert it to JPEG")
            .arg(webp ? QStringLiteral("WebP") : QStringLiteral("TIFF"));
#endif
    if ((webp || tiff) && !plugIns)
        return QStringLiteral("a %1 picture, which Qt reads with its image format plug-ins: "
                              "install qt6-image-formats-plugins, or convert it to JPEG")
            .arg(webp ? QStringLiteral("WebP") : QStringLiteral("TIFF"));
#ifdef Q_OS_WIN
    // The Windows build carries no format plug-ins to install.
    const QString installAdvice;
#else
    const QString installAdvice =
        QStringLiteral(", or, for WebP and TIFF, install qt6-image-formats-plugins");
#endif
    return QStringLiteral(
               "not a picture skelvo-photos can read (it tried JPEG, PNG, BMP, GIF%1%2); "
               "convert it to JPEG%3")
        .arg(heifRead() ? QStringLiteral(", HEIC") : QString(),
             plugIns ? QStringLiteral(", WebP, TIFF") : QString(),
             plugIns ? QString() : installAdvice);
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
    QBuffer buffer(&picture.bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    if (!reader.canRead())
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
    // not a line of its own on standard error. The loader's own limit, so that a picture it would
    // refuse is refused here too.
    const ImageReaderMessages messages;
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    reader.setAllocationLimit(int(MaxWholeDecodeBytes / (1024 * 1024)));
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

} // namespace

QString unusablePictureReason(const QString& source)
{
    QByteArray bytes;
    if (const QString why = readRegularFile(source, &bytes); !why.isEmpty())
        return why;
    const SourcePicture picture = pictureOf(std::move(bytes));
    if (picture.format.isEmpty())
        return unreadablePicture(picture.bytes);
#ifdef SKELVO_HEIF
    if (picture.format == "heic")
        return heifHeaderProblem(picture.bytes);
#endif
    if (picture.format != "jpeg")
        return QString();
    // Decoded as Skelvo loads its photos; the file is a regular one, as just read.
    const DecodedPhoto photo = decodePhoto(source, PhotoAreaSize);
    return photo.image.isNull() ? photo.error : QString();
}

PreparedPhoto preparePhoto(const QString& source, PhotoFit fit)
{
    PreparedPhoto photo;
    QByteArray bytes;
    if (const QString why = readRegularFile(source, &bytes); !why.isEmpty()) {
        photo.error = why;
        return photo;
    }
    const SourcePicture picture = pictureOf(std::move(bytes));
    if (picture.format.isEmpty()) {
        photo.error = unreadablePicture(picture.bytes);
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

    QString why;
    QImage image = decodedUpright(picture, &why);
    if (image.isNull()) {
        photo.error = QStringLiteral("cannot be decoded (%1)").arg(why);
        return photo;
    }
    const QSize upright = image.size();
    const bool fitting = fit != PhotoFit::None && !inPhotoAreaProportions(upright);
    QStringList done;
    if (picture.format != "jpeg")
        done << QStringLiteral("converted from %1 to JPEG")
                    .arg(QString::fromLatin1(picture.format.toUpper()));
    if (picture.turned)
        done << QStringLiteral("turned upright by its EXIF orientation");
    if (fitting) {
        image = fittedToPhotoArea(image.convertToFormat(QImage::Format_RGB32), fit);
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
    if (const QString failure = encoded(image, &photo.bytes); !failure.isEmpty()) {
        photo.error = failure;
        photo.bytes.clear();
        return photo;
    }
    photo.done = done.join(QStringLiteral(", "));
    return photo;
}
