// SPDX-License-Identifier: GPL-3.0-or-later
#include "FolderListing.h"

#include "ListingOrder.h"
#include "MessageText.h"
#include "RegularFile.h"

#include <QFile>

#include <algorithm>
#include <string_view>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#else
#include "FolderEntries.h"

#include <QDir>
#endif

namespace {

// On Windows the system's own file-system casing, elsewhere Qt's simple upper-case mapping.
char16_t upperCasedUnit(char16_t unit)
{
#ifdef Q_OS_WIN
    return platform::upperCasedLikeNtfs(unit);
#else
    return char16_t(QChar::toUpper(char32_t(unit)));
#endif
}

std::u16string_view unitsOf(const QString& name)
{
    return {reinterpret_cast<const char16_t*>(name.constData()), std::size_t(name.size())};
}

#ifdef Q_OS_UNIX

// What an entry is, after following symbolic links.
void classify(int folder, const char* name, FolderEntry& entry)
{
    struct stat target;
    if (fstatat(folder, name, &target, 0) != 0) {
        const int error = errno;
        entry.kind = FolderEntry::Kind::Other;
        struct stat link;
        if (fstatat(folder, name, &link, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(link.st_mode))
            entry.what = error == ELOOP ? QStringLiteral("a link that leads back to itself")
                                        : QStringLiteral("a link to nothing");
        else
            entry.what = systemErrorText(error);
        return;
    }
    if (S_ISREG(target.st_mode)) {
        entry.kind = FolderEntry::Kind::RegularFile;
    } else if (S_ISDIR(target.st_mode)) {
        entry.kind = FolderEntry::Kind::Folder;
    } else {
        entry.kind = FolderEntry::Kind::Other;
        entry.what = fileTypeName(target.st_mode);
    }
}

// readdir, not QDir: QDir drops or mangles the names it cannot decode.
FolderListing listEntries(const QString& path)
{
    FolderListing listing;
    DIR* folder = opendir(QFile::encodeName(path).constData());
    if (!folder) {
        listing.error = systemErrorText(errno);
        return listing;
    }
    errno = 0;
    while (const dirent* found = readdir(folder)) {
        const QByteArrayView bytes(found->d_name);
        if (bytes.startsWith('.')) // hidden, and the folder itself and its parent
            continue;
        FolderEntry entry;
        entry.nameDecodable = bytes.isValidUtf8();
        entry.name =
            entry.nameDecodable ? QFile::decodeName(found->d_name) : escapedFileName(bytes);
        // A name that decodes but does not encode back to the same bytes cannot be opened.
        if (entry.nameDecodable && QFile::encodeName(entry.name) != bytes) {
            entry.nameDecodable = false;
            entry.name = escapedFileName(bytes);
        }
        classify(dirfd(folder), found->d_name, entry);
        listing.entries.push_back(std::move(entry));
        errno = 0;
    }
    const int error = errno;
    closedir(folder);
    if (error != 0) {
        listing.entries.clear();
        listing.error = systemErrorText(error);
        return listing;
    }
    listing.listed = true;
    return listing;
}

#else

QString fromUnits(const std::u16string& units)
{
    return QString::fromUtf16(units.data(), qsizetype(units.size()));
}

// The Windows API's listing: hidden and system entries are left out, as Windows shows none.
FolderListing listEntries(const QString& path)
{
    const QString native = QDir::toNativeSeparators(path);
    const platform::FolderEntries found = platform::listFolderEntries(
        std::u16string(reinterpret_cast<const char16_t*>(native.utf16()), size_t(native.size())));
    FolderListing listing;
    if (!found.listed) {
        listing.error = fromUnits(found.error);
        return listing;
    }
    for (const platform::FolderEntry& each : found.entries) {
        if (each.hidden)
            continue;
        FolderEntry entry;
        entry.name = fromUnits(each.name);
        if (!each.unreachable.empty()) {
            entry.kind = FolderEntry::Kind::Other;
            entry.what = fromUnits(each.unreachable);
        } else {
            entry.kind = each.folder ? FolderEntry::Kind::Folder : FolderEntry::Kind::RegularFile;
        }
        listing.entries.push_back(std::move(entry));
    }
    listing.listed = true;
    return listing;
}

#endif

} // namespace

QString upperCasedName(QStringView name)
{
    QString upper(name.size(), Qt::Uninitialized);
    QChar* out = upper.data();
    for (const QChar c : name)
        *out++ = QChar(upperCasedUnit(c.unicode()));
    return upper;
}

bool comesBeforeInListing(const QString& a, const QString& b)
{
    return platform::comesBeforeInListing(unitsOf(a), unitsOf(b), upperCasedUnit);
}

FolderListing listFolder(const QString& path)
{
    FolderListing listing = listEntries(path);
    for (FolderEntry& entry : listing.entries)
        entry.upperName = upperCasedName(entry.name);
    std::sort(listing.entries.begin(), listing.entries.end(),
              [](const FolderEntry& a, const FolderEntry& b) {
                  const int byUpper = a.upperName.compare(b.upperName, Qt::CaseSensitive);
                  return byUpper != 0 ? byUpper < 0 : a.name < b.name;
              });
    return listing;
}

std::vector<qsizetype> entriesNamed(const FolderListing& listing, const QString& name,
                                    const std::function<bool(const FolderEntry&)>& accept)
{
    const QString wanted = upperCasedName(name);
    std::vector<qsizetype> found;
    for (qsizetype i = 0; i < qsizetype(listing.entries.size()); ++i) {
        const FolderEntry& entry = listing.entries[size_t(i)];
        if (entry.nameDecodable && entry.upperName == wanted && accept(entry))
            found.push_back(i);
    }
    const auto exact = std::find_if(found.begin(), found.end(), [&](qsizetype i) {
        return listing.entries[size_t(i)].name == name;
    });
    if (exact != found.end())
        std::rotate(found.begin(), exact, exact + 1);
    return found;
}
