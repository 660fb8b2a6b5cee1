// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Lines that libraries print on standard error themselves, past Qt's message handler: libpng,
// under Qt's PNG reader, prints its errors so ("libpng error: Not enough image data"). From the
// call on, such a line printed on a thread whose decode captures its reader's messages
// (ImageReaderMessages) becomes one of those messages, which the decode's own message about the
// file quotes; every other byte goes to standard error as before, at once. Where the C library
// has no custom streams (Windows), such lines stay on standard error. Call once, from main(),
// before any other thread is started.
void routeLibraryConsoleLines();
