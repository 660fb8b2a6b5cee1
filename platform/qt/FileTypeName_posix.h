// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <sys/types.h>

namespace platform {

// What a file of that mode is that is not a regular file: "a folder", "a named pipe", "a socket"
// or "a device".
QString fileTypeName(mode_t mode);

} // namespace platform
