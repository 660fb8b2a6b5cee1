// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The EF rating of a wind speed, the "+" mark of an indicator's last degree of damage, and the
// closeness shade of the description box. Pure functions of their arguments: they hold no state,
// touch no user interface and may be called from any thread.

#include <cstdint>
#include <string>

// A wind speed in miles per hour, as the catalogue stores it.
using WindSpeed = std::int16_t;

// An RGB colour, each channel 0..255.
struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// "N/A" for 64 mph or less, then "EF0" (65..85), "EF1" (86..110), "EF2" (111..135),
// "EF3" (136..165), "EF4" (166..200) and "EF5" (201 or more).
std::string Wind_To_EF(WindSpeed wind);

// True for the last degree of damage of its indicator when its upper bound is 200 mph or less;
// the caller then appends "+" to the rating.
bool Needs_Plus(int dodIndex, int dodCount, WindSpeed upper);

// How close speed is to expected, measured against the wider of the two margins: 1 at the
// expected speed, 0.2 at the far bound, never below 0. The result is a 32-bit float on purpose:
// that width decides some of the colours. A span of 0 gives 1; a negative span (expected above
// the upper and below the lower bound) is taken by magnitude and the factor kept within 0..1.
float Shade_Factor(WindSpeed speed, WindSpeed expected, WindSpeed lower, WindSpeed upper);

// Red 255 with green factor x 255 and blue factor x 192, each rounded to nearest, ties to even.
Rgb Shade_Color(float factor);
