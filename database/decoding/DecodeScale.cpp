// SPDX-License-Identifier: GPL-3.0-or-later
#include "DecodeScale.h"

// 4000 x 3000 held at 400 x 300 gives 2: 500 x 375 falls short of 800 x 600, 1000 x 750 does not.
int decodeScaleEighths(QSize stored, QSize held)
{
    for (const int eighths : {1, 2, 4})
        if (stored.width() * eighths / 8 >= 2 * held.width() &&
            stored.height() * eighths / 8 >= 2 * held.height())
            return eighths;
    return 8;
}
