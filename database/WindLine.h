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
