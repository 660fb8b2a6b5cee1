// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// For the programs only: the loader itself reads no environment. SKELVO_DECODE_THREADS sets how
// many threads decode the catalogue's photos (1: one, as a sequential loader; unset, 0 or not a
// number: as many as the machine runs at once), for comparing the two.

#include <QtGlobal>

inline int decodeThreadsFromEnvironment()
{
    bool ok = false;
    const int threads = qEnvironmentVariableIntValue("SKELVO_DECODE_THREADS", &ok);
    return ok && threads > 0 ? threads : 0;
}
