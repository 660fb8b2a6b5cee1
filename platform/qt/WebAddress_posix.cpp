// SPDX-License-Identifier: GPL-3.0-or-later
#include "WebAddress.h"

#include <QDesktopServices>
#include <QUrl>

namespace platform {

void openWebAddress(const QString& address)
{
    // QUrl parses in its tolerant mode by default: a stray space becomes %20.
    QDesktopServices::openUrl(QUrl(address));
}

} // namespace platform
