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

// Every block of LargeBlockBytes or more in a mapping of its own, given back to the system the
// moment it is freed, for the whole process from now on. glibc raises that bound by itself, up to
// 32 MB, to the size of each such block freed, and the free space left at the top of a thread's
// arena, up to twice the bound, stays resident: a decode's libjpeg coefficients (7 to 30 MB a
// progressive photo) freed there kept a decode thread's arena resident beside the held photos.
// Fixing the bound keeps the arenas to the held photos and small blocks, trimmed as they are
// freed. Safe at any time; the decode queue asks for it before its threads decode. Elsewhere it
// does nothing (the Windows heap maps such blocks alone by itself).
inline constexpr long LargeBlockBytes = 4L * 1024 * 1024;
void mapLargeBlocksAlone();
