// SPDX-License-Identifier: GPL-3.0-or-later
#include "FolderReading.h"

#include "FolderEntries.h"
#include "ListingOrder.h"

#include <QDir>

#include <string>

namespace platform {

namespace {

// Converts what listFolderEntries found into Qt's types, leaving out hidden entries. The length is
// passed along, so the units are not searched for a NUL.
QString fromUnits(const std::u16string& units)
{
    return QString::fromUtf16(units.data(), qsizetype(units.size()));
}

} // namespace

FolderRead readFolder(const QString& path)
{
    const QString native = QDir::toNativeSeparators(path);
    const FolderEntries found = listFolderEntries(
        std::u16string(reinterpret_cast<const char16_t*>(native.utf16()), size_t(native.size())));
    FolderRead listing;
    // listed stays false, which tells a folder that could not be read from an empty one.
    if (!found.listed) {
        listing.error = fromUnits(found.error);
        return listing;
    }
    for (const FolderEntry& each : found.entries) {
        if (each.hidden)
            continue;
        ReadEntry entry;
        entry.name = fromUnits(each.name);
        // The reason an entry cannot be reached comes first: its folder flag is then not looked
        // at, and the entry becomes Other with that reason as its words.
        if (!each.unreachable.empty()) {
            entry.kind = EntryKind::Other;
            entry.what = fromUnits(each.unreachable);
        } else {
            entry.kind = each.folder ? EntryKind::Folder : EntryKind::RegularFile;
        }
        listing.entries.push_back(std::move(entry));
    }
    listing.listed = true;
    return listing;
}

char16_t upperCasedInListing(char16_t unit)
{
    // The same casing that ListingOrder.h offers for comesBeforeInListing.
    return upperCasedLikeNtfs(unit);
}

} // namespace platform
