// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How far long work has got, for a person watching: one line on standard error, "skelvo-check:
// 120 of 392 photos decoded", shown only when standard error is a terminal and the work has
// taken over a second, rewritten in place as the work goes on, and wiped before any other line
// is printed and when the work ends. Scripts and logs never see it. Main thread only.

#include <QElapsedTimer>
#include <QString>

#include <cstdio>

class TerminalProgress {
public:
    // program: the name that begins the line.
    explicit TerminalProgress(QString program);
    ~TerminalProgress(); // wipes the line
    TerminalProgress(const TerminalProgress&) = delete;
    TerminalProgress& operator=(const TerminalProgress&) = delete;

    // "PROGRAM: DONE of TOTAL WHAT", once the work has taken a second; at most ten times a second.
    void show(qsizetype done, qsizetype total, const QString& what);
    // Wipes the line, if it shows.
    void clear();
    // Prints text (UTF-8) on stream, the line wiped first.
    void print(std::FILE* stream, const QString& text);

private:
    QString m_program;
    QElapsedTimer m_started;
    qint64 m_lastShown = -1;
    bool m_terminal = false;
    bool m_showing = false;
};
