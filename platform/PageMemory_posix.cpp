// SPDX-License-Identifier: GPL-3.0-or-later
#include "PageMemory.h"

#include <sys/mman.h>

// Maps private pages backed by no file, which the system hands over zeroed.
void* mapPages(std::size_t bytes)
{
    void* pages = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    // mmap fails with MAP_FAILED, which is not null.
    return pages == MAP_FAILED ? nullptr : pages;
}

void unmapPages(void* pages, std::size_t bytes)
{
    munmap(pages, bytes);
}
