// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The memory that the photos being decoded may take at once, shared by every thread that
// decodes. Each decode holds its peak (its file, the decoder's buffers, the decoded and the held
// image) before it starts and gives it back when it ends, so decoding never takes more than the
// budget whatever the number of threads. Requests are served in the order they come: one that
// does not fit beside the decodes running waits, and those after it wait behind it, so that it
// runs alone once the others have finished; one larger than the whole budget is refused at once.
// Thread-safe.

#include <QtGlobal>

#include <condition_variable>
#include <mutex>

class DecodeBudget {
public:
    explicit DecodeBudget(qint64 bytes);
    DecodeBudget(const DecodeBudget&) = delete;
    DecodeBudget& operator=(const DecodeBudget&) = delete;

    qint64 bytes() const { return m_bytes; }
    // What the decodes hold now, and the most they held at once.
    qint64 held() const;
    qint64 mostHeld() const;

    // Waits until bytes fit beside what is held and every earlier request is served, then holds
    // them. False at once, holding nothing, when bytes exceed the whole budget.
    bool acquire(qint64 bytes);
    // Holds bytes more only if they fit now and no request waits; never waits.
    bool tryAcquire(qint64 bytes);
    void release(qint64 bytes);

private:
    const qint64 m_bytes;
    mutable std::mutex m_mutex;
    std::condition_variable m_released;
    qint64 m_held = 0;
    qint64 m_mostHeld = 0;
    quint64 m_nextTicket = 0; // of the next request to come
    quint64 m_serving = 0;    // of the request whose turn it is
};
