// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the plain Windows test programs share: checks that print what failed, and UTF-16 text
// shown as UTF-8.

#include <windows.h>

#include <cstdio>
#include <string>

inline int failures = 0;

inline void check(bool passed, const std::string& what)
{
    if (!passed) {
        ++failures;
        std::printf("FAIL: %s\n", what.c_str());
    }
}

inline std::string utf8(const std::wstring& text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string bytes(size_t(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), bytes.data(), size, nullptr,
                        nullptr);
    return bytes;
}
