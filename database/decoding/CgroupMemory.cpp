// SPDX-License-Identifier: GPL-3.0-or-later
#include "CgroupMemory.h"

#include <QDir>
#include <QFile>

#include <algorithm>

namespace {

// Far longer than any line of /proc/self/cgroup or any limit the kernel writes.
constexpr qint64 MostBytesRead = 64 * 1024;

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.read(MostBytesRead);
}

// A limit as the kernel writes it: a number of bytes, or "max" for none.
std::optional<qint64> limitIn(const QString& path)
{
    bool number = false;
    const qint64 bytes = contentOf(path).trimmed().toLongLong(&number);
    return number && bytes >= 0 ? std::optional<qint64>(bytes) : std::nullopt;
}

// The lowest limit of the group at path under mount and of the groups above it.
std::optional<qint64> lowestLimit(const QString& mount, const QString& path, const QString& file)
{
    if (!QDir(mount).exists())
        return std::nullopt;
    std::optional<qint64> lowest;
    QString group = QDir::cleanPath(QLatin1Char('/') + path);
    while (true) {
        if (const std::optional<qint64> limit = limitIn(QDir(mount + group).filePath(file)))
            lowest = std::min(lowest.value_or(*limit), *limit);
        if (group == QLatin1String("/"))
            return lowest;
        group = group.left(std::max<qsizetype>(1, group.lastIndexOf(QLatin1Char('/'))));
    }
}

std::optional<qint64> lower(std::optional<qint64> a, std::optional<qint64> b)
{
    if (a && b)
        return std::min(*a, *b);
    return a ? a : b;
}

} // namespace

std::optional<qint64> cgroupMemoryLimit(const SystemFolders& folders)
{
    std::optional<qint64> lowest;
    // Each line: hierarchy ID, controllers, path. v2 has ID 0 and no controllers; on a machine
    // with both, v2 is mounted at unified/ and v1's memory controller at memory/.
    const QList<QByteArray> lines =
        contentOf(folders.proc + QLatin1String("/self/cgroup")).split('\n');
    for (const QByteArray& line : lines) {
        const QList<QByteArray> fields = line.split(':');
        if (fields.size() < 3)
            continue;
        const QString path =
            QString::fromLocal8Bit(line.mid(fields[0].size() + fields[1].size() + 2));
        if (path.split(QLatin1Char('/')).contains(QLatin1String("..")))
            continue;
        if (fields[0] == "0" && fields[1].isEmpty()) {
            lowest =
                lower(lowest, lowestLimit(folders.cgroups, path, QStringLiteral("memory.max")));
            lowest = lower(lowest, lowestLimit(folders.cgroups + QLatin1String("/unified"), path,
                                               QStringLiteral("memory.max")));
        } else if (fields[1].split(',').contains("memory")) {
            lowest = lower(lowest, lowestLimit(folders.cgroups + QLatin1Char('/') +
                                                   QString::fromLatin1(fields[1]),
                                               path, QStringLiteral("memory.limit_in_bytes")));
        }
    }
    return lowest;
}
