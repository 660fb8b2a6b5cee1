// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What bounds the memory this process may use, as the system tells it (LoadMemory.h).

#include <cstdint>
#include <optional>

namespace platform {

struct MemoryBounds {
    // The machine's physical memory, in bytes; none where the system does not tell.
    std::optional<std::int64_t> physical;
    // What the process's own limits leave it beside what it takes already, in bytes; none
    // without a limit. On POSIX the lower of what its address-space and data limits (RLIMIT_AS,
    // RLIMIT_DATA) leave; on Windows the address space it has left, which only a 32-bit process
    // runs short of.
    std::optional<std::int64_t> processLeft;
};

// statmPath: on POSIX, the file that tells the process's address space and data as Linux counts
// them against their limits (/proc/self/statm); where it cannot be read, nothing is counted.
MemoryBounds memoryBounds(const char* statmPath);

} // namespace platform
