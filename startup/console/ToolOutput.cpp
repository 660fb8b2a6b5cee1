// SPDX-License-Identifier: GPL-3.0-or-later
#include "ToolOutput.h"

#include "ConsoleText.h"

#include <QLoggingCategory>
#include <QString>

#include <cerrno>
#include <cstring>

namespace {

// The reason of the first write to standard output that failed; 0 while none has.
int firstOutputError = 0;

void noteOutputError(std::FILE* stream)
{
    if (stream == stdout && firstOutputError == 0)
        firstOutputError = errno != 0 ? errno : EIO;
}

} // namespace

void writeOutput(std::FILE* stream, QByteArrayView bytes)
{
    // An empty QByteArray may hold no buffer at all, and fwrite must not be given a null one.
    errno = 0;
    if (!bytes.isEmpty() &&
        std::fwrite(bytes.data(), 1, size_t(bytes.size()), stream) != size_t(bytes.size()))
        noteOutputError(stream);
    if (std::fflush(stream) != 0)
        noteOutputError(stream);
}

void writeText(std::FILE* stream, QStringView text)
{
    switch (platform::writeToConsole(
        stream, {reinterpret_cast<const char16_t*>(text.utf16()), size_t(text.size())})) {
    case platform::ConsoleWrite::Written:
        return;
    case platform::ConsoleWrite::Failed:
        errno = EIO;
        noteOutputError(stream);
        return;
    case platform::ConsoleWrite::NotConsole:
        break;
    }
    writeOutput(stream, text.toUtf8());
}

bool closeStandardOutput(QStringView program)
{
    errno = 0;
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
        noteOutputError(stdout);
    errno = 0;
    if (std::fclose(stdout) != 0)
        noteOutputError(stdout);
    if (firstOutputError == 0)
        return true;
    writeText(stderr, QStringLiteral("%1: cannot write the output: %2\n")
                          .arg(program, QString::fromLocal8Bit(std::strerror(firstOutputError))));
    return false;
}

void silenceJpegReaderWarnings()
{
    QLoggingCategory::setFilterRules(QStringLiteral("qt.gui.imageio.jpeg.warning=false"));
}
