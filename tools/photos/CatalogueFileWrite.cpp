// SPDX-License-Identifier: GPL-3.0-or-later
#include "CatalogueFileWrite.h"

#include "FileWriting.h"
#include "RegularFile.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace {

using platform::nativePath;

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
    if (const QString why = platform::setFileMode(file.handle(), mode); !why.isEmpty())
        return why;
    // Qt says "Unknown error" of a write that failed for a full disk (or a file size limit): the
    // system's own words instead.
    errno = 0;
    if (file.write(bytes) != bytes.size() || !file.flush())
        return errno != 0 ? systemErrorText(errno) : file.errorString();
    // Whole on the disk before it has its name, also when the machine stops right after.
    if (const QString why = platform::syncToDisk(file.handle()); !why.isEmpty())
        return why;
    file.close();
    return QString();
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

} // namespace

QString writeNewFile(const QString& target, const QByteArray& bytes)
{
    QTemporaryFile file;
    // The permissions the umask gives, not QTemporaryFile's 0600, which would keep a shared
    // catalogue's photos from everyone else.
    if (const QString why = writeTemporary(target, bytes, file, platform::newFileMode());
        !why.isEmpty())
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
        if (const QString why =
                writeTemporary(target, bytes, file, platform::replacingMode(target));
            !why.isEmpty()) {
            m_error = why;
            return;
        }
        file.setAutoRemove(false);
        temporary = file.fileName();
    } // QTemporaryFile::close() keeps its handle open, and Windows renames no open file.
    m_kept = hiddenNameBeside(target);
    if (m_kept.isEmpty() || !platform::linkEntry(target, m_kept, &m_error)) {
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
