// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A file that must be a regular file, opened for reading without ever waiting on something
// else. Opening does not block, so a named pipe put in a photo's place after the folder was
// listed opens at once; then the open file itself is checked, and only a regular file is read.
// No Qt object is made and nothing throws on the way: the caller allocates the bytes read
// into, where a failed allocation can be checked. One instance per thread; any thread.

#include <QString>

#ifndef Q_OS_WIN
#include <sys/types.h>
#endif

class RegularFile {
public:
    enum class Status {
        Open,
        Missing,
        PermissionDenied,
        NotRegular, // problem() says what it is: "a folder", "a named pipe"...
        Failed,     // problem() holds the system's words
    };

    explicit RegularFile(const QString& path);
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    Status status() const { return m_status; }
    QString problem() const { return m_problem; }
    // The size of the open file, in bytes.
    qint64 size() const { return m_size; }

    // Reads from the start of the file into bytes, at most capacity of them; the count read
    // (less than size() when the file shrank), or -1 with problem() set.
    qint64 read(char* bytes, qint64 capacity);

private:
    Status m_status = Status::Failed;
    QString m_problem;
    qint64 m_size = 0;
#ifdef Q_OS_WIN
    void* m_handle = nullptr;
#else
    int m_descriptor = -1;
#endif
};

// An error number of the C library in words, with a small first letter to stand inside a
// message: "permission denied".
QString systemErrorText(int error);

#ifndef Q_OS_WIN
// What a file of that mode is that is not a regular file: "a folder", "a named pipe", "a socket"
// or "a device".
QString fileTypeName(mode_t mode);
#endif
