// SPDX-License-Identifier: GPL-3.0-or-later
#include "PngSideData.h"

#include <QtEndian>

#include <cstring>

namespace {

constexpr qsizetype SignatureBytes = 8;
// Length and type before a chunk's data, its CRC after.
constexpr qsizetype ChunkFrameBytes = 12;

// Bit 5 of a chunk type's first letter (lower case) marks a chunk a decoder may skip.
bool isAncillary(const char* type)
{
    return (static_cast<unsigned char>(type[0]) & 0x20) != 0;
}

bool changesPixels(const char* type)
{
    return isAncillary(type) ? std::memcmp(type, "tRNS", 4) == 0 : true;
}

} // namespace

qsizetype withoutPngSideData(char* png, qsizetype size)
{
    if (size < SignatureBytes)
        return size;
    qsizetype read = SignatureBytes;
    qsizetype written = SignatureBytes;
    while (size - read >= ChunkFrameBytes) {
        const quint32 length = qFromBigEndian<quint32>(png + read);
        if (length > quint64(size - read - ChunkFrameBytes)) {
            // Side data cut short goes with the rest: libpng allocates the length a text chunk
            // declares before it reads the chunk, gigabytes for a file of a few hundred bytes.
            if (!changesPixels(png + read + 4))
                return written;
            break;
        }
        const qsizetype chunk = ChunkFrameBytes + qsizetype(length);
        if (changesPixels(png + read + 4)) {
            if (written != read)
                std::memmove(png + written, png + read, size_t(chunk));
            written += chunk;
        }
        read += chunk;
    }
    // The rest, a chunk cut short or a few stray bytes, as it was.
    if (written != read)
        std::memmove(png + written, png + read, size_t(size - read));
    return written + (size - read);
}
