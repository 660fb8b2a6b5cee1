// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What both tools do first thing in main(), before their core application and before any other
// thread starts: the decode threads share one allocator arena, so that what they free is given
// back after loading (AllocatorArenas.h); the JPEG reader's
// warnings, which the decode's own messages say better, are off; and lines that libraries print
// on standard error themselves join the decode's messages (LibraryConsole.h).
void prepareToolProcess();
