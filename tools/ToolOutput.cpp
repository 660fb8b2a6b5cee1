// SPDX-License-Identifier: GPL-3.0-or-later
#include "ToolOutput.h"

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
    const QByteArray line =
        QStringLiteral("%1: cannot write the output: %2\n")
            .arg(program, QString::fromLocal8Bit(std::strerror(firstOutputError)))
            .toLocal8Bit();
    std::fputs(line.constData(), stderr);
    return false;
}

void silenceJpegReaderWarnings()
{
    QLoggingCategory::setFilterRules(QStringLiteral("qt.gui.imageio.jpeg.warning=false"));
}
