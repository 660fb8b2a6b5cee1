#include "PhotoImport.h"

#include "ConfigurationReader.h"
#include "PhotoDecoder.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>

namespace {

// Quality of the JPEG files written from other formats: no visible loss at the photo area's size.
constexpr int ConvertedQuality = 92;

// Pictures are known by their content, whatever their extension says.
bool isJpeg(const QString& source)
{
    QImageReader reader(source);
    reader.setDecideFormatFromContent(true);
    return reader.format() == "jpeg";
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

// The bytes target gets: the JPEG file itself, or the picture written as JPEG.
QString jpegBytes(const QString& source, QByteArray* bytes)
{
    if (isJpeg(source)) {
        QFile file(source);
        if (!file.open(QIODevice::ReadOnly))
            return file.errorString();
        *bytes = file.readAll();
        return QString();
    }
    QImageReader reader(source);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull())
        return reader.errorString();
    QBuffer buffer(bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(ConvertedQuality);
    if (!writer.write(flattened(image)))
        return writer.errorString();
    return QString();
}

} // namespace

QString unusablePictureReason(const QString& source)
{
    QImageReader reader(source);
    reader.setDecideFormatFromContent(true);
    if (!reader.canRead())
        return reader.error() == QImageReader::FileNotFoundError
                   ? QStringLiteral("no such file")
                   : QStringLiteral("not a picture Qt can read");
    if (reader.format() == "jpeg") {
        const DecodedPhoto photo = decodePhoto(source, PhotoAreaSize);
        if (photo.image.isNull())
            return photo.error;
    }
    return QString();
}

QString importPhoto(const QString& source, const QString& target, bool replace)
{
    QByteArray bytes;
    if (const QString failure = jpegBytes(source, &bytes); !failure.isEmpty())
        return failure;

    if (replace) {
        // Written beside target and renamed over it, so that a failure keeps the old photo.
        QSaveFile file(target);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
            return file.errorString();
        return QString();
    }
    // NewOnly: the file is made by this call or not at all, never an existing one overwritten.
    QFile file(target);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return file.errorString();
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString failure = file.errorString();
        file.remove();
        return failure;
    }
    return QString();
}
