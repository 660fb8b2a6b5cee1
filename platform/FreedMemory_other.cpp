// SPDX-License-Identifier: GPL-3.0-or-later
#include "FreedMemory.h"

// Elsewhere nothing is worth doing: the Windows heap, under MinGW-w64's C runtime too, takes each
// block over half a megabyte (every file and decode buffer of a photo) from the system by itself
// and gives it back when it is freed, and _heapmin() would only compact the small blocks left.
void returnFreedMemory() {}
