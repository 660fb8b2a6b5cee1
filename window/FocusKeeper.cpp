// SPDX-License-Identifier: GPL-3.0-or-later
#include "FocusKeeper.h"

#include <QEvent>
#include <QWidget>

FocusKeeper::FocusKeeper(QWidget* home, const QList<QWidget*>& watched, QObject* parent)
    : QObject(parent)
    , m_home(home)
{
    for (QWidget* control : watched)
        control->installEventFilter(this);
}

bool FocusKeeper::eventFilter(QObject* watched, QEvent* event)
{
    // A control is told it hides (also when a panel around it hides) before Qt moves the focus
    // on. A window that hides or is minimised keeps its focus for when it comes back.
    if (event->type() != QEvent::Hide || event->spontaneous() || !watched->isWidgetType())
        return false;
    auto* control = static_cast<QWidget*>(watched);
    QWidget* window = control->window();
    if (m_home && control != m_home && window->isVisible() && window->focusWidget() == control &&
        !control->isVisible())
        m_home->setFocus(Qt::OtherFocusReason);
    return false;
}
