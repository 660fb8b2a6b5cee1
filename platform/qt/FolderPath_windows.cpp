// SPDX-License-Identifier: GPL-3.0-or-later
#include "FolderPath.h"

#include <QDir>

namespace platform {

SpelledPath absoluteFolderPath(const QString& folder)
{
    return {QDir::toNativeSeparators(QDir(folder).absolutePath()), {}};
}

} // namespace platform
