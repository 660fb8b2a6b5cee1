// SPDX-License-Identifier: GPL-3.0-or-later
#include "LoadMemory.h"

#include "MemoryBounds.h"

#include <QFile>

#include <algorithm>
#include <limits>

namespace {

constexpr qint64 Unlimited = std::numeric_limits<qint64>::max();
// Where the system does not tell its memory.
constexpr qint64 UntoldMemory = qint64(4) << 30;

struct Available {
    qint64 bytes = 0;
    bool processLimited = false; // by a limit of the process rather than the machine's memory
};

Available availableMemory(const SystemFolders& folders)
{
    const platform::MemoryBounds bounds = platform::memoryBounds(
        QFile::encodeName(folders.proc + QLatin1String("/self/statm")).constData());
    // A control group's limit counts what is resident, as the machine's memory does.
    const qint64 physical = std::min<qint64>(bounds.physical.value_or(UntoldMemory),
                                             cgroupMemoryLimit(folders).value_or(Unlimited));
    const qint64 limited = bounds.processLeft.value_or(Unlimited);
    return {std::min(physical, limited), limited < physical};
}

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
