// SPDX-License-Identifier: GPL-3.0-or-later
#include "Terminal.h"

#include <io.h>

namespace platform {

bool isTerminal(int descriptor)
{
    return _isatty(descriptor) != 0;
}

} // namespace platform
