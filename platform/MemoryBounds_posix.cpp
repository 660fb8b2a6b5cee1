// SPDX-License-Identifier: GPL-3.0-or-later
#include "MemoryBounds.h"

#include <algorithm>
#include <cstdio>

#include <sys/resource.h>
#include <unistd.h>

namespace platform {

namespace {

std::optional<std::int64_t> physicalMemory()
{
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages > 0 && pageSize > 0)
        return std::int64_t(pages) * pageSize;
    return std::nullopt;
}

// The process's address space and data, in bytes; 0 where they are not told.
struct ProcessSize {
    std::int64_t addressSpace = 0;
    std::int64_t data = 0;
};

ProcessSize processSize(const char* statmPath)
{
    ProcessSize size;
    std::FILE* statm = std::fopen(statmPath, "r");
    if (!statm)
        return size;
    long long pages[6] = {};
    // size resident shared text library data
    if (std::fscanf(statm, "%lld %lld %lld %lld %lld %lld", &pages[0], &pages[1], &pages[2],
                    &pages[3], &pages[4], &pages[5]) == 6) {
        const long pageSize = sysconf(_SC_PAGESIZE);
        size.addressSpace = pages[0] * pageSize;
        size.data = pages[5] * pageSize;
    }
    std::fclose(statm);
    return size;
}

// What a limit leaves beside what is in use of it; none without a limit.
std::optional<std::int64_t> leftUnder(int resource, std::int64_t inUse)
{
    rlimit limit{};
    if (getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return std::nullopt;
    return std::max<std::int64_t>(0, std::int64_t(limit.rlim_cur) - inUse);
}

std::optional<std::int64_t> lower(std::optional<std::int64_t> a, std::optional<std::int64_t> b)
{
    if (a && b)
        return std::min(*a, *b);
    return a ? a : b;
}

} // namespace

MemoryBounds memoryBounds(const char* statmPath)
{
    const ProcessSize size = processSize(statmPath);
    return {physicalMemory(),
            lower(leftUnder(RLIMIT_AS, size.addressSpace), leftUnder(RLIMIT_DATA, size.data))};
}

} // namespace platform
