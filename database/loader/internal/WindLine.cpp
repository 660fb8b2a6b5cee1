// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindLine.h"

#include "MessageText.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <limits>

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

QStringView withoutLeadingBlanks(QStringView text)
{
    qsizetype start = 0;
    while (start < text.size() && isBlank(text[start]))
        ++start;
    return text.mid(start);
}

QStringView withoutTrailingBlanks(QStringView text)
{
    qsizetype end = text.size();
    while (end > 0 && isBlank(text[end - 1]))
        --end;
    return text.left(end);
}

// A sign, if any, then one or more of the digits 0 to 9, and nothing else.
bool isWholeNumber(QStringView text)
{
    const QStringView digits =
        !text.isEmpty() && (text[0] == u'+' || text[0] == u'-') ? text.mid(1) : text;
    return !digits.isEmpty() && std::all_of(digits.begin(), digits.end(),
                                            [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

// The shape is checked field by field rather than with a QRegularExpression: that would run on
// the loading thread and leave a thread-local JIT stack behind, and MinGW-w64's GCC runs such
// destructors after the ending thread's storage is freed, which crashed the program on Windows.
std::optional<WindSpeeds> parseWindLine(QStringView line, QString* problem)
{
    const QList<QStringView> fields = line.split(u',');
    std::array<QStringView, 3> numbers;
    bool shaped = fields.size() == 3;
    for (qsizetype i = 0; shaped && i < 3; ++i) {
        QStringView number = withoutLeadingBlanks(fields[i]);
        if (i == 2) // blanks may end the line
            number = withoutTrailingBlanks(number);
        numbers[size_t(i)] = number;
        shaped = isWholeNumber(number);
    }
    if (!shaped) {
        *problem = QStringLiteral("expected three whole numbers separated by commas (expected "
                                  "speed, lower bound, upper bound in mph), found %1")
                       .arg(quotedText(line));
        return std::nullopt;
    }

    qint16 speeds[3] = {};
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        const qlonglong value = numbers[size_t(i)].toLongLong(&ok);
        if (!ok || value < std::numeric_limits<qint16>::min() ||
            value > std::numeric_limits<qint16>::max()) {
            *problem = QStringLiteral("wind speed %1 in %2 is outside -32768..32767")
                           .arg(shortenedText(numbers[size_t(i)], 12), quotedText(line));
            return std::nullopt;
        }
        speeds[i] = qint16(value);
    }
    return WindSpeeds{speeds[0], speeds[1], speeds[2]};
}

QString windSpeedSlips(const WindSpeeds& speeds)
{
    QStringList slips;
    if (speeds.lower > speeds.upper)
        slips << QStringLiteral("the lower bound is above the upper bound");
    else if (speeds.expected < speeds.lower || speeds.expected > speeds.upper)
        slips << QStringLiteral("the expected speed lies outside the bounds");
    if (speeds.lower == speeds.upper)
        slips << QStringLiteral("the bounds are equal, so the fine-tune bar cannot move");
    const auto implausible = [](qint16 speed) {
        return speed < LowestPlausibleSpeed || speed > HighestPlausibleSpeed;
    };
    if (implausible(speeds.lower) || implausible(speeds.upper))
        slips << QStringLiteral("a bound lies outside %1..%2 mph")
                     .arg(LowestPlausibleSpeed)
                     .arg(HighestPlausibleSpeed);
    return slips.join(QStringLiteral("; "));
}
