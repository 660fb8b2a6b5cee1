// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A folder's absolute path as the system spells it, for messages to name it (shownFolderPath).

#include <QByteArray>
#include <QString>

namespace platform {

// One of the two: the bytes where the system names files by bytes and gave them, else the text.
struct SpelledPath {
    QString text;
    QByteArray bytes;
};

// On Windows the absolute path with native separators. On POSIX an absolute folder as it is; a
// relative one (".", or empty for the current directory) joined to the current directory as the
// system gives it, byte for byte: QDir::currentPath() turns a byte that is not UTF-8 into U+FFFD,
// and so names a folder that does not exist.
SpelledPath absoluteFolderPath(const QString& folder);

} // namespace platform
