// SPDX-License-Identifier: GPL-3.0-or-later
#include "PageMemory.h"

#include <windows.h>

void* mapPages(std::size_t bytes)
{
    return VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
}

void unmapPages(void* pages, std::size_t)
{
    // MEM_RELEASE frees the whole reservation and demands a size of 0, so the length goes unused.
    VirtualFree(pages, 0, MEM_RELEASE);
}
