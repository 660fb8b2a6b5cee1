// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Windows' own message box, for what a program has to say before or without its windows (its
// usage, why it cannot start) when it has no console to say it on. Only Windows has one; elsewhere
// a program always has its standard streams (ConsoleText.h) and this shows nothing.

#include <string_view>

namespace platform {

enum class MessageKind { Information, Error };

// Shows text in a message box with an OK button, titled title, and returns when it is closed.
void showMessageBox(std::u16string_view title, std::u16string_view text, MessageKind kind);

} // namespace platform
