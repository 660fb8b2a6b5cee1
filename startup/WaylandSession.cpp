// SPDX-License-Identifier: GPL-3.0-or-later
#include "WaylandSession.h"

#include <QGuiApplication>

// Matches by prefix, so the platform name "wayland-egl" counts as well.
bool onWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}
