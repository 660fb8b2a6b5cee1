// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace platform {

// Opens address, in ASCII, with the program the user has chosen for it, and returns at once; the
// outcome is not reported. On Windows through the shell's ShellExecuteA (ShellBinding.h), bound
// at the first call; elsewhere through QDesktopServices (xdg-open on Linux).
void openWebAddress(const QString& address);

} // namespace platform
