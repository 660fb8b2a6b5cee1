// SPDX-License-Identifier: GPL-3.0-or-later
#include "ShellBinding.h"

#include <windows.h>

namespace platform {

ShellExecuteAFunction shellExecuteA()
{
    static const ShellExecuteAFunction function = [] {
        HMODULE shell = LoadLibraryA("shell32.dll");
        // Through void*: a FARPROC has no parameters, and GCC warns of a direct cast.
        return shell ? reinterpret_cast<ShellExecuteAFunction>(
                           reinterpret_cast<void*>(GetProcAddress(shell, "ShellExecuteA")))
                     : nullptr;
    }();
    return function;
}

void openInShell(const std::string& address)
{
    if (const ShellExecuteAFunction execute = shellExecuteA())
        execute(nullptr, nullptr, address.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

} // namespace platform
