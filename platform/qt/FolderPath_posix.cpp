// SPDX-License-Identifier: GPL-3.0-or-later
#include "FolderPath.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace platform {

// Returns an absolute folder as text, unchanged; a relative one is appended to getcwd's bytes.
SpelledPath absoluteFolderPath(const QString& folder)
{
    if (QDir::isAbsolutePath(folder))
        return {folder, {}};
    QByteArray path(4096, '\0');
    // ERANGE means the buffer is too small, so it doubles from 4096 to 8192 and on. Another error
    // falls back to Qt's text.
    while (!::getcwd(path.data(), size_t(path.size()))) {
        if (errno != ERANGE)
            return {QDir(folder).absolutePath(), {}};
        path.resize(path.size() * 2);
    }
    path.truncate(qsizetype(std::strlen(path.constData())));
    const QString relative = QDir::cleanPath(folder);
    // The root already ends in a slash: "photos" there gives "/photos", not "//photos".
    if (!relative.isEmpty() && relative != QStringLiteral("."))
        path += (path.endsWith('/') ? "" : "/") + QFile::encodeName(relative);
    return {QString(), path};
}

} // namespace platform
