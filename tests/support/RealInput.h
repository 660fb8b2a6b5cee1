// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Real X11 input, made by the X server itself through xdotool's XTest requests, so that it takes
// the paths Qt takes on a desktop: for tests on the xcb platform against an X server of the
// test's own (scripts/with-xvfb).

#include <QPoint>
#include <QProcess>
#include <QStringList>

// Runs xdotool with the arguments; the X server queues the events it makes for the windows.
inline bool xdotool(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

// xdotool's arguments that move the pointer to a place on the screen.
inline QStringList at(QPoint global)
{
    return {QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y())};
}

// A click of the button (1 left, 2 middle, 3 right) at a place on the screen.
inline bool clickAt(QPoint global, int button = 1)
{
    return xdotool(at(global) << QStringLiteral("click") << QString::number(button));
}

// A key pressed and released, by its X name ("space", "Return", "Tab").
inline bool pressKey(const QString& key)
{
    return xdotool({QStringLiteral("key"), key});
}
