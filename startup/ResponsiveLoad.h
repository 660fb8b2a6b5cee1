// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Loading the catalogue without leaving the windows dead: the configuration is read (and its
// photos decoded) on a thread of its own, while the GUI thread waits in an event loop that takes
// no user input (UserInputBlocker). So no handler of the user's runs during loading, but the window
// system is still answered: the splash window repaints when it is uncovered, a window manager's
// liveness check
// (_NET_WM_PING on X11) is answered, and a close of the splash window is delivered. Where no
// thread can be made, the catalogue is read on the GUI thread, which then answers nothing until it
// has been. GUI thread.

#include "LoadedCatalogue.h"

#include <QSize>
#include <QString>

#include <stop_token>

// readConfiguration on another thread, returning when it has; stop ends it early.
LoadedCatalogue readConfigurationAnswering(const QString& folder, QSize largestPhoto,
                                           int decodeThreads, std::stop_token stop);
