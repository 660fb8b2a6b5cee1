// SPDX-License-Identifier: GPL-3.0-or-later
#include "PhotosArguments.h"

#include "Installation.h"
#include "UsageError.h"

#include <QCommandLineParser>

namespace {

// The other fields keep their defaults, so command is still Help here: a caller must look at error
// before it acts on command.
PhotosArguments failed(const QString& error)
{
    PhotosArguments result;
    result.error = error;
    return result;
}

} // namespace

// Works from the general to the particular: the options are parsed, help and version answered, the
// command word taken off, and then options and arguments are checked against that command. The
// first mismatch ends the parsing with its message. Nothing here touches the catalogue or the
// files, so whether the abbreviation, the degree and the pictures exist is found out only when the
// command runs.
PhotosArguments parsePhotosArguments(const QStringList& arguments)
{
    QCommandLineParser parser;
    // The last argument, the value's name, is what makes this option take a value; those declared
    // without one, such as --overview, are plain switches. The description stays empty because
    // photosUsage() holds the help text, so a new option must be described there too.
    const QCommandLineOption folder(QStringList{QStringLiteral("f"), QStringLiteral("folder")},
                                    QString(), QStringLiteral("folder"));
    const QCommandLineOption overview(QStringLiteral("overview"));
    const QCommandLineOption replace(QStringLiteral("replace"));
    const QCommandLineOption verify(QStringLiteral("verify"));
    const QCommandLineOption again(QStringLiteral("again"));
    const QCommandLineOption fit(QStringLiteral("fit"), QString(), QStringLiteral("how"));
    const QCommandLineOption abbreviations(QStringLiteral("abbreviations"));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    // Declared by hand to have -V as its short form; Qt's own addVersionOption() would give -v.
    const QCommandLineOption version(QStringList{QStringLiteral("V"), QStringLiteral("version")});
    // Not process(): a wrong command line is ours to report, with exit status 2.
    if (const QString error = parseArguments(
            parser, {folder, overview, replace, verify, again, fit, abbreviations, help, version},
            arguments);
        !error.isEmpty())
        return failed(error);

    PhotosArguments result;
    // Command::Help is the default, so the untouched result is the answer. Standing before the
    // checks below, --help works without a command and beside options that do not go together, and
    // wins over --version.
    if (parser.isSet(help))
        return result;
    if (parser.isSet(version)) {
        result.command = PhotosArguments::Command::Version;
        return result;
    }

    // Once the command word is taken off, positional holds only that command's own arguments, and
    // the counts below rely on this: "add SBO 1 a.jpg" leaves three.
    QStringList positional = parser.positionalArguments();
    if (positional.isEmpty())
        return failed(QStringLiteral("no command given"));
    const QString command = positional.takeFirst();
    if (parser.isSet(folder))
        result.folder = parser.value(folder);
    // Tested before the command is looked at, so "list --replace" gets this message too, while
    // "list --overview --replace" passes here and is refused for --overview below.
    if (parser.isSet(replace) && !parser.isSet(overview))
        return failed(QStringLiteral("--replace goes with --overview only"));

    if (command == QLatin1String("list")) {
        // The message puts "--" before the option's first name, which is right because these four
        // have a long name only. An option declared like folder, with "f" first, would be shown as
        // "--f".
        for (const QCommandLineOption* addOnly : {&overview, &verify, &again, &fit})
            if (parser.isSet(*addOnly))
                return failed(
                    QStringLiteral("--%1 goes with add only").arg(addOnly->names().first()));
        if (!positional.isEmpty())
            return failed(QStringLiteral("list takes no arguments (%1)").arg(positional.first()));
        result.command = PhotosArguments::Command::List;
        result.abbreviations = parser.isSet(abbreviations);
        return result;
    }
    if (command != QLatin1String("add"))
        return failed(QStringLiteral("unknown command %1").arg(command));
    if (parser.isSet(abbreviations))
        return failed(QStringLiteral("--abbreviations goes with list only"));
    // --verify and --fit go with both forms of add, so they are read before the two part ways.
    result.verify = parser.isSet(verify);
    if (parser.isSet(fit)) {
        // No value means a name that photoFitNamed() does not know, which is refused rather than
        // replaced by the default. Without --fit, result.fit stays Pad.
        const std::optional<PhotoFit> how = photoFitNamed(parser.value(fit));
        if (!how)
            return failed(
                QStringLiteral("--fit takes pad, crop or none, not %1").arg(parser.value(fit)));
        result.fit = *how;
    }

    // This form must be settled first because it has no DOD: its second argument is the file,
    // which the code further down would try to read as a number.
    if (parser.isSet(overview)) {
        if (parser.isSet(again))
            return failed(QStringLiteral("--again goes with example photos only"));
        // Exactly two, as an indicator has one overview photo: a second file is an error and is
        // not silently left out.
        if (positional.size() != 2)
            return failed(QStringLiteral("add --overview takes an abbreviation and one file"));
        result.command = PhotosArguments::Command::AddOverview;
        result.abbrev = positional.at(0);
        result.files = {positional.at(1)};
        result.replace = parser.isSet(replace);
        return result;
    }
    if (positional.size() < 3)
        return failed(QStringLiteral("add takes an abbreviation, a DOD and at least one file"));
    // toInt() returns 0 on failure, so only the flag tells a typed "0" from "x". "01" gives 1;
    // "1.5" and numbers too large for an int are refused. The range is not checked here, since the
    // number of degrees is known only once Skelvo.cfg is read: addExamples() refuses a DOD below 1
    // or above the indicator's count.
    bool number = false;
    result.dod = positional.at(1).toInt(&number);
    if (!number)
        return failed(QStringLiteral("the DOD is a number, not %1").arg(positional.at(1)));
    result.command = PhotosArguments::Command::AddExamples;
    result.abbrev = positional.at(0);
    // Everything after the abbreviation and the DOD, in the order typed, which becomes the order
    // of the new photos in the degree.
    result.files = positional.mid(2);
    result.again = parser.isSet(again);
    return result;
}

namespace {

// The pictures this build reads. Skelvo's own installer carries neither libheif nor Qt's image
// format plug-ins, which the system's packages bring.
QString readFormats()
{
    // Either text ends with its own line break, and photosUsage() has another after the place it
    // goes into, which leaves a blank line below the formats.
    if (platform::installation() == platform::Installation::OwnInstaller)
        return QStringLiteral("Reads JPEG, PNG, BMP and GIF.\n");
    return QStringLiteral(
        "Reads JPEG, PNG, BMP, GIF, HEIC and\n"
        "HEIF, and WebP and TIFF where qt6-image-formats-plugins is installed.\n");
}

} // namespace

QString photosUsage()
{
    // The text passes through arg(), so a percent sign directly followed by a digit would be taken
    // as a place marker. The one in "1 %" is harmless, as a bracket follows it. The rules on which
    // options go together are enforced in parsePhotosArguments(), so a change there needs the same
    // change in these lines.
    const QString usage = QStringLiteral(
        "Usage: skelvo-photos add [--folder F] [--fit HOW] [--again] [--verify] ABBREV DOD "
        "FILE...\n"
        "       skelvo-photos add [--folder F] [--fit HOW] [--verify] --overview [--replace]\n"
        "                         ABBREV FILE\n"
        "       skelvo-photos list [--folder F] [--abbreviations]\n"
        "\n"
        "Adds photos to the catalogue in F (default: the current directory), the folder that\n"
        "holds Skelvo.cfg, under the names Skelvo finds them by, fitted to the photo area.\n"
        "\n"
        "  add ABBREV DOD FILE...  copies each FILE into Examples as the next photo of degree of\n"
        "                          damage DOD of the indicator ABBREV, in the order given, named\n"
        "                          ABBREV_NN_PP_ + a part of its own name + .jpg\n"
        "  add --overview ABBREV FILE\n"
        "                          makes FILE the indicator's overview photo, ABBREV.jpg; with\n"
        "                          --replace also when it has one\n"
        "  list                    prints each indicator and DOD with its photos, in the order\n"
        "                          Skelvo shows them (read from the photos' headers)\n"
        "\n"
        "Options:\n"
        "  -f, --folder F  the catalogue folder\n"
        "  --fit HOW       pad (the default): black borders bring each photo to the photo\n"
        "                  area's proportions, 757:481, so that Skelvo shows it undistorted;\n"
        "                  crop: the long side is cut, centred; none: copied as it is\n"
        "  --again         add a photo even when the degree holds the same bytes already\n"
        "  --verify        load the whole catalogue as Skelvo does, before and after adding\n"
        "  --abbreviations list one line per indicator instead: the number of its DODs, a\n"
        "                  blank and its abbreviation exactly as Skelvo.cfg holds it\n"
        "  -h, --help      print this help\n"
        "  -V, --version   print the version\n"
        "\n"
        "The EXIF orientation is applied first. A JPEG in the photo area's proportions (within\n"
        "1 %), or with --fit none, is copied byte for byte; any other picture is written as JPEG\n"
        "at quality 98. The files given are never changed. %1\n"
        "Nothing is ever overwritten but an overview photo with --replace, and a degree holds at\n"
        "most 26 photos. Each photo written is decoded as Skelvo decodes it, and the catalogue's\n"
        "names are matched again as Skelvo matches them.\n"
        "\n"
        "Environment: SKELVO_DECODE_THREADS, how many threads decode photos.\n"
        "\n"
        "Exit status: 0 the photos were added (or listed), 1 the command was refused or failed\n"
        "(said on standard error), 2 the command line is wrong. Problems elsewhere in the\n"
        "catalogue are printed but do not change the status.\n");
    return usage.arg(readFormats());
}
