// SPDX-License-Identifier: GPL-3.0-or-later
#include "AllocatorArenas.h"

#include <malloc.h>

// Caps glibc's malloc at one arena, shared by all threads.
void shareOneAllocatorArena()
{
    mallopt(M_ARENA_MAX, 1);
}
