// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows layer against Windows itself: the ANSI decoding against the Windows-1252 table
// used elsewhere, the binding of ShellExecuteA, and the listing order against the system's own
// comparison of file names. Runs under the ANSI code page 1252 (scripts/test-windows sets it for
// Wine); prints each failed check and exits non-zero if there is one.

#include "AnsiDecoding.h"
#include "FolderEntries.h"
#include "ListingOrder.h"
#include "ShellBinding.h"
#include "Windows1252.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

namespace {

int checks = 0;
int failures = 0;

void check(bool passed, const std::string& what)
{
    ++checks;
    if (!passed) {
        ++failures;
        std::printf("FAIL: %s\n", what.c_str());
    }
}

// ASCII as it is, every other code unit as \uXXXX, so that a failure reads the same anywhere.
std::string shown(std::u16string_view text)
{
    std::string out = "\"";
    for (const char16_t unit : text) {
        char escaped[8];
        if (unit >= 0x20 && unit < 0x7F) {
            out += char(unit);
        } else {
            std::snprintf(escaped, sizeof escaped, "\\u%04X", unsigned(unit));
            out += escaped;
        }
    }
    return out + "\"";
}

void testCodePage()
{
    const UINT codePage = GetACP();
    std::printf("ANSI code page: %u\n", codePage);
    check(codePage == 1252, "the ANSI code page is " + std::to_string(codePage) + ", not 1252");
}

void testAnsiDecoding()
{
    std::string everyByte;
    for (int value = 0; value <= 0xFF; ++value) {
        const auto byte = static_cast<unsigned char>(value);
        everyByte += char(byte);
        const std::u16string decoded = platform::decodeAnsi(std::string(1, char(byte)));
        const std::u16string expected(1, platform::windows1252Character(byte));
        check(decoded == expected, "byte " + std::to_string(value) + " decodes to " +
                                       shown(decoded) + ", the table gives " + shown(expected));
    }
    check(platform::decodeAnsi(everyByte) == platform::decodeWindows1252(everyByte),
          "the 256 bytes in one text decode otherwise than one by one");
    check(platform::decodeAnsi({}).empty(), "no bytes decode to a text");
}

void testShellBinding()
{
    // Nothing is opened: only the binding is looked at, never called.
    check(GetModuleHandleA("shell32.dll") == nullptr,
          "shell32.dll is loaded before the first call");
    const platform::ShellExecuteAFunction first = platform::shellExecuteA();
    const HMODULE shell = GetModuleHandleA("shell32.dll");
    check(shell != nullptr, "the first call leaves shell32.dll unloaded");
    check(first != nullptr, "the first call finds no ShellExecuteA");
    const auto own = reinterpret_cast<void*>(GetProcAddress(shell, "ShellExecuteA"));
    check(reinterpret_cast<void*>(first) == own,
          "the bound function is not shell32's ShellExecuteA");
    check(platform::shellExecuteA() == first, "a second call binds another function");
}

// Letters of both cases, digits, "_", blanks and non-ASCII letters; among them the names of
// example photos, and letters whose upper case lies elsewhere in the code or nowhere.
constexpr std::u16string_view names[] = {
    u"a",
    u"A",
    u"b",
    u"B",
    u"z",
    u"Z",
    u"_",
    u" ",
    u"0",
    u"9",
    u"_a",
    u"a_b",
    u"ab",
    u"a b",
    u"a1",
    u"a2",
    u"A2",
    u"a10",
    u"GS.jpg",
    u"GS_01.jpg",
    u"gs_01a.jpg",
    u"GS_01 roof.jpg",
    u"GS_1a.jpg",
    u"gs_02.JPG",
    u"e",
    u"f",
    u"\u00e9", // é
    u"\u00c9", // É
    u"\u00e4", // ä
    u"\u00c4", // Ä
    u"\u00e6", // æ
    u"\u00c6", // Æ
    u"\u00f8", // ø
    u"\u00df", // ß, no single upper-case letter
    u"SS",
    u"ss",
    u"\u00ff", // ÿ, upper case Ÿ beyond Latin-1
    u"\u0178", // Ÿ
    u"\u00b5", // µ
    u"\u039c", // Greek capital mu
    u"\u0131", // dotless ı
    u"I",
    u"i",
    u"\u017f", // long s
    u"s",
    u"\u03c9",          // ω
    u"\u03a9",          // Ω
    u"\u0436",          // ж
    u"\u0416",          // Ж
    u"\u01c5",          // Dž, title case
    u"\u01c4",          // DŽ
    u"\u01c6",          // dž
    u"\ufb00",          // ﬀ, no upper case of its own
    u"\U00010428",      // Deseret small long i, a surrogate pair
    u"\U00010400",      // its capital
    u"\u00e9t\u00e9 2", // "été 2"
    u"\u00c9T\u00c9_1", // "ÉTÉ_1"
};

void testListingOrder()
{
    for (const std::u16string_view a : names) {
        for (const std::u16string_view b : names) {
            const int system = platform::compareLikeNtfs(a, b);
            const bool before = platform::comesBeforeInListing(a, b, platform::upperCasedLikeNtfs);
            const bool after = platform::comesBeforeInListing(b, a, platform::upperCasedLikeNtfs);
            const std::string pair = shown(a) + " and " + shown(b);
            if (system < 0)
                check(before && !after, pair + ": Windows lists the first first");
            else if (system > 0)
                check(after && !before, pair + ": Windows lists the second first");
            else // The same name to Windows: its own code units decide.
                check(before == (a < b) && after == (b < a),
                      pair + ": equal to Windows, not ordered by code units");
        }
    }
}

} // namespace

const wchar_t* wide(const std::u16string& text)
{
    return reinterpret_cast<const wchar_t*>(text.c_str());
}

// A folder of photos as Windows lists it: every file and folder, hidden and system files marked,
// "." and ".." left out, and a folder that is not there named so.
void testFolderEntries()
{
    wchar_t temporary[MAX_PATH];
    GetTempPathW(MAX_PATH, temporary);
    const std::u16string folder =
        reinterpret_cast<const char16_t*>(temporary) + std::u16string(u"skelvo-listing") +
        std::u16string(
            reinterpret_cast<const char16_t*>(std::to_wstring(GetCurrentProcessId()).c_str()));
    CreateDirectoryW(wide(folder), nullptr);
    const std::u16string files[] = {u"GS.jpg", u"gs_01.JPG", u"\u00e9t\u00e9.jpg", u"hidden.jpg",
                                    u"system.jpg"};
    for (const std::u16string& name : files) {
        const HANDLE file = CreateFileW(wide(folder + u"\\" + name), GENERIC_WRITE, 0, nullptr,
                                        CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        check(file != INVALID_HANDLE_VALUE, "cannot make " + shown(name));
        CloseHandle(file);
    }
    SetFileAttributesW(wide(folder + u"\\hidden.jpg"), FILE_ATTRIBUTE_HIDDEN);
    SetFileAttributesW(wide(folder + u"\\system.jpg"), FILE_ATTRIBUTE_SYSTEM);
    CreateDirectoryW(wide(folder + u"\\Examples"), nullptr);

    const platform::FolderEntries listing = platform::listFolderEntries(folder);
    check(listing.listed, "the folder is not listed: " + shown(listing.error));
    check(listing.entries.size() == 6,
          "the folder lists " + std::to_string(listing.entries.size()) + " entries, not 6");
    const auto entry = [&](std::u16string_view name) {
        const auto found =
            std::find_if(listing.entries.begin(), listing.entries.end(),
                         [&](const platform::FolderEntry& e) { return e.name == name; });
        return found == listing.entries.end() ? nullptr : &*found;
    };
    for (const std::u16string& name : files) {
        const platform::FolderEntry* found = entry(name);
        check(found && !found->folder && found->unreachable.empty(),
              shown(name) + " is not listed as a file");
        if (found)
            check(found->hidden == (name == u"hidden.jpg" || name == u"system.jpg"),
                  shown(name) + (found->hidden ? " is" : " is not") + " listed as hidden");
    }
    const platform::FolderEntry* examples = entry(u"Examples");
    check(examples && examples->folder && !examples->hidden, "Examples is not listed as a folder");

    for (const std::u16string& name : files) {
        SetFileAttributesW(wide(folder + u"\\" + name), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(wide(folder + u"\\" + name));
    }
    RemoveDirectoryW(wide(folder + u"\\Examples"));
    RemoveDirectoryW(wide(folder));

    const platform::FolderEntries missing = platform::listFolderEntries(folder);
    check(!missing.listed && missing.error == u"no such folder",
          "a folder that is not there gives " + shown(missing.error));
}

int main()
{
    testCodePage();
    testAnsiDecoding();
    testShellBinding();
    testListingOrder();
    testFolderEntries();
    std::printf("%s: %d of %d checks failed\n", failures ? "FAILED" : "PASSED", failures, checks);
    return failures ? 1 : 0;
}
