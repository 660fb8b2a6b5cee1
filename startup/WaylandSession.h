// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Whether the windows are shown through Qt's Wayland plug-in (any of its shells), where the
// compositor, not the program, places each window. After QGuiApplication exists.
bool onWayland();
