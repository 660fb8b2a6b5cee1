// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Skelvo's command line: skelvo [FOLDER], or skelvo --help | --version. --help and --version are
// answered before any window system is touched, so they work without a display. Qt's own options
// (-platform, -style ...) are QApplication's, which takes them out of the arguments it keeps;
// the rest is read after that.

#include <QStringList>

#include <optional>

// arguments: the whole command line, the program name first. Prints the usage (--help, -h) or
// "Skelvo VERSION" (--version, -V) on standard output and returns the exit status: 0, or 1 when
// the answer could not be written (said on standard error); returns nothing when the program is
// to start.
std::optional<int> answerInformationRequest(const QStringList& arguments);

// What is left of the command line once QApplication has taken its own options.
struct StartArguments {
    // The catalogue folder to start in; empty for the current directory.
    QString folder;
    // Set for a wrong command line, which has then been reported on standard error in one line
    // with a hint to --help: the exit status, 2.
    std::optional<int> failed;
};
StartArguments readStartArguments(const QStringList& arguments);

// The command line as QStringList before QCoreApplication exists.
QStringList commandLineArguments(int argc, char* argv[]);
