// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The wind line of a degree of damage: "expected, lower, upper" in miles per hour.

#include <QString>
#include <QStringView>

#include <optional>

struct WindSpeeds {
    qint16 expected = 0;
    qint16 lower = 0;
    qint16 upper = 0;
};

// Three whole numbers separated by commas, each optionally preceded by blanks and a sign, with
// blanks allowed at the end of the line; each must fit a signed 16-bit integer. On failure the
// result is empty and problem says what was found and what was expected.
std::optional<WindSpeeds> parseWindLine(QStringView line, QString* problem);

// Wind speeds on the EF scale lie between 0 and about 320 mph; a bound outside 0..400 is a slip.
inline constexpr int LowestPlausibleSpeed = 0;
inline constexpr int HighestPlausibleSpeed = 400;

// What looks like a slip in speeds that are loaded as written but make the fine-tune bar and the
// shading behave oddly, in words ("the lower bound is above the upper bound"), or empty when
// nothing does. Several slips are joined with "; ".
QString windSpeedSlips(const WindSpeeds& speeds);
