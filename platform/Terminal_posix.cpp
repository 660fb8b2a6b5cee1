// SPDX-License-Identifier: GPL-3.0-or-later
#include "Terminal.h"

#include <unistd.h>

namespace platform {

bool isTerminal(int descriptor)
{
    return isatty(descriptor) != 0;
}

} // namespace platform
