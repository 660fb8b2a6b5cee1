#include "CommandLine.h"

#include "SkelvoVersion.h"

#include <cstdio>

namespace {

void print(std::FILE* stream, const QString& text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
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
        "\n"
        "Exit status: 0 when the main window was closed, 1 when Skelvo.cfg could not be read or\n"
        "there is no display, 2 for a wrong command line.\n");
}

bool isHelp(const QString& argument)
{
    return argument == QLatin1String("--help") || argument == QLatin1String("-h");
}

bool isVersion(const QString& argument)
{
    return argument == QLatin1String("--version") || argument == QLatin1String("-V");
}

StartArguments wrongCommandLine(const QString& what)
{
    print(stderr, QStringLiteral("skelvo: %1 (skelvo --help shows the usage)\n").arg(what));
    return {QString(), 2};
}

} // namespace

std::optional<int> answerInformationRequest(const QStringList& arguments)
{
    for (const QString& argument : arguments.mid(1)) {
        if (argument == QLatin1String("--"))
            break;
        if (isHelp(argument)) {
            print(stdout, usage());
            return 0;
        }
        if (isVersion(argument)) {
            print(stdout, QStringLiteral("Skelvo %1\n").arg(SkelvoVersion));
            return 0;
        }
    }
    return std::nullopt;
}

StartArguments readStartArguments(const QStringList& arguments)
{
    QStringList folders;
    bool optionsEnded = false;
    for (const QString& argument : arguments.mid(1)) {
        if (!optionsEnded && argument == QLatin1String("--")) {
            optionsEnded = true;
        } else if (!optionsEnded && argument.startsWith(QLatin1Char('-')) && argument.size() > 1) {
            return wrongCommandLine(QStringLiteral("unknown option %1").arg(argument));
        } else {
            folders.append(argument);
        }
    }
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
