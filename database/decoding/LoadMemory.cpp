// SPDX-License-Identifier: GPL-3.0-or-later
#include "LoadMemory.h"

#include <algorithm>
#include <limits>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <QFile>

#include <cstdio>

#include <sys/resource.h>
#include <unistd.h>
#endif

namespace {

constexpr qint64 Unlimited = std::numeric_limits<qint64>::max();
// Where the system does not tell its memory.
constexpr qint64 UntoldMemory = qint64(4) << 30;

struct Available {
    qint64 bytes = 0;
    bool processLimited = false; // by a limit of the process rather than the machine's memory
};

#ifdef Q_OS_WIN

// Physical memory, or the address space a 32-bit process has left when that is less.
Available availableMemory(const SystemFolders&)
{
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof(status);
    if (!GlobalMemoryStatusEx(&status))
        return {UntoldMemory, false};
    return {qint64(std::min<DWORDLONG>(status.ullTotalPhys, status.ullAvailVirtual)),
            status.ullAvailVirtual < status.ullTotalPhys};
}

#else

qint64 physicalMemory()
{
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    return pages > 0 && pageSize > 0 ? qint64(pages) * pageSize : UntoldMemory;
}

// The process's address space and data, in bytes, as Linux counts them against their limits;
// 0 where it does not tell.
struct ProcessSize {
    qint64 addressSpace = 0;
    qint64 data = 0;
};

ProcessSize processSize(const SystemFolders& folders)
{
    ProcessSize size;
    const QByteArray path = QFile::encodeName(folders.proc + QLatin1String("/self/statm"));
    std::FILE* statm = std::fopen(path.constData(), "r");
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

// What a limit leaves beside what is in use of it; Unlimited without a limit.
qint64 leftUnder(int resource, qint64 inUse)
{
    rlimit limit{};
    if (getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return Unlimited;
    return std::max<qint64>(0, qint64(limit.rlim_cur) - inUse);
}

Available availableMemory(const SystemFolders& folders)
{
    const ProcessSize size = processSize(folders);
    // A control group's limit counts what is resident, as the machine's memory does.
    const qint64 physical =
        std::min(physicalMemory(), cgroupMemoryLimit(folders).value_or(Unlimited));
    const qint64 limited =
        std::min(leftUnder(RLIMIT_AS, size.addressSpace), leftUnder(RLIMIT_DATA, size.data));
    return {std::min(physical, limited), limited < physical};
}

#endif

} // namespace

LoadMemory LoadMemory::of(qint64 available, bool processLimited)
{
    LoadMemory memory;
    memory.available = available;
    memory.processLimited = processLimited;
    memory.decodeBytes = available / 4;
    memory.heldBytes = available / 2;
    return memory;
}

LoadMemory LoadMemory::ofThisProcess(const SystemFolders& folders)
{
    const Available available = availableMemory(folders);
    return of(available.bytes, available.processLimited);
}
