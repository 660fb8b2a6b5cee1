#include "SyntheticCatalogue.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <filesystem>

namespace {

// A photo with smooth shading and grain, so that it decodes about as slowly as a real photograph
// and not as fast as a plain colour would.
QImage texturedPhoto(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    quint32 noise = 12345;
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            noise = noise * 1664525u + 1013904223u;
            const int grain = int(noise >> 27) - 16;
            const int r = 60 + 120 * x / size.width() + grain;
            const int g = 80 + 100 * y / size.height() + grain;
            const int b = 140 - 60 * (x + y) / (size.width() + size.height()) + grain;
            line[x] = qRgb(qBound(0, r, 255), qBound(0, g, 255), qBound(0, b, 255));
        }
    }
    return image;
}

void placePhoto(const QString& source, const QString& target)
{
    std::error_code error;
    std::filesystem::create_hard_link(source.toStdString(), target.toStdString(), error);
    if (error && !QFile::copy(source, target))
        qFatal("cannot make the photo %s", qPrintable(target));
}

} // namespace

SyntheticCatalogue::SyntheticCatalogue(const CatalogueShape& shape)
{
    if (!m_dir.isValid())
        qFatal("cannot make a temporary folder: %s", qPrintable(m_dir.errorString()));
    const QDir folder(m_dir.path());
    folder.mkdir(QStringLiteral("Examples"));
    const QDir examples(folder.filePath(QStringLiteral("Examples")));

    // The one encoded photo lives beside Examples, where the loader does not look.
    const QString source = folder.filePath(QStringLiteral("photo.jpg"));
    if (!texturedPhoto(shape.photoSize).save(source, "JPEG", 90))
        qFatal("cannot encode the photo %s", qPrintable(source));
    m_photoFileBytes = QFileInfo(source).size();

    QByteArray configuration;
    for (int di = 1; di <= shape.indicators; ++di) {
        const QString abbrev = QStringLiteral("I%1").arg(di, 2, 10, QLatin1Char('0'));
        configuration += "Indicator " + QByteArray::number(di) + "\r\n" + abbrev.toLatin1() +
                         "\r\nA made-up damage indicator for timing the loader.\r\n\r\n";
        placePhoto(source, examples.filePath(abbrev + QStringLiteral(".jpg")));
        for (int dod = 1; dod <= shape.degrees; ++dod) {
            configuration += "Degree of damage " + QByteArray::number(dod) + "\r\n" +
                             QByteArray::number(60 + 5 * dod) + ", " +
                             QByteArray::number(50 + 5 * dod) + ", " +
                             QByteArray::number(75 + 5 * dod) + "\r\n";
            const QString stem =
                QStringLiteral("%1_%2").arg(abbrev).arg(dod, 2, 10, QLatin1Char('0'));
            for (int photo = 0; photo < shape.photos; ++photo)
                placePhoto(source,
                           examples.filePath(stem + QChar(u'a' + photo) + QStringLiteral(".jpg")));
        }
        configuration += "\r\n";
    }
    configuration += "====\r\n";

    QFile file(folder.filePath(QStringLiteral("Skelvo.cfg")));
    if (!file.open(QIODevice::WriteOnly) || file.write(configuration) != configuration.size())
        qFatal("cannot write %s", qPrintable(file.fileName()));
}
