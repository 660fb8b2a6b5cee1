// SPDX-License-Identifier: GPL-3.0-or-later
#include "UsageError.h"

namespace {

// The option called name as the command line spells it: "--bogus" (also as "--bogus=1"),
// "-bogus" where single-dash words are options, or "-x" alone or among other short options.
QString typedOption(const QString& name, const QStringList& arguments)
{
    const QString spellings[] = {QStringLiteral("--") + name, QStringLiteral("-") + name};
    for (const QString& argument : arguments) {
        if (argument == QLatin1String("--"))
            break;
        for (const QString& typed : spellings)
            if (argument == typed || argument.startsWith(typed + u'='))
                return typed;
    }
    return spellings[1];
}

// Whether Qt parses arguments with options; found, when given, gets the options it found in
// order, as named.
bool parses(const QList<QCommandLineOption>& options,
            QCommandLineParser::SingleDashWordOptionMode mode, const QStringList& arguments,
            QStringList* found = nullptr)
{
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(mode);
    parser.addOptions(options);
    const bool parsed = parser.parse(QStringList{QString()} + arguments);
    if (found)
        *found = parser.optionNames();
    return parsed;
}

} // namespace

QString usageErrorLine(const QString& program, const QString& what)
{
    return QStringLiteral("%1: %2 (%1 --help shows the usage)\n").arg(program, what);
}

QString parseArguments(QCommandLineParser& parser, const QList<QCommandLineOption>& options,
                       const QStringList& arguments,
                       QCommandLineParser::SingleDashWordOptionMode mode)
{
    parser.setSingleDashWordOptionMode(mode);
    parser.addOptions(options);
    // The first argument is the program's name, which Qt skips.
    if (parser.parse(QStringList{QString()} + arguments))
        return QString();
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty())
        return QStringLiteral("unknown option %1").arg(typedOption(unknown.first(), arguments));

    // Qt tells its two other faults, a value missing at the end and a value given to an option
    // that takes none, in translated words only. Its own parse tells them apart: an empty
    // argument after the others is the value an option still waiting for one takes, and a
    // positional argument otherwise, so that with it only a value given wrongly fails.
    const QStringList placeholder{QString()};
    if (parses(options, mode, arguments + placeholder))
        return QStringLiteral("%1 needs a value")
            .arg(typedOption(parser.optionNames().constLast(), arguments));
    // The shortest start of the command line that fails so ends in that value, given to the
    // last option found. The starts that parse come before it, and the whole fails: a binary
    // search. (Not std::ranges::partition_point on an iota view: clang 14, which builds the fuzz
    // target, rejects GCC 12's views.)
    qsizetype length = 1;
    qsizetype failing = arguments.size();
    while (length < failing) {
        const qsizetype middle = length + (failing - length) / 2;
        if (parses(options, mode, arguments.first(middle) + placeholder))
            length = middle + 1;
        else
            failing = middle;
    }
    QStringList found;
    parses(options, mode, arguments.first(length) + placeholder, &found);
    return QStringLiteral("%1 takes no value").arg(typedOption(found.constLast(), arguments));
}
