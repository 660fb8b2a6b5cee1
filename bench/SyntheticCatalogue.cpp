// SPDX-License-Identifier: GPL-3.0-or-later
#include "SyntheticCatalogue.h"

#include "PhotoLikeImage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>

#include <filesystem>
#include <thread>
#include <vector>

namespace {

// Quality like a phone camera's; Qt's writer subsamples the colour 4:2:0.
constexpr int CameraQuality = 92;

// Returns only once the target exists, since qFatal ends the program.
void placePhoto(const QString& source, const QString& target)
{
    // With an error code the call reports failure instead of throwing, so a file system without
    // hard links leads to the copy below.
    std::error_code error;
    std::filesystem::create_hard_link(QFile::encodeName(source).toStdString(),
                                      QFile::encodeName(target).toStdString(), error);
    if (error && !QFile::copy(source, target))
        qFatal("cannot make the photo %s", qPrintable(target));
}

// count items spread over parts: the first ones get one more.
int share(int count, int parts, int part)
{
    // 250 degrees over 28 indicators: 8 each with 26 left over, so the first 26 get 9 and the last
    // two 8. The shares add up to count again.
    return count / parts + (part < count % parts ? 1 : 0);
}

} // namespace

// An unknown name gives nullopt, which callers can tell from a shape. A preset added here must
// also be added to presetNames().
std::optional<CatalogueShape> CatalogueShape::preset(const QString& name)
{
    if (name == QLatin1String("survey"))
        return CatalogueShape{.indicators = 28,
                              .degrees = 250,
                              .photos = 1000,
                              .photoSize = QSize(4032, 3024),
                              .distinctPhotos = 16};
    // The largest catalogue problem() accepts: 20 degrees for each of 30 indicators and 26
    // examples for each degree.
    if (name == QLatin1String("capacity"))
        return CatalogueShape{.indicators = 30,
                              .degrees = 600,
                              .photos = 30 + 600 * 26,
                              .photoSize = QSize(320, 240),
                              .distinctPhotos = 32};
    if (name == QLatin1String("progressive"))
        return CatalogueShape{.indicators = 10,
                              .degrees = 100,
                              .photos = 400,
                              .photoSize = QSize(5120, 2880),
                              .distinctPhotos = 8,
                              .progressive = true};
    // The member defaults are this preset, so changing them changes it too.
    if (name == QLatin1String("small"))
        return CatalogueShape{};
    return std::nullopt;
}

QStringList CatalogueShape::presetNames()
{
    return {QStringLiteral("survey"), QStringLiteral("capacity"), QStringLiteral("progressive"),
            QStringLiteral("small")};
}

// Returns the first requirement that is not met, worded as what is needed.
QString CatalogueShape::problem() const
{
    if (indicators < 1 || indicators > 30)
        return QStringLiteral("1 to 30 indicators");
    if (degrees < indicators || degrees > 20 * indicators)
        return QStringLiteral("1 to 20 degrees of damage per indicator");
    // Examples are told apart by one letter, a to z. As share() spreads them evenly, a total
    // within 26 per degree means that no single degree exceeds 26.
    if (photos < indicators || photos - indicators > 26 * degrees)
        return QStringLiteral("an overview per indicator and at most 26 examples per degree");
    if ((photoSize.isEmpty() && photographs.isEmpty()) || distinctPhotos < 1)
        return QStringLiteral("a photo size and at least one distinct photo");
    return QString();
}

// Makes the distinct photos first, then links every catalogue name to one of them while building
// the configuration, and writes that last. It expects a shape for which problem() is empty: with
// no photos, the mean size would divide by zero.
SyntheticCatalogue::SyntheticCatalogue(const CatalogueShape& shape)
{
    if (!m_dir.isValid())
        qFatal("cannot make a temporary folder: %s", qPrintable(m_dir.errorString()));
    const QDir folder(m_dir.path());
    folder.mkdir(QStringLiteral("Examples"));
    const QDir examples(folder.filePath(QStringLiteral("Examples")));

    // The encoded photos live beside Examples, where the loader does not look.
    const int distinct = int(std::min<qsizetype>(
        shape.photographs.isEmpty() ? shape.distinctPhotos : shape.photographs.size(),
        shape.photos));
    // The list is complete before the encoders start, because they index it while running and it
    // must not grow under them.
    for (int photo = 0; photo < distinct; ++photo)
        m_distinctFiles << folder.filePath(QStringLiteral("photo%1.jpg").arg(photo));
    for (int photo = 0; photo < distinct && !shape.photographs.isEmpty(); ++photo)
        if (!QFile::copy(shape.photographs[photo], m_distinctFiles[photo]))
            qFatal("cannot copy %s", qPrintable(shape.photographs[photo]));
    std::vector<std::thread> encoders;
    const int threads = int(std::max(1u, std::thread::hardware_concurrency()));
    // Each thread takes every threads-th photo: of 16 photos on 8 threads, thread 3 encodes 3 and
    // 11. No two share a photo, so no lock is needed. The thread number is captured by value
    // because the loop goes on changing it. Given photographs, the threads end at once.
    for (int thread = 0; thread < threads; ++thread)
        encoders.emplace_back([&, thread] {
            for (int photo = thread; photo < distinct && shape.photographs.isEmpty();
                 photo += threads) {
                QImageWriter writer(m_distinctFiles[photo], "jpeg");
                writer.setQuality(CameraQuality);
                writer.setProgressiveScanWrite(shape.progressive);
                // The seed follows the photo's number, not the thread, so the number of cores does
                // not change the pictures.
                if (!writer.write(photoLikeImage(shape.photoSize, quint32(photo + 1))))
                    qFatal("cannot encode %s", qPrintable(m_distinctFiles[photo]));
            }
        });
    // The files must be complete before their sizes are read below.
    for (std::thread& encoder : encoders)
        encoder.join();
    for (const QString& file : m_distinctFiles)
        m_photoFileBytes += QFileInfo(file).size();
    m_photoFileBytes /= distinct;

    int next = 0; // the distinct photo the next name links to
    // Goes round the distinct photos: with 8 of them the ninth name links to the first again. The
    // order of the calls becomes the order of photoFiles().
    auto place = [&](const QString& name) {
        const QString target = examples.filePath(name);
        placePhoto(m_distinctFiles[next++ % distinct], target);
        m_photoFiles << target;
    };

    QByteArray configuration;
    const int examplePhotos = shape.photos - shape.indicators;
    // Counts on across indicators, so that the examples are shared out over all degrees and not
    // within each indicator.
    int degreeIndex = 0;
    for (int di = 1; di <= shape.indicators; ++di) {
        const QString abbrev = QStringLiteral("I%1").arg(di, 2, 10, QLatin1Char('0'));
        configuration += "Indicator " + QByteArray::number(di) + "\r\n" + abbrev.toLatin1() +
                         "\r\nA made-up damage indicator for timing the loader.\r\n\r\n";
        const int degrees = share(shape.degrees, shape.indicators, di - 1);
        for (int dod = 1; dod <= degrees; ++dod, ++degreeIndex) {
            // The three numbers rise by 5 with each degree: 65, 55, 80 for the first and 160, 150,
            // 175 for the twentieth.
            configuration += "Degree of damage " + QByteArray::number(dod) + "\r\n" +
                             QByteArray::number(60 + 5 * dod) + ", " +
                             QByteArray::number(50 + 5 * dod) + ", " +
                             QByteArray::number(75 + 5 * dod) + "\r\n";
            const QString stem =
                QStringLiteral("%1_%2").arg(abbrev).arg(dod, 2, 10, QLatin1Char('0'));
            // In the survey preset, 972 examples over 250 degrees give the first 222 degrees 4
            // each and the other 28 degrees 3. Names run like I03_07a.jpg, I03_07b.jpg.
            const int photos = share(examplePhotos, shape.degrees, degreeIndex);
            for (int photo = 0; photo < photos; ++photo)
                place(stem + QChar(u'a' + photo) + QStringLiteral(".jpg"));
        }
        // The overview is decoded when the indicator's description ends, before its degrees;
        // listing order does not matter to the timing.
        place(abbrev + QStringLiteral(".jpg"));
        configuration += "\r\n";
    }
    configuration += "====\r\n";

    QFile file(folder.filePath(QStringLiteral("Skelvo.cfg")));
    // Opened without the Text flag, so the line ends stay \r\n on every platform.
    if (!file.open(QIODevice::WriteOnly) || file.write(configuration) != configuration.size())
        qFatal("cannot write %s", qPrintable(file.fileName()));
}
