// skelvo-check [--json] [FOLDER]: loads the catalogue in FOLDER with Skelvo's own loader, at the
// size of Skelvo's photo area, and prints a summary or a JSON document. Exit status 0 when the
// loader found no error or warning, 1 when it did, 2 when Skelvo.cfg could not be read or the
// command line is wrong.

#include "CheckArguments.h"
#include "CheckReport.h"
#include "ConfigurationReader.h"
#include "DecodeThreads.h"
#include "SkelvoVersion.h"
#include "ToolOutput.h"

#include <QCoreApplication>
#include <QJsonDocument>

int main(int argc, char* argv[])
{
    // A core application is enough: decoding JPEG photos into QImage needs no GUI.
    QCoreApplication application(argc, argv);
    silenceJpegReaderWarnings();

    const CheckArguments arguments = parseCheckArguments(application.arguments().mid(1));
    if (!arguments.error.isEmpty()) {
        writeOutput(
            stderr,
            QStringLiteral("skelvo-check: %1\n\n%2").arg(arguments.error, checkUsage()).toUtf8());
        return CheckUnreadable;
    }
    if (arguments.help) {
        writeOutput(stdout, checkUsage().toUtf8());
        return CheckClean;
    }
    if (arguments.version) {
        writeOutput(stdout, QStringLiteral("skelvo-check %1\n").arg(SkelvoVersion).toUtf8());
        return CheckClean;
    }

    const LoadedCatalogue loaded =
        readConfiguration(arguments.folder, PhotoAreaSize, decodeThreadsFromEnvironment());

    if (arguments.json)
        writeOutput(stdout, QJsonDocument(checkJson(*loaded.database, loaded.report))
                                .toJson(QJsonDocument::Indented));
    else
        writeOutput(stdout, checkSummary(*loaded.database, loaded.report).toUtf8());
    return checkStatus(loaded.report);
}
