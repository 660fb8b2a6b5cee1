// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileWriting.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Sets permissions, syncs and links through POSIX calls, with paths as the bytes QFile encodes.
// Failures are worded here from errno, so this has to run before another call changes it.
QString errnoText()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace

unsigned newFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // A umask of 022 gives 0644; execute bits are never set.
    return 0666 & ~mask;
}

unsigned replacingMode(const QString& target)
{
    struct stat status;
    // lstat does not follow a link, so a link, like a missing target, gets a new file's mode. The
    // mask 0777 drops the set-user-ID, set-group-ID and sticky bits.
    if (::lstat(QFile::encodeName(target).constData(), &status) == 0 && S_ISREG(status.st_mode))
        return status.st_mode & 0777;
    return newFileMode();
}

QString setFileMode(int descriptor, unsigned mode)
{
    return ::fchmod(descriptor, mode_t(mode)) == 0 ? QString() : errnoText();
}

QString syncToDisk(int descriptor)
{
    return ::fsync(descriptor) == 0 ? QString() : errnoText();
}

bool linkEntry(const QString& from, const QString& to, QString* error)
{
    // linkat without AT_SYMLINK_FOLLOW links a symbolic link itself.
    if (::linkat(AT_FDCWD, QFile::encodeName(from).constData(), AT_FDCWD,
                 QFile::encodeName(to).constData(), 0) == 0)
        return true;
    *error = errnoText();
    return false;
}

std::filesystem::path nativePath(const QString& path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

} // namespace platform
