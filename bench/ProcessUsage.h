// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the running process has used so far, as the benchmarks report it.

#include <QtGlobal>

// User and system time of every thread of the process, in seconds.
double cpuSeconds();

// The most memory the process has held resident at once, in bytes.
qint64 peakResidentBytes();

// The memory the process holds resident now, in bytes.
qint64 residentBytes();
