// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Window places and sizes are given in twips, 1/1440 inch: 15 twips are one pixel at 96 dpi.
// Qt measures widgets in device-independent pixels, which are such 96-dpi pixels, and scales
// them for high-dpi screens itself.

#include <QPoint>
#include <QRect>

constexpr int TwipsPerPixel = 15;

constexpr int px(int twips)
{
    return twips / TwipsPerPixel;
}

constexpr QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(px(left), px(top), px(width), px(height));
}

constexpr QPoint twipsPoint(int x, int y)
{
    return QPoint(px(x), px(y));
}
