// SPDX-License-Identifier: GPL-3.0-or-later
#include "OpenedFile.h"

#include "FileTypeName_posix.h"
#include "ReadInPieces.h"
#include "SystemErrorText.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

// Opens first and checks afterwards, on the descriptor itself; reading then goes by offset. From
// the moment the handle is set, closing it is the caller's task, also when a check fails.
OpenedFile openForReading(const QString& path)
{
    OpenedFile file;
    // Non-blocking: opening a named pipe for reading would wait for a writer. It changes
    // nothing for a regular file, whose reads never wait.
    const int descriptor =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) {
        const int error = errno;
        // ENOTDIR means that something along the path is not a folder, so the file cannot exist
        // either.
        file.status = error == ENOENT || error == ENOTDIR ? FileStatus::Missing
                      : error == EACCES                   ? FileStatus::PermissionDenied
                                                          : FileStatus::Failed;
        file.problem = systemErrorText(error);
        return file;
    }
    // Set before the checks, so that the early returns below do not leak the descriptor.
    file.handle = descriptor;
    struct stat opened;
    // Asks about the open file, not the path, so the answer holds even if the path is replaced
    // meanwhile. On failure the status is still the initial Failed.
    if (fstat(descriptor, &opened) != 0) {
        file.problem = systemErrorText(errno);
        return file;
    }
    if (!S_ISREG(opened.st_mode)) {
        file.status = FileStatus::NotRegular;
        file.problem = fileTypeName(opened.st_mode);
        return file;
    }
    file.size = qint64(opened.st_size);
    file.status = FileStatus::Open;
    return file;
}

qint64 readFromStart(FileHandle file, char* bytes, qint64 capacity, QString* problem)
{
    // pread leaves the descriptor's position alone, so a second call begins at the start again
    // without a seek.
    return readInPieces(bytes, capacity, [&](qint64 offset, char* into, qint64 size) -> qint64 {
        ssize_t got = 0;
        // A signal may interrupt the call before it has read anything; the same piece is then
        // asked for again.
        do
            got = ::pread(int(file), into, size_t(size), off_t(offset));
        while (got < 0 && errno == EINTR);
        if (got < 0)
            *problem = systemErrorText(errno);
        return got;
    });
}

void closeFile(FileHandle file)
{
    // Compared with NoFile, not tested for zero, since 0 is a valid descriptor.
    if (file != NoFile)
        ::close(int(file));
}

} // namespace platform
