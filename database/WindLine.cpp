/*
 * Reads a wind line in two steps, first its shape by a regular expression and then the range of
 * each number. windSpeedSlips() judges speeds already parsed: it changes and rejects nothing, and
 * joins what looks doubtful into one text, empty when nothing does.
 */
#include "WindLine.h"

#include "MessageText.h"

#include <QRegularExpression>
#include <QStringList>

#include <limits>

std::optional<WindSpeeds> parseWindLine(QStringView line, QString* problem)
{
    // Blanks may follow a comma but not precede it: "90, 75, 110" matches, "90 ,75,110" does not.
    static const QRegularExpression shape(
        QStringLiteral(R"(^[ \t]*([+-]?[0-9]+),[ \t]*([+-]?[0-9]+),[ \t]*([+-]?[0-9]+)[ \t]*$)"));

    const QRegularExpressionMatch match = shape.match(line);
    if (!match.hasMatch()) {
        *problem = QStringLiteral("expected three whole numbers separated by commas (expected "
                                  "speed, lower bound, upper bound in mph), found %1")
                       .arg(quotedText(line));
        return std::nullopt;
    }

    qint16 speeds[3] = {};
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        // The pattern does not limit the digits, so ok turns false past 64 bits, while 40000
        // converts and fails the range check.
        const qlonglong value = match.capturedView(i + 1).toLongLong(&ok);
        if (!ok || value < std::numeric_limits<qint16>::min() ||
            value > std::numeric_limits<qint16>::max()) {
            *problem = QStringLiteral("wind speed %1 in %2 is outside -32768..32767")
                           .arg(shortenedText(match.capturedView(i + 1), 12), quotedText(line));
            return std::nullopt;
        }
        speeds[i] = qint16(value);
    }
    return WindSpeeds{speeds[0], speeds[1], speeds[2]};
}

QString windSpeedSlips(const WindSpeeds& speeds)
{
    QStringList slips;
    // With the bounds reversed no speed could lie between them, so the expected speed is judged
    // only when they are in order.
    if (speeds.lower > speeds.upper)
        slips << QStringLiteral("the lower bound is above the upper bound");
    else if (speeds.expected < speeds.lower || speeds.expected > speeds.upper)
        slips << QStringLiteral("the expected speed lies outside the bounds");
    if (speeds.lower == speeds.upper)
        slips << QStringLiteral("the bounds are equal, so the fine-tune bar cannot move");
    const auto implausible = [](qint16 speed) {
        return speed < LowestPlausibleSpeed || speed > HighestPlausibleSpeed;
    };
    // The expected speed needs no test: between plausible bounds it is plausible too.
    if (implausible(speeds.lower) || implausible(speeds.upper))
        slips << QStringLiteral("a bound lies outside %1..%2 mph")
                     .arg(LowestPlausibleSpeed)
                     .arg(HighestPlausibleSpeed);
    return slips.join(QStringLiteral("; "));
}
