/*
 * Compares and sorts file names by upper-cased code units, with one casing function behind both
 * matching and ordering so that the two agree. Lookup goes through the sorted listing, which makes
 * its answer independent of the order in which the file system returns entries.
 */
#include "FolderListing.h"

#include "ListingOrder.h"

#include <algorithm>
#include <string_view>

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

// The view borrows the string's storage, so name must outlive it and stay unmodified.
std::u16string_view unitsOf(const QString& name)
{
    return {reinterpret_cast<const char16_t*>(name.constData()), std::size_t(name.size())};
}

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

QStringList listInNtfsOrder(const QDir& folder, QDir::Filters filters)
{
    QStringList names = folder.entryList(filters | QDir::NoDotAndDotDot, QDir::Unsorted);
    std::sort(names.begin(), names.end(), comesBeforeInListing);
    return names;
}

std::optional<QString> findWithoutCase(const QDir& folder, const QString& name,
                                       QDir::Filters filters)
{
    const QString wanted = upperCasedName(name);
    // When "a.cfg" and "A.cfg" both exist, the tie falls back to the code units, 0x41 before 0x61,
    // so "A.cfg" is returned.
    for (const QString& entry : listInNtfsOrder(folder, filters))
        if (upperCasedName(entry) == wanted)
            return entry;
    return std::nullopt;
}
