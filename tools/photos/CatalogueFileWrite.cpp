// SPDX-License-Identifier: GPL-3.0-or-later
#include "CatalogueFileWrite.h"

#include "RegularFile.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// The permissions a new file gets from the umask, as cp gives them: QTemporaryFile makes its
// files 0600, which would keep a shared catalogue's photos from everyone else. Main thread only,
// and no thread makes files meanwhile: the umask can only be read by setting it. Windows files
// have no such permissions.
unsigned newFileMode()
{
#ifdef Q_OS_UNIX
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
#else
    return 0;
#endif
}

// The path as the file system spells it: on Unix its bytes, never converted through the C++
// locale, which cannot convert a name beyond ASCII unless a program sets it.
std::filesystem::path nativePath(const QString& path)
{
#ifdef Q_OS_WIN
    return std::filesystem::path(QDir::toNativeSeparators(path).toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

QString reason(const std::error_code& error)
{
    return QString::fromLocal8Bit(error.message());
}

// A hidden file beside target holding bytes, on the disk before it is renamed into place; on Unix
// with the permissions mode.
QString writeTemporary(const QString& target, const QByteArray& bytes, QTemporaryFile& file,
                       unsigned mode)
{
    file.setFileTemplate(QFileInfo(target).dir().filePath(QStringLiteral(".skelvo-photos-XXXXXX")));
    if (!file.open())
        return file.errorString();
#ifdef Q_OS_UNIX
    if (::fchmod(file.handle(), mode_t(mode)) != 0)
        return QString::fromLocal8Bit(std::strerror(errno));
#else
    Q_UNUSED(mode);
#endif
    // Qt says "Unknown error" of a write that failed for a full disk (or a file size limit): the
    // system's own words instead.
    errno = 0;
    if (file.write(bytes) != bytes.size() || !file.flush())
        return errno != 0 ? systemErrorText(errno) : file.errorString();
#ifdef Q_OS_UNIX
    // Whole on the disk before it has its name, also when the machine stops right after.
    if (::fsync(file.handle()) != 0)
        return QString::fromLocal8Bit(std::strerror(errno));
#endif
    file.close();
    return QString();
}

// The permissions of a file that takes target's place: target's own when it is a regular file
// (never those of what a link leads to), else a new file's.
unsigned replacingMode(const QString& target)
{
#ifdef Q_OS_UNIX
    struct stat status;
    if (::lstat(QFile::encodeName(target).constData(), &status) == 0 && S_ISREG(status.st_mode))
        return status.st_mode & 0777;
    return newFileMode();
#else
    Q_UNUSED(target);
    return 0;
#endif
}

// An unused hidden name beside target.
QString hiddenNameBeside(const QString& target)
{
    QTemporaryFile probe(
        QFileInfo(target).dir().filePath(QStringLiteral(".skelvo-photos-old-XXXXXX")));
    if (!probe.open())
        return QString();
    const QString name = probe.fileName();
    probe.close();
    probe.remove();
    return name;
}

// A second name for the entry itself, never for what a link leads to.
bool linkEntry(const QString& from, const QString& to, QString* error)
{
#ifdef Q_OS_UNIX
    // linkat without AT_SYMLINK_FOLLOW links a symbolic link itself.
    if (::linkat(AT_FDCWD, QFile::encodeName(from).constData(), AT_FDCWD,
                 QFile::encodeName(to).constData(), 0) == 0)
        return true;
    *error = QString::fromLocal8Bit(std::strerror(errno));
    return false;
#else
    std::error_code failure;
    std::filesystem::copy_symlink(nativePath(from), nativePath(to), failure);
    if (failure) {
        failure.clear();
        std::filesystem::create_hard_link(nativePath(from), nativePath(to), failure);
    }
    if (failure)
        *error = reason(failure);
    return !failure;
#endif
}

} // namespace

QString writeNewFile(const QString& target, const QByteArray& bytes)
{
    QTemporaryFile file;
    if (const QString why = writeTemporary(target, bytes, file, newFileMode()); !why.isEmpty())
        return why;
    // QFile::rename never replaces an existing entry (on Linux it renames with RENAME_NOREPLACE).
    if (!file.rename(target))
        return QFileInfo::exists(target) || QFileInfo(target).isSymLink()
                   ? QStringLiteral("%1 exists").arg(QFileInfo(target).fileName())
                   : file.errorString();
    file.setAutoRemove(false);
    return QString();
}

FileReplacement::FileReplacement(const QString& target, const QByteArray& bytes)
    : m_target(target)
{
    QString temporary;
    {
        QTemporaryFile file;
        if (const QString why = writeTemporary(target, bytes, file, replacingMode(target));
            !why.isEmpty()) {
            m_error = why;
            return;
        }
        file.setAutoRemove(false);
        temporary = file.fileName();
    } // QTemporaryFile::close() keeps its handle open, and Windows renames no open file.
    m_kept = hiddenNameBeside(target);
    if (m_kept.isEmpty() || !linkEntry(target, m_kept, &m_error)) {
        if (m_error.isEmpty())
            m_error = QStringLiteral("no name for the old file beside it");
        m_kept.clear();
        QFile::remove(temporary);
        return;
    }
    // Renaming replaces the entry target itself: a link is replaced, not followed.
    std::error_code failure;
    std::filesystem::rename(nativePath(temporary), nativePath(target), failure);
    if (failure) {
        m_error = reason(failure);
        QFile::remove(m_kept);
        m_kept.clear();
        QFile::remove(temporary);
    }
}

FileReplacement::~FileReplacement()
{
    keep();
}

void FileReplacement::keep()
{
    if (m_kept.isEmpty())
        return;
    // Removes the second name alone; a link's target is not touched.
    std::error_code ignored;
    std::filesystem::remove(nativePath(m_kept), ignored);
    m_kept.clear();
}

void FileReplacement::takeBack()
{
    if (m_kept.isEmpty())
        return;
    std::error_code ignored;
    std::filesystem::rename(nativePath(m_kept), nativePath(m_target), ignored);
    m_kept.clear();
}
