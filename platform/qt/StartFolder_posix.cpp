// SPDX-License-Identifier: GPL-3.0-or-later
#include "StartFolder.h"

#include <QDir>

#include <unistd.h>

namespace platform {

bool enterFolder(int argc, char* argv[], const QString& folder)
{
    // Stops short of argv[0], the program's name; the last match wins, and its undecoded bytes go
    // to chdir.
    for (int i = argc - 1; i > 0; --i)
        if (QString::fromLocal8Bit(argv[i]) == folder)
            return ::chdir(argv[i]) == 0;
    return QDir::setCurrent(folder);
}

} // namespace platform
