// SPDX-License-Identifier: GPL-3.0-or-later
#include "NavigationZone.h"

#include <cmath>

// Scales the position to a column and a row number, then picks the step from the pair.
NavigationStep zoneStep(QPointF position, QSizeF size, bool examplesShown)
{
    // An empty area would divide by zero below.
    if (size.width() <= 0 || size.height() <= 0)
        return NavigationStep::None;
    // At width 300, x = 100 gives column 1, while x = 300 gives 3, which no branch takes.
    const double column = std::floor(3.0 * position.x() / size.width());
    const bool upperRow = std::floor(2.0 * position.y() / size.height()) == 0.0;

    if (column == 0.0) {
        if (!examplesShown)
            return NavigationStep::None;
        return upperRow ? NavigationStep::NextExample : NavigationStep::PreviousExample;
    }
    if (column == 1.0)
        return upperRow ? NavigationStep::NextDOD : NavigationStep::PreviousDOD;
    if (column == 2.0)
        return upperRow ? NavigationStep::NextDI : NavigationStep::PreviousDI;
    return NavigationStep::None;
}
