// skelvo-check [--json] [FOLDER]: loads the catalogue in FOLDER with Skelvo's own loader, at the
// size of Skelvo's photo area, and prints a summary or a JSON document. Exit status 0 when the
// loader found no error or warning, 1 when it did, 2 when Skelvo.cfg could not be read or the
// command line is wrong.

#include "CheckArguments.h"
#include "CheckReport.h"
#include "ConfigurationReader.h"
#include "DecodeThreads.h"
#include "SkelvoVersion.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QLoggingCategory>

#include <cstdio>

namespace {

void write(std::FILE* stream, const QByteArray& bytes)
{
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

} // namespace

int main(int argc, char* argv[])
{
    // A core application is enough: decoding JPEG photos into QImage needs no GUI.
    QCoreApplication application(argc, argv);
    // Every photo that cannot be decoded is in the report; Qt's own JPEG messages would only
    // repeat it without naming the file.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.gui.imageio.jpeg.warning=false"));

    const CheckArguments arguments = parseCheckArguments(application.arguments().mid(1));
    if (!arguments.error.isEmpty()) {
        write(stderr,
              QStringLiteral("skelvo-check: %1\n\n%2").arg(arguments.error, checkUsage()).toUtf8());
        return CheckUnreadable;
    }
    if (arguments.help) {
        write(stdout, checkUsage().toUtf8());
        return CheckClean;
    }
    if (arguments.version) {
        write(stdout, QStringLiteral("skelvo-check %1\n").arg(SkelvoVersion).toUtf8());
        return CheckClean;
    }

    const LoadedCatalogue loaded =
        readConfiguration(arguments.folder, PhotoAreaSize, decodeThreadsFromEnvironment());

    if (arguments.json)
        write(stdout, QJsonDocument(checkJson(*loaded.database, loaded.report))
                          .toJson(QJsonDocument::Indented));
    else
        write(stdout, checkSummary(*loaded.database, loaded.report).toUtf8());
    return checkStatus(loaded.report);
}
