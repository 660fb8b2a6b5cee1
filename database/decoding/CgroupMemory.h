// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The memory limit of the control group this process runs in: a container's, or a systemd
// scope's or service's, which the kernel enforces by killing a process that passes it, however
// much memory the machine has. Read from the process's groups in /proc/self/cgroup: cgroup v2's
// memory.max of its group and of every group above it, or cgroup v1's memory.limit_in_bytes of
// its memory group and those above; the lowest of them. Where a container shows only its own
// group, at the root of the mount, that is found by the same walk up.

#include <QString>

#include <optional>

// The folders the files are read under, so that a test can point them at files of its own.
struct SystemFolders {
    QString proc = QStringLiteral("/proc");
    QString cgroups = QStringLiteral("/sys/fs/cgroup");
};

// The limit in bytes; none when no group has one ("max"), or where there are no groups.
std::optional<qint64> cgroupMemoryLimit(const SystemFolders& folders = {});
