// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Qt ends a program with abort() when no window system can be reached: without a display, the
// xcb platform plug-in cannot start, and QApplication's constructor gives a fatal message. While a
// WindowSystemGuard lives, such a fatal message instead ends the program with exit status 1 and
// one line on standard error that says why (and, for a platform plug-in that is not installed,
// what to install); Qt's warnings about it are kept back for that line.
// Made on the GUI thread around the QApplication constructor, and only there.
class WindowSystemGuard {
public:
    WindowSystemGuard();
    ~WindowSystemGuard();
    WindowSystemGuard(const WindowSystemGuard&) = delete;
    WindowSystemGuard& operator=(const WindowSystemGuard&) = delete;
};
