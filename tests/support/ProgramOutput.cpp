// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramOutput.h"

#include <QDir>
#include <QProcess>
#include <QtGlobal>

// Runs a program to its end and gathers what it printed: runProgram() starts the process and hands
// it to finishedRun(), which waits and passes both streams through printedText(). A caller that
// starts its own QProcess can enter at finishedRun().
QByteArray printedText(QByteArray printed)
{
#ifdef Q_OS_WIN
    printed.replace("\r\n", "\n");
#endif
    return printed;
}

ProgramRun runProgram(const QString& program, const QStringList& arguments,
                      const std::function<void()>& inChild, int timeout)
{
    QProcess process;
#ifndef Q_OS_WIN
    if (inChild)
        process.setChildProcessModifier(inChild);
#else
    Q_UNUSED(inChild); // Windows starts a program without a child to modify
#endif
    process.start(program, arguments);
    return finishedRun(process, timeout);
}

ProgramRun finishedRun(QProcess& process, int timeout)
{
    ProgramRun run;
    // A failed start, a timeout and a crash all end here, with exitCode still -1 and both texts
    // empty.
    if (!process.waitForFinished(timeout) || process.exitStatus() != QProcess::NormalExit) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitCode();
    run.out = printedText(process.readAllStandardOutput());
    run.err = printedText(process.readAllStandardError());
    return run;
}

QString problemLine(QString line)
{
    const qsizetype place = line.indexOf(QLatin1String(": "));
    // The message after the first ": " keeps its slashes.
    if (place > 0)
        line.replace(0, place, QDir::toNativeSeparators(line.first(place)));
    return line;
}
