// SPDX-License-Identifier: GPL-3.0-or-later
#include "FreedMemory.h"

#include <malloc.h>

// Has glibc trim its arenas, keeping no spare room at the heap's top.
void returnFreedMemory()
{
    malloc_trim(0);
}
