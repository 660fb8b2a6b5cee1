// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>

// The base background of the description box and of the other text boxes.
inline const QColor LightYellow(255, 255, 192);
// The lettering wherever a background has a colour of the program's own (light yellow, the
// closeness shades, the splash window's white): those were chosen for dark text, so it stays
// black under a dark desktop theme too. Everywhere else the system's colours hold.
inline const QColor LetteringOnOwnColours(0, 0, 0);

inline const QColor HelpRed(255, 0, 0);
inline const QColor ExampleBlue(0, 0, 255);
inline const QColor DegreeOrange(255, 128, 0);
inline const QColor IndicatorRed(255, 0, 0);
