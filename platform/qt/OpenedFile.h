// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A file opened for reading by the system's own calls, never waiting on something else, and
// checked once open (RegularFile.h): on POSIX a descriptor opened without blocking, so that a
// named pipe opens at once; on Windows a handle opened with backup semantics, so that a folder
// opens too and is told apart instead of failing as "access denied". No Qt object is made and
// nothing throws on the way. Any thread.

#include <QString>

#include <cstdint>

namespace platform {

// The system's handle of an open file: a descriptor on POSIX, a HANDLE on Windows.
using FileHandle = std::intptr_t;
inline constexpr FileHandle NoFile = -1;

enum class FileStatus {
    Open,
    Missing,
    PermissionDenied,
    NotRegular, // problem says what it is: "a folder", "a named pipe"...
    Failed,     // problem holds the system's words
};

struct OpenedFile {
    FileHandle handle = NoFile; // to be closed when it is a file, whatever the status
    FileStatus status = FileStatus::Failed;
    QString problem;
    qint64 size = 0; // of an open regular file, in bytes
};

OpenedFile openForReading(const QString& path);

// Reads from the start of file into bytes, at most capacity of them: the count read, or -1 with
// *problem set.
qint64 readFromStart(FileHandle file, char* bytes, qint64 capacity, QString* problem);

// Closes file, unless it is NoFile.
void closeFile(FileHandle file);

} // namespace platform
