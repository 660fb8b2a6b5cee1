// SPDX-License-Identifier: GPL-3.0-or-later
#include "AnsiDecoding.h"

#ifdef _WIN32
#include <windows.h>
#else
#include "Windows1252.h"
#endif

namespace platform {

#ifdef _WIN32

// Decodes 8-bit text to UTF-16: Windows converts with its active code page, other platforms use
// decodeWindows1252().
std::u16string decodeAnsi(std::string_view bytes)
{
    // MultiByteToWideChar treats a size of 0 as an error.
    if (bytes.empty())
        return {};
    const int size = int(bytes.size());
    // Without an output buffer the call only returns the length needed.
    const int length = MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, nullptr, 0);
    std::u16string text(length, u'\0');
    // wchar_t is a UTF-16 code unit on Windows.
    MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, reinterpret_cast<wchar_t*>(text.data()),
                        length);
    return text;
}

#else

std::u16string decodeAnsi(std::string_view bytes)
{
    return decodeWindows1252(bytes);
}

#endif

} // namespace platform
