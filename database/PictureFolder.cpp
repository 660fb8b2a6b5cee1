/*
 * Lists the folder once in the constructor, keeping each file name beside its upper-cased form,
 * and answers every lookup from that list. The two claim methods mark the entries they return and
 * unclaimed() gives the rest, so its answer is final only after the last lookup.
 */
#include "PictureFolder.h"

#include "FolderListing.h"

#include <QDir>

#include <algorithm>

PictureFolder::PictureFolder(const QString& catalogueFolder)
    : m_name(PictureFolderName)
{
    const QDir catalogue(catalogueFolder);
    const std::optional<QString> found = findWithoutCase(catalogue, PictureFolderName, QDir::Dirs);
    // The entry list stays empty here, so lookups find nothing rather than fail.
    if (!found)
        return;

    m_exists = true;
    m_name = *found;
    m_path = catalogue.filePath(*found);
    // claimExamples() searches this list by halving, so the entries must keep the order of their
    // upper-cased names.
    for (const QString& file : listInNtfsOrder(QDir(m_path), QDir::Files))
        m_entries.push_back(Entry{file, upperCasedName(file)});
}

QString PictureFolder::filePath(const QString& fileName) const
{
    return QDir(m_path).filePath(fileName);
}

QString PictureFolder::shownName(const QString& fileName) const
{
    return m_name + u'/' + fileName;
}

std::optional<QString> PictureFolder::claimOverview(const QString& abbrev)
{
    const QString wanted = upperCasedName(QString(abbrev + QStringLiteral(".jpg")));
    for (Entry& entry : m_entries) {
        // An entry already claimed still matches, so asking twice gives the same file twice.
        if (entry.upperName == wanted) {
            entry.claimed = true;
            return entry.name;
        }
    }
    return std::nullopt;
}

QStringList PictureFolder::claimExamples(const QString& abbrev, int dodNumber)
{
    // Joined, not formatted: an abbreviation may itself hold "%1".
    const QString number = QStringLiteral("%1").arg(dodNumber, 2, 10, QLatin1Char('0'));
    // "gs" and 3 give "GS_03".
    const QString prefix = upperCasedName(QString(abbrev + u'_' + number));
    const QString suffix = QStringLiteral(".JPG");

    // Names that begin with the prefix stand together in listing order.
    auto entry = std::lower_bound(
        m_entries.begin(), m_entries.end(), prefix,
        [](const Entry& e, const QString& key) { return e.upperName.compare(key) < 0; });
    QStringList names;
    for (; entry != m_entries.end() && entry->upperName.startsWith(prefix); ++entry) {
        // The run in between may be empty: "GS_03.JPG" has just the 5 + 4 characters needed.
        if (entry->upperName.size() >= prefix.size() + suffix.size() &&
            entry->upperName.endsWith(suffix)) {
            entry->claimed = true;
            names.append(entry->name);
        }
    }
    return names;
}

QStringList PictureFolder::unclaimed() const
{
    QStringList names;
    for (const Entry& entry : m_entries)
        if (!entry.claimed)
            names.append(entry.name);
    return names;
}
