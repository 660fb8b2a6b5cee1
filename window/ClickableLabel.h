// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A caption that reports a click: a press and a release of the left button inside it, or the
// press action of assistive technology.

#include <QLabel>

class ClickableLabel : public QLabel {
    Q_OBJECT

public:
    using QLabel::QLabel;

    // What a click does; assistive technology's press action too.
    void click() { emit clicked(); }

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};
