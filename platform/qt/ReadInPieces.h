// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

namespace platform {

// Reads into bytes, at most capacity of them, in pieces of at most a gigabyte, each read by
// readPiece(offset, into, size): the count it read, 0 at the end of the file, or -1 when it
// failed. Returns the count read in all, or -1.
template <typename ReadPiece> qint64 readInPieces(char* bytes, qint64 capacity, ReadPiece readPiece)
{
    qint64 done = 0;
    while (done < capacity) {
        const qint64 got = readPiece(done, bytes + done, qMin<qint64>(capacity - done, 1 << 30));
        if (got < 0)
            return -1;
        if (got == 0)
            break;
        done += got;
    }
    return done;
}

} // namespace platform
