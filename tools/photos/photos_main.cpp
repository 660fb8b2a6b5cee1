// SPDX-License-Identifier: GPL-3.0-or-later
// skelvo-photos: adds photos to a catalogue folder under the names Skelvo finds them by, and
// lists them as Skelvo shows them. See PhotosArguments.h for the command line and
// PhotosCommand.h for what each command does.

#include "PhotosArguments.h"
#include "PhotosCommand.h"
#include "SkelvoVersion.h"
#include "TerminalProgress.h"
#include "ToolOutput.h"
#include "ToolProcess.h"
#include "UsageError.h"

#include <QCoreApplication>

namespace {

const QString Program = QStringLiteral("skelvo-photos");

int finished(int status)
{
    return closeStandardOutput(Program) ? status : int(PhotosFailed);
}

} // namespace

int main(int argc, char* argv[])
{
    prepareToolProcess();
    // A core application is enough: reading and writing pictures needs no GUI.
    QCoreApplication application(argc, argv);

    const PhotosArguments arguments = parsePhotosArguments(application.arguments().mid(1));
    if (!arguments.error.isEmpty()) {
        writeText(stderr, usageErrorLine(Program, arguments.error));
        return PhotosUsage;
    }
    if (arguments.command == PhotosArguments::Command::Help) {
        writeText(stdout, photosUsage());
        return finished(PhotosDone);
    }
    if (arguments.command == PhotosArguments::Command::Version) {
        writeText(stdout, versionAnswer(Program));
        return finished(PhotosDone);
    }
    PhotosStatus status = PhotosDone;
    {
        TerminalProgress output(Program);
        status = runPhotosCommand(arguments, output);
    }
    return finished(status);
}
