// SPDX-License-Identifier: GPL-3.0-or-later
#include "StartFolder.h"

#include <QDir>

namespace platform {

// Windows names files in UTF-16, which a QString holds whole.
bool enterFolder(int, char*[], const QString& folder)
{
    return QDir::setCurrent(folder);
}

} // namespace platform
