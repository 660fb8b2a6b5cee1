// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace platform {

// Whether the file descriptor of the C runtime is a terminal (on Windows, a console).
bool isTerminal(int descriptor);

} // namespace platform
