// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace platform {

// An error number of the C library in words, with a small first letter to stand inside a
// message: "permission denied".
QString systemErrorText(int error);

} // namespace platform
