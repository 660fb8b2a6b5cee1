// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where a mouse release on the photo area leads. The area is cut into three columns and two
// rows of equal size, measured on the control itself: the left column steps the examples, the
// middle one the degrees of damage, the right one the damage indicators; the upper row steps
// forward, any other row back.

#include <QPointF>
#include <QSizeF>

enum class NavigationStep {
    None,
    NextExample,
    PreviousExample,
    NextDOD,
    PreviousDOD,
    NextDI,
    PreviousDI,
};

// A position on a boundary belongs to the column to its right and the row below. Releases left
// or right of the control lead nowhere; above or below it they lead back. examplesShown: the
// example selector is on display, without which the left column leads nowhere.
NavigationStep zoneStep(QPointF position, QSizeF size, bool examplesShown);
