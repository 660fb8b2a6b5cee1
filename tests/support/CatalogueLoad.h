// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// For the tests of the loader and of the tools that run it: load a fixture folder into a fresh
// catalogue, and describe what was loaded as lines of text, so that a table of cases can state
// the whole expected catalogue and a failure shows the first line that differs.

#include "CatalogueFixture.h"
#include "ConfigurationReader.h"
#include "DamageDatabase.h"
#include "LoadReport.h"

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QImageWriter>
#include <QSize>
#include <QStringList>

inline LoadedCatalogue loadCatalogue(const QString& folder, QSize largestPhoto = PhotoAreaSize,
                                     int decodeThreads = 0)
{
    return readConfiguration(folder, largestPhoto, decodeThreads);
}

inline LoadedCatalogue loadCatalogue(const CatalogueFixture& fixture,
                                     QSize largestPhoto = PhotoAreaSize, int decodeThreads = 0)
{
    return loadCatalogue(fixture.folder(), largestPhoto, decodeThreads);
}

// "DICount N", then per indicator its texts and DOD count, then per DOD its text and speeds.
// The CR LF of the joined description is written as <CRLF> so that any other joint shows.
inline QStringList describeTexts(const DamageDatabase& database)
{
    QStringList lines{QStringLiteral("DICount %1").arg(database.DICount)};
    for (int di = 1; di <= database.DICount && di <= DamageDatabase::MaxIndicators; ++di) {
        const DamageIndicator& indicator = database.DI[di];
        QString description = indicator.DIDescription;
        description.replace(QStringLiteral("\r\n"), QStringLiteral("<CRLF>"));
        lines << QStringLiteral("DI [%1] [%2] [%3] [%4]")
                     .arg(indicator.DIName, indicator.DIAbbrev, description,
                          indicator.DIDescriptionLine)
              << QStringLiteral("DODCount %1").arg(indicator.DODCount);
        for (int dod = 1; dod <= indicator.DODCount && dod <= DamageIndicator::MaxDODs; ++dod) {
            const DegreeOfDamage& degree = indicator.DOD[dod];
            lines << QStringLiteral("DOD [%1] %2,%3,%4")
                         .arg(degree.DODDescription)
                         .arg(degree.DODExpected)
                         .arg(degree.DODLower)
                         .arg(degree.DODUpper);
        }
    }
    return lines;
}

// "DI.DOD.slot FILE" for every example photo held, in catalogue order.
inline QStringList describeExamples(const DamageDatabase& database)
{
    QStringList lines;
    for (int di = 1; di <= database.DICount && di <= DamageDatabase::MaxIndicators; ++di) {
        const DamageIndicator& indicator = database.DI[di];
        for (int dod = 1; dod <= indicator.DODCount && dod <= DamageIndicator::MaxDODs; ++dod) {
            const DegreeOfDamage& degree = indicator.DOD[dod];
            for (int slot = 1; slot <= degree.ExampleCount && slot <= DegreeOfDamage::MaxExamples;
                 ++slot) {
                const Picture& picture = degree.ExamplePicture[slot];
                lines << QStringLiteral("%1.%2.%3 %4")
                             .arg(di)
                             .arg(dod)
                             .arg(slot)
                             .arg(picture.isEmpty() ? QStringLiteral("<no image>")
                                                    : picture.fileName);
            }
        }
    }
    return lines;
}

// The overview photo's file name of every indicator, "-" for none.
inline QStringList describeOverviews(const DamageDatabase& database)
{
    QStringList names;
    for (int di = 1; di <= database.DICount && di <= DamageDatabase::MaxIndicators; ++di) {
        const Picture& picture = database.DI[di].DIPicture;
        names << (picture.isEmpty() ? QStringLiteral("-") : picture.fileName);
    }
    return names;
}

// Every problem as toText() gives it, for failure messages and for "names the file" checks.
inline QString problemsText(const LoadReport& report)
{
    QStringList lines;
    for (const LoadProblem& problem : report.problems)
        lines << problem.toText();
    return lines.isEmpty() ? QStringLiteral("(no problems)") : lines.join(u'\n');
}

inline QList<LoadProblem> problemsOf(const LoadReport& report, LoadProblem::Severity severity)
{
    QList<LoadProblem> found;
    for (const LoadProblem& problem : report.problems)
        if (problem.severity == severity)
            found << problem;
    return found;
}

// "FILE:LINE" (or "FILE") of every problem of that severity, in report order.
inline QStringList placesOf(const LoadReport& report, LoadProblem::Severity severity)
{
    QStringList places;
    for (const LoadProblem& problem : problemsOf(report, severity))
        places << (problem.line > 0 ? QStringLiteral("%1:%2").arg(problem.file).arg(problem.line)
                                    : problem.file);
    return places;
}

// A solid-colour JPEG file's bytes, for photos written outside Examples/ or under odd names.
inline QByteArray jpegBytes(QSize size = QSize(64, 48),
                            const QColor& colour = QColor(128, 128, 128))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 95);
    return bytes;
}

// A JPEG photo with detail everywhere, so that a file cut short loses real data.
inline QByteArray detailedJpegBytes(QSize size, int seed = 1, bool progressive = false)
{
    QImage image(size, QImage::Format_RGB32);
    quint32 noise = quint32(seed);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            noise = noise * 1664525u + 1013904223u;
            image.setPixel(x, y,
                           qRgb(x * 255 / size.width(), y * 255 / size.height(), int(noise >> 24)));
        }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "JPEG");
    writer.setQuality(90);
    writer.setProgressiveScanWrite(progressive);
    writer.write(image);
    return bytes;
}

// The same baseline JPEG with its frame header claiming another size.
inline QByteArray withDeclaredSize(QByteArray jpeg, QSize size)
{
    const qsizetype frame = jpeg.indexOf("\xFF\xC0"); // FF C0, length, precision, height, width
    jpeg[frame + 5] = char(size.height() >> 8);
    jpeg[frame + 6] = char(size.height() & 0xFF);
    jpeg[frame + 7] = char(size.width() >> 8);
    jpeg[frame + 8] = char(size.width() & 0xFF);
    return jpeg;
}

// The headers of a JPEG and the first half of its scan data, as a failed copy leaves it.
inline QByteArray cutShort(const QByteArray& jpeg)
{
    const qsizetype scan = jpeg.indexOf("\xFF\xDA");
    return jpeg.left(scan + (jpeg.size() - scan) / 2);
}

// True when every channel of the pixel is within a few units of the colour (JPEG is lossy).
inline bool closeTo(QRgb pixel, const QColor& colour, int tolerance = 6)
{
    return qAbs(qRed(pixel) - colour.red()) <= tolerance &&
           qAbs(qGreen(pixel) - colour.green()) <= tolerance &&
           qAbs(qBlue(pixel) - colour.blue()) <= tolerance;
}
