// SPDX-License-Identifier: GPL-3.0-or-later
// skelvo-photos: adds photos to a catalogue folder under the names Skelvo finds them by, and
// lists them as Skelvo shows them. See PhotosArguments.h for the command line and
// PhotosCommand.h for what each command does.

#include "AllocatorArenas.h"
#include "LibraryConsole.h"
#include "LoadMemory.h"
#include "PhotosArguments.h"
#include "PhotosCommand.h"
#include "SkelvoVersion.h"
#include "TerminalProgress.h"
#include "ToolOutput.h"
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
    // Decode threads under an address-space or data limit share one allocator arena: each
    // thread's own would take 64 MB of the limit (AllocatorArenas.h). Before any thread starts.
    if (LoadMemory::ofThisProcess().processLimited)
        shareOneAllocatorArena();
    // A core application is enough: reading and writing pictures needs no GUI.
    QCoreApplication application(argc, argv);
    silenceJpegReaderWarnings();
    routeLibraryConsoleLines();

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
