#include "CheckArguments.h"

CheckArguments parseCheckArguments(const QStringList& arguments)
{
    CheckArguments result;
    bool folderGiven = false;
    bool optionsEnded = false;
    for (const QString& argument : arguments) {
        if (!optionsEnded && argument == QLatin1String("--")) {
            optionsEnded = true;
        } else if (!optionsEnded && argument == QLatin1String("--json")) {
            result.json = true;
        } else if (!optionsEnded &&
                   (argument == QLatin1String("--help") || argument == QLatin1String("-h"))) {
            result.help = true;
        } else if (!optionsEnded && argument.startsWith(QLatin1Char('-')) && argument.size() > 1) {
            result.error = QStringLiteral("unknown option %1").arg(argument);
            return result;
        } else if (folderGiven) {
            result.error = QStringLiteral("more than one folder given (%1)").arg(argument);
            return result;
        } else {
            result.folder = argument;
            folderGiven = true;
        }
    }
    return result;
}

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
        "  --json      print the catalogue and its problems as one JSON document\n"
        "  -h, --help  print this help\n"
        "\n"
        "Exit status: 0 no errors or warnings (notices allowed), 1 errors or warnings found,\n"
        "2 Skelvo.cfg could not be read or the command line is wrong.\n");
}
