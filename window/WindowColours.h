#pragma once

#include <QColor>

// The base background of the description box and of the other text boxes.
inline const QColor LightYellow(255, 255, 192);

inline const QColor HelpRed(255, 0, 0);
inline const QColor ExampleBlue(0, 0, 255);
inline const QColor DegreeOrange(255, 128, 0);
inline const QColor IndicatorRed(255, 0, 0);
