// SPDX-License-Identifier: GPL-3.0-or-later
#include "Installation.h"

namespace platform {

Installation installation()
{
    return Installation::OwnInstaller;
}

} // namespace platform
