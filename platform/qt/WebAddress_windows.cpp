// SPDX-License-Identifier: GPL-3.0-or-later
#include "WebAddress.h"

#include "ShellBinding.h"

namespace platform {

void openWebAddress(const QString& address)
{
    // The address is ASCII, so its ANSI form is its Latin-1 form.
    openInShell(address.toLatin1().toStdString());
}

} // namespace platform
