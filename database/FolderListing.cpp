#include "FolderListing.h"

#include <algorithm>

QString upperCasedName(QStringView name)
{
    QString upper(name.size(), Qt::Uninitialized);
    QChar* out = upper.data();
    for (const QChar c : name)
        *out++ = c.toUpper();
    return upper;
}

bool comesBeforeInListing(const QString& a, const QString& b)
{
    const int byUpper = upperCasedName(a).compare(upperCasedName(b), Qt::CaseSensitive);
    return byUpper != 0 ? byUpper < 0 : a < b;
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
    for (const QString& entry : listInNtfsOrder(folder, filters))
        if (upperCasedName(entry) == wanted)
            return entry;
    return std::nullopt;
}
