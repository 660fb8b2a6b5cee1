#include "WindLine.h"

#include <QRegularExpression>

#include <limits>

std::optional<WindSpeeds> parseWindLine(QStringView line, QString* problem)
{
    static const QRegularExpression shape(
        QStringLiteral(R"(^[ \t]*([+-]?[0-9]+),[ \t]*([+-]?[0-9]+),[ \t]*([+-]?[0-9]+)[ \t]*$)"));

    const QRegularExpressionMatch match = shape.match(line);
    if (!match.hasMatch()) {
        *problem = QStringLiteral("expected three whole numbers separated by commas (expected "
                                  "speed, lower bound, upper bound in mph), found \"%1\"")
                       .arg(line);
        return std::nullopt;
    }

    qint16 speeds[3] = {};
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        const qlonglong value = match.capturedView(i + 1).toLongLong(&ok);
        if (!ok || value < std::numeric_limits<qint16>::min() ||
            value > std::numeric_limits<qint16>::max()) {
            *problem = QStringLiteral("wind speed %1 in \"%2\" is outside -32768..32767")
                           .arg(match.capturedView(i + 1), line);
            return std::nullopt;
        }
        speeds[i] = qint16(value);
    }
    return WindSpeeds{speeds[0], speeds[1], speeds[2]};
}
