// SPDX-License-Identifier: GPL-3.0-or-later
#include "UserInputBlocker.h"

#include <QCoreApplication>
#include <QInputEvent>

// The filter sits on the application object, so it sees events before their receivers do, and
// returning true drops them.
UserInputBlocker::UserInputBlocker()
{
    QCoreApplication::instance()->installEventFilter(this);
}

UserInputBlocker::~UserInputBlocker()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

bool UserInputBlocker::eventFilter(QObject* watched, QEvent* event)
{
    (void)watched;
    switch (event->type()) {
    // Shortcut, input method and drag events do not derive from QInputEvent, so the cast below
    // would miss them.
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::DragLeave:
    case QEvent::Drop:
        return true;
    default:
        // Mouse, keys, wheel, touch, tablet, hover, context menus and gestures.
        return dynamic_cast<QInputEvent*>(event) != nullptr;
    }
}
