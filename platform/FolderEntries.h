// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A folder listed with the Windows API (FindFirstFileExW and FindNextFileW), as Windows itself
// lists it. Windows only.

#include <string>
#include <vector>

namespace platform {

struct FolderEntry {
    std::u16string name;
    bool folder = false;
    bool hidden = false; // hidden or system: Windows does not show it, and it never matches
    // A link that leads nowhere, or to something that cannot be opened: what it is, in words.
    std::u16string unreachable;
};

struct FolderEntries {
    bool listed = false;
    std::u16string error; // why the folder could not be listed, in words: "permission denied"
    std::vector<FolderEntry> entries; // without "." and ".."
};

// path: the folder, in any form the Windows API takes ("Examples", "C:\\Survey\\Examples").
FolderEntries listFolderEntries(const std::u16string& path);

} // namespace platform
