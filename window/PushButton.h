// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A push button that Enter presses as Space does while it has the keyboard focus, as on the
// Windows and Linux desktops (Qt's own button takes Enter only in a dialog, as its default). It
// takes the focus only from the Tab key, where the focus shows: a click leaves the focus where
// the user sees it. It is no window's default button, so Enter typed elsewhere never presses it.

#include <QPushButton>

class PushButton : public QPushButton {
    Q_OBJECT

public:
    PushButton(const QString& text, QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
