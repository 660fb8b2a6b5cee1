// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One decoding thread's memory for the photo it decodes, kept from one photo to the next: a
// buffer for the file's bytes and one for the image decoded at its DCT scale before it is
// averaged down. Each grows to the largest the thread has met, so a thread allocates them a few
// times in all instead of twice a photo; the buffers freed and made anew photo after photo left
// gaps that the held photos filled, and the memory of a load grew with it. What the buffers keep
// stays held of the decode budget between decodes, as memory taken; they are freed, and their
// bytes given back, when the thread waits for other work (so that no decode waits for memory an
// idle thread keeps), when a decode has to wait for its turn, and when they are destroyed.
//
// One thread at a time: a queue's worker owns its own for its whole life and passes them to each
// decode. Nothing held may point into them: an image made in the decode buffer is valid only
// until the next decode.

#include "DecodeReservation.h"

#include <QImage>
#include <QSize>

class DecodeBudget;

class DecodeBuffers {
public:
    explicit DecodeBuffers(DecodeBudget& budget);
    ~DecodeBuffers(); // frees them, then gives back what they held
    DecodeBuffers(const DecodeBuffers&) = delete;
    DecodeBuffers& operator=(const DecodeBuffers&) = delete;

    DecodeBudget& budget() { return m_budget; }
    // What the buffers take now, all of it held of the budget between decodes.
    qint64 keptBytes() const { return m_fileCapacity + m_imageCapacity; }

    // Holds of the budget what a decode takes: the buffers grown to fileBytes and imageBytes, and
    // beside them the bytes beyond. tryHold() only if that fits at once; hold() else frees the
    // buffers, gives everything back and waits for the whole in turn, false (holding nothing)
    // when it exceeds the whole budget.
    bool tryHold(qint64 fileBytes, qint64 imageBytes, qint64 beyond);
    bool hold(qint64 fileBytes, qint64 imageBytes, qint64 beyond);
    // Gives back what the last decode held beyond the buffers.
    void endDecode() { m_reservation.keepOnly(keptBytes()); }
    // Frees both buffers and gives back everything held.
    void free();

    // The file buffer, at least bytes long; null when that memory cannot be had.
    char* file(qint64 bytes);
    // A Format_RGB32 image of that size in the decode buffer; null when that memory cannot be
    // had.
    QImage image(QSize size);

private:
    DecodeBudget& m_budget;
    DecodeReservation m_reservation;
    // Pages of their own (PageMemory.h), so that nothing of them stays resident once freed.
    char* m_file = nullptr;
    qint64 m_fileCapacity = 0;
    uchar* m_image = nullptr;
    qint64 m_imageCapacity = 0;
};
