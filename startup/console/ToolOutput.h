// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What Skelvo's programs share as command-line programs: output written as it is made, and write
// errors on standard output that are never lost. Standard output and standard error only; call
// from the main thread.

#include <QByteArrayView>
#include <QStringView>

#include <cstdio>

// Writes bytes (UTF-8 text) as they are and flushes them at once, so that standard output and
// standard error keep their order when both go to one terminal. A write that fails on standard
// output is remembered for closeStandardOutput().
void writeOutput(std::FILE* stream, QByteArrayView bytes);

// Writes text as writeOutput does: on Windows to a console as UTF-16 (WriteConsoleW), so that
// every letter shows whatever the console's code page; to a file or a pipe, and everywhere on
// Linux, as UTF-8.
void writeText(std::FILE* stream, QStringView text);

// Flushes and closes standard output. When anything written to it was lost (a full disk, a file
// system that refused it), says so on standard error as "PROGRAM: cannot write the output:
// REASON" and returns false, for the program to end with a failure status.
bool closeStandardOutput(QStringView program);

// Every photo that cannot be decoded is in the loader's report; Qt's own JPEG messages would only
// repeat it without naming the file.
void silenceJpegReaderWarnings();
