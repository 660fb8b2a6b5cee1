// SPDX-License-Identifier: GPL-3.0-or-later
#include "PhotosCommand.h"

#include "CatalogueFileWrite.h"
#include "ConfigurationReader.h"
#include "DecodeThreads.h"
#include "FolderListing.h"
#include "MessageText.h"
#include "PhotoDecoder.h"
#include "PhotoImport.h"
#include "PhotoNames.h"
#include "PictureFolder.h"
#include "SourceFile.h"
#include "TerminalProgress.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTextStream>

#include <optional>

namespace {

// A photo of the picture folder as the tool's lines name it: in the platform's separators, as the
// folders beside it are named (Examples\GS_01_01.jpg on Windows), control characters escaped.
QString shownPhoto(const PictureFolder& photos, const QString& fileName)
{
    return QDir::toNativeSeparators(photos.name() + u'/') + escapedText(fileName);
}

// The names of the catalogue's photos as Skelvo would show them: the headers of each photo read,
// so that only the pictures it cannot show drop out; with --verify every photo decoded as Skelvo
// decodes it.
LoadedCatalogue loadCatalogue(const QString& folder, bool decode, TerminalProgress& output)
{
    LoadOptions options;
    options.decodeThreads = decodeThreadsFromEnvironment();
    options.reading = decode ? PhotoReading::Pixels : PhotoReading::HeadersOnly;
    options.progress = [&output, decode](qsizetype done, qsizetype total) {
        output.show(done, total,
                    decode ? QStringLiteral("photos decoded") : QStringLiteral("photos read"));
    };
    LoadedCatalogue loaded = readConfiguration(folder, PhotoAreaSize, options);
    output.clear();
    return loaded;
}

PhotosStatus refused(TerminalProgress& output, const QString& why)
{
    output.print(stderr, QStringLiteral("skelvo-photos: %1\n").arg(why));
    return PhotosFailed;
}

QString unreadable(const LoadReport& report)
{
    return report.problems.isEmpty() ? QStringLiteral("Skelvo.cfg could not be read")
                                     : report.problems.first().toText();
}

// The indicator with the abbreviation as written in Skelvo.cfg, or else the one that matches it
// without regard to case, as photo names do; 0 when there is none.
int findIndicator(const DamageDatabase& database, const QString& abbrev)
{
    for (int di = 1; di <= database.DICount; ++di)
        if (database.DI[di].DIAbbrev == abbrev)
            return di;
    for (int di = 1; di <= database.DICount; ++di)
        if (upperCasedName(database.DI[di].DIAbbrev) == upperCasedName(abbrev))
            return di;
    return 0;
}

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

ShownPhotos shownPhotos(const DamageDatabase& database)
{
    ShownPhotos shown(database.DICount + 1);
    for (int di = 1; di <= database.DICount; ++di) {
        const DamageIndicator& indicator = database.DI[di];
        shown[di].resize(indicator.DODCount + 1);
        if (!indicator.DIPicture.fileName.isEmpty())
            shown[di][0].append(indicator.DIPicture.fileName);
        for (int dod = 1; dod <= indicator.DODCount; ++dod)
            for (int example = 1; example <= indicator.DOD[dod].ExampleCount; ++example)
                shown[di][dod].append(indicator.DOD[dod].ExamplePicture[example].fileName);
    }
    return shown;
}

PictureFolder pictureFolder(const QString& folder)
{
    return PictureFolder(folder, listFolder(folder));
}

// The catalogue before a change, the indicator the change is for and the picture folder as it
// was listed, or why there is nothing to change.
struct ChangeTarget {
    LoadedCatalogue before;
    int di = 0;
    PictureFolder photos;
    QString refusal;

    const DamageIndicator& indicator() const { return before.database->DI[di]; }
};

ChangeTarget loadTarget(const PhotosArguments& arguments, TerminalProgress& output)
{
    ChangeTarget target{loadCatalogue(arguments.folder, arguments.verify, output), 0,
                        pictureFolder(arguments.folder), QString()};
    if (!target.before.report.configurationOpened) {
        target.refusal = unreadable(target.before.report);
        return target;
    }
    target.di = findIndicator(*target.before.database, arguments.abbrev);
    if (target.di == 0) {
        target.refusal = noIndicator(*target.before.database, arguments.abbrev);
        return target;
    }
    // Skelvo itself only matches the names its picture folder lists; a name written from the
    // abbreviation could reach outside it.
    const QString& abbrev = target.indicator().DIAbbrev;
    if (const QString why = unplainStemReason(abbrev); !why.isEmpty())
        target.refusal = QStringLiteral("the abbreviation %1 in Skelvo.cfg cannot begin a file "
                                        "name: %2; no photo is written for it")
                             .arg(quotedText(abbrev), why);
    return target;
}

bool entryExists(const QString& folder, const QString& name)
{
    return !entriesNamed(listFolder(folder), name, [](const FolderEntry&) { return true; }).empty();
}

void removeFiles(const QString& folder, const QStringList& names)
{
    for (const QString& name : names)
        QFile::remove(QDir(folder).filePath(name));
}

// Shows how far converting a source has got, for a large photo's seconds of work.
std::function<void(int, int)> conversionProgress(TerminalProgress& output, const QString& shown)
{
    return [&output, shown](int done, int total) {
        output.show(done, total, QStringLiteral("steps of converting %1").arg(shown));
    };
}

// Why the photo written to path would not show in Skelvo, or an empty string: it is decoded as
// Skelvo decodes it.
QString undecodable(const QString& path)
{
    const DecodedPhoto photo = decodePhoto(path, PhotoAreaSize);
    return photo.image.isNull() ? photo.error : QString();
}

// The photo of the degree (one of names, in examples) that holds exactly bytes, or an empty
// string. Only regular files of the same size are read.
QString sameBytesIn(const QString& examples, const QStringList& names, const QByteArray& bytes)
{
    for (const QString& name : names) {
        const QString path = QDir(examples).filePath(name);
        const QFileInfo info(path);
        QByteArray held;
        if (info.isFile() && info.size() == bytes.size() &&
            readRegularFile(path, &held).isEmpty() && held == bytes)
            return name;
    }
    return QString();
}

// The degree of damage that example photos are added to, as it stands while they are.
struct ExampleDegree {
    const PhotosArguments& arguments;
    const DamageIndicator& indicator;
    const PictureFolder& photos;
    QString examples;     // the picture folder's path
    QStringList existing; // the degree's photo files, those added so far included
};

// Adds file as the degree's next photo, shown as its photo number; returns the name it was
// written under, or nothing when it was not added (said on standard error).
std::optional<QString> addExample(const QString& file, ExampleDegree& degree, qsizetype number,
                                  TerminalProgress& output)
{
    const PhotosArguments& arguments = degree.arguments;
    const DamageIndicator& indicator = degree.indicator;
    // Named in messages as skelvo-check names files: a tab or line break in it escaped.
    const QString shown = escapedText(file);
    const auto notAdded = [&output, &shown](const QString& why) {
        refused(output, QStringLiteral("%1: not added: %2").arg(shown, why));
        return std::nullopt;
    };
    const QString name =
        nextExampleNames(indicator.DIAbbrev, arguments.dod, degree.existing, {nameSuffix(file)})
            .first();
    const QString target = QDir(degree.examples).filePath(name);
    if (entryExists(degree.examples, name))
        return notAdded(QStringLiteral("%1 is there already").arg(shownPhoto(degree.photos, name)));
    const PreparedPhoto photo =
        preparePhoto(file, arguments.fit, conversionProgress(output, shown));
    if (!photo.error.isEmpty())
        return notAdded(photo.error);
    if (const QString same = sameBytesIn(degree.examples, degree.existing, photo.bytes);
        !same.isEmpty() && !arguments.again)
        return notAdded(QStringLiteral("%1 of DOD %2 of %3 is the same photo; --again adds it "
                                       "all the same")
                            .arg(shownPhoto(degree.photos, same))
                            .arg(arguments.dod)
                            .arg(indicator.DIAbbrev));
    if (const QString why = writeNewFile(target, photo.bytes); !why.isEmpty())
        return notAdded(QStringLiteral("cannot write %1: %2").arg(target, why));
    if (const QString why = undecodable(target); !why.isEmpty()) {
        QFile::remove(target);
        return notAdded(QStringLiteral("Skelvo could not show it as written (%1)").arg(why));
    }
    degree.existing.append(name);
    output.print(stdout, QStringLiteral("Added %1 from %2: photo %3 of %4 DOD %5 \"%6\"; %7\n")
                             .arg(shownPhoto(degree.photos, name), shown)
                             .arg(number)
                             .arg(indicator.DIAbbrev)
                             .arg(arguments.dod)
                             .arg(indicator.DOD[arguments.dod].DODDescription, photo.done));
    return name;
}

PhotosStatus addExamples(const PhotosArguments& arguments, ChangeTarget& change,
                         TerminalProgress& output)
{
    const DamageIndicator& indicator = change.indicator();
    if (arguments.dod < 1 || arguments.dod > indicator.DODCount)
        return refused(output, QStringLiteral("indicator %1 has the DODs 1 to %2, not %3")
                                   .arg(indicator.DIAbbrev)
                                   .arg(indicator.DODCount)
                                   .arg(arguments.dod));

    ExampleDegree degree{arguments, indicator, change.photos, QString(), QStringList()};
    for (const FolderEntry* entry : change.photos.claimExamples(indicator.DIAbbrev, arguments.dod))
        degree.existing.append(entry->name);
    if (degree.existing.size() + arguments.files.size() > DegreeOfDamage::MaxExamples)
        return refused(output, QStringLiteral("DOD %1 of %2 has %3 photos; %4 more would pass the "
                                              "%5 that Skelvo shows")
                                   .arg(arguments.dod)
                                   .arg(indicator.DIAbbrev)
                                   .arg(degree.existing.size())
                                   .arg(arguments.files.size())
                                   .arg(DegreeOfDamage::MaxExamples));
    for (const QString& file : arguments.files)
        if (const QString why = unusablePictureReason(file); !why.isEmpty())
            return refused(output, QStringLiteral("%1: %2").arg(escapedText(file), why));

    degree.examples = examplesPath(arguments.folder, change.photos);
    if (!QDir().mkpath(degree.examples))
        return refused(output, QStringLiteral("cannot make the folder %1").arg(degree.examples));

    // One photo after another, each line printed when its photo is in place.
    ShownPhotos expected = shownPhotos(*change.before.database);
    QStringList& shown = expected[change.di][arguments.dod];
    PhotosStatus status = PhotosDone;
    QStringList added;
    for (const QString& file : arguments.files) {
        if (const std::optional<QString> name =
                addExample(file, degree, shown.size() + added.size() + 1, output))
            added.append(*name);
        else
            status = PhotosFailed;
    }

    // The new photos must be the degree's last ones, in the order given, and show nowhere else.
    shown += added;
    const LoadedCatalogue after = loadCatalogue(arguments.folder, arguments.verify, output);
    if (shownPhotos(*after.database) != expected) {
        removeFiles(degree.examples, added);
        return refused(output,
                       QStringLiteral("the catalogue would not show the new photos as the last "
                                      "of DOD %1 of %2 and nowhere else, so they were taken out "
                                      "again (%3)")
                           .arg(arguments.dod)
                           .arg(indicator.DIAbbrev, added.join(QStringLiteral(", "))));
    }
    output.print(stdout, problemLines(after.report));
    return status;
}

PhotosStatus addOverview(const PhotosArguments& arguments, ChangeTarget& change,
                         TerminalProgress& output)
{
    const DamageIndicator& indicator = change.indicator();
    PictureFolder& photos = change.photos;
    const FolderEntry* claimed = photos.claimOverview(indicator.DIAbbrev).photo;
    const std::optional<QString> existing =
        claimed ? std::optional<QString>(claimed->name) : std::nullopt;
    if (existing && !arguments.replace)
        return refused(output,
                       QStringLiteral("%1 has an overview photo already, %2; --replace replaces it")
                           .arg(indicator.DIAbbrev, shownPhoto(photos, *existing)));
    const QString& source = arguments.files.first();
    const QString shownSource = escapedText(source);
    if (const QString why = unusablePictureReason(source); !why.isEmpty())
        return refused(output, QStringLiteral("%1: %2").arg(shownSource, why));

    const QString examples = examplesPath(arguments.folder, photos);
    if (!QDir().mkpath(examples))
        return refused(output, QStringLiteral("cannot make the folder %1").arg(examples));
    // A replaced photo keeps its file name, so that no second name of another case appears.
    const QString name = existing ? *existing : indicator.DIAbbrev + QStringLiteral(".jpg");
    const QString target = QDir(examples).filePath(name);
    const PreparedPhoto photo =
        preparePhoto(source, arguments.fit, conversionProgress(output, shownSource));
    if (!photo.error.isEmpty())
        return refused(output, QStringLiteral("%1: %2").arg(shownSource, photo.error));
    std::optional<FileReplacement> replacement;
    if (existing) {
        replacement.emplace(target, photo.bytes);
        if (!replacement->error().isEmpty())
            return refused(output,
                           QStringLiteral("cannot write %1: %2").arg(target, replacement->error()));
    } else if (const QString why = writeNewFile(target, photo.bytes); !why.isEmpty()) {
        return refused(output, QStringLiteral("cannot write %1: %2").arg(target, why));
    }

    ShownPhotos expected = shownPhotos(*change.before.database);
    expected[change.di][0] = QStringList{name};
    const QString notShown = undecodable(target);
    const LoadedCatalogue after = loadCatalogue(arguments.folder, arguments.verify, output);
    if (!notShown.isEmpty() || shownPhotos(*after.database) != expected) {
        if (replacement)
            replacement->takeBack();
        else
            QFile::remove(target);
        return refused(output, QStringLiteral("the catalogue would not show %1 as the overview "
                                              "photo of %2 and nowhere else, so the change was "
                                              "taken back")
                                   .arg(shownPhoto(photos, name), indicator.DIAbbrev));
    }
    output.print(stdout,
                 QStringLiteral("%1 %2 from %3: the overview photo of %4 \"%5\"; %6\n")
                         .arg(existing ? QStringLiteral("Replaced") : QStringLiteral("Added"),
                              shownPhoto(photos, name), shownSource, indicator.DIAbbrev,
                              indicator.DIName, photo.done) +
                     problemLines(after.report));
    return PhotosDone;
}

QString photoListing(const DamageDatabase& database, const LoadReport& report)
{
    QString text;
    QTextStream out(&text);
    for (int di = 1; di <= database.DICount; ++di) {
        const DamageIndicator& indicator = database.DI[di];
        out << "Indicator " << di << " " << indicator.DIAbbrev << ": " << indicator.DIName << "\n";
        out << "  Overview: "
            << (indicator.DIPicture.fileName.isEmpty() ? QStringLiteral("none")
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

// What completion offers: each indicator's DOD count, which a number ends, and its abbreviation
// as written, which no line break can hold. One with a NUL character cannot be typed at all.
QString abbreviationListing(const DamageDatabase& database)
{
    QString text;
    for (int di = 1; di <= database.DICount; ++di) {
        const DamageIndicator& indicator = database.DI[di];
        if (!indicator.DIAbbrev.contains(QChar(0)))
            text += QString::number(indicator.DODCount) + u' ' + indicator.DIAbbrev + u'\n';
    }
    return text;
}

// Names need no pixels: the photos' headers are read, none is decoded.
PhotosStatus listPhotos(const PhotosArguments& arguments, TerminalProgress& output)
{
    const LoadedCatalogue loaded = loadCatalogue(arguments.folder, false, output);
    if (!loaded.report.configurationOpened)
        return refused(output, unreadable(loaded.report));
    output.print(stdout, arguments.abbreviations ? abbreviationListing(*loaded.database)
                                                 : photoListing(*loaded.database, loaded.report));
    return PhotosDone;
}

// Two adds into one catalogue at once would each find the other's new photos where it expects
// none and take its own out again: the second waits for the first. The lock is a hidden file
// beside Skelvo.cfg, which Skelvo never reads; one left by a process that died is taken over.
QString lockCatalogue(QLockFile& lock, TerminalProgress& output)
{
    lock.setStaleLockTime(0); // an add may take minutes; only a dead owner frees it
    if (lock.tryLock(0))
        return QString();
    if (lock.error() == QLockFile::LockFailedError) {
        output.print(stderr, QStringLiteral("skelvo-photos: waiting for the other skelvo-photos "
                                            "that is changing this catalogue\n"));
        if (lock.lock())
            return QString();
    }
    return lock.error() == QLockFile::PermissionError
               ? QStringLiteral("cannot write the lock file %1: permission denied")
                     .arg(escapedText(lock.fileName()))
               : QStringLiteral("cannot write the lock file %1").arg(escapedText(lock.fileName()));
}

// An add: the catalogue locked, read as it stands and its indicator found, then changed.
PhotosStatus changeLocked(PhotosStatus (*change)(const PhotosArguments&, ChangeTarget&,
                                                 TerminalProgress&),
                          const PhotosArguments& arguments, TerminalProgress& output)
{
    QLockFile lock(QDir(arguments.folder).filePath(QStringLiteral(".skelvo-photos.lock")));
    // No folder, no catalogue: loading it says so.
    if (QFileInfo(arguments.folder).isDir())
        if (const QString why = lockCatalogue(lock, output); !why.isEmpty())
            return refused(output, why);
    ChangeTarget target = loadTarget(arguments, output);
    if (!target.refusal.isEmpty())
        return refused(output, target.refusal);
    return change(arguments, target, output);
}

} // namespace

PhotosStatus runPhotosCommand(const PhotosArguments& arguments, TerminalProgress& output)
{
    switch (arguments.command) {
    case PhotosArguments::Command::AddExamples:
        return changeLocked(addExamples, arguments, output);
    case PhotosArguments::Command::AddOverview:
        return changeLocked(addOverview, arguments, output);
    case PhotosArguments::Command::List:
        return listPhotos(arguments, output);
    case PhotosArguments::Command::Help:
    case PhotosArguments::Command::Version:
        break;
    }
    return refused(output, QStringLiteral("no command to run"));
}
