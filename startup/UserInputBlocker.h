// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// While it lives, no user input reaches any object of the program: mouse, keyboard, wheel,
// touch, tablet, context menus, shortcuts, input methods, drags and drops are dropped. Everything
// else, what the window system says of the windows (expose, resize, close) included, is delivered
// as usual. An event loop run meanwhile thus handles no input of the user's but keeps the windows
// alive. (QEventLoop::ExcludeUserInputEvents does not do here: on X11 it also holds back a close
// asked through the window's close button.) GUI thread.

#include <QObject>

class UserInputBlocker : public QObject {
    Q_OBJECT

public:
    UserInputBlocker();
    ~UserInputBlocker() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
