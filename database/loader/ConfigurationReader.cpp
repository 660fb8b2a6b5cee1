// SPDX-License-Identifier: GPL-3.0-or-later
#include "ConfigurationReader.h"

#include "ConfigurationText.h"
#include "FreedMemory.h"
#include "LoadPlan.h"
#include "MessageText.h"
#include "PhotoDecodeQueue.h"
#include "PictureFolder.h"
#include "TextLimits.h"
#include "UnmatchedPhoto.h"
#include "WindLine.h"

#include <QDir>
#include <QFileInfo>

#include <new>

namespace {

using Severity = LoadProblem::Severity;

// A description line, a DOD description: anything shorter ends its list.
constexpr int ShortestListLine = 5;

// Picks the word by the number: 1 gives "1 line", while 0 and 7 give "0 lines" and "7 lines".
QString counted(qsizetype count, const QString& singular, const QString& plural)
{
    return QStringLiteral("%1 %2").arg(count).arg(count == 1 ? singular : plural);
}

// "not read: its name differs from Skelvo.cfg, the file that is read, only in letter case"
QString caseTwinNotice(const QString& chosen, const QString& whatItIs)
{
    return QStringLiteral("not read: its name differs only in letter case from %1, %2")
        .arg(escapedText(chosen), whatItIs);
}

// One pass over the lines of Skelvo.cfg, from the first to the end-of-catalogue line, filling
// the catalogue's texts and handing each photo to the decode queue at the point where the file
// reaches it.
class Reader {
public:
    // Keeps references to everything but the file name, so the objects passed in must outlive the
    // reader. The name must come already escaped, since it goes into the problems as it stands.
    Reader(const QString& fileName, ConfigurationText& text, PictureFolder& photos,
           PhotoDecodeQueue& queue, DamageDatabase& database, LoadPlan& plan)
        : m_fileName(fileName)
        , m_text(text)
        , m_photos(photos)
        , m_queue(queue)
        , m_database(database)
        , m_plan(plan)
    {
    }

    // The loop body is empty because readIndicator does the work and its false ends the pass: at
    // the "=" line, at the end of the file, at the indicator limit or at a bad wind line. The stop
    // is looked at between indicators, so one already begun is read on to its end.
    void read(const std::stop_token& stop)
    {
        while (!stop.stop_requested() && readIndicator()) {
        }
    }

private:
    // Reads one indicator block; false when reading has ended.
    bool readIndicator()
    {
        // A block is a title line, an abbreviation line, description lines closed by a short line,
        // then pairs of a degree's description and its wind line, closed by another short line.
        QStringView title;
        if (!nextLine(title))
            return endOfFileBefore(QStringLiteral("the end-of-catalogue line (one beginning "
                                                  "with \"=\")"));
        // Tested before the limit below, so a file with exactly MaxIndicators indicators followed
        // by its end line draws no warning.
        if (title.startsWith(u'='))
            return false;
        if (m_database.DICount == DamageDatabase::MaxIndicators) {
            warn(m_text.lineNumber(),
                 QStringLiteral("more than %1 indicators: %2 and everything after it is not "
                                "loaded")
                     .arg(QString::number(DamageDatabase::MaxIndicators), quotedText(title)));
            return false;
        }
        checkLength(title);

        QStringView abbrev;
        if (!nextLine(abbrev))
            return endOfFileBefore(
                QStringLiteral("the abbreviation line of %1; that indicator is not loaded")
                    .arg(quotedText(title)));
        checkLength(abbrev);

        // The count goes up once title and abbreviation are both read, so a file cut off between
        // them leaves no half-made indicator. Raising it before use makes 1 the first index; slot
        // 0 is not filled here.
        const int di = ++m_database.DICount;
        DamageIndicator& indicator = m_database.DI[di];
        indicator.DIName = title.toString();
        indicator.DIAbbrev = abbrev.toString();

        const bool described = readDescription(indicator);
        // Planned before the result of readDescription is looked at: an indicator whose
        // description runs into the end of the file stays in the catalogue and still gets its
        // overview photo.
        planOverview(di);
        indicator.DODCount = 0;
        if (!described)
            return endOfFileBefore(QStringLiteral("the end of the description of %1")
                                       .arg(quotedText(indicator.DIName)));
        return readDegrees(di);
    }

    // Reads description lines up to the line that ends them; false at the end of the file.
    bool readDescription(DamageIndicator& indicator)
    {
        // Builds two forms of the same text: the lines "Small barn" and "Wood frame" are joined by
        // a carriage return and line feed in DIDescription, and by four spaces in
        // DIDescriptionLine.
        QStringView line;
        bool first = true;
        while (nextLine(line)) {
            // The closing line is consumed and dropped. Four characters or fewer, an empty line
            // included, end the list; five are already text. If the very first line is that short,
            // neither description is set here.
            if (line.size() < ShortestListLine)
                return true;
            checkLength(line);
            if (first) {
                indicator.DIDescription = line.toString();
                indicator.DIDescriptionLine = indicator.DIDescription;
                first = false;
            } else {
                indicator.DIDescription.append(u"\r\n").append(line);
                indicator.DIDescriptionLine.append(u"    ").append(line);
            }
        }
        return false;
    }

    // Reads the DOD list of indicator di up to the line that ends it; false when reading ended.
    bool readDegrees(int di)
    {
        // True means a short line closed the list and the next indicator may follow; false ends
        // the whole pass, since readIndicator hands it on to read.
        DamageIndicator& indicator = m_database.DI[di];
        QStringView description;
        while (true) {
            if (!nextLine(description))
                return endOfFileBefore(QStringLiteral("the end of the degrees of damage of %1")
                                           .arg(quotedText(indicator.DIName)));
            if (description.size() < ShortestListLine)
                return true;
            // Comes after the short-line test, so a list of exactly MaxDODs entries ends normally;
            // it takes one more description to get here.
            if (indicator.DODCount == DamageIndicator::MaxDODs)
                return skipExtraDegrees(indicator);
            checkLength(description);

            // Kept now because reading the wind line moves the line number on, and the message has
            // to point at the description.
            const int descriptionLine = m_text.lineNumber();
            QStringView windLine;
            if (!nextLine(windLine))
                return endOfFileBefore(
                    QStringLiteral("the wind line of %1 (line %2); that "
                                   "degree of damage is not loaded")
                        .arg(quotedText(description), QString::number(descriptionLine)));
            QString problem;
            const std::optional<WindSpeeds> speeds = parseWindLine(windLine, &problem);
            // A bad wind line ends the pass instead of costing one entry. The indicator and its
            // earlier degrees stay in the catalogue, and photos already planned are still
            // resolved.
            if (!speeds) {
                m_plan.addProblem(Severity::Error, m_fileName, m_text.lineNumber(),
                                  QStringLiteral("wind line of %1: %2; %3")
                                      .arg(quotedText(description), problem, whatStops()));
                return false;
            }

            // Counted once the wind line has been parsed, so DODCount does not cover an entry
            // without speeds. Entries run from 1, which leaves 0 free to stand for the overview
            // photo in planPhoto.
            const int dod = ++indicator.DODCount;
            DegreeOfDamage& degree = indicator.DOD[dod];
            degree.DODDescription = description.toString();
            degree.DODExpected = speeds->expected;
            degree.DODLower = speeds->lower;
            degree.DODUpper = speeds->upper;
            degree.ExampleCount = 0;
            checkSpeeds(degree);
            planExamples(di, dod);
        }
    }

    // The table is full: skip the remaining entries, two lines each, to the end of the list.
    bool skipExtraDegrees(const DamageIndicator& indicator)
    {
        // The description of the first extra entry has already been read, so this is its line, and
        // the loop starts on a wind line. With two extra entries and then a short line, it counts
        // 1 at the first wind line, reads the second description, counts 2, and then meets the
        // short line: "2 entries from this line on are skipped".
        const int firstSkipped = m_text.lineNumber();
        int skipped = 0;
        bool listEnded = false;
        QStringView line;
        while (nextLine(line)) { // the wind line of a skipped entry
            ++skipped;
            if (!nextLine(line))
                break;
            if (line.size() < ShortestListLine) {
                listEnded = true;
                break;
            }
        }
        // The qMax covers a file that ends right after the extra description: the loop then counts
        // nothing, yet one entry was begun, so the message says 1 entry.
        warn(firstSkipped,
             QStringLiteral("%1 has more than %2 degrees of damage: %3 %4 from this line on "
                            "%5 skipped")
                 .arg(quotedText(indicator.DIName), QString::number(DamageIndicator::MaxDODs),
                      QString::number(qMax(skipped, 1)),
                      skipped > 1 ? QStringLiteral("entries") : QStringLiteral("entry"),
                      skipped > 1 ? QStringLiteral("are") : QStringLiteral("is")));
        if (!listEnded)
            return endOfFileBefore(QStringLiteral("the end of the degrees of damage of %1")
                                       .arg(quotedText(indicator.DIName)));
        return true;
    }

    // What a malformed wind line costs: the rest of the file, and what was loaded before it.
    QString whatStops() const
    {
        // With 10 lines left the text runs "so the 10 lines after it are not read". The indicator
        // count includes the one whose wind line failed, since DICount was raised before its
        // degrees were read, so it is at least 1 here.
        const int after = m_text.linesAfter();
        const QString notRead =
            after == 0 ? QStringLiteral("reading stops here, at the last line of the file")
                       : QStringLiteral("reading stops here, so the %1 after it %2 not read")
                             .arg(counted(after, QStringLiteral("line"), QStringLiteral("lines")),
                                  after == 1 ? QStringLiteral("is") : QStringLiteral("are"));
        return QStringLiteral("%1; %2 loaded")
            .arg(notRead, m_database.DICount == 1
                              ? QStringLiteral("1 indicator is")
                              : QStringLiteral("%1 indicators are").arg(m_database.DICount));
    }

    // Loaded as written, but the fine-tune bar and the shading then do odd things.
    void checkSpeeds(const DegreeOfDamage& degree)
    {
        // The three speeds go in by position, expected, then lower, then upper. The answer is the
        // findings in words, and an empty one means there is nothing to warn about.
        const QString slips =
            windSpeedSlips(WindSpeeds{degree.DODExpected, degree.DODLower, degree.DODUpper});
        if (slips.isEmpty())
            return;
        warn(m_text.lineNumber(),
             QStringLiteral("wind speeds of %1 look like a slip (expected %2, lower %3, upper "
                            "%4): %5; they are loaded as written")
                 .arg(quotedText(degree.DODDescription), QString::number(degree.DODExpected),
                      QString::number(degree.DODLower), QString::number(degree.DODUpper), slips));
    }

    // A text the windows show only in part.
    void checkLength(QStringView line)
    {
        if (line.size() > LongestShownLine)
            warn(m_text.lineNumber(),
                 QStringLiteral("the line has %1 characters, more than the %2 the windows show; "
                                "it is loaded whole and shown cut short")
                     .arg(line.size())
                     .arg(LongestShownLine));
    }

    // A folder named like a photo is never read, but was meant as one.
    void planFoldersNamedLike(int di, int dod, const QString& photo)
    {
        // A dod of 0 asks for folders named like the overview photo, as planOverview does; a
        // number from 1 up asks for those named like that degree's examples.
        for (const FolderEntry* folder : m_photos.foldersNamedLike(m_database.DI[di].DIAbbrev, dod))
            m_plan.addProblem(
                Severity::Notice, m_photos.shownName(folder->name), 0,
                QStringLiteral("a folder, not a photo, so it is not read as %1").arg(photo));
    }

    void planOverview(int di)
    {
        const DamageIndicator& indicator = m_database.DI[di];
        planFoldersNamedLike(di, 0,
                             QStringLiteral("the overview photo of indicator %1 %2")
                                 .arg(QString::number(di), quotedText(indicator.DIName)));
        // A claimed photo no longer counts as unmatched in reportUnclaimed. When none is found, a
        // notice is all that follows: the indicator stays in the catalogue without an overview.
        const PictureFolder::OverviewClaim claim = m_photos.claimOverview(indicator.DIAbbrev);
        if (!claim.photo) {
            m_plan.addProblem(Severity::Notice,
                              m_photos.shownName(indicator.DIAbbrev + QStringLiteral(".jpg")), 0,
                              QStringLiteral("no overview photo for indicator %1 %2")
                                  .arg(QString::number(di), quotedText(indicator.DIName)));
            return;
        }
        planPhoto(di, 0, *claim.photo);
        for (const FolderEntry* twin : claim.caseTwins)
            m_plan.addProblem(
                Severity::Notice, m_photos.shownName(twin->name), 0,
                caseTwinNotice(claim.photo->name,
                               QStringLiteral("the overview photo of indicator %1").arg(di)));
    }

    void planExamples(int di, int dod)
    {
        planFoldersNamedLike(di, dod,
                             QStringLiteral("a photo of degree of damage %1 of %2")
                                 .arg(QString::number(dod), quotedText(m_database.DI[di].DIName)));
        for (const FolderEntry* photo : m_photos.claimExamples(m_database.DI[di].DIAbbrev, dod))
            planPhoto(di, dod, *photo);
        // Called even when no photo was found or all were left out, so the plan hears of the end
        // of a degree's examples whatever the folder held.
        m_plan.endExamples(di, dod);
    }

    // Only a regular file is handed to the decoder: a named pipe would block it.
    void planPhoto(int di, int dod, const FolderEntry& photo)
    {
        const QString shown = m_photos.shownName(photo.name);
        if (photo.kind != FolderEntry::Kind::RegularFile) {
            m_plan.addProblem(
                Severity::Warning, shown, 0,
                QStringLiteral("not a regular file (%1); it is left out").arg(photo.what));
            return;
        }
        const QString path = m_photos.filePath(photo.name);
        // The photo is submitted while the pass reads on. What submit returns is kept in the plan
        // beside the indicator and degree numbers, for plan.resolve to use after the pass.
        m_plan.addPhoto(di, dod, photo.name, shown, path, m_queue.submit(path));
    }

    bool nextLine(QStringView& line) { return m_text.nextLine(line); }

    // Always false: reading ends with the file.
    bool endOfFileBefore(const QString& what)
    {
        warn(m_text.lineNumber(), QStringLiteral("the file ends before %1").arg(what));
        return false;
    }

    void warn(int line, const QString& message)
    {
        m_plan.addProblem(Severity::Warning, m_fileName, line, message);
    }

    const QString m_fileName;
    ConfigurationText& m_text;
    PictureFolder& m_photos;
    PhotoDecodeQueue& m_queue;
    DamageDatabase& m_database;
    LoadPlan& m_plan;
};

// The problems of the catalogue folder and the picture folder, before the first line is read.
void planFolderProblems(const QString& folder, const ConfigurationFile& configuration,
                        const ConfigurationText& text, const PictureFolder& photos, LoadPlan& plan)
{
    for (const QString& twin : configuration.caseTwins)
        plan.addProblem(
            Severity::Notice, escapedText(twin), 0,
            caseTwinNotice(configuration.name, QStringLiteral("the file that is read")));
    if (text.encoding() == ConfigurationText::Encoding::Utf8)
        plan.addProblem(Severity::Notice, configuration.name, 0,
                        QStringLiteral("read as UTF-8: it has no byte-order mark, but it is "
                                       "valid UTF-8 and holds characters beyond ASCII"));
    if (text.hasInvalidBytes())
        plan.addProblem(Severity::Warning, configuration.name, 0,
                        QStringLiteral("begins with the %1 byte-order mark but holds bytes that "
                                       "are not %1; each is read as U+FFFD")
                            .arg(text.encodingName()));

    const QString where = shownFolderPath(folder);
    // A missing folder is a notice, one that is there but cannot be listed a warning. In both
    // cases loading goes on with the texts alone.
    switch (photos.state()) {
    case PictureFolder::State::Missing:
        plan.addProblem(Severity::Notice, photos.name(), 0,
                        QStringLiteral("there is no picture folder %1 in %2: no photos are loaded")
                            .arg(photos.name(), where));
        break;
    case PictureFolder::State::Unlisted:
        plan.addProblem(Severity::Warning, escapedText(photos.name()), 0,
                        QStringLiteral("the picture folder %1 in %2 cannot be listed: %3; no "
                                       "photos are loaded")
                            .arg(escapedText(photos.name()), where, photos.error()));
        break;
    case PictureFolder::State::Listed:
        break;
    }
    for (const QString& twin : photos.caseTwins())
        plan.addProblem(Severity::Notice, escapedText(twin), 0,
                        caseTwinNotice(photos.name(), QStringLiteral("the picture folder that "
                                                                     "is read")));
}

// Files the pass did not claim, with why; a name that cannot be decoded also makes a warning,
// since its photo can never load.
void reportUnclaimed(const PictureFolder& photos, const DamageDatabase& database,
                     LoadReport& report)
{
    // Must run after the pass: before it no photo has been claimed, and whyUnmatched judges each
    // name against the indicators that were loaded.
    for (const FolderEntry* entry : photos.unclaimed()) {
        if (!entry->nameDecodable)
            report.add(Severity::Warning, photos.shownName(entry->name), 0,
                       QStringLiteral("the file name is not valid UTF-8 (its bytes are shown as "
                                      "\\x..), so the file cannot be opened; rename it"));
        report.unmatchedFiles.append(
            UnmatchedFile{escapedText(entry->name), whyUnmatched(*entry, database)});
    }
}

// Takes the catalogue by value and hands it back with the reason in its report, so a caller can
// move its own in and return at once. The fixed file name is used because some of these failures
// come before any entry has been found.
LoadedCatalogue failedToOpen(LoadedCatalogue loaded, const QString& folder, const QString& reason)
{
    loaded.report.add(Severity::Error, ConfigurationFileName, 0,
                      QStringLiteral("%1 could not be opened in %2: %3")
                          .arg(ConfigurationFileName, shownFolderPath(folder), reason));
    return loaded;
}

} // namespace

LoadedCatalogue readConfiguration(const QString& folder, QSize largestPhoto, int decodeThreads,
                                  std::stop_token stop)
{
    LoadOptions options;
    options.decodeThreads = decodeThreads;
    options.stop = std::move(stop);
    // The options not set here keep their defaults: pixels are decoded, no progress is reported,
    // and the memory allowance is worked out when the load starts.
    return readConfiguration(folder, largestPhoto, options);
}

LoadedCatalogue readConfiguration(const QString& folder, QSize largestPhoto,
                                  const LoadOptions& options)
{
    LoadedCatalogue loaded;
    if (const QFileInfo info(folder); !info.isDir())
        return failedToOpen(std::move(loaded), folder,
                            info.exists() ? QStringLiteral("it is a file, not a folder")
                                          : QStringLiteral("the folder does not exist"));
    const FolderListing catalogue = listFolder(folder);
    if (!catalogue.listed)
        return failedToOpen(std::move(loaded), folder,
                            QStringLiteral("the folder cannot be listed: %1").arg(catalogue.error));
    ConfigurationFile configuration = readConfigurationFile(folder, catalogue);
    if (!configuration.failure.isEmpty())
        return failedToOpen(std::move(loaded), folder, configuration.failure);
    // Set once the bytes are in memory and before a line is parsed, so a catalogue that stops at a
    // bad wind line still counts as opened.
    loaded.report.configurationOpened = true;

    ConfigurationText text(std::move(configuration.bytes));
    PictureFolder photos(folder, catalogue);
    LoadPlan plan;
    planFolderProblems(folder, configuration, text, photos, plan);
    bool passRanOutOfMemory = false;
    {
        // The enclosing braces bound the queue's life: it is gone, and the stop callback with it,
        // before unclaimed files are reported and freed memory is returned.
        const LoadMemory memory = options.memory ? *options.memory : LoadMemory::ofThisProcess();
        PhotoDecodeQueue queue(largestPhoto, options.decodeThreads, options.reading, memory);
        // A stop drops the photos waiting to decode and breaks off those decoding, now and after
        // the pass.
        const std::stop_token& stop = options.stop;
        // Must be declared after the queue, so that it is destroyed first: its destructor waits
        // for a callback running on another thread, which therefore cannot reach a destroyed
        // queue. If the stop was requested earlier, the callback runs right here.
        const std::stop_callback cancel(stop, [&queue] { queue.stop(); });
        try {
            Reader(escapedText(configuration.name), text, photos, queue, *loaded.database, plan)
                .read(stop);
        } catch (const std::bad_alloc&) {
            // The texts read so far stay; the photos already planned are still resolved.
            passRanOutOfMemory = true;
        }
        // The callback runs once, perhaps while the pass is still inside an indicator and
        // submitting photos; this second call comes after the last of them.
        if (stop.stop_requested())
            queue.stop();
        // Also runs after a stop and after memory ran out, so that the photos planned until then
        // are settled. It needs the queue, so it has to stay inside this block.
        plan.resolve(queue, *loaded.database, loaded.report, options.progress);
    }
    if (passRanOutOfMemory)
        loaded.report.add(Severity::Error, escapedText(configuration.name), text.lineNumber(),
                          QStringLiteral("out of memory; the rest of the file is not read"));
    try {
        reportUnclaimed(photos, *loaded.database, loaded.report);
    } catch (const std::bad_alloc&) {
        // Running out of memory here costs the rest of the list of unmatched files, not the
        // catalogue: the loss is counted as one unlisted problem and loading ends normally.
        ++loaded.report.unlistedProblems;
    }
    // What decoding freed would otherwise stay resident beside the photos for the whole session.
    returnFreedMemory();
    return loaded;
}
