// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace platform {

// Changes the current directory to folder, given on the command line. On POSIX by the bytes of
// the argument in argv that names it, since a name that is not UTF-8 does not survive being made
// a QString; argv holds the arguments QApplication left, those it decoded. On Windows by folder.
bool enterFolder(int argc, char* argv[], const QString& folder);

} // namespace platform
