#include "PhotoImport.h"

#include "ConfigurationReader.h"
#include "PhotoDecoder.h"
#include "SourceFile.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

namespace {

// Quality of the JPEG files written from other formats: no visible loss at the photo area's size.
constexpr int ConvertedQuality = 92;

// Pictures are known by their content, whatever their extension says.
QByteArray formatOf(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return reader.canRead() ? reader.format() : QByteArray();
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

// The picture decoded, turned upright, and written as JPEG.
QString converted(const QByteArray& bytes, QByteArray* jpeg)
{
    QBuffer source;
    source.setData(bytes);
    source.open(QIODevice::ReadOnly);
    QImageReader reader(&source);
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull())
        return reader.errorString();
    QBuffer buffer(jpeg);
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
    QByteArray bytes;
    if (const QString why = readRegularFile(source, &bytes); !why.isEmpty())
        return why;
    const QByteArray format = formatOf(bytes);
    if (format.isEmpty())
        return QStringLiteral("not a picture Qt can read");
    if (format != "jpeg")
        return QString();
    // Decoded as Skelvo loads its photos; the file is a regular one, as just read.
    const DecodedPhoto photo = decodePhoto(source, PhotoAreaSize);
    return photo.image.isNull() ? photo.error : QString();
}

PreparedPhoto preparePhoto(const QString& source)
{
    PreparedPhoto photo;
    QByteArray bytes;
    if (const QString why = readRegularFile(source, &bytes); !why.isEmpty()) {
        photo.error = why;
        return photo;
    }
    const QByteArray format = formatOf(bytes);
    if (format == "jpeg") {
        photo.bytes = bytes;
        photo.done = QStringLiteral("copied as it is");
        return photo;
    }
    photo.error = converted(bytes, &photo.bytes);
    if (photo.error.isEmpty())
        photo.done =
            QStringLiteral("converted from %1 to JPEG").arg(QString::fromLatin1(format.toUpper()));
    else
        photo.bytes.clear();
    return photo;
}
