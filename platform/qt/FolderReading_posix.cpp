// SPDX-License-Identifier: GPL-3.0-or-later
#include "FolderReading.h"

#include "FileTypeName_posix.h"
#include "SystemErrorText.h"

#include <QByteArrayView>
#include <QChar>
#include <QFile>

#include <cerrno>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace platform {

namespace {

// What an entry is, after following symbolic links.
void classify(int folder, const char* name, ReadEntry& entry)
{
    struct stat target;
    // Without flags fstatat follows links, so target describes what the name leads to.
    if (fstatat(folder, name, &target, 0) != 0) {
        // Kept now, because the second fstatat may overwrite errno.
        const int error = errno;
        entry.kind = EntryKind::Other;
        struct stat link;
        // Looks at the entry itself: if it is a link, following it is what failed; if not, the
        // first error is put into words.
        if (fstatat(folder, name, &link, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(link.st_mode))
            entry.what = error == ELOOP ? QStringLiteral("a link that leads back to itself")
                                        : QStringLiteral("a link to nothing");
        else
            entry.what = systemErrorText(error);
        return;
    }
    if (S_ISREG(target.st_mode)) {
        entry.kind = EntryKind::RegularFile;
    } else if (S_ISDIR(target.st_mode)) {
        entry.kind = EntryKind::Folder;
    } else {
        entry.kind = EntryKind::Other;
        entry.what = fileTypeName(target.st_mode);
    }
}

} // namespace

// Lists the folder in one pass, classifying entries as they come. The result is all or nothing:
// listed turns true only after readdir has reached the end without an error.
FolderRead readFolder(const QString& path)
{
    FolderRead listing;
    DIR* folder = opendir(QFile::encodeName(path).constData());
    if (!folder) {
        listing.error = systemErrorText(errno);
        return listing;
    }
    // readdir returns null both at the end and on failure; only an errno cleared beforehand tells
    // the two apart.
    errno = 0;
    while (const dirent* found = readdir(folder)) {
        const QByteArrayView bytes(found->d_name);
        if (bytes.startsWith('.')) // hidden, and the folder itself and its parent
            continue;
        ReadEntry entry;
        // A name that is not valid UTF-8 stays empty here, which the next test takes as
        // undecodable.
        if (bytes.isValidUtf8())
            entry.name = QFile::decodeName(found->d_name);
        if (entry.name.isEmpty() || QFile::encodeName(entry.name) != bytes) {
            entry.name.clear();
            entry.undecodable = bytes.toByteArray();
        }
        // Looked up relative to the open folder, so it still finds the entry if the folder's path
        // is renamed meanwhile.
        classify(dirfd(folder), found->d_name, entry);
        listing.entries.push_back(std::move(entry));
        // Decoding and classify may leave an errno behind, which after the loop would pass for a
        // failure of readdir.
        errno = 0;
    }
    // Read before closedir, which may change it.
    const int error = errno;
    closedir(folder);
    // Entries read before the failure are dropped, so that a partial list is not taken for the
    // whole folder.
    if (error != 0) {
        listing.entries.clear();
        listing.error = systemErrorText(error);
        return listing;
    }
    listing.listed = true;
    return listing;
}

char16_t upperCasedInListing(char16_t unit)
{
    // Maps one code point to one, so "ß" stays as it is, and so does half of a surrogate pair.
    return char16_t(QChar::toUpper(char32_t(unit)));
}

} // namespace platform
