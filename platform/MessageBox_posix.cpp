// SPDX-License-Identifier: GPL-3.0-or-later
#include "MessageBox.h"

namespace platform {

// Never asked for: a program's standard streams always reach whoever started it here
// (joinParentConsole), and there is no box of the system's own to show.
void showMessageBox(std::u16string_view, std::u16string_view, MessageKind) {}

} // namespace platform
