// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandLine.h"

#include "SkelvoVersion.h"
#include "ToolOutput.h"
#include "UsageError.h"
#include "UserMessage.h"

#include <QCommandLineParser>

#include <cstdio>

namespace {

const QString Program = QStringLiteral("skelvo");

// The answer on standard output, or in a box where that reaches no one; status 1 when it could
// not be written.
int answered(const QString& text)
{
    if (showUserMessage(stdout, text))
        return 0;
    return closeStandardOutput(Program) ? 0 : 1;
}

QString usage()
{
    return QStringLiteral(
        "Usage: skelvo [FOLDER]\n"
        "       skelvo --help | --version\n"
        "\n"
        "Rates tornado damage on the Enhanced Fujita scale. Skelvo reads its catalogue, the file\n"
        "Skelvo.cfg and the photos of the folder Examples, from the catalogue folder FOLDER, or\n"
        "from the current directory (skelvo-desktop starts it in ~/Skelvo).\n"
        "\n"
        "Options:\n"
        "  -h, --help     print this help\n"
        "  -V, --version  print the version\n"
        "Qt's own options, such as -platform NAME, are passed to Qt.\n"
        "\n"
        "Environment: SKELVO_DECODE_THREADS, how many threads decode photos; QT_QPA_PLATFORM,\n"
        "the window system to show the windows on.\n"
        "\n"
        "Exit status: 0 when the main window was closed, 1 when Skelvo.cfg could not be read,\n"
        "there is no display or the output could not be written, 2 for a wrong command line.\n");
}

// Skelvo's options. Single-dash words are options of their own, as Qt's are (-platform, -style),
// so that no letter of one is taken for -h or -V.
const QCommandLineOption Help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
const QCommandLineOption Version(QStringList{QStringLiteral("V"), QStringLiteral("version")});
constexpr auto WordOptions = QCommandLineParser::ParseAsLongOptions;

StartArguments wrongCommandLine(const QString& what)
{
    showUserMessage(stderr, usageErrorLine(Program, what));
    return {QString(), 2};
}

} // namespace

std::optional<int> answerInformationRequest(const QStringList& arguments)
{
    // Qt's own options are still there, unknown to the parser: it fails, having found the rest.
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(WordOptions);
    parser.addOptions({Help, Version});
    parser.parse(arguments);
    // The first asked for.
    for (const QString& name : parser.optionNames()) {
        if (Help.names().contains(name))
            return answered(usage());
        if (Version.names().contains(name))
            return answered(versionAnswer(QStringLiteral("Skelvo")));
    }
    return std::nullopt;
}

StartArguments readStartArguments(const QStringList& arguments)
{
    QCommandLineParser parser;
    if (const QString error =
            parseArguments(parser, {Help, Version}, arguments.mid(1), WordOptions);
        !error.isEmpty())
        return wrongCommandLine(error);
    const QStringList folders = parser.positionalArguments();
    if (folders.size() > 1)
        return wrongCommandLine(QStringLiteral("one catalogue folder at most, not %1 and %2")
                                    .arg(folders.at(0), folders.at(1)));
    return {folders.value(0), std::nullopt};
}

QStringList commandLineArguments(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}
