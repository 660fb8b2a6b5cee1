// SPDX-License-Identifier: GPL-3.0-or-later
#include "OneLineBox.h"

#include <QFocusEvent>

// Gives QLineEdit a substitute event with a neutral reason, then copies its accepted state back.
void OneLineBox::focusInEvent(QFocusEvent* event)
{
    QFocusEvent placed(event->type(), Qt::OtherFocusReason);
    QLineEdit::focusInEvent(&placed);
    event->setAccepted(placed.isAccepted());
}
