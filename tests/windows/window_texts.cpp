// SPDX-License-Identifier: GPL-3.0-or-later
// What a window shows, read the way assistive tools read it, for the scripts that try the
// installer and the programs under Wine, where a screenshot cannot be read back:
//   window_texts [--wait SECONDS] [--click BUTTON] TITLE
// waits up to SECONDS (default 60) for a visible top-level window whose title begins with TITLE,
// prints its title and the class and text of each of its child windows, one per line as
// "CLASS: TEXT" in UTF-8 (line ends inside a text written as \n); with --click, then clicks its
// button whose text, without the '&' of its access key, is BUTTON. Exit status 0 when the window
// (and the button) was found, 1 when not, 2 for a wrong command line.

#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

std::wstring windowText(HWND window)
{
    // WM_GETTEXT rather than GetWindowText, which does not ask another process's controls.
    const LRESULT length = SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
    std::wstring text(size_t(length) + 1, L'\0');
    const LRESULT copied = SendMessageW(window, WM_GETTEXT, WPARAM(text.size()),
                                        reinterpret_cast<LPARAM>(text.data()));
    text.resize(size_t(copied));
    return text;
}

std::wstring className(HWND window)
{
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    return name;
}

std::string utf8(const std::wstring& text)
{
    std::wstring shown;
    for (const wchar_t c : text) {
        if (c == L'\r')
            continue;
        if (c == L'\n')
            shown += L"\\n";
        else
            shown += c;
    }
    const int size = WideCharToMultiByte(CP_UTF8, 0, shown.data(), int(shown.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string bytes(size_t(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, shown.data(), int(shown.size()), bytes.data(), size, nullptr,
                        nullptr);
    return bytes;
}

std::wstring withoutAccessKey(const std::wstring& text)
{
    std::wstring plain;
    for (const wchar_t c : text)
        if (c != L'&')
            plain += c;
    return plain;
}

struct Search {
    std::wstring title;
    HWND found = nullptr;
};

BOOL CALLBACK findTopLevel(HWND window, LPARAM parameter)
{
    auto* search = reinterpret_cast<Search*>(parameter);
    if (IsWindowVisible(window) && windowText(window).starts_with(search->title)) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

struct Children {
    std::wstring button;
    HWND clicked = nullptr;
};

BOOL CALLBACK printChild(HWND window, LPARAM parameter)
{
    auto* children = reinterpret_cast<Children*>(parameter);
    const std::wstring text = windowText(window);
    std::printf("%s: %s\n", utf8(className(window)).c_str(), utf8(text).c_str());
    if (!children->button.empty() && !children->clicked && IsWindowVisible(window) &&
        IsWindowEnabled(window) && withoutAccessKey(text) == children->button)
        children->clicked = window;
    return TRUE;
}

} // namespace

int wmain(int argc, wchar_t* argv[])
{
    int seconds = 60;
    Children children;
    int i = 1;
    for (; i + 1 < argc && argv[i][0] == L'-'; i += 2) {
        if (std::wcscmp(argv[i], L"--wait") == 0)
            seconds = _wtoi(argv[i + 1]);
        else if (std::wcscmp(argv[i], L"--click") == 0)
            children.button = argv[i + 1];
        else
            break;
    }
    if (i + 1 != argc) {
        std::fprintf(stderr, "usage: window_texts [--wait SECONDS] [--click BUTTON] TITLE\n");
        return 2;
    }
    Search search{argv[i]};
    for (int tries = 0; tries <= seconds * 4 && !search.found; ++tries) {
        EnumWindows(findTopLevel, reinterpret_cast<LPARAM>(&search));
        if (!search.found)
            Sleep(250);
    }
    if (!search.found) {
        std::fprintf(stderr, "window_texts: no window \"%s\"\n", utf8(search.title).c_str());
        return 1;
    }
    std::printf("%s: %s\n", utf8(className(search.found)).c_str(),
                utf8(windowText(search.found)).c_str());
    EnumChildWindows(search.found, printChild, reinterpret_cast<LPARAM>(&children));
    std::fflush(stdout);
    if (children.button.empty())
        return 0;
    if (!children.clicked) {
        std::fprintf(stderr, "window_texts: no button \"%s\"\n", utf8(children.button).c_str());
        return 1;
    }
    PostMessageW(children.clicked, BM_CLICK, 0, 0);
    return 0;
}
