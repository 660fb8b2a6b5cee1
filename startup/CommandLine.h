#pragma once

// Skelvo's command line. The program takes no arguments of its own beyond --help and --version,
// which are answered before any window system is touched, so they work without a display. Qt's
// own options (-platform, -style ...) are left to QApplication.

#include <QStringList>

#include <optional>

// arguments: the whole command line, the program name first. Prints the usage (--help, -h) or
// "Skelvo VERSION" (--version, -v) on standard output and returns the exit status 0; returns
// nothing when the program is to start.
std::optional<int> answerInformationRequest(const QStringList& arguments);

// The command line as QStringList before QCoreApplication exists.
QStringList commandLineArguments(int argc, char* argv[]);
