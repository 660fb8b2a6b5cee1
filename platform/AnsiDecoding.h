// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// 8-bit text in the Windows ANSI code page. On Windows that is the machine's own code page;
// elsewhere it is Windows-1252.

#include <string>
#include <string_view>

namespace platform {

// Every byte gives at least one UTF-16 code unit; nothing is dropped or replaced by the caller.
std::u16string decodeAnsi(std::string_view bytes);

} // namespace platform
