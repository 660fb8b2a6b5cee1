// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A straight horizontal or vertical line drawn on the window, like the marks over the photo area.
// It takes no mouse input, so a release on it reaches the photo area beneath.

#include <QColor>
#include <QPoint>
#include <QWidget>

class LineShape : public QWidget {
    Q_OBJECT

public:
    // from and to share an x or a y; width in pixels, centred on the line.
    LineShape(QPoint from, QPoint to, const QColor& colour, int width, QWidget* parent);

    QColor colour() const { return m_colour; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_colour;
};
