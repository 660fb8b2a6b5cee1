// SPDX-License-Identifier: GPL-3.0-or-later
#include "ConsoleText.h"

namespace platform {

// A terminal reads the UTF-8 bytes a program writes.
ConsoleWrite writeToConsole(std::FILE*, std::u16string_view)
{
    return ConsoleWrite::NotConsole;
}

// A program has the standard streams it was started with, wherever it was started from.
StandardStreams joinParentConsole()
{
    return {true, true};
}

} // namespace platform
