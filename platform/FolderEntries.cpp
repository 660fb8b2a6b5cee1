// SPDX-License-Identifier: GPL-3.0-or-later
#include "FolderEntries.h"

#include <windows.h>

#include <string>

namespace platform {

namespace {

const wchar_t* wide(const std::u16string& text)
{
    return reinterpret_cast<const wchar_t*>(text.c_str());
}

// The system's message for an error, with a small first letter and no full stop or line end, to
// stand inside a message of Skelvo's; the usual errors in Skelvo's own words.
std::u16string errorText(DWORD error)
{
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return u"no such folder";
    case ERROR_ACCESS_DENIED:
        return u"permission denied";
    case ERROR_DIRECTORY:
        return u"not a folder";
    default:
        break;
    }
    wchar_t* buffer = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::u16string text(reinterpret_cast<const char16_t*>(buffer), length);
    LocalFree(buffer);
    while (!text.empty() && (text.back() == u'\n' || text.back() == u'\r' || text.back() == u'.'))
        text.pop_back();
    if (text.empty()) {
        const std::string number = std::to_string(error);
        return u"error " + std::u16string(number.begin(), number.end());
    }
    if (text[0] >= u'A' && text[0] <= u'Z')
        text[0] = char16_t(text[0] - u'A' + u'a');
    return text;
}

// What a symbolic link leads to, after following it: empty when it leads to something that can
// be opened.
std::u16string linkTarget(const std::u16string& path)
{
    // FILE_FLAG_BACKUP_SEMANTICS opens folders too; no access is asked for, only the target.
    const HANDLE target =
        CreateFileW(wide(path), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (target == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND
                   ? std::u16string(u"a link to nothing")
                   : errorText(error);
    }
    CloseHandle(target);
    return {};
}

} // namespace

FolderEntries listFolderEntries(const std::u16string& path)
{
    FolderEntries listing;
    std::u16string pattern = path;
    if (!pattern.empty() && pattern.back() != u'\\' && pattern.back() != u'/')
        pattern += u'\\';
    const std::u16string folder = pattern;
    pattern += u'*';

    WIN32_FIND_DATAW found;
    const HANDLE search =
        FindFirstFileExW(wide(pattern), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        // An empty folder still holds "." and ".."; only a missing or unreadable one ends here.
        listing.error = errorText(error);
        return listing;
    }
    do {
        const std::u16string name(reinterpret_cast<const char16_t*>(found.cFileName));
        if (name == u"." || name == u"..")
            continue;
        FolderEntry entry;
        entry.name = name;
        entry.folder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        entry.hidden =
            (found.dwFileAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) != 0;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
            entry.unreachable = linkTarget(folder + name);
        listing.entries.push_back(std::move(entry));
    } while (FindNextFileW(search, &found));
    const DWORD error = GetLastError();
    FindClose(search);
    if (error != ERROR_NO_MORE_FILES) {
        listing.entries.clear();
        listing.error = errorText(error);
        return listing;
    }
    listing.listed = true;
    return listing;
}

} // namespace platform
