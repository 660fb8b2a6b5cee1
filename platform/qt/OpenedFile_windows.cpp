// SPDX-License-Identifier: GPL-3.0-or-later
#include "OpenedFile.h"

#include "ReadInPieces.h"

#include <QDir>

#include <string>

#include <windows.h>

namespace platform {

namespace {

// Puts a system error into words for the functions below, which open a handle, check its type and
// attributes, and read from it by its file position. Pass the code from GetLastError at once,
// before another call replaces it.
QString windowsErrorText(DWORD error)
{
    wchar_t* text = nullptr;
    // With ALLOCATE_BUFFER the system makes the buffer and stores its address in text, hence the
    // cast of a pointer to a pointer.
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    // System messages end in a line break, which trimmed() removes. A code without a message, say
    // 1234, reads "error 1234".
    QString message = length > 0 ? QString::fromWCharArray(text, int(length)).trimmed()
                                 : QStringLiteral("error %1").arg(error);
    // Frees the system's buffer; if there was no message, text is still null, which LocalFree
    // accepts.
    LocalFree(text);
    if (!message.isEmpty())
        message[0] = message[0].toLower();
    return message;
}

HANDLE handleOf(FileHandle file)
{
    // INVALID_HANDLE_VALUE is -1 as well, so NoFile and the system's own value for no handle
    // agree.
    return reinterpret_cast<HANDLE>(file);
}

} // namespace

OpenedFile openForReading(const QString& path)
{
    OpenedFile file;
    const std::wstring name = QDir::toNativeSeparators(path).toStdWString();
    // Backup semantics, so that a folder opens too and is told apart instead of failing as
    // "access denied".
    HANDLE handle = CreateFileW(name.c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        file.status = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND
                          ? FileStatus::Missing
                      : error == ERROR_ACCESS_DENIED ? FileStatus::PermissionDenied
                                                     : FileStatus::Failed;
        file.problem = windowsErrorText(error);
        return file;
    }
    // Set before the checks, so that the caller can close the handle whichever of them fails.
    file.handle = reinterpret_cast<FileHandle>(handle);
    // Pipes and devices are sorted out before the query below, which is meant for files on a disk.
    const DWORD type = GetFileType(handle);
    if (type != FILE_TYPE_DISK) {
        file.status = FileStatus::NotRegular;
        file.problem =
            type == FILE_TYPE_PIPE ? QStringLiteral("a named pipe") : QStringLiteral("a device");
        return file;
    }
    BY_HANDLE_FILE_INFORMATION information;
    if (!GetFileInformationByHandle(handle, &information)) {
        file.problem = windowsErrorText(GetLastError());
        return file;
    }
    // A folder also counts as FILE_TYPE_DISK, so only this attribute tells it from a file.
    if (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        file.status = FileStatus::NotRegular;
        file.problem = QStringLiteral("a folder");
        return file;
    }
    // The high half counts units of 4 GiB: 1 and a low half of 5 give 4294967301. It is widened
    // before the shift, as 32 bits could not hold the result.
    file.size = qint64((quint64(information.nFileSizeHigh) << 32) | information.nFileSizeLow);
    file.status = FileStatus::Open;
    return file;
}

qint64 readFromStart(FileHandle file, char* bytes, qint64 capacity, QString* problem)
{
    // ReadFile goes on from the handle's position and moves it, so going back to 0 here is what
    // makes a second call read from the start. It is also why the offset below is unused, and why
    // two threads must not read through one handle at once.
    LARGE_INTEGER start{};
    if (!SetFilePointerEx(handleOf(file), start, nullptr, FILE_BEGIN)) {
        *problem = windowsErrorText(GetLastError());
        return -1;
    }
    return readInPieces(bytes, capacity, [&](qint64, char* into, qint64 size) -> qint64 {
        DWORD got = 0;
        // The size has to fit the 32 bits of a DWORD. At the end of the file ReadFile succeeds
        // with got at 0, so that is no error.
        if (!ReadFile(handleOf(file), into, DWORD(size), &got, nullptr)) {
            *problem = windowsErrorText(GetLastError());
            return -1;
        }
        return got;
    });
}

void closeFile(FileHandle file)
{
    if (file != NoFile)
        CloseHandle(handleOf(file));
}

} // namespace platform
