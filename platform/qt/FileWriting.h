// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What writing files beside others asks of the system (CatalogueFileWrite.h): the permissions a
// file gets, its bytes on the disk, a second name for an entry, and the path the standard
// library's file system calls take. Windows files have no such permissions, and the bytes are
// left to the system there. Main thread only.

#include <QString>

#include <filesystem>

namespace platform {

// The permissions a new file gets from the umask, as cp gives them; 0 on Windows. No thread may
// make files meanwhile: the umask can only be read by setting it.
unsigned newFileMode();

// The permissions of a file that takes target's place: target's own when it is a regular file
// (never those of what a link leads to), else a new file's; 0 on Windows.
unsigned replacingMode(const QString& target);

// Gives the open file of that descriptor the permissions mode; why it failed, or an empty string.
QString setFileMode(int descriptor, unsigned mode);

// The open file of that descriptor whole on the disk, also when the machine stops right after;
// why it failed, or an empty string.
QString syncToDisk(int descriptor);

// A second name for the entry from, never for what a link leads to: false with *error set when
// it cannot be made.
bool linkEntry(const QString& from, const QString& to, QString* error);

// The path as the file system spells it: on POSIX its bytes, never converted through the C++
// locale, which cannot convert a name beyond ASCII unless a program sets it.
std::filesystem::path nativePath(const QString& path);

} // namespace platform
