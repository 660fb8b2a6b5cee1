// SPDX-License-Identifier: GPL-3.0-or-later
#include "PictureFolder.h"

#include "MessageText.h"

#include <QDir>

#include <algorithm>

namespace {

// Finds the picture folder among the catalogue's entries, lists it once and answers every lookup
// from that listing. The claim methods set marks in m_claimed, which runs parallel to
// m_listing.entries, and unclaimed() returns the entries without a mark, so it belongs after the
// last claim. The entry pointers given out point into m_listing and are good only while this
// object keeps that listing.
bool isFolder(const FolderEntry& entry)
{
    return entry.kind == FolderEntry::Kind::Folder;
}

bool isNoFolder(const FolderEntry& entry)
{
    return !isFolder(entry);
}

} // namespace

PictureFolder::PictureFolder(const QString& catalogueFolder, const FolderListing& catalogue)
    : m_name(PictureFolderName)
{
    // entriesNamed puts the exact spelling first, so front() is that folder if it exists and
    // otherwise the first in listing order.
    const std::vector<qsizetype> folders = entriesNamed(catalogue, PictureFolderName, isFolder);
    if (folders.empty()) {
        // Something else of that name, such as a file or a link that leads nowhere, is a folder
        // that cannot be listed rather than no folder at all.
        const std::vector<qsizetype> others =
            entriesNamed(catalogue, PictureFolderName, isNoFolder);
        if (others.empty())
            return;
        const FolderEntry& other = catalogue.entries[size_t(others.front())];
        m_state = State::Unlisted;
        m_name = other.name;
        m_error = other.kind == FolderEntry::Kind::RegularFile
                      ? QStringLiteral("it is a file, not a folder")
                      : QStringLiteral("it is not a folder (%1)").arg(other.what);
        return;
    }

    const FolderEntry& found = catalogue.entries[size_t(folders.front())];
    for (size_t i = 1; i < folders.size(); ++i)
        m_caseTwins.push_back(catalogue.entries[size_t(folders[i])].name);
    // The name as listed replaces the default, because a file system that heeds letter case would
    // not find "examples" under "Examples".
    m_name = found.name;
    m_path = QDir(catalogueFolder).filePath(found.name);
    m_listing = listFolder(m_path);
    if (!m_listing.listed) {
        m_state = State::Unlisted;
        m_error = m_listing.error;
        return;
    }
    m_state = State::Listed;
    m_claimed.assign(m_listing.entries.size(), false);
}

QString PictureFolder::filePath(const QString& fileName) const
{
    return QDir(m_path).filePath(fileName);
}

QString PictureFolder::shownName(const QString& fileName) const
{
    return m_name + u'/' + escapedText(fileName);
}

PictureFolder::OverviewClaim PictureFolder::claimOverview(const QString& abbrev)
{
    OverviewClaim claim;
    const std::vector<qsizetype> found =
        entriesNamed(m_listing, abbrev + QStringLiteral(".jpg"), isNoFolder);
    // Every match is claimed, the twins too, so that a file already named as a twin does not come
    // back from unclaimed(). For "GS", the files "GS.jpg" and "gs.JPG" give the first as photo and
    // the second as twin.
    for (const qsizetype i : found) {
        m_claimed[size_t(i)] = true;
        const FolderEntry* entry = &m_listing.entries[size_t(i)];
        if (!claim.photo)
            claim.photo = entry;
        else
            claim.caseTwins.push_back(entry);
    }
    return claim;
}

std::vector<size_t> PictureFolder::examplesNamed(const QString& abbrev, int dodNumber,
                                                 bool (*accept)(const FolderEntry&)) const
{
    // Joined, not formatted: an abbreviation may itself hold "%1".
    const QString number = QStringLiteral("%1").arg(dodNumber, 2, 10, QLatin1Char('0'));
    // Upper-cased to be comparable with upperName: "gs" and 7 give "GS_07", and 12 gives "GS_12".
    const QString prefix = upperCasedName(QString(abbrev + u'_' + number));
    const QString suffix = QStringLiteral(".JPG");

    // Names that begin with the prefix stand together in listing order.
    const auto& entries = m_listing.entries;
    // The binary search needs the order that listFolder sorted by. It lands on the first name not
    // less than the prefix, and the loop ends at the first name that does not begin with it.
    auto entry = std::lower_bound(
        entries.begin(), entries.end(), prefix,
        [](const FolderEntry& e, const QString& key) { return e.upperName.compare(key) < 0; });
    std::vector<size_t> found;
    // Whatever stands between prefix and suffix is accepted, nothing included. For "GS_07" both
    // "GS_07.jpg", which has just the nine characters required, and "GS_071.jpg" match.
    for (; entry != entries.end() && entry->upperName.startsWith(prefix); ++entry)
        if (entry->nameDecodable && accept(*entry) &&
            entry->upperName.size() >= prefix.size() + suffix.size() &&
            entry->upperName.endsWith(suffix))
            found.push_back(size_t(entry - entries.begin()));
    return found;
}

std::vector<const FolderEntry*> PictureFolder::claimExamples(const QString& abbrev, int dodNumber)
{
    std::vector<const FolderEntry*> photos;
    for (const size_t i : examplesNamed(abbrev, dodNumber, isNoFolder)) {
        m_claimed[i] = true;
        photos.push_back(&m_listing.entries[i]);
    }
    return photos;
}

std::vector<const FolderEntry*> PictureFolder::foldersNamedLike(const QString& abbrev,
                                                                int dodNumber) const
{
    std::vector<const FolderEntry*> folders;
    // Zero selects the whole-name match that claimOverview uses; other numbers select the prefix
    // match of claimExamples. Nothing is claimed here, since unclaimed() leaves folders out by
    // itself.
    if (dodNumber == 0) {
        for (const qsizetype i : entriesNamed(m_listing, abbrev + QStringLiteral(".jpg"), isFolder))
            folders.push_back(&m_listing.entries[size_t(i)]);
    } else {
        for (const size_t i : examplesNamed(abbrev, dodNumber, isFolder))
            folders.push_back(&m_listing.entries[i]);
    }
    return folders;
}

std::vector<const FolderEntry*> PictureFolder::unclaimed() const
{
    std::vector<const FolderEntry*> entries;
    for (size_t i = 0; i < m_listing.entries.size(); ++i)
        if (!m_claimed[i] && !isFolder(m_listing.entries[i]))
            entries.push_back(&m_listing.entries[i]);
    return entries;
}
