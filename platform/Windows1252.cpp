// SPDX-License-Identifier: GPL-3.0-or-later
#include "Windows1252.h"

namespace platform {

namespace {

// Decodes each byte to one UTF-16 unit: this table, indexed from 0x80, covers 0x80..0x9F, and
// other bytes keep their value.
constexpr char16_t windows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

} // namespace

char16_t windows1252Character(unsigned char byte)
{
    // 0x80 takes entry 0 and gives 0x20AC; 0xE9 is outside the table and gives 0x00E9.
    return byte >= 0x80 && byte <= 0x9F ? windows1252High[byte - 0x80] : char16_t(byte);
}

std::u16string decodeWindows1252(std::string_view bytes)
{
    std::u16string text(bytes.size(), u'\0');
    auto out = text.begin();
    // Where char is signed, a byte from 0x80 up is negative until cast.
    for (const char c : bytes)
        *out++ = windows1252Character(static_cast<unsigned char>(c));
    return text;
}

} // namespace platform
