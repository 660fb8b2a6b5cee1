#pragma once

// Shared helpers of the catalogue loader tests: load a fixture folder into a fresh catalogue, and
// describe what was loaded as lines of text, so that a table of cases can state the whole expected
// catalogue and a failure shows the first line that differs.

#include "CatalogueFixture.h"
#include "ConfigurationReader.h"
#include "DamageDatabase.h"
#include "LoadReport.h"

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QSize>
#include <QStringList>

inline LoadedCatalogue loadCatalogue(const QString& folder, QSize largestPhoto = PhotoAreaSize)
{
    return readConfiguration(folder, largestPhoto);
}

inline LoadedCatalogue loadCatalogue(const CatalogueFixture& fixture,
                                     QSize largestPhoto = PhotoAreaSize)
{
    return loadCatalogue(fixture.folder(), largestPhoto);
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

// True when every channel of the pixel is within a few units of the colour (JPEG is lossy).
inline bool closeTo(QRgb pixel, const QColor& colour, int tolerance = 6)
{
    return qAbs(qRed(pixel) - colour.red()) <= tolerance &&
           qAbs(qGreen(pixel) - colour.green()) <= tolerance &&
           qAbs(qBlue(pixel) - colour.blue()) <= tolerance;
}
