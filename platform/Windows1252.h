// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Windows-1252, the Western code page Skelvo's catalogues are written in. It stands for the ANSI
// code page where the system has none, and is what the Windows decoding is checked against.

#include <string>
#include <string_view>

namespace platform {

// The character of one byte. Windows-1252 differs from Latin-1 only in 0x80..0x9F; the five
// bytes it leaves undefined give the control characters of the same value, as Windows decodes
// them.
char16_t windows1252Character(unsigned char byte);

std::u16string decodeWindows1252(std::string_view bytes);

} // namespace platform
