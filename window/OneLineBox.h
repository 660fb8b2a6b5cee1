// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A one-line text box that takes the keyboard focus as the description box does: the text cursor
// comes in where it was, and nothing is selected, also when the focus comes by the Tab key (a
// QLineEdit selects all its text then).

#include <QLineEdit>

class OneLineBox : public QLineEdit {
    Q_OBJECT

public:
    using QLineEdit::QLineEdit;

protected:
    void focusInEvent(QFocusEvent* event) override;
};
