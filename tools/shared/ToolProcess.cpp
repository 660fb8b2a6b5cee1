// SPDX-License-Identifier: GPL-3.0-or-later
#include "ToolProcess.h"

#include "AllocatorArenas.h"
#include "LibraryConsole.h"
#include "LoadMemory.h"
#include "ToolOutput.h"

void prepareToolProcess()
{
    if (LoadMemory::ofThisProcess().processLimited)
        shareOneAllocatorArena();
    silenceJpegReaderWarnings();
    routeLibraryConsoleLines();
}
