// SPDX-License-Identifier: GPL-3.0-or-later
#include "UsageError.h"

#include <QCommandLineParser>
#include <QRegularExpression>

namespace {

// The option called name as the command line spells it: "--bogus" (also as "--bogus=1"), or
// "-x" alone or among other short options.
QString typedOption(const QString& name, const QStringList& arguments)
{
    const QString longForm = QStringLiteral("--") + name;
    for (const QString& argument : arguments) {
        if (argument == QLatin1String("--"))
            break;
        if (argument == longForm || argument.startsWith(longForm + u'='))
            return longForm;
    }
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

} // namespace

QString usageErrorLine(const QString& program, const QString& what)
{
    return QStringLiteral("%1: %2 (%1 --help shows the usage)\n").arg(program, what);
}

QString parserErrorText(const QCommandLineParser& parser, const QStringList& arguments)
{
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty())
        return QStringLiteral("unknown option %1").arg(typedOption(unknown.first(), arguments));
    // Qt's two other errors name the option as typed, in quotes.
    static const QRegularExpression quoted(QStringLiteral("'([^']*)'"));
    const QRegularExpressionMatch option = quoted.match(parser.errorText());
    if (option.hasMatch()) {
        if (parser.errorText().startsWith(QLatin1String("Missing value")))
            return QStringLiteral("%1 needs a value").arg(option.captured(1));
        if (parser.errorText().startsWith(QLatin1String("Unexpected value")))
            return QStringLiteral("%1 takes no value").arg(option.captured(1));
    }
    return parser.errorText();
}
