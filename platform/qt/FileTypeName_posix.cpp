// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileTypeName_posix.h"

#include <sys/stat.h>

namespace platform {

// Tests the type bits in turn. Whatever is no folder, pipe or socket ends as "a device", even a
// regular file, so callers test for that first.
QString fileTypeName(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("a folder");
    if (S_ISFIFO(mode))
        return QStringLiteral("a named pipe");
    if (S_ISSOCK(mode))
        return QStringLiteral("a socket");
    return QStringLiteral("a device");
}

} // namespace platform
