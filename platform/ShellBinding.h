// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The Windows shell's ShellExecuteA of shell32.dll, which opens a file or web address with the
// program the user has chosen for it. Windows only: elsewhere the caller opens addresses by the
// means its toolkit gives.

#include <string>

namespace platform {

// ShellExecuteA in plain types: owner window, operation, file, parameters, directory, show
// command; the result is the instance handle (above 32 on success).
using ShellExecuteAFunction = void*(__stdcall*)(void* owner, const char* operation,
                                                const char* file, const char* parameters,
                                                const char* directory, int showCommand);

// ShellExecuteA, bound by name from shell32.dll at the first call (not at start-up) and kept for
// every later call; null if it cannot be found.
ShellExecuteAFunction shellExecuteA();

// Hands address, ANSI text, to ShellExecuteA: no owner window, the default operation, no
// parameters or directory, shown normally. Returns at once; the outcome is not reported.
void openInShell(const std::string& address);

} // namespace platform
