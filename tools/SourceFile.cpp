/*
 * Reads a whole file into memory, provided it is a regular one, and reports failure as a text for
 * the user. On Unix the path is opened once and the descriptor is examined, then handed to QFile
 * for reading; elsewhere QFile does it all.
 */
#include "SourceFile.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

#ifdef Q_OS_UNIX
QString kindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("not a regular file (a folder)");
    if (S_ISFIFO(mode))
        return QStringLiteral("not a regular file (a named pipe)");
    if (S_ISSOCK(mode))
        return QStringLiteral("not a regular file (a socket)");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("not a regular file (a device)");
    // Reached by modes that match none of the tests above.
    return QStringLiteral("not a regular file");
}

QString openFailure(int error)
{
    if (error == ENOENT)
        return QStringLiteral("no such file");
    if (error == EACCES)
        return QStringLiteral("permission denied");
    return QString::fromLocal8Bit(std::strerror(error));
}
#endif

} // namespace

// Returns an empty string on success, otherwise the reason.
QString readRegularFile(const QString& path, QByteArray* bytes)
{
#ifdef Q_OS_UNIX
    // Opened without waiting (a named pipe would wait for a writer), then checked as opened, so
    // that nothing can be swapped in between a check and the open.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return openFailure(errno);
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        const QString why = kindOf(status.st_mode);
        ::close(fd);
        return why;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    QFile file;
    // AutoCloseHandle makes file the owner of fd, so it is closed by hand just where this open
    // fails.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return file.errorString();
    }
#else
    QFile file(path);
    if (!file.exists())
        return QStringLiteral("no such file");
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString();
#endif
    *bytes = file.readAll();
    // readAll() has no failure result of its own, so the error state decides. By then bytes may
    // hold part of the file; callers must check the returned text first.
    if (file.error() != QFileDevice::NoError)
        return file.errorString();
    return QString();
}
