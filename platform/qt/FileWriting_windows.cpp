// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileWriting.h"

#include <QDir>

#include <system_error>

namespace platform {

// Only the second name and the path involve real work here; the permission and sync functions
// report 0 or success and touch nothing.
unsigned newFileMode()
{
    return 0;
}

unsigned replacingMode(const QString&)
{
    return 0;
}

QString setFileMode(int, unsigned)
{
    return QString();
}

QString syncToDisk(int)
{
    return QString();
}

bool linkEntry(const QString& from, const QString& to, QString* error)
{
    std::error_code failure;
    // Works for a symbolic link only, and copies the link itself. For another entry it fails, and
    // a hard link is tried instead.
    std::filesystem::copy_symlink(nativePath(from), nativePath(to), failure);
    if (failure) {
        failure.clear();
        std::filesystem::create_hard_link(nativePath(from), nativePath(to), failure);
    }
    // Tells of the hard link's failure, as the first one was cleared.
    if (failure)
        *error = QString::fromLocal8Bit(failure.message());
    return !failure;
}

std::filesystem::path nativePath(const QString& path)
{
    return std::filesystem::path(QDir::toNativeSeparators(path).toStdWString());
}

} // namespace platform
