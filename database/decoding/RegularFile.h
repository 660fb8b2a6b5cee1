// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A file that must be a regular file, opened for reading without ever waiting on something
// else. Opening does not block, so a named pipe put in a photo's place after the folder was
// listed opens at once; then the open file itself is checked, and only a regular file is read.
// No Qt object is made and nothing throws on the way: the caller allocates the bytes read
// into, where a failed allocation can be checked. One instance per thread; any thread.

#include "OpenedFile.h"
#include "SystemErrorText.h"

#include <QString>

class RegularFile {
public:
    // NotRegular: problem() says what it is, "a folder", "a named pipe"...; Failed: problem()
    // holds the system's words.
    using Status = platform::FileStatus;

    explicit RegularFile(const QString& path);
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    Status status() const { return m_file.status; }
    QString problem() const { return m_file.problem; }
    // The size of the open file, in bytes.
    qint64 size() const { return m_file.size; }

    // Reads from the start of the file into bytes, at most capacity of them; the count read
    // (less than size() when the file shrank), or -1 with problem() set.
    qint64 read(char* bytes, qint64 capacity);

private:
    platform::OpenedFile m_file;
};

// An error number of the C library in words: "permission denied".
using platform::systemErrorText;
