// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a program run by a test printed. On Windows a program's standard output and error are
// text streams that end each line with CR LF; read back here with LF alone, so that a test
// compares the same text on every platform. Elsewhere the bytes are as printed, so that a stray
// CR still shows.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

class QProcess;

QByteArray printedText(QByteArray printed);

// A program run to its end: exitCode stays -1 when it crashed or did not end within the time.
struct ProgramRun {
    int exitCode = -1;
    QByteArray out; // printedText() of each
    QByteArray err;
};

// Waits for a started process to end, killing it after timeout milliseconds, and takes what it
// printed.
ProgramRun finishedRun(QProcess& process, int timeout = 60000);

// Runs program with arguments, inChild (when given, not on Windows) called in the child before it
// starts, as QProcess::setChildProcessModifier() does; killed after timeout milliseconds.
ProgramRun runProgram(const QString& program, const QStringList& arguments,
                      const std::function<void()>& inChild = {}, int timeout = 60000);

// line, a problem as a test writes it ("Examples/GS.jpg: warning: ..."), as the programs print
// it: the file it begins with in the platform's separators (Examples\GS.jpg on Windows).
QString problemLine(QString line);
