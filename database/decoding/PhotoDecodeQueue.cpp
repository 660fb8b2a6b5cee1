// SPDX-License-Identifier: GPL-3.0-or-later
#include "PhotoDecodeQueue.h"

#include <QImageReader>
#include <QThread>

#include <algorithm>
#include <new>

namespace {

// A worker's stack: decoding keeps its data on the heap and needs little of it, while the
// default of 8 MB a thread is address space that counts against a process's limit.
constexpr uint WorkerStackBytes = 1024 * 1024;

qint64 imageBytes(const DecodedPhoto& photo)
{
    return photo.image.isNull() ? 0 : qint64(photo.image.sizeInBytes());
}

} // namespace

PhotoDecodeQueue::PhotoDecodeQueue(QSize largest, int threads, PhotoReading reading,
                                   const LoadMemory& memory)
    : m_largest(largest)
    , m_reading(reading)
    , m_largestImageBytes(qint64(largest.width()) * largest.height() * 4)
    , m_heldLimit(memory.heldBytes)
    , m_budget(memory.decodeBytes)
{
    if (threads <= 0)
        threads = QThread::idealThreadCount();
    threads = std::clamp(threads, 1, MaxThreads);
    if (threads > 1) {
        // Qt loads its image plugins on first use; here that is on the calling thread, not on
        // whichever worker decodes first. A plugin's thread-local storage set up by a worker
        // makes LeakSanitizer (GCC 12, glibc 2.36) crash now and then at exit while it scans the
        // main thread's dynamic TLS, which fails the sanitizer build's runs of the tools.
        QImageReader::supportedImageFormats();
    }
    // The caller decodes too while it waits, so one thread fewer is started; a thread that
    // cannot be started leaves fewer threads to decode the same photos.
    for (int worker = 1; worker < threads; ++worker) {
        try {
            std::unique_ptr<QThread> thread(QThread::create([this] {
                DecodeBuffers buffers(m_budget);
                work(buffers);
            }));
            thread->setStackSize(WorkerStackBytes);
            thread->start();
            if (!thread->isRunning())
                break;
            m_workers.push_back(std::move(thread));
        } catch (const std::bad_alloc&) {
            break;
        }
    }
}

PhotoDecodeQueue::~PhotoDecodeQueue()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_jobAdded.notify_all();
    for (const std::unique_ptr<QThread>& worker : m_workers)
        worker->wait();
}

int PhotoDecodeQueue::submit(const QString& path)
{
    int ticket = 0;
    {
        const std::lock_guard lock(m_mutex);
        ticket = int(m_jobs.size());
        m_jobs.push_back(Job{path, State::Pending, {}, 0});
        if (m_full) {
            m_jobs.back().state = State::Done;
            m_jobs.back().result = DecodedPhoto::failed(DecodedPhoto::Failure::MemoryFull,
                                                        QStringLiteral("not decoded"));
        } else {
            m_pending.push_back(ticket);
        }
    }
    m_jobAdded.notify_one();
    return ticket;
}

DecodedPhoto PhotoDecodeQueue::take(int ticket)
{
    std::unique_lock lock(m_mutex);
    Q_ASSERT(ticket >= 0 && ticket < int(m_jobs.size()));
    Job& job = m_jobs[ticket];
    Q_ASSERT(job.state != State::Taken);
    while (job.state != State::Done) {
        if (job.state == State::Pending && !mayStart() && m_running == 0) {
            // Nothing being decoded will give memory back, and taken in order every photo before
            // this one is taken: it cannot be held, nor can any after it.
            m_full = true;
            dropPending(DecodedPhoto::Failure::MemoryFull, QStringLiteral("not decoded"));
            break;
        }
        if (!decodeOne(lock, job.state == State::Pending ? ticket : -1, m_takingBuffers)) {
            m_takingBuffers.free();
            m_jobDone.wait(lock);
        }
    }
    job.state = State::Taken;
    m_decoding -= job.counted;
    m_held += job.counted;
    return std::move(job.result);
}

void PhotoDecodeQueue::release(qint64 bytes)
{
    {
        const std::lock_guard lock(m_mutex);
        m_held -= bytes;
    }
    m_jobAdded.notify_all();
}

DecodedPhoto PhotoDecodeQueue::decodeAlone(const QString& path)
{
    {
        const std::lock_guard lock(m_mutex);
        if (m_full || m_held + m_largestImageBytes > m_heldLimit) {
            m_full = true;
            return DecodedPhoto::failed(DecodedPhoto::Failure::MemoryFull,
                                        QStringLiteral("not decoded"));
        }
    }
    // Decoding alone follows memory that ran out: nothing is kept for the next photo.
    m_takingBuffers.free();
    DecodedPhoto photo = readNow(path);
    const std::lock_guard lock(m_mutex);
    m_held += imageBytes(photo);
    return photo;
}

void PhotoDecodeQueue::cancelPending()
{
    {
        const std::lock_guard lock(m_mutex);
        dropPending(DecodedPhoto::Failure::NotDecoded, QStringLiteral("not decoded"));
    }
    m_jobDone.notify_all();
}

void PhotoDecodeQueue::stop()
{
    m_stop.request_stop();
    cancelPending();
}

void PhotoDecodeQueue::dropPending(DecodedPhoto::Failure failure, const QString& error)
{
    for (const int ticket : m_pending) {
        Job& job = m_jobs[ticket];
        job.state = State::Done;
        job.result = DecodedPhoto::failed(failure, error);
    }
    m_pending.clear();
}

DecodedPhoto PhotoDecodeQueue::readNow(const QString& path)
{
    DecodeBuffers buffers(m_budget);
    return read(path, buffers);
}

DecodedPhoto PhotoDecodeQueue::read(const QString& path, DecodeBuffers& buffers)
{
    return m_reading == PhotoReading::Pixels
               ? decodePhoto(path, m_largest, buffers, m_stop.get_token())
               : readPhotoHeaders(path);
}

void PhotoDecodeQueue::work(DecodeBuffers& buffers)
{
    const auto mayDecode = [this] {
        return m_stopping || (!m_pending.empty() && mayStart());
    };
    std::unique_lock lock(m_mutex);
    while (true) {
        if (!mayDecode()) {
            // A decode waiting for memory may need what an idle thread's buffers take.
            buffers.free();
            m_jobAdded.wait(lock, mayDecode);
        }
        if (m_stopping)
            return;
        decodeOne(lock, -1, buffers);
    }
}

bool PhotoDecodeQueue::mayStart() const
{
    return m_held + m_decoding + m_largestImageBytes <= m_heldLimit;
}

bool PhotoDecodeQueue::decodeOne(std::unique_lock<std::mutex>& lock, int preferred,
                                 DecodeBuffers& buffers)
{
    if (m_pending.empty() || !mayStart())
        return false;
    auto next = m_pending.begin();
    if (preferred >= 0)
        next = std::find(m_pending.begin(), m_pending.end(), preferred);
    const int ticket = *next;
    m_pending.erase(next);
    Job& job = m_jobs[ticket];
    job.state = State::Running;
    job.counted = m_largestImageBytes;
    m_decoding += job.counted;
    ++m_running;
    const QString path = job.path;

    lock.unlock();
    DecodedPhoto result = read(path, buffers); // lets no exception out
    lock.lock();

    job.result = std::move(result);
    const qint64 bytes = imageBytes(job.result);
    m_decoding += bytes - job.counted;
    job.counted = bytes;
    --m_running;
    job.state = State::Done;
    m_jobDone.notify_all();
    m_jobAdded.notify_all(); // what was counted beyond the image is free again
    return true;
}
