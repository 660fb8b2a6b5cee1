// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's faces: "MS Sans Serif" and "Times New Roman" where installed, otherwise the
// metric-compatible Liberation faces (or Arial), so that captions keep their line breaks.

#include <QFont>

QFont sansFont(qreal points, bool bold = false);
QFont serifFont(qreal points, bool bold = false);
