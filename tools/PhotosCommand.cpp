/*
 * Runs one photo command against a catalogue folder and hands back its text and exit status
 * instead of printing them. Both adding commands take the same path: the catalogue is loaded, the
 * indicator is looked up, unsuitable input is refused, and after that the files are written. The
 * catalogue is then loaded a second time, and the file names it shows must equal the earlier ones
 * with the intended change applied, or the change is undone. Listing loads once and writes no
 * file. Indicators, degrees and example photos are counted from 1, so the loops run up to and
 * including the count.
 */
#include "PhotosCommand.h"

#include "CheckReport.h"
#include "ConfigurationReader.h"
#include "FolderListing.h"
#include "PhotoImport.h"
#include "PhotoNames.h"
#include "PictureFolder.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTextStream>

#include <optional>

namespace {

// Refusals share one status and leave the standard output text empty; the reason goes to standard
// error with the program name in front.
PhotosOutcome refused(const QString& why)
{
    return {CheckUnreadable, QString(), QStringLiteral("skelvo-photos: %1\n").arg(why)};
}

// Takes the first reported problem as the reason, with a fixed text for a report that holds none,
// because first() must not be called on an empty list.
QString unreadable(const LoadReport& report)
{
    return report.problems.isEmpty() ? QStringLiteral("Skelvo.cfg could not be read")
                                     : report.problems.first().toText();
}

// The indicator with the abbreviation as written in Skelvo.cfg, or else the one that matches it
// without regard to case, as photo names do; 0 when there is none.
int findIndicator(const DamageDatabase& database, const QString& abbrev)
{
    // The exact spelling is tried over the whole list first. With indicators "Ab" and "AB", asking
    // for "AB" gives the second one, although the first would also match without regard to case.
    for (int di = 1; di <= database.DICount; ++di)
        if (database.DI[di].DIAbbrev == abbrev)
            return di;
    for (int di = 1; di <= database.DICount; ++di)
        if (upperCasedName(database.DI[di].DIAbbrev) == upperCasedName(abbrev))
            return di;
    return 0;
}

// Lists the abbreviations the catalogue does have, so that a mistyped one can be put right from
// the message alone.
QString noIndicator(const DamageDatabase& database, const QString& abbrev)
{
    QStringList abbrevs;
    for (int di = 1; di <= database.DICount; ++di)
        abbrevs.append(database.DI[di].DIAbbrev);
    return QStringLiteral("Skelvo.cfg has no indicator %1 (it has %2)")
        .arg(abbrev, abbrevs.isEmpty() ? QStringLiteral("none") : abbrevs.join(u' '));
}

// The errors and warnings of the catalogue as it is now, after the listing or the change.
QString problemLines(const LoadReport& report)
{
    QString text;
    for (const LoadProblem& problem : report.problems)
        if (problem.severity != LoadProblem::Severity::Notice)
            text += problem.toText() + u'\n';
    // Without errors or warnings the heading is left out too, so callers can append the result
    // unconditionally.
    if (text.isEmpty())
        return text;
    return QStringLiteral("\nProblems in the catalogue:\n") + text;
}

QString examplesPath(const QString& folder, const PictureFolder& photos)
{
    return QDir(folder).filePath(photos.name());
}

// Which photo files the catalogue shows where: slot [di][0] holds the indicator's overview photo,
// [di][dod] the degree's example photos in order. What a change must alter, and nothing else.
using ShownPhotos = QList<QList<QStringList>>;

// The lists are one longer than the counts, so that di and dod index them directly. With 3
// indicators there are 4 outer slots and slot 0 stays empty; an indicator with 6 degrees gets 7
// lists. Since file names are compared and not contents, == between two loads notices a photo that
// moved, vanished or changed its place, but not one whose bytes differ.
ShownPhotos shownPhotos(const DamageDatabase& database)
{
    ShownPhotos shown(database.DICount + 1);
    for (int di = 1; di <= database.DICount; ++di) {
        const DamageIndicator& indicator = database.DI[di];
        shown[di].resize(indicator.DODCount + 1);
        if (!indicator.DIPicture.isEmpty())
            shown[di][0].append(indicator.DIPicture.fileName);
        for (int dod = 1; dod <= indicator.DODCount; ++dod)
            for (int example = 1; example <= indicator.DOD[dod].ExampleCount; ++example)
                shown[di][dod].append(indicator.DOD[dod].ExamplePicture[example].fileName);
    }
    return shown;
}

// The catalogue before a change and the indicator the change is for, or why there is nothing to
// change.
struct ChangeTarget {
    LoadedCatalogue before;
    // Stays 0 whenever refusal is set, which no indicator has as its number.
    int di = 0;
    QString refusal;
};

// Callers must test refusal before they use di. The database is looked at here after the
// configuration is known to have opened, and a refusal for that reason comes before the search for
// the indicator.
ChangeTarget loadTarget(const PhotosArguments& arguments)
{
    ChangeTarget target{readConfiguration(arguments.folder, PhotoAreaSize), 0, QString()};
    if (!target.before.report.configurationOpened) {
        target.refusal = unreadable(target.before.report);
        return target;
    }
    target.di = findIndicator(*target.before.database, arguments.abbrev);
    if (target.di == 0)
        target.refusal = noIndicator(*target.before.database, arguments.abbrev);
    return target;
}

PictureFolder pictureFolder(const QString& folder)
{
    return PictureFolder(folder, listFolder(folder));
}

// The filter accepts whatever it is given, so an entry counts as taken whether or not it is a
// usable photo.
bool entryExists(const QString& folder, const QString& name)
{
    return !entriesNamed(listFolder(folder), name, [](const FolderEntry&) { return true; }).empty();
}

void removeFiles(const QStringList& paths)
{
    for (const QString& path : paths)
        QFile::remove(path);
}

PhotosOutcome addExamples(const PhotosArguments& arguments)
{
    const ChangeTarget change = loadTarget(arguments);
    if (!change.refusal.isEmpty())
        return refused(change.refusal);
    const LoadedCatalogue& before = change.before;
    const int di = change.di;
    const DamageIndicator& indicator = before.database->DI[di];
    // Besides giving a clear message, this keeps the later indexing in range: degree 0 would
    // otherwise address the overview slot of ShownPhotos.
    if (arguments.dod < 1 || arguments.dod > indicator.DODCount)
        return refused(QStringLiteral("indicator %1 has the DODs 1 to %2, not %3")
                           .arg(indicator.DIAbbrev)
                           .arg(indicator.DODCount)
                           .arg(arguments.dod));

    PictureFolder photos = pictureFolder(arguments.folder);
    // The names already claimed for this degree serve twice, for the limit below and for choosing
    // names that continue after them.
    QStringList existing;
    for (const FolderEntry* entry : photos.claimExamples(indicator.DIAbbrev, arguments.dod))
        existing.append(entry->name);
    // The whole batch counts: with 3 photos present and 2 given, the sum 5 is held against the
    // limit, and a batch that passes it is refused entirely instead of being cut short.
    if (existing.size() + arguments.files.size() > DegreeOfDamage::MaxExamples)
        return refused(QStringLiteral("DOD %1 of %2 has %3 photos; %4 more would pass the %5 "
                                      "that Skelvo shows")
                           .arg(arguments.dod)
                           .arg(indicator.DIAbbrev)
                           .arg(existing.size())
                           .arg(arguments.files.size())
                           .arg(DegreeOfDamage::MaxExamples));

    // All sources are examined before the folder is made or a photo is written, so one bad file
    // refuses the batch with nothing to undo. The suffixes are in the order of the files, as the
    // names made from them are expected to be: names.at(i) is later written from files.at(i).
    QStringList suffixes;
    for (const QString& file : arguments.files) {
        if (const QString why = unusablePictureReason(file); !why.isEmpty())
            return refused(QStringLiteral("%1: %2").arg(file, why));
        suffixes.append(nameSuffix(file));
    }
    const QStringList names =
        nextExampleNames(indicator.DIAbbrev, arguments.dod, existing, suffixes);

    const QString examples = examplesPath(arguments.folder, photos);
    if (!QDir().mkpath(examples))
        return refused(QStringLiteral("cannot make the folder %1").arg(examples));
    // The names are looked up in a listing of the folder itself, and all of them before the first
    // write, so that a clash cannot leave half a batch behind.
    for (const QString& name : names)
        if (entryExists(examples, name))
            return refused(QStringLiteral("%1/%2 is there already").arg(photos.name(), name));

    // Holds the targets finished so far. If the third import fails, the first two are removed
    // again, so a batch goes in whole or not at all.
    QStringList written;
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QString target = QDir(examples).filePath(names.at(i));
        if (const QString why = importPhoto(arguments.files.at(i), target); !why.isEmpty()) {
            removeFiles(written);
            return refused(QStringLiteral("cannot write %1: %2").arg(target, why));
        }
        written.append(target);
    }

    // The new photos must be the degree's last ones, in the order given, and show nowhere else.
    ShownPhotos expected = shownPhotos(*before.database);
    // With a and b shown before and c and d added, the degree must now show a, b, c, d. An order
    // such as a, c, b, d fails the comparison, as does a new photo that turns up under another
    // degree.
    expected[di][arguments.dod] += names;
    const LoadedCatalogue after = readConfiguration(arguments.folder, PhotoAreaSize);
    if (shownPhotos(*after.database) != expected) {
        removeFiles(written);
        return refused(QStringLiteral("the catalogue would not show the new photos as the last of "
                                      "DOD %1 of %2 and nowhere else, so they were taken out "
                                      "again (%3)")
                           .arg(arguments.dod)
                           .arg(indicator.DIAbbrev, names.join(QStringLiteral(", "))));
    }

    QString out;
    // Turns the total into the place of the first new photo: 5 shown after adding 2 gives 5 - 2 +
    // 1 = 4, so the lines report photos 4 and 5.
    const qsizetype firstPlace = expected[di][arguments.dod].size() - names.size() + 1;
    for (qsizetype i = 0; i < names.size(); ++i)
        out += QStringLiteral("Added %1/%2 from %3: photo %4 of %5 DOD %6 \"%7\"\n")
                   .arg(photos.name(), names.at(i), arguments.files.at(i))
                   .arg(firstPlace + i)
                   .arg(indicator.DIAbbrev)
                   .arg(arguments.dod)
                   .arg(indicator.DOD[arguments.dod].DODDescription);
    // The status is that of the reloaded catalogue, so a successful addition can still report
    // problems that were there before it.
    return {checkStatus(after.report), out + problemLines(after.report), QString()};
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

PhotosOutcome addOverview(const PhotosArguments& arguments)
{
    const ChangeTarget change = loadTarget(arguments);
    if (!change.refusal.isEmpty())
        return refused(change.refusal);
    const LoadedCatalogue& before = change.before;
    const int di = change.di;
    const DamageIndicator& indicator = before.database->DI[di];

    PictureFolder photos = pictureFolder(arguments.folder);
    const FolderEntry* claimed = photos.claimOverview(indicator.DIAbbrev).photo;
    const std::optional<QString> existing =
        claimed ? std::optional<QString>(claimed->name) : std::nullopt;
    // The replace option permits a replacement but does not demand one: without an existing
    // overview photo the command simply adds it.
    if (existing && !arguments.replace)
        return refused(QStringLiteral("%1 has an overview photo already, %2; --replace replaces it")
                           .arg(indicator.DIAbbrev, photos.shownName(*existing)));
    const QString& source = arguments.files.first();
    if (const QString why = unusablePictureReason(source); !why.isEmpty())
        return refused(QStringLiteral("%1: %2").arg(source, why));

    const QString examples = examplesPath(arguments.folder, photos);
    if (!QDir().mkpath(examples))
        return refused(QStringLiteral("cannot make the folder %1").arg(examples));
    // A replaced photo keeps its file name, so that no second name of another case appears.
    const QString name = existing ? *existing : indicator.DIAbbrev + QStringLiteral(".jpg");
    const QString target = QDir(examples).filePath(name);
    const QByteArray previous = existing ? fileBytes(target) : QByteArray();
    if (const QString why = importPhoto(source, target, existing.has_value()); !why.isEmpty())
        return refused(QStringLiteral("cannot write %1: %2").arg(target, why));

    ShownPhotos expected = shownPhotos(*before.database);
    // Assigned, not appended, since an indicator has a single overview photo. For a replacement
    // the name is the same as before, so the check then demands that the shown names have not
    // changed at all.
    expected[di][0] = QStringList{name};
    const LoadedCatalogue after = readConfiguration(arguments.folder, PhotoAreaSize);
    if (shownPhotos(*after.database) != expected) {
        if (existing) {
            QSaveFile restore(target);
            if (restore.open(QIODevice::WriteOnly))
                restore.write(previous);
            restore.commit();
        } else {
            QFile::remove(target);
        }
        return refused(QStringLiteral("the catalogue would not show %1 as the overview photo of "
                                      "%2 and nowhere else, so the change was taken back")
                           .arg(photos.shownName(name), indicator.DIAbbrev));
    }
    // All texts go into one arg() call, which fills the places in a single pass, so a "%1" inside
    // a file name or description is printed as it stands.
    const QString out =
        QStringLiteral("%1 %2 from %3: the overview photo of %4 \"%5\"\n")
            .arg(existing ? QStringLiteral("Replaced") : QStringLiteral("Added"),
                 photos.shownName(name), source, indicator.DIAbbrev, indicator.DIName);
    return {checkStatus(after.report), out + problemLines(after.report), QString()};
}

// Walks the loaded database and not the folder, so the photos appear by indicator and degree with
// the place numbers Skelvo gives them. Files without a place come from the load report instead.
QString photoListing(const DamageDatabase& database, const LoadReport& report)
{
    QString text;
    QTextStream out(&text);
    for (int di = 1; di <= database.DICount; ++di) {
        const DamageIndicator& indicator = database.DI[di];
        out << "Indicator " << di << " " << indicator.DIAbbrev << ": " << indicator.DIName << "\n";
        out << "  Overview: "
            << (indicator.DIPicture.isEmpty() ? QStringLiteral("none")
                                              : indicator.DIPicture.fileName)
            << "\n";
        for (int dod = 1; dod <= indicator.DODCount; ++dod) {
            const DegreeOfDamage& degree = indicator.DOD[dod];
            out << "  DOD " << dod << ": " << degree.DODDescription << "\n";
            for (int example = 1; example <= degree.ExampleCount; ++example)
                out << "    " << example << " " << degree.ExamplePicture[example].fileName << "\n";
            if (degree.ExampleCount == 0)
                out << "    no photos\n";
        }
    }
    if (!report.unmatchedFiles.isEmpty()) {
        out << "\nFiles that match no indicator or DOD:\n";
        for (const UnmatchedFile& file : report.unmatchedFiles)
            out << "  " << file.name << ": " << file.reason << "\n";
    }
    out.flush();
    return text + problemLines(report);
}

PhotosOutcome listPhotos(const PhotosArguments& arguments)
{
    // Loaded with the same photo size as the loads around a change, so the listing and the check
    // of a change rest on the same kind of load.
    const LoadedCatalogue loaded = readConfiguration(arguments.folder, PhotoAreaSize);
    if (!loaded.report.configurationOpened)
        return refused(unreadable(loaded.report));
    return {checkStatus(loaded.report), photoListing(*loaded.database, loaded.report), QString()};
}

} // namespace

PhotosOutcome runPhotosCommand(const PhotosArguments& arguments)
{
    switch (arguments.command) {
    case PhotosArguments::Command::AddExamples:
        return addExamples(arguments);
    case PhotosArguments::Command::AddOverview:
        return addOverview(arguments);
    case PhotosArguments::Command::List:
        return listPhotos(arguments);
    // Help and Version do no catalogue work, so they end in the refusal below if they get here.
    case PhotosArguments::Command::Help:
    case PhotosArguments::Command::Version:
        break;
    }
    return refused(QStringLiteral("no command to run"));
}
