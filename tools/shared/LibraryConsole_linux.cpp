// SPDX-License-Identifier: GPL-3.0-or-later
#include "LibraryConsole.h"

#include "ImageReaderMessages.h"

#include <QByteArrayView>
#include <QString>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

#include <unistd.h>

namespace {

constexpr QByteArrayView LibpngPrefix = "libpng ";

// The start of a line of this thread that may be libpng's, held until its line break. Fixed, as
// nothing may be allocated on the way to standard error: libpng may be saying memory ran out.
constexpr size_t PendingBytes = 1024;
thread_local char t_pending[PendingBytes];
thread_local size_t t_pendingSize = 0;

void forward(const char* data, size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(STDERR_FILENO, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        data += written;
        size -= size_t(written);
    }
}

// "libpng error: X" or "libpng warning: X" as the capture's message X; false when no capture
// takes it.
bool captured(QByteArrayView line)
{
    if (!line.startsWith(LibpngPrefix))
        return false;
    QByteArrayView text = line.sliced(LibpngPrefix.size());
    if (const qsizetype colon = text.indexOf(": "); colon >= 0)
        text = text.sliced(colon + 2);
    try {
        return ImageReaderMessages::capture(QString::fromLocal8Bit(text));
    } catch (const std::bad_alloc&) {
        return false;
    }
}

void flushPending()
{
    forward(t_pending, t_pendingSize);
    t_pendingSize = 0;
}

bool mayBeLibpngLine()
{
    const QByteArrayView pending(t_pending, qsizetype(t_pendingSize));
    return pending.startsWith(LibpngPrefix) || LibpngPrefix.startsWith(pending);
}

// Whether the line being written is known to be none of libpng's: it goes out as it comes.
thread_local bool t_passing = false;

ssize_t writeError(void*, const char* data, size_t size)
{
    size_t i = 0;
    while (i < size) {
        if (t_passing) {
            // The rest of the line, up to and with its line break, at once.
            const void* end = std::memchr(data + i, '\n', size - i);
            const size_t count =
                end ? size_t(static_cast<const char*>(end) - data) + 1 - i : size - i;
            forward(data + i, count);
            i += count;
            t_passing = end == nullptr;
            continue;
        }
        const char c = data[i++];
        if (c == '\n') {
            if (!captured(QByteArrayView(t_pending, qsizetype(t_pendingSize)))) {
                t_pending[t_pendingSize] = c; // there is room: a full buffer is passed on
                ++t_pendingSize;
                flushPending();
            }
            t_pendingSize = 0;
            continue;
        }
        t_pending[t_pendingSize++] = c;
        // What cannot begin libpng's line goes out at once: a progress line has no line break.
        if (t_pendingSize == PendingBytes || !mayBeLibpngLine()) {
            flushPending();
            t_passing = true;
        }
    }
    return ssize_t(size);
}

} // namespace

void routeLibraryConsoleLines()
{
    const cookie_io_functions_t functions{nullptr, writeError, nullptr, nullptr};
    FILE* stream = fopencookie(nullptr, "w", functions);
    if (!stream)
        return;
    std::setvbuf(stream, nullptr, _IONBF, 0);
    std::fflush(stderr);
    // glibc's stderr is a variable that may be set; libpng prints through it.
    stderr = stream;
}
