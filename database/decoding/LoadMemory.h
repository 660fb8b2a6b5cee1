// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How much memory loading a catalogue may take, fixed when the load starts, so that what a load
// does with memory depends on the catalogue and the machine alone, not on timing or on the
// number of decode threads.
//
// The memory a load may use is the machine's physical memory, or its control group's memory limit
// where that is lower (a container's, a systemd scope's: CgroupMemory.h), or less where the
// process has a limit (an address-space or data limit, as prlimit or ulimit set): then what the
// limit leaves beside what the process already takes. Of it, decoding may take a quarter at once:
// the decode budget, shared by every photo being decoded (see DecodeBudget). On a machine of 8 GB
// the budget is 2 GB; a 12-megapixel photo takes about 20 MB to decode, a progressive photo of 150
// megapixels about 1 GB. The photos held may take half: the held limit. A catalogue whose photos
// need more holds those before the first that does not fit, in file order (PhotoDecodeQueue),
// whatever the threads. The last quarter is left for the rest: the catalogue's texts, the report,
// the threads' stacks and what the allocator keeps for itself.

#include "CgroupMemory.h"

#include <QtGlobal>

struct LoadMemory {
    qint64 available = 0;   // what the load may use in all
    qint64 decodeBytes = 0; // the decode budget: a quarter of it
    qint64 heldBytes = 0;   // the held limit: half of it
    // True when a limit of the process's address space or data, not the machine's memory, is
    // what bounds it: then every reservation of address space counts, threads' own included.
    bool processLimited = false;

    // The split of what a load may use.
    static LoadMemory of(qint64 available, bool processLimited = false);
    // From this machine's memory and this process's limits, as they stand now, read under those
    // folders.
    static LoadMemory ofThisProcess(const SystemFolders& folders = {});
};
