#include "LibraryConsole.h"

// No custom streams to take the lines with: they stay on standard error.
void routeLibraryConsoleLines() {}
