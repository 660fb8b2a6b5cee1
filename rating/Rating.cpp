// SPDX-License-Identifier: GPL-3.0-or-later
#include "Rating.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

std::string Wind_To_EF(WindSpeed wind)
{
    if (wind <= 64)
        return "N/A";
    if (wind <= 85)
        return "EF0";
    if (wind <= 110)
        return "EF1";
    if (wind <= 135)
        return "EF2";
    if (wind <= 165)
        return "EF3";
    if (wind <= 200)
        return "EF4";
    return "EF5";
}

bool Needs_Plus(int dodIndex, int dodCount, WindSpeed upper)
{
    return dodIndex == dodCount && upper <= 200;
}

float Shade_Factor(WindSpeed speed, WindSpeed expected, WindSpeed lower, WindSpeed upper)
{
    // Differences of two 16-bit speeds need 17 bits: work in int so that no input overflows.
    const int above = int(upper) - int(expected);
    const int below = int(expected) - int(lower);
    const int span = above > below ? above : below;
    if (span == 0)
        return 1.0f;

    // A negative span is taken by its magnitude, which keeps the factor at 1 or below.
    const int distance = std::abs(int(speed) - int(expected));
    const double q = (double(distance) * 0.8) / double(std::abs(span));
    const float factor = float(1.0 - q);
    return factor < 0.0f ? 0.0f : factor;
}

namespace {

int channel(float factor, float multiplier)
{
    // The product of two floats is exact in double; nearbyint rounds ties to even.
    const double product = double(factor) * double(multiplier);
    return std::clamp(int(std::nearbyint(product)), 0, 255);
}

} // namespace

Rgb Shade_Color(float factor)
{
    return Rgb{255, channel(factor, 255.0f), channel(factor, 192.0f)};
}
