// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One allocator arena for the whole process, for a program that decodes photos on several
// threads under an address-space or data limit (LoadMemory::processLimited).
//
// glibc gives each thread that allocates an arena of its own, up to eight per core, each
// reserving 64 MB of address space, and memory freed in one is not there for another: sixteen
// decode threads held a gigabyte of a limit before a photo was. Without such a limit the arenas
// cost only what they hold, and one arena makes sixteen threads wait for each other (6 % slower
// in all), so a program asks for it only under a limit. It changes the allocator of the whole
// process: main() decides it, first, before any thread is started. Elsewhere it does nothing.
void shareOneAllocatorArena();
