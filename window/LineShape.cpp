// SPDX-License-Identifier: GPL-3.0-or-later
#include "LineShape.h"

#include <QPainter>

#include <algorithm>

LineShape::LineShape(QPoint from, QPoint to, const QColor& colour, int width, QWidget* parent)
    : QWidget(parent)
    , m_colour(colour)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Width 3 gives 1, a pixel on either side; width 4 also gives 1, so the extra pixel falls
    // below or right.
    const int half = (width - 1) / 2;
    const QPoint topLeft(std::min(from.x(), to.x()), std::min(from.y(), to.y()));
    const QPoint bottomRight(std::max(from.x(), to.x()), std::max(from.y(), to.y()));
    // The end point itself is left out: x from 10 to 50 covers pixels 10 to 49.
    if (from.y() == to.y())
        setGeometry(topLeft.x(), topLeft.y() - half, bottomRight.x() - topLeft.x(), width);
    else
        setGeometry(topLeft.x() - half, topLeft.y(), width, bottomRight.y() - topLeft.y());
}

void LineShape::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), m_colour);
}
