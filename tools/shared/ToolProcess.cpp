// SPDX-License-Identifier: GPL-3.0-or-later
#include "ToolProcess.h"

#include "AllocatorArenas.h"
#include "LibraryConsole.h"
#include "ToolOutput.h"

void prepareToolProcess()
{
    shareOneAllocatorArena();
    silenceJpegReaderWarnings();
    // On Linux this replaces the process-wide stderr variable, so no other thread may be printing
    // yet.
    routeLibraryConsoleLines();
}
