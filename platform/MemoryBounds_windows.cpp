// SPDX-License-Identifier: GPL-3.0-or-later
#include "MemoryBounds.h"

#include <windows.h>

namespace platform {

// Takes both figures from one system call; when it fails, both stay empty rather than 0.
MemoryBounds memoryBounds(const char*)
{
    MEMORYSTATUSEX status{};
    // The call fails unless the size is filled in first.
    status.dwLength = sizeof(status);
    if (!GlobalMemoryStatusEx(&status))
        return {};
    return {std::int64_t(status.ullTotalPhys), std::int64_t(status.ullAvailVirtual)};
}

} // namespace platform
