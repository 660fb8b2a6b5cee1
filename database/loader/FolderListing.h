// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A folder's entries as Windows matches and lists them: letter case does not matter, and a listing
// comes in NTFS order (names compared code unit by code unit after upper-casing). Skelvo applies
// the same rules on every platform, so a catalogue behaves alike wherever it is copied.
//
// Every entry is listed, whatever it is and whatever its name: a name that is not valid in the
// file system's encoding (UTF-8) is kept with its bytes escaped, and what each entry is (a file,
// a folder, something else) is found after following symbolic links, without opening it.

#include "FolderReading.h"

#include <QString>
#include <QStringView>

#include <functional>
#include <vector>

struct FolderEntry {
    // RegularFile, Folder, or Other: a named pipe, a socket, a device, a link that leads nowhere.
    using Kind = platform::EntryKind;

    QString name;      // a name that cannot be decoded holds its bytes escaped: "fa\xe7ade.jpg"
    QString upperName; // upperCasedName(name)
    bool nameDecodable = true; // false: the file cannot be opened by this name
    Kind kind = Kind::RegularFile;
    QString what; // for Kind::Other, in words: "a named pipe", "a link to nothing"...
};

struct FolderListing {
    bool listed = false;
    QString error; // why the folder could not be listed, in words: "permission denied"
    // In NTFS order, without hidden entries (names beginning with a full stop).
    std::vector<FolderEntry> entries;
};

// Each UTF-16 code unit upper-cased on its own, as the NTFS upcase table does (no "SS" for "ß").
QString upperCasedName(QStringView name);

// True when a comes before b in NTFS order; names equal after upper-casing fall back to their
// own code units so that the order is total.
bool comesBeforeInListing(const QString& a, const QString& b);

FolderListing listFolder(const QString& path);

// The entries of listing named name regardless of letter case that accept() takes, as indexes:
// the one spelled exactly as name first, if there is one, then the others in listing order.
std::vector<qsizetype> entriesNamed(const FolderListing& listing, const QString& name,
                                    const std::function<bool(const FolderEntry&)>& accept);
