// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One allocator arena for the whole process, for a program that decodes photos on several
// threads.
//
// glibc gives each thread that allocates an arena of its own, up to eight per core. What a decode
// frees at the top of a thread's arena stays resident there for the rest of the session: glibc
// keeps up to twice its mapping threshold (which grows to 32 MB) free at such a top, and
// malloc_trim gives back the top of the main arena only. With fifteen decode threads, libjpeg's
// coefficients of progressive photos kept 366 MB so after loading, 64 % over the photos held, and
// raised the peak by 180 MB. In one arena malloc_trim gives all of it back after loading. Under an
// address-space or data limit one arena also keeps each thread's own from reserving 64 MB of the
// limit. The decode threads allocate a few blocks a photo, so sharing one arena costs them
// little: within the noise on real photographs, up to 7 % on 1,000 small photos at fifteen
// threads. It changes the allocator of the whole process: main() calls it, first, before any
// thread is started. Elsewhere it does nothing.
void shareOneAllocatorArena();
