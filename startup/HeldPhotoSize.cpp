// SPDX-License-Identifier: GPL-3.0-or-later
#include "HeldPhotoSize.h"

#include "PhotoAreaSize.h"

#include <QScreen>

#include <algorithm>
#include <cmath>

QSize heldPhotoSize(const QList<QScreen*>& screens)
{
    // Starts at 1.0, so an empty list gives the photo area's own size.
    qreal ratio = 1.0;
    for (const QScreen* screen : screens)
        ratio = std::max(ratio, screen->devicePixelRatio());
    // Rounded up: a width of 333 at ratio 1.5 gives 499.5, held as 500.
    return QSize(int(std::ceil(PhotoAreaSize.width() * ratio)),
                 int(std::ceil(PhotoAreaSize.height() * ratio)));
}
