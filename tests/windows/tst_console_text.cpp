// SPDX-License-Identifier: GPL-3.0-or-later
// What Skelvo's programs write, as a Windows console shows it and as a pipe receives it, on a
// catalogue in Windows-1252 in a folder whose name is not ASCII:
//   tst_console_text SKELVO.EXE SKELVO-CHECK.EXE SKELVO-PHOTOS.EXE
// Each program runs in a console whose code page (850) is not the ANSI one (1252), as in a
// Western European command prompt; the console's screen is read back character by character. A
// program that wrote UTF-8 or ANSI bytes would show "BÃ¢timents" or "B,timents" there. Through
// a pipe the same text must come as UTF-8. Prints each failed check; exits non-zero if there is
// one.

#include "WideChecks.h"

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The command line of program and its arguments, each quoted.
std::wstring commandLine(const std::wstring& program, const std::vector<std::wstring>& arguments)
{
    std::wstring line = L"\"" + program + L"\"";
    for (const std::wstring& argument : arguments)
        line += L" \"" + argument + L"\"";
    return line;
}

// Runs program with standard output and error on handle, in folder; waits for its end.
bool run(const std::wstring& program, const std::vector<std::wstring>& arguments,
         const std::wstring& folder, HANDLE handle)
{
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = handle;
    startup.hStdError = handle;
    PROCESS_INFORMATION process{};
    std::wstring line = commandLine(program, arguments);
    if (!CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr,
                        folder.c_str(), &startup, &process))
        return false;
    WaitForSingleObject(process.hProcess, 60000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

// What a program shows in this console: the screen cleared first, then read row by row.
std::wstring shownInConsole(const std::wstring& program, const std::vector<std::wstring>& arguments,
                            const std::wstring& folder)
{
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    const HANDLE console =
        CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    &inherited, OPEN_EXISTING, 0, nullptr);
    if (console == INVALID_HANDLE_VALUE)
        return L"(no console)";
    CONSOLE_SCREEN_BUFFER_INFO screen{};
    GetConsoleScreenBufferInfo(console, &screen);
    const COORD origin{0, 0};
    DWORD done = 0;
    const DWORD cells = DWORD(screen.dwSize.X) * DWORD(screen.dwSize.Y);
    FillConsoleOutputCharacterW(console, L' ', cells, origin, &done);
    SetConsoleCursorPosition(console, origin);
    if (!run(program, arguments, folder, console)) {
        CloseHandle(console);
        return L"(not started)";
    }
    if (!GetConsoleScreenBufferInfo(console, &screen)) {
        CloseHandle(console);
        return L"(no screen buffer)";
    }
    std::wstring shown;
    for (SHORT row = 0; row <= screen.dwCursorPosition.Y; ++row) {
        std::wstring line(size_t(screen.dwSize.X), L' ');
        ReadConsoleOutputCharacterW(console, line.data(), DWORD(line.size()), COORD{0, row}, &done);
        line.resize(line.find_last_not_of(L' ') + 1);
        shown += line + L"\n";
    }
    CloseHandle(console);
    return shown;
}

// What a program writes into a pipe, as bytes.
std::string writtenToPipe(const std::wstring& program, const std::vector<std::wstring>& arguments,
                          const std::wstring& folder)
{
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    HANDLE reading = nullptr;
    HANDLE writing = nullptr;
    if (!CreatePipe(&reading, &writing, &inherited, 0))
        return "(no pipe)";
    SetHandleInformation(reading, HANDLE_FLAG_INHERIT, 0);
    std::string bytes;
    // Read on a thread of its own, so that a long output cannot fill the pipe and stop it.
    struct Reader {
        HANDLE pipe;
        std::string* bytes;
    } reader{reading, &bytes};
    const HANDLE thread = CreateThread(
        nullptr, 0,
        [](void* parameter) -> DWORD {
            auto* reader = static_cast<Reader*>(parameter);
            char buffer[4096];
            DWORD read = 0;
            while (ReadFile(reader->pipe, buffer, sizeof buffer, &read, nullptr) && read > 0)
                reader->bytes->append(buffer, read);
            return 0;
        },
        &reader, 0, nullptr);
    const bool started = run(program, arguments, folder, writing);
    CloseHandle(writing);
    WaitForSingleObject(thread, 60000);
    CloseHandle(thread);
    CloseHandle(reading);
    return started ? bytes : "(not started)";
}

bool contains(const std::wstring& text, const std::wstring& part)
{
    return text.find(part) != std::wstring::npos;
}

bool contains(const std::string& text, const std::wstring& part)
{
    return text.find(utf8(part)) != std::string::npos;
}

} // namespace

int wmain(int argc, wchar_t* argv[])
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: tst_console_text SKELVO SKELVO-CHECK SKELVO-PHOTOS\n");
        return 2;
    }
    const std::wstring skelvo = argv[1];
    const std::wstring checkProgram = argv[2];
    const std::wstring photos = argv[3];

    // A console of its own, in the code page of a Western European command prompt.
    FreeConsole();
    if (!AllocConsole()) {
        std::printf("FAIL: no console could be made (error %lu)\n", GetLastError());
        return 1;
    }
    SetConsoleOutputCP(850);

    // A catalogue folder with accents in its name, its Skelvo.cfg in Windows-1252.
    wchar_t temporary[MAX_PATH];
    GetTempPathW(MAX_PATH, temporary);
    const std::wstring folder = std::wstring(temporary) + L"Catalogue \u00e9t\u00e9 " +
                                std::to_wstring(GetCurrentProcessId());
    CreateDirectoryW(folder.c_str(), nullptr);
    CreateDirectoryW((folder + L"\\Examples").c_str(), nullptr);
    const std::wstring title = L"B\u00e2timents agricoles \u2013 fa\u00e7ade";
    if (std::FILE* file = _wfopen((folder + L"\\Skelvo.cfg").c_str(), L"wb")) {
        const char bytes[] = "B\xe2timents agricoles \x96 fa\xe7"
                             "ade\r\nBAF\r\nGranges et remises d'un \xe9tage.\r\n\r\n"
                             "Premiers d\xe9g\xe2ts visibles\r\n62, 53, 78\r\n\r\n====\r\n";
        std::fwrite(bytes, 1, sizeof bytes - 1, file);
        std::fclose(file);
    }

    const std::wstring checkShown = shownInConsole(checkProgram, {}, folder);
    check(contains(checkShown, L"Catalogue: 1 indicator"),
          "skelvo-check in a console read no catalogue: " + utf8(checkShown));
    check(contains(checkShown, title),
          "skelvo-check in a console shows the title otherwise: " + utf8(checkShown));
    const std::string checkPiped = writtenToPipe(checkProgram, {}, folder);
    check(contains(checkPiped, title),
          "skelvo-check through a pipe writes no UTF-8 title: " + checkPiped);

    const std::wstring photosShown = shownInConsole(photos, {L"list", L"--folder", folder}, folder);
    check(contains(photosShown, L"BAF"),
          "skelvo-photos list in a console listed nothing: " + utf8(photosShown));
    check(contains(photosShown, L"Premiers d\u00e9g\u00e2ts visibles"),
          "skelvo-photos in a console shows the degree otherwise: " + utf8(photosShown));
    const std::string photosPiped = writtenToPipe(photos, {L"list", L"--folder", folder}, folder);
    check(contains(photosPiped, L"Premiers d\u00e9g\u00e2ts visibles"),
          "skelvo-photos through a pipe writes no UTF-8 degree: " + photosPiped);

    // skelvo itself, a program without a console of its own, given a folder that is not there.
    const std::wstring missing = folder + L"\\Caf\u00e9 absent";
    const std::wstring skelvoShown = shownInConsole(skelvo, {missing}, folder);
    check(contains(skelvoShown, L"Caf\u00e9 absent is no folder to start in"),
          "skelvo in a console names the folder otherwise: " + utf8(skelvoShown));
    const std::string skelvoPiped = writtenToPipe(skelvo, {missing}, folder);
    check(contains(skelvoPiped, L"Caf\u00e9 absent is no folder to start in"),
          "skelvo through a pipe names the folder otherwise: " + skelvoPiped);

    DeleteFileW((folder + L"\\Skelvo.cfg").c_str());
    RemoveDirectoryW((folder + L"\\Examples").c_str());
    RemoveDirectoryW(folder.c_str());
    std::printf("%s\n", failures == 0 ? "PASS: every text shows as written" : "FAILED");
    return failures == 0 ? 0 : 1;
}
