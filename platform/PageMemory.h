// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Whole pages taken from the system itself, outside the C library's allocator, and given back to
// it whole: for a large buffer that lives long and is reused. glibc serves such a buffer from the
// allocating thread's arena, and once it is freed beside other blocks its pages may stay resident
// there (malloc_trim gives back the free space at the top of the main arena only); pages mapped
// alone leave nothing behind. Each mapping costs a system call and the first touch of each page,
// so they are no allocator for a buffer made anew for each photo.

#include <cstddef>

// bytes of zeroed pages, or null when they cannot be had.
void* mapPages(std::size_t bytes);
// Gives back what mapPages(bytes) gave.
void unmapPages(void* pages, std::size_t bytes);
