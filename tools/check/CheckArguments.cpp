// SPDX-License-Identifier: GPL-3.0-or-later
#include "CheckArguments.h"

#include "UsageError.h"

#include <QCommandLineParser>

// Callers must look at error first: the early returns leave the flags at their defaults, even if
// an option such as --json was given.
CheckArguments parseCheckArguments(const QStringList& arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption json(QStringLiteral("json"));
    // Both spellings belong to one option, so a single isSet() answers for -h and --help alike.
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("V"), QStringLiteral("version")});

    CheckArguments result;
    // Not process(): a wrong command line is ours to report, with exit status 2.
    result.error = parseArguments(parser, {json, help, version}, arguments);
    if (!result.error.isEmpty())
        return result;
    const QStringList folders = parser.positionalArguments();
    // This comes before the flags are read, so "--help a b" is an error that names "a b", and help
    // stays false.
    if (folders.size() > 1) {
        result.error = QStringLiteral("more than one folder given (%1)").arg(folders.join(u' '));
        return result;
    }
    // Without a folder argument the default "." of the struct stands, which means the current
    // directory.
    if (!folders.isEmpty())
        result.folder = folders.first();
    result.json = parser.isSet(json);
    result.help = parser.isSet(help);
    result.version = parser.isSet(version);
    return result;
}

// The text is fixed and separate from the parser, so a new option or a changed exit status has to
// be written here as well.
QString checkUsage()
{
    return QStringLiteral(
        "Usage: skelvo-check [--json] [FOLDER]\n"
        "\n"
        "Loads the catalogue in FOLDER (default: the current directory), that is Skelvo.cfg and\n"
        "the photos of its Examples folder, the way Skelvo loads it, and prints what it holds:\n"
        "the indicators, the degrees of damage without photos, the files no indicator or degree\n"
        "of damage claims, and every problem found.\n"
        "\n"
        "Options:\n"
        "  --json         print the catalogue and its problems as one JSON document\n"
        "  -h, --help     print this help\n"
        "  -V, --version  print the version\n"
        "\n"
        "Environment: SKELVO_DECODE_THREADS, how many threads decode photos.\n"
        "\n"
        "Exit status: 0 no errors or warnings (notices allowed), 1 errors or warnings found,\n"
        "2 FOLDER is no folder, Skelvo.cfg could not be read, the output could not be written\n"
        "or the command line is wrong.\n");
}
