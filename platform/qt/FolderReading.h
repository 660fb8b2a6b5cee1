// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A folder's entries as the system lists them, each with what it is after following symbolic
// links, found without opening it; the entries the system hides are left out: on POSIX those
// whose names begin with a full stop (and the folder itself and its parent), on Windows hidden
// and system entries. On POSIX with readdir, not QDir, which drops or mangles the names it cannot
// decode; on Windows with the Windows API, as Windows itself lists a folder (FolderEntries.h).

#include <QByteArray>
#include <QString>

#include <vector>

namespace platform {

enum class EntryKind {
    RegularFile,
    Folder,
    Other, // a named pipe, a socket, a device, a link that leads nowhere
};

struct ReadEntry {
    QString name; // empty when undecodable holds the name
    // The bytes of a name that is not valid in the file system's encoding (UTF-8), or that does
    // not encode back to the same bytes: the file cannot be opened by a decoded name. POSIX only.
    QByteArray undecodable;
    EntryKind kind = EntryKind::RegularFile;
    QString what; // for EntryKind::Other, in words: "a named pipe", "a link to nothing"...
};

struct FolderRead {
    bool listed = false;
    QString error; // why the folder could not be listed, in words: "permission denied"
    std::vector<ReadEntry> entries; // in the system's order
};

FolderRead readFolder(const QString& path);

// One UTF-16 code unit of a name upper-cased as listings compare names: on Windows by the
// system's own file-system casing, elsewhere by Qt's simple upper-case mapping.
char16_t upperCasedInListing(char16_t unit);

} // namespace platform
