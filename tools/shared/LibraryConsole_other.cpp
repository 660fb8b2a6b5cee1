// SPDX-License-Identifier: GPL-3.0-or-later
#include "LibraryConsole.h"

// No custom streams to take the lines with: they stay on standard error.
void routeLibraryConsoleLines() {}
