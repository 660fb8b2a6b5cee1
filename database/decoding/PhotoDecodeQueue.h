// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Decodes photos on worker threads while the caller goes on, so that a catalogue's photos are
// decoded on every core; the results are taken by ticket. No thread outlives the queue. With one
// thread there are no workers: each photo is decoded on the calling thread inside take().
//
// Memory: each photo decodes within the decode budget (DecodeBudget), and the photos decoded are
// held within the held limit of LoadMemory. A photo taken counts as held until the caller says it
// let it go (release()); a photo decoded and not yet taken counts as its image, and one being
// decoded as the largest a held photo can be. A worker starts a photo only while that fits, so
// workers never decode far ahead of what can be held. Whether a photo that does not fit is refused
// is decided only in take(), on the taking thread, once every photo before it is taken: taken in
// ticket order, the photos refused are the same whatever the number of threads and however they
// ran, every photo from the first that did not fit on (Failure::MemoryFull).
//
// Each thread that decodes, a worker or the thread in take(), decodes in buffers of its own
// (DecodeBuffers) kept from photo to photo, and frees them whenever it waits.

#include "LoadMemory.h"
#include "PhotoDecoder.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <stop_token>
#include <vector>

class QThread;

class PhotoDecodeQueue {
public:
    // The most threads a queue decodes on; beyond this the disk and memory bandwidth, not the
    // cores, bound the speed.
    static constexpr int MaxThreads = 16;

    // threads <= 0: QThread::idealThreadCount(), at most MaxThreads. reading: whether photos
    // are decoded (at most largest each way) or only their headers read.
    PhotoDecodeQueue(QSize largest, int threads, PhotoReading reading = PhotoReading::Pixels,
                     const LoadMemory& memory = LoadMemory::ofThisProcess());
    ~PhotoDecodeQueue(); // drops the jobs not yet started and waits for those running
    PhotoDecodeQueue(const PhotoDecodeQueue&) = delete;
    PhotoDecodeQueue& operator=(const PhotoDecodeQueue&) = delete;

    // The threads that decode: the workers and the thread waiting in take(), which decodes
    // pending photos instead of idling.
    int threadCount() const { return int(m_workers.size()) + 1; }
    DecodeBudget& budget() { return m_budget; }

    // Tickets are numbered 0, 1, 2... in submission order.
    int submit(const QString& path);
    // Waits for that photo; each ticket is taken once, all of them on one thread. Its image
    // counts as held from then on.
    DecodedPhoto take(int ticket);
    // The caller no longer holds an image of that many bytes that it took.
    void release(qint64 bytes);
    // Decodes a photo on the calling thread, outside the queue, if another photo can be held, and
    // counts it as held like take().
    DecodedPhoto decodeAlone(const QString& path);
    // Photos not yet started are not decoded: take() gives them Failure::NotDecoded.
    void cancelPending();
    // The same, and the photos being decoded break off at once, NotDecoded too: for a load that
    // is given up. Thread-safe.
    void stop();
    // The photo read on the calling thread, outside the queue, as the queue reads its photos,
    // within its budget; not counted as held.
    DecodedPhoto readNow(const QString& path);

private:
    enum class State { Pending, Running, Done, Taken };
    struct Job {
        QString path;
        State state = State::Pending;
        DecodedPhoto result;
        qint64 counted = 0; // of m_decoding
    };

    void work(DecodeBuffers& buffers);
    DecodedPhoto read(const QString& path, DecodeBuffers& buffers);
    // Whether the first pending photo may start now beside what is held and being decoded.
    bool mayStart() const;
    // Decodes the first pending job, or the one given when it is pending, with the lock released
    // while decoding. False when nothing was pending or it may not start.
    bool decodeOne(std::unique_lock<std::mutex>& lock, int preferred, DecodeBuffers& buffers);
    // Marks every pending job as not decoded for that reason.
    void dropPending(DecodedPhoto::Failure failure, const QString& error);

    const QSize m_largest;
    const PhotoReading m_reading;
    const qint64 m_largestImageBytes;
    const qint64 m_heldLimit;
    DecodeBudget m_budget;
    DecodeBuffers m_takingBuffers{m_budget}; // of the thread in take()
    std::mutex m_mutex;
    std::condition_variable m_jobAdded; // or memory given back
    std::condition_variable m_jobDone;
    std::deque<Job> m_jobs;    // indexed by ticket; a deque keeps references valid as it grows
    std::deque<int> m_pending; // tickets not yet started, oldest first
    qint64 m_held = 0;         // bytes of the images taken and not released
    qint64 m_decoding = 0;     // bytes counted for the photos started and not yet taken
    int m_running = 0;         // photos being decoded
    bool m_full = false;       // a photo did not fit: none after it is decoded
    bool m_stopping = false;
    std::stop_source m_stop; // of the decodes running
    std::vector<std::unique_ptr<QThread>> m_workers;
};
