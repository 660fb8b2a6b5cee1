// SPDX-License-Identifier: GPL-3.0-or-later
#include "AllocatorArenas.h"

// The Windows heap, under MinGW-w64's C runtime too, reserves no address space per thread.
void shareOneAllocatorArena() {}
