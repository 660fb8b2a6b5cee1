// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What skelvo itself has to say (its usage and version, a wrong command line, a folder it cannot
// start in) where the user sees it. On Linux on standard output or error. Skelvo for Windows is
// a program without a console: started from a console, it writes there; started from the Start
// menu or Explorer, where nothing it writes would be seen, it shows the text in a message box.

#include <QString>

#include <cstdio>

// Joins the console Skelvo was started from, if any; call first thing in main.
void joinStartingConsole();

// Writes text to stream (stdout or stderr), or shows it in a message box where that stream
// reaches no one. Returns true when it was shown in a box.
bool showUserMessage(std::FILE* stream, const QString& text);
