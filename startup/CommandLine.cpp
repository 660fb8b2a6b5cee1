#include "CommandLine.h"

#include "SkelvoVersion.h"

#include <QCommandLineParser>

#include <cstdio>

namespace {

void print(const QString& text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fflush(stdout);
}

QString usage()
{
    return QStringLiteral(
        "Usage: skelvo [--help | --version]\n"
        "\n"
        "Rates tornado damage on the Enhanced Fujita scale. Skelvo reads its catalogue, the file\n"
        "Skelvo.cfg and the photos of the folder Examples, from the current directory; start it\n"
        "in a catalogue folder (skelvo-desktop starts it in ~/Skelvo).\n"
        "\n"
        "Options:\n"
        "  -h, --help     print this help\n"
        "  -v, --version  print the version\n"
        "\n"
        "Exit status: 0 when the main window was closed, 1 when Skelvo.cfg could not be read.\n");
}

} // namespace

std::optional<int> answerInformationRequest(const QStringList& arguments)
{
    QCommandLineParser parser;
    // Qt's own options are single-dash words such as -platform; they are not ours to split.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("print this help"));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("print the version"));
    parser.addOption(help);
    parser.addOption(version);
    // Options parser does not know are QApplication's; only ours are looked at.
    parser.parse(arguments);

    if (parser.isSet(help)) {
        print(usage());
        return 0;
    }
    if (parser.isSet(version)) {
        print(QStringLiteral("Skelvo %1\n").arg(SkelvoVersion));
        return 0;
    }
    return std::nullopt;
}

QStringList commandLineArguments(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}
