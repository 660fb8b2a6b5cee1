// SPDX-License-Identifier: GPL-3.0-or-later
#include "SystemErrorText.h"

#include <cstring>

namespace platform {

QString systemErrorText(int error)
{
    // The C library words it in the locale's encoding; an empty text has no first letter to
    // change.
    QString text = QString::fromLocal8Bit(std::strerror(error));
    if (!text.isEmpty())
        text[0] = text[0].toLower();
    return text;
}

} // namespace platform
