// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What both tools do first thing in main(), before their core application and before any other
// thread starts: decode threads under an address-space or data limit share one allocator arena
// (each thread's own would take 64 MB of the limit, AllocatorArenas.h); the JPEG reader's
// warnings, which the decode's own messages say better, are off; and lines that libraries print
// on standard error themselves join the decode's messages (LibraryConsole.h).
void prepareToolProcess();
