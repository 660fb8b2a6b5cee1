// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A rectangle as a failed check names it: "260,200 1003 x 587".

#include <QRect>
#include <QString>

inline QString rectText(const QRect& rect)
{
    return QStringLiteral("%1,%2 %3 x %4")
        .arg(rect.x())
        .arg(rect.y())
        .arg(rect.width())
        .arg(rect.height());
}
