#pragma once

// Decodes photos on worker threads while the caller goes on, so that a catalogue's photos are
// decoded on every core; the results are taken by ticket, in any order. No thread outlives the
// queue. With one thread there are no workers: each photo is decoded on the calling thread
// inside take().

#include "LoadMemory.h"
#include "PhotoDecoder.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

class PhotoDecodeQueue {
public:
    // The most threads a queue decodes on; beyond this the disk and memory bandwidth, not the
    // cores, bound the speed.
    static constexpr int MaxThreads = 16;

    // threads <= 0: QThread::idealThreadCount(), at most MaxThreads. Every photo decodes within
    // the memory's decode budget.
    PhotoDecodeQueue(QSize largest, int threads,
                     const LoadMemory& memory = LoadMemory::ofThisProcess());
    ~PhotoDecodeQueue(); // drops the jobs not yet started and waits for those running
    PhotoDecodeQueue(const PhotoDecodeQueue&) = delete;
    PhotoDecodeQueue& operator=(const PhotoDecodeQueue&) = delete;

    // The threads that decode: the workers and the thread waiting in take(), which decodes
    // pending photos instead of idling.
    int threadCount() const { return int(m_workers.size()) + 1; }
    // The budget the photos decode within, for photos decoded beside the queue.
    DecodeBudget& budget() { return m_budget; }

    // Tickets are numbered 0, 1, 2... in submission order.
    int submit(const QString& path);
    // Waits for that photo; each ticket is taken once.
    DecodedPhoto take(int ticket);
    // Photos not yet started are not decoded: take() gives them Failure::NotDecoded.
    void cancelPending();

private:
    enum class State { Pending, Running, Done, Taken };
    struct Job {
        QString path;
        State state = State::Pending;
        DecodedPhoto result;
    };

    void work();
    // Decodes the first pending job (the one given, when it is pending), with the lock released
    // while decoding. False when nothing was pending.
    bool decodeOne(std::unique_lock<std::mutex>& lock, int preferred);

    const QSize m_largest;
    DecodeBudget m_budget;
    std::mutex m_mutex;
    std::condition_variable m_jobAdded;
    std::condition_variable m_jobDone;
    std::deque<Job> m_jobs;    // indexed by ticket; a deque keeps references valid as it grows
    std::deque<int> m_pending; // tickets not yet started, oldest first
    bool m_stopping = false;
    std::vector<std::thread> m_workers;
};
