// SPDX-License-Identifier: GPL-3.0-or-later
#include "FolderListing.h"

#include "FolderReading.h"
#include "ListingOrder.h"
#include "MessageText.h"

#include <algorithm>
#include <string_view>

namespace {

// Turns a raw folder reading into a listing sorted by upper-cased name, and finds entries in it by
// name. listFolder converts the entries read, stores the upper-cased form beside each name and
// sorts by it. entriesNamed compares against those stored forms, so a lookup upper-cases only the
// name it seeks. The results are indexes, which stay meaningful only while the listing keeps its
// order.
std::u16string_view unitsOf(const QString& name)
{
    return {reinterpret_cast<const char16_t*>(name.constData()), std::size_t(name.size())};
}

FolderListing listEntries(const QString& path)
{
    platform::FolderRead found = platform::readFolder(path);
    FolderListing listing;
    listing.listed = found.listed;
    listing.error = std::move(found.error);
    listing.entries.reserve(found.entries.size());
    for (platform::ReadEntry& each : found.entries) {
        FolderEntry entry;
        entry.nameDecodable = each.undecodable.isEmpty();
        entry.name = entry.nameDecodable ? std::move(each.name) : escapedFileName(each.undecodable);
        entry.kind = each.kind;
        entry.what = std::move(each.what);
        listing.entries.push_back(std::move(entry));
    }
    return listing;
}

} // namespace

// One code unit goes in and one comes out, so the result has the length of name, and a position
// found in one holds in the other.
QString upperCasedName(QStringView name)
{
    QString upper(name.size(), Qt::Uninitialized);
    QChar* out = upper.data();
    for (const QChar c : name)
        *out++ = QChar(platform::upperCasedInListing(c.unicode()));
    return upper;
}

bool comesBeforeInListing(const QString& a, const QString& b)
{
    return platform::comesBeforeInListing(unitsOf(a), unitsOf(b), platform::upperCasedInListing);
}

FolderListing listFolder(const QString& path)
{
    FolderListing listing = listEntries(path);
    for (FolderEntry& entry : listing.entries)
        entry.upperName = upperCasedName(entry.name);
    // Equal upper-cased names are ordered by their own code units, so the result does not depend
    // on the order in which the folder was read.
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
    // Only the exact spelling moves; the matches before it shift back by one and keep their order.
    // Indexes 4, 5, 6 with the exact name at 6 become 6, 4, 5.
    if (exact != found.end())
        std::rotate(found.begin(), exact, exact + 1);
    return found;
}
