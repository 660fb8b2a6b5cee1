// SPDX-License-Identifier: GPL-3.0-or-later
// skelvo-check [--json] [FOLDER]: loads the catalogue in FOLDER with Skelvo's own loader, at the
// size of Skelvo's photo area, and prints a summary or a JSON document. Exit status 0 when the
// loader found no error or warning, 1 when it did, 2 when there is no such folder, Skelvo.cfg
// could not be read, the output could not be written or the command line is wrong.

#include "CheckArguments.h"
#include "CheckReport.h"
#include "ConfigurationReader.h"
#include "DecodeThreads.h"
#include "SkelvoVersion.h"
#include "TerminalProgress.h"
#include "ToolOutput.h"
#include "ToolProcess.h"
#include "UsageError.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonDocument>

namespace {

const QString Program = QStringLiteral("skelvo-check");

int finished(int status)
{
    return closeStandardOutput(Program) ? status : int(CheckUnreadable);
}

} // namespace

int main(int argc, char* argv[])
{
    prepareToolProcess();
    // A core application is enough: decoding JPEG photos into QImage needs no GUI.
    QCoreApplication application(argc, argv);

    const CheckArguments arguments = parseCheckArguments(application.arguments().mid(1));
    if (!arguments.error.isEmpty()) {
        writeText(stderr, usageErrorLine(Program, arguments.error));
        return CheckUnreadable;
    }
    if (arguments.help) {
        writeText(stdout, checkUsage());
        return finished(CheckClean);
    }
    if (arguments.version) {
        writeText(stdout, versionAnswer(Program));
        return finished(CheckClean);
    }
    // Not a catalogue with an error in it: there is no catalogue to report on.
    if (const QFileInfo folder(arguments.folder); !folder.isDir()) {
        writeText(stderr, QStringLiteral("%1: %2 %3\n")
                              .arg(Program, arguments.folder,
                                   folder.exists() ? QStringLiteral("is not a folder")
                                                   : QStringLiteral("does not exist")));
        return CheckUnreadable;
    }

    LoadOptions options;
    options.decodeThreads = decodeThreadsFromEnvironment();
    TerminalProgress progress(Program);
    options.progress = [&progress](qsizetype done, qsizetype total) {
        progress.show(done, total, QStringLiteral("photos decoded"));
    };
    const LoadedCatalogue loaded = readConfiguration(arguments.folder, PhotoAreaSize, options);
    progress.clear();

    if (arguments.json)
        writeText(stdout,
                  QString::fromUtf8(QJsonDocument(checkJson(*loaded.database, loaded.report))
                                        .toJson(QJsonDocument::Indented)));
    else
        writeText(stdout, checkSummary(*loaded.database, loaded.report));
    return finished(checkStatus(loaded.report));
}
