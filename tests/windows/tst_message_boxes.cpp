// SPDX-License-Identifier: GPL-3.0-or-later
// skelvo started as the Start menu and Explorer start it, without a console and with nothing to
// take its standard output or error: what it has to say comes in a message box.
//   tst_message_boxes SKELVO.EXE
// For each case the box is found among skelvo's windows, its text read and checked, its OK
// button pressed, and skelvo's exit status checked. Prints each failed check; exits non-zero if
// there is one.

#include "WideChecks.h"

#include <windows.h>

#include <cstdio>
#include <string>

namespace {

std::wstring windowText(HWND window)
{
    wchar_t text[4096] = {};
    GetWindowTextW(window, text, 4096);
    return text;
}

struct Box {
    DWORD process = 0;
    HWND window = nullptr;
    std::wstring text;
    HWND ok = nullptr;
};

BOOL CALLBACK readControl(HWND control, LPARAM parameter)
{
    auto* box = reinterpret_cast<Box*>(parameter);
    wchar_t name[64] = {};
    GetClassNameW(control, name, 64);
    const std::wstring text = windowText(control);
    if (std::wstring(name) == L"Static" && !text.empty())
        box->text += text;
    if (std::wstring(name) == L"Button" && text == L"OK")
        box->ok = control;
    return TRUE;
}

BOOL CALLBACK findBox(HWND window, LPARAM parameter)
{
    auto* box = reinterpret_cast<Box*>(parameter);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == box->process && IsWindowVisible(window) && windowText(window) == L"Skelvo") {
        box->window = window;
        return FALSE;
    }
    return TRUE;
}

// Starts skelvo with arguments, detached and without standard handles; returns the text of the
// box it shows, after pressing its OK, and its exit status.
std::pair<std::wstring, DWORD> boxOf(const std::wstring& skelvo, const std::wstring& arguments)
{
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES; // all three null: nowhere to write
    PROCESS_INFORMATION process{};
    std::wstring line = L"\"" + skelvo + L"\" " + arguments;
    if (!CreateProcessW(skelvo.c_str(), line.data(), nullptr, nullptr, FALSE, DETACHED_PROCESS,
                        nullptr, nullptr, &startup, &process))
        return {L"(not started)", 0};
    Box box;
    box.process = process.dwProcessId;
    for (int tries = 0; tries < 240 && !box.ok; ++tries) {
        box = Box();
        box.process = process.dwProcessId;
        EnumWindows(findBox, reinterpret_cast<LPARAM>(&box));
        if (box.window)
            EnumChildWindows(box.window, readControl, reinterpret_cast<LPARAM>(&box));
        if (!box.ok && WaitForSingleObject(process.hProcess, 250) == WAIT_OBJECT_0)
            break;
    }
    if (box.ok)
        PostMessageW(box.ok, BM_CLICK, 0, 0);
    DWORD status = 259;
    if (WaitForSingleObject(process.hProcess, 30000) != WAIT_OBJECT_0)
        TerminateProcess(process.hProcess, 99);
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return {box.ok ? box.text : L"(no message box)", status};
}

} // namespace

int wmain(int argc, wchar_t* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: tst_message_boxes SKELVO\n");
        return 2;
    }
    const std::wstring skelvo = argv[1];
    // No console for skelvo to join: as when Explorer starts it.
    FreeConsole();
    wchar_t temporary[MAX_PATH];
    GetTempPathW(MAX_PATH, temporary);
    const std::wstring file =
        std::wstring(temporary) + L"Skelvo.cfg dropped " + std::to_wstring(GetCurrentProcessId());
    if (std::FILE* made = _wfopen(file.c_str(), L"wb"))
        std::fclose(made);

    struct Case {
        const char* name;
        std::wstring arguments;
        std::wstring expected;
        DWORD status;
    };
    const Case cases[] = {
        {"a folder that does not exist", L"\"C:\\Does not exist\\Caf\u00e9\"",
         L"skelvo: C:\\Does not exist\\Caf\u00e9 is no folder to start in", 2},
        {"a file given as the folder", L"\"" + file + L"\"",
         L"skelvo: " + file + L" is no folder to start in", 2},
        {"a wrong command line", L"--bogus", L"skelvo: unknown option --bogus", 2},
        {"--version", L"--version", L"GNU GPL version 3 or later", 0},
        {"--help", L"--help", L"Usage: skelvo [FOLDER]", 0},
    };
    for (const Case& c : cases) {
        const auto [text, status] = boxOf(skelvo, c.arguments);
        check(text.find(c.expected) != std::wstring::npos,
              std::string(c.name) + ": the box says \"" + utf8(text) + "\", not \"" +
                  utf8(c.expected) + "\"");
        std::printf("%s: %s\n", c.name, utf8(text).c_str());
        check(status == c.status, std::string(c.name) + ": exit status " + std::to_string(status) +
                                      ", not " + std::to_string(c.status));
    }
    DeleteFileW(file.c_str());
    std::printf("%s\n", failures == 0 ? "PASS: every answer and failure shown in a box" : "FAILED");
    return failures == 0 ? 0 : 1;
}
