// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Text for a Windows console. A console reads the bytes a program writes in its own code page
// (850 or 437 in Western Europe and America, whatever the ANSI code page), so UTF-8 bytes show as
// "BÃ¢timents" there; WriteConsoleW hands it UTF-16, which it shows whatever its code page.
// Elsewhere no stream is such a console, and the standard streams always reach someone.

#include <cstdio>
#include <string_view>

namespace platform {

enum class ConsoleWrite {
    NotConsole, // stream is a file, a pipe or nothing: the caller writes bytes instead
    Written,
    Failed,
};

// Writes text to stream's console when stream is one, after flushing what stream holds.
ConsoleWrite writeToConsole(std::FILE* stream, std::u16string_view text);

// Whether standard output and standard error reach anyone: a console, a file or a pipe.
struct StandardStreams {
    bool output = false;
    bool error = false;
};

// Standard output and standard error of a program without a console of its own (a Windows GUI
// program): when it was started from a console, those not redirected to a file or a pipe are
// joined to that console (AttachConsole(ATTACH_PARENT_PROCESS)). Started from the Start menu or
// Explorer, they reach no one.
StandardStreams joinParentConsole();

} // namespace platform
