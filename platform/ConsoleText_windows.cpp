// SPDX-License-Identifier: GPL-3.0-or-later
#include "ConsoleText.h"

#include <windows.h>

#include <algorithm>
#include <io.h>

namespace platform {

namespace {

HANDLE consoleOf(std::FILE* stream)
{
    const int descriptor = _fileno(stream);
    if (descriptor < 0)
        return nullptr;
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(descriptor));
    DWORD mode = 0;
    return handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) ? handle : nullptr;
}

bool redirected(DWORD which)
{
    const HANDLE handle = GetStdHandle(which);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
           GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

} // namespace

ConsoleWrite writeToConsole(std::FILE* stream, std::u16string_view text)
{
    const HANDLE console = consoleOf(stream);
    if (!console)
        return ConsoleWrite::NotConsole;
    std::fflush(stream);
    // In pieces a console takes in one call, none ending between the two halves of a surrogate
    // pair.
    constexpr size_t Piece = 8192;
    while (!text.empty()) {
        size_t size = std::min(text.size(), Piece);
        if (size < text.size() && text[size - 1] >= 0xD800 && text[size - 1] < 0xDC00)
            --size;
        DWORD written = 0;
        if (!WriteConsoleW(console, text.data(), DWORD(size), &written, nullptr) || written == 0)
            return ConsoleWrite::Failed;
        text.remove_prefix(std::min<size_t>(written, text.size()));
    }
    return ConsoleWrite::Written;
}

StandardStreams joinParentConsole()
{
    StandardStreams streams{redirected(STD_OUTPUT_HANDLE), redirected(STD_ERROR_HANDLE)};
    if (streams.output && streams.error)
        return streams;
    if (AttachConsole(ATTACH_PARENT_PROCESS)) {
        // The C runtime set these streams up without handles: they are opened on the console.
        if (!streams.output)
            streams.output = std::freopen("CONOUT$", "w", stdout) != nullptr;
        if (!streams.error)
            streams.error = std::freopen("CONOUT$", "w", stderr) != nullptr;
    }
    return streams;
}

} // namespace platform
