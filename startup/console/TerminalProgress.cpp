// SPDX-License-Identifier: GPL-3.0-or-later
#include "TerminalProgress.h"

#include "Terminal.h"
#include "ToolOutput.h"

namespace {

// Standard error's descriptor: the stream stderr may be one of the program's own, with none
// (LibraryConsole.h).
constexpr int ErrorDescriptor = 2;

// Below this, work is done before a person wonders whether it goes on.
constexpr qint64 QuietMilliseconds = 1000;
constexpr qint64 RepaintMilliseconds = 100;

} // namespace

TerminalProgress::TerminalProgress(QString program)
    : m_program(std::move(program))
    , m_terminal(platform::isTerminal(ErrorDescriptor))
{
    m_started.start();
}

TerminalProgress::~TerminalProgress()
{
    clear();
}

void TerminalProgress::show(qsizetype done, qsizetype total, const QString& what)
{
    if (!m_terminal)
        return;
    const qint64 now = m_started.elapsed();
    if (now < QuietMilliseconds ||
        (m_lastShown >= 0 && now - m_lastShown < RepaintMilliseconds && done < total))
        return;
    m_lastShown = now;
    // Back to the start of the line, the text, and the rest of the line wiped.
    writeText(stderr, QStringLiteral("\r%1: %2 of %3 %4\x1b[K")
                          .arg(m_program, QString::number(done), QString::number(total), what));
    m_showing = true;
}

void TerminalProgress::clear()
{
    if (!m_showing)
        return;
    writeOutput(stderr, "\r\x1b[K");
    m_showing = false;
}

void TerminalProgress::print(std::FILE* stream, const QString& text)
{
    clear();
    writeText(stream, text);
}
