/*
 * Turns the lines of the catalogue file into indicators, their degrees of damage and decoded
 * photos, noting problems in a report as it goes. readConfiguration loads the bytes, splits them
 * into lines and hands them to a Reader, whose methods share one cursor, m_next, and each consume
 * the lines of their own block. A false result from a block method travels up to read() and ends
 * the pass, and what was stored until then stays in the catalogue. Photos are claimed during the
 * pass, so the unclaimed ones can be listed only after it.
 */
#include "ConfigurationReader.h"

#include "ConfigurationText.h"
#include "FolderListing.h"
#include "PhotoDecoder.h"
#include "PictureFolder.h"
#include "WindLine.h"

#include <QDir>
#include <QFile>

namespace {

using Severity = LoadProblem::Severity;

// A description line, a DOD description: anything shorter ends its list.
constexpr int ShortestListLine = 5;

// One pass over the lines of Skelvo.cfg, from the first to the end-of-catalogue line, filling
// the catalogue and decoding each photo at the point where the file reaches it.
class Reader {
public:
    // The picture folder, database and report are held by reference and must outlive the reader;
    // the lines are taken over.
    Reader(const QString& fileName, QStringList lines, PictureFolder& photos, QSize largestPhoto,
           DamageDatabase& database, LoadReport& report)
        : m_fileName(fileName)
        , m_lines(std::move(lines))
        , m_photos(photos)
        , m_largestPhoto(largestPhoto)
        , m_database(database)
        , m_report(report)
    {
    }

    void read()
    {
        // The work is done in the condition: each call consumes one indicator block, so the body
        // stays empty.
        while (readIndicator()) {
        }
    }

private:
    // Reads one indicator block; false when reading has ended.
    bool readIndicator()
    {
        QString title;
        if (!nextLine(title))
            return endOfFileBefore(QStringLiteral("the end-of-catalogue line (one beginning "
                                                  "with \"=\")"));
        if (title.startsWith(u'='))
            return false;
        // Tested after the end-of-catalogue line, so a catalogue with exactly MaxIndicators
        // indicators followed by "=" ends without a warning.
        if (m_database.DICount == DamageDatabase::MaxIndicators) {
            warn(m_next, QStringLiteral("more than %1 indicators: \"%2\" and everything after it "
                                        "is not loaded")
                             .arg(DamageDatabase::MaxIndicators)
                             .arg(title));
            return false;
        }

        QString abbrev;
        // Read before the count is raised, so a title with no abbreviation line after it takes up
        // no slot.
        if (!nextLine(abbrev))
            return endOfFileBefore(
                QStringLiteral("the abbreviation line of \"%1\"; that indicator is not loaded")
                    .arg(title));

        // The count is raised first and then serves as the index, so DI[DICount] is the indicator
        // added last.
        const int di = ++m_database.DICount;
        DamageIndicator& indicator = m_database.DI[di];
        indicator.DIName = title;
        indicator.DIAbbrev = abbrev;

        // The result is kept rather than acted on at once: an indicator whose description is cut
        // off by the end of the file still gets its overview photo and an empty degree list.
        const bool described = readDescription(indicator);
        loadOverview(di);
        indicator.DODCount = 0;
        if (!described)
            return endOfFileBefore(
                QStringLiteral("the end of the description of \"%1\"").arg(title));
        return readDegrees(di);
    }

    // Reads description lines up to the line that ends them; false at the end of the file.
    bool readDescription(DamageIndicator& indicator)
    {
        QString line;
        bool first = true;
        while (nextLine(line)) {
            // The ending line is consumed and dropped. A line of 4 characters ends the
            // description, one of 5 still belongs to it, and an empty line ends it as well.
            if (line.size() < ShortestListLine)
                return true;
            if (first) {
                // The description is kept in two forms, one with its line breaks and one on a
                // single line with four spaces at each join. The first line is assigned rather
                // than appended, so neither form starts with a separator.
                indicator.DIDescription = line;
                indicator.DIDescriptionLine = line;
                first = false;
            } else {
                indicator.DIDescription += QStringLiteral("\r\n") + line;
                indicator.DIDescriptionLine += QStringLiteral("    ") + line;
            }
        }
        return false;
    }

    // Reads the DOD list of indicator di up to the line that ends it; false when reading ended.
    bool readDegrees(int di)
    {
        DamageIndicator& indicator = m_database.DI[di];
        QString description;
        while (true) {
            if (!nextLine(description))
                return endOfFileBefore(QStringLiteral("the end of the degrees of damage of \"%1\"")
                                           .arg(indicator.DIName));
            if (description.size() < ShortestListLine)
                return true;
            // Comes after the test for the ending line, so a list of exactly MaxDODs entries
            // closes normally; only a further description line leads to skipping.
            if (indicator.DODCount == DamageIndicator::MaxDODs)
                return skipExtraDegrees(indicator);

            // At this point m_next is the 1-based number of the description line. It is saved
            // because reading the wind line moves it on.
            const int descriptionLine = m_next;
            QString windLine;
            if (!nextLine(windLine))
                return endOfFileBefore(QStringLiteral("the wind line of \"%1\" (line %2); that "
                                                      "degree of damage is not loaded")
                                           .arg(description, QString::number(descriptionLine)));
            QString problem;
            const std::optional<WindSpeeds> speeds = parseWindLine(windLine, &problem);
            // An unreadable wind line ends the whole pass, not just this list. The degree has not
            // been counted yet, so the entries before it remain and this one leaves no half-filled
            // slot.
            if (!speeds) {
                m_report.add(Severity::Error, m_fileName, m_next,
                             QStringLiteral("wind line of \"%1\": %2; reading stops here")
                                 .arg(description, problem));
                return false;
            }

            // The slot is taken only once both lines of the entry have been read and parsed. As
            // with indicators, the raised count is the index of the new entry.
            const int dod = ++indicator.DODCount;
            DegreeOfDamage& degree = indicator.DOD[dod];
            degree.DODDescription = description;
            degree.DODExpected = speeds->expected;
            degree.DODLower = speeds->lower;
            degree.DODUpper = speeds->upper;
            degree.ExampleCount = 0;
            loadExamples(di, dod);
        }
    }

    // The table is full: skip the remaining entries, two lines each, to the end of the list.
    bool skipExtraDegrees(const DamageIndicator& indicator)
    {
        // The caller has already read the description line of the first surplus entry, so m_next
        // is that line's number and the loop starts at its wind line.
        const int firstSkipped = m_next;
        int skipped = 0;
        bool listEnded = false;
        QString line;
        // With two surplus entries the loop reads a wind line (skipped is 1), a description, a
        // wind line (skipped is 2), then the short line that ends the list. Wind lines are not
        // parsed here, so a malformed one does not stop the reading.
        while (nextLine(line)) { // the wind line of a skipped entry
            ++skipped;
            if (!nextLine(line))
                break;
            if (line.size() < ShortestListLine) {
                listEnded = true;
                break;
            }
        }
        // If the file ends right after the first surplus description, skipped is still 0, yet one
        // entry was lost; qMax makes the message say 1.
        warn(firstSkipped,
             QStringLiteral("\"%1\" has more than %2 degrees of damage: %3 %4 from this line on "
                            "%5 skipped")
                 .arg(indicator.DIName, QString::number(DamageIndicator::MaxDODs),
                      QString::number(qMax(skipped, 1)),
                      skipped > 1 ? QStringLiteral("entries") : QStringLiteral("entry"),
                      skipped > 1 ? QStringLiteral("are") : QStringLiteral("is")));
        if (!listEnded)
            return endOfFileBefore(
                QStringLiteral("the end of the degrees of damage of \"%1\"").arg(indicator.DIName));
        // The list was closed properly, so reading goes on with the next indicator.
        return true;
    }

    void loadOverview(int di)
    {
        DamageIndicator& indicator = m_database.DI[di];
        // The photo is looked up by the abbreviation, so DIAbbrev must be set before this is
        // called.
        const std::optional<QString> file = m_photos.claimOverview(indicator.DIAbbrev);
        if (!file) {
            m_report.add(Severity::Notice,
                         m_photos.shownName(indicator.DIAbbrev + QStringLiteral(".jpg")), 0,
                         QStringLiteral("no overview photo for indicator %1 \"%2\"")
                             .arg(di)
                             .arg(indicator.DIName));
            return;
        }
        // When decoding fails, DIPicture is left as it was; decode has already reported the file.
        if (std::optional<QImage> image = decode(*file))
            indicator.DIPicture = Picture{std::move(*image), *file};
    }

    void loadExamples(int di, int dod)
    {
        const DamageIndicator& indicator = m_database.DI[di];
        DegreeOfDamage& degree = m_database.DI[di].DOD[dod];
        QStringList files = m_photos.claimExamples(indicator.DIAbbrev, dod);
        // The list is cut before anything is decoded, so a file that fails to decode is not
        // replaced by one of those left out.
        if (files.size() > DegreeOfDamage::MaxExamples) {
            const QStringList leftOut = files.mid(DegreeOfDamage::MaxExamples);
            files.resize(DegreeOfDamage::MaxExamples);
            m_report.add(Severity::Warning, m_photos.name(), 0,
                         QStringLiteral("more than %1 example photos for degree of damage %2 of "
                                        "\"%3\"; left out: %4")
                             .arg(DegreeOfDamage::MaxExamples)
                             .arg(dod)
                             .arg(indicator.DIName, leftOut.join(QStringLiteral(", "))));
        }
        for (const QString& file : files) {
            if (std::optional<QImage> image = decode(file)) {
                // Counted only after a successful decode, so the filled slots have no gaps: if the
                // second of three files fails, the third goes to slot 2.
                const int slot = ++degree.ExampleCount;
                degree.ExamplePicture[slot] = Picture{std::move(*image), file};
            }
        }
    }

    // A photo that cannot be decoded takes no slot; it is reported instead.
    std::optional<QImage> decode(const QString& file)
    {
        DecodedPhoto photo = decodePhoto(m_photos.filePath(file), m_largestPhoto);
        if (photo.image.isNull()) {
            m_report.add(Severity::Warning, m_photos.shownName(file), 0,
                         QStringLiteral("could not be decoded as a picture (%1); it is left out")
                             .arg(photo.error));
            return std::nullopt;
        }
        // A member of a local is not moved from implicitly on return, hence the explicit move.
        return std::move(photo.image);
    }

    // At the end of the lines this returns false and leaves both line and m_next unchanged.
    bool nextLine(QString& line)
    {
        if (m_next >= m_lines.size())
            return false;
        line = m_lines.at(m_next++);
        return true;
    }

    // Always false: reading ends with the file.
    bool endOfFileBefore(const QString& what)
    {
        // The warning points at the last line of the file, or at 0 when there are no lines.
        warn(m_lines.isEmpty() ? 0 : int(m_lines.size()),
             QStringLiteral("the file ends before %1").arg(what));
        return false;
    }

    void warn(int line, const QString& message)
    {
        m_report.add(Severity::Warning, m_fileName, line, message);
    }

    const QString m_fileName;
    const QStringList m_lines;
    PictureFolder& m_photos;
    const QSize m_largestPhoto;
    DamageDatabase& m_database;
    LoadReport& m_report;
    int m_next = 0; // index of the next line; after a read, the 1-based number of that line
};

// The folder's Skelvo.cfg, found without regard to case: its name as listed and its bytes, or
// why it could not be read.
struct ConfigurationFile {
    QString name;
    QByteArray bytes;
    QString failure;
};

// On success failure is empty, which is what the caller tests; an empty file therefore counts as
// read and yields no lines.
ConfigurationFile readConfigurationFile(const QString& folder)
{
    const QDir dir(folder);
    // Checked first so that a missing folder gets its own message instead of being reported as a
    // missing file.
    if (!dir.exists())
        return {QString(), QByteArray(), QStringLiteral("the folder does not exist")};
    const std::optional<QString> name = findWithoutCase(dir, ConfigurationFileName, QDir::Files);
    if (!name)
        return {QString(), QByteArray(), QStringLiteral("there is no such file")};
    QFile file(dir.filePath(*name));
    if (!file.open(QIODevice::ReadOnly))
        return {*name, QByteArray(), file.errorString()};
    QByteArray bytes = file.readAll();
    // readAll can return part of the file when a read fails, so the error state decides, not the
    // bytes.
    if (file.error() != QFileDevice::NoError)
        return {*name, QByteArray(), file.errorString()};
    return {*name, std::move(bytes), QString()};
}

} // namespace

// Without a readable configuration file the result holds just the error, and no photo is looked
// for.
LoadedCatalogue readConfiguration(const QString& folder, QSize largestPhoto)
{
    LoadedCatalogue loaded;
    LoadReport& report = loaded.report;

    const ConfigurationFile configuration = readConfigurationFile(folder);
    if (!configuration.failure.isEmpty()) {
        report.add(Severity::Error, ConfigurationFileName, 0,
                   QStringLiteral("%1 could not be opened in %2: %3")
                       .arg(ConfigurationFileName, QDir::toNativeSeparators(folder),
                            configuration.failure));
        return loaded;
    }
    // Says only that the file was read; it stays true when the pass later stops at a bad line.
    report.configurationOpened = true;

    PictureFolder photos(folder);
    // A missing picture folder is no more than a notice: the texts and wind speeds are still
    // loaded.
    if (!photos.exists())
        report.add(Severity::Notice, photos.name(), 0,
                   QStringLiteral("there is no picture folder %1 in %2: no photos are loaded")
                       .arg(photos.name(), QDir::toNativeSeparators(folder)));

    Reader(configuration.name, configurationLines(configuration.bytes), photos, largestPhoto,
           *loaded.database, report)
        .read();
    // Asked for after the pass, since a photo may be claimed as late as the last degree of damage.
    report.unmatchedFiles = photos.unclaimed();
    return loaded;
}
