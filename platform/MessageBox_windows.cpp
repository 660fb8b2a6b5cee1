// SPDX-License-Identifier: GPL-3.0-or-later
#include "MessageBox.h"

#include <windows.h>

#include <string>

namespace platform {

void showMessageBox(std::u16string_view title, std::u16string_view text, MessageKind kind)
{
    // MessageBoxW wants strings ended by a NUL.
    const std::wstring titleText(title.begin(), title.end());
    const std::wstring messageText(text.begin(), text.end());
    const UINT icon = kind == MessageKind::Error ? MB_ICONERROR : MB_ICONINFORMATION;
    MessageBoxW(nullptr, messageText.c_str(), titleText.c_str(), MB_OK | icon | MB_SETFOREGROUND);
}

} // namespace platform
