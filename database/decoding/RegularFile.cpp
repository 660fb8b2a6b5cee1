// SPDX-License-Identifier: GPL-3.0-or-later
#include "RegularFile.h"

#include <cerrno>
#include <cstring>

#ifdef Q_OS_WIN
#include <QDir>

#include <string>

#include <windows.h>
#else
#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

QString systemErrorText(int error)
{
    QString text = QString::fromLocal8Bit(std::strerror(error));
    if (!text.isEmpty())
        text[0] = text[0].toLower();
    return text;
}

#ifdef Q_OS_WIN

namespace {

QString windowsErrorText(DWORD error)
{
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    QString message = length > 0 ? QString::fromWCharArray(text, int(length)).trimmed()
                                 : QStringLiteral("error %1").arg(error);
    LocalFree(text);
    if (!message.isEmpty())
        message[0] = message[0].toLower();
    return message;
}

} // namespace

RegularFile::RegularFile(const QString& path)
{
    const std::wstring name = QDir::toNativeSeparators(path).toStdWString();
    // Backup semantics, so that a folder opens too and is told apart instead of failing as
    // "access denied".
    HANDLE handle = CreateFileW(name.c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        m_status = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? Status::Missing
                   : error == ERROR_ACCESS_DENIED ? Status::PermissionDenied
                                                  : Status::Failed;
        m_problem = windowsErrorText(error);
        return;
    }
    m_handle = handle;
    const DWORD type = GetFileType(handle);
    if (type != FILE_TYPE_DISK) {
        m_status = Status::NotRegular;
        m_problem =
            type == FILE_TYPE_PIPE ? QStringLiteral("a named pipe") : QStringLiteral("a device");
        return;
    }
    BY_HANDLE_FILE_INFORMATION information;
    if (!GetFileInformationByHandle(handle, &information)) {
        m_problem = windowsErrorText(GetLastError());
        return;
    }
    if (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        m_status = Status::NotRegular;
        m_problem = QStringLiteral("a folder");
        return;
    }
    m_size = qint64((quint64(information.nFileSizeHigh) << 32) | information.nFileSizeLow);
    m_status = Status::Open;
}

RegularFile::~RegularFile()
{
    if (m_handle)
        CloseHandle(m_handle);
}

qint64 RegularFile::read(char* bytes, qint64 capacity)
{
    LARGE_INTEGER start{};
    if (!SetFilePointerEx(m_handle, start, nullptr, FILE_BEGIN)) {
        m_problem = windowsErrorText(GetLastError());
        return -1;
    }
    qint64 done = 0;
    while (done < capacity) {
        const DWORD wanted = DWORD(qMin<qint64>(capacity - done, 1 << 30));
        DWORD got = 0;
        if (!ReadFile(m_handle, bytes + done, wanted, &got, nullptr)) {
            m_problem = windowsErrorText(GetLastError());
            return -1;
        }
        if (got == 0)
            break;
        done += got;
    }
    return done;
}

#else

QString fileTypeName(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("a folder");
    if (S_ISFIFO(mode))
        return QStringLiteral("a named pipe");
    if (S_ISSOCK(mode))
        return QStringLiteral("a socket");
    return QStringLiteral("a device");
}

RegularFile::RegularFile(const QString& path)
{
    // Non-blocking: opening a named pipe for reading would wait for a writer. It changes
    // nothing for a regular file, whose reads never wait.
    m_descriptor =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (m_descriptor < 0) {
        const int error = errno;
        m_status = error == ENOENT || error == ENOTDIR ? Status::Missing
                   : error == EACCES                   ? Status::PermissionDenied
                                                       : Status::Failed;
        m_problem = systemErrorText(error);
        return;
    }
    struct stat opened;
    if (fstat(m_descriptor, &opened) != 0) {
        m_problem = systemErrorText(errno);
        return;
    }
    if (!S_ISREG(opened.st_mode)) {
        m_status = Status::NotRegular;
        m_problem = fileTypeName(opened.st_mode);
        return;
    }
    m_size = qint64(opened.st_size);
    m_status = Status::Open;
}

RegularFile::~RegularFile()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

qint64 RegularFile::read(char* bytes, qint64 capacity)
{
    qint64 done = 0;
    while (done < capacity) {
        const ssize_t got = ::pread(m_descriptor, bytes + done,
                                    size_t(qMin<qint64>(capacity - done, 1 << 30)), off_t(done));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            m_problem = systemErrorText(errno);
            return -1;
        }
        if (got == 0)
            break;
        done += got;
    }
    return done;
}

#endif
