// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Writing photo files into a catalogue's Examples folder so that no reader ever sees half a file
// and nothing outside the folder is touched. Each file is written under a hidden temporary name
// in the same folder (".skelvo-photos-XXXXXX", which Skelvo never reads, as it reads no hidden
// file) and renamed into place once it is whole, so an add that is interrupted leaves at most
// such a hidden file. A name that is a symbolic link is replaced itself, never the file it leads
// to. A new file gets the permissions the umask gives a new file; a replaced file keeps its own.
// Main thread only.

#include <QByteArray>
#include <QString>

// Writes bytes as the new file target, whose folder exists; fails, leaving nothing behind, when
// anything of that name exists or appears meanwhile. Returns why it failed, or an empty string.
QString writeNewFile(const QString& target, const QByteArray& bytes);

// The entry target (a file, a link, a named pipe...) replaced by a new file holding bytes. Until
// keep() or takeBack(), the old entry stays beside it under a hidden name; it is never read or
// followed.
class FileReplacement {
public:
    FileReplacement(const QString& target, const QByteArray& bytes);
    ~FileReplacement(); // keep(), unless takeBack() was called
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Why the replacement failed, leaving the old entry as it was; empty when it was made.
    QString error() const { return m_error; }
    // Drops the old entry.
    void keep();
    // Puts the old entry back under its name, the new file gone.
    void takeBack();

private:
    QString m_target;
    QString m_kept; // the old entry's hidden name; empty once kept or taken back
    QString m_error;
};
