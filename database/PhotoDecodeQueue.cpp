#include "PhotoDecodeQueue.h"

#include <QImageReader>
#include <QThread>

#include <algorithm>
#include <system_error>

PhotoDecodeQueue::PhotoDecodeQueue(QSize largest, int threads, const LoadMemory& memory)
    : m_largest(largest)
    , m_budget(memory.decodeBytes)
{
    if (threads <= 0)
        threads = QThread::idealThreadCount();
    threads = std::clamp(threads, 1, MaxThreads);
    // Qt loads its image plugins on first use; here that is on the calling thread, not on
    // whichever worker decodes first. A plugin's thread-local storage set up by a worker makes
    // LeakSanitizer (GCC 12, glibc 2.36) crash now and then at exit while it scans the main
    // thread's dynamic TLS, which fails the sanitizer build's runs of the tools.
    if (threads > 1)
        QImageReader::supportedImageFormats();
    // The caller decodes too while it waits, so one thread fewer is started.
    for (int worker = 1; worker < threads; ++worker) {
        try {
            m_workers.emplace_back([this] { work(); });
        } catch (const std::system_error&) {
            break; // fewer threads decode the same photos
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
    for (std::thread& worker : m_workers)
        worker.join();
}

int PhotoDecodeQueue::submit(const QString& path)
{
    int ticket = 0;
    {
        const std::lock_guard lock(m_mutex);
        ticket = int(m_jobs.size());
        m_jobs.push_back(Job{path, State::Pending, {}});
        m_pending.push_back(ticket);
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
        if (!decodeOne(lock, job.state == State::Pending ? ticket : -1))
            m_jobDone.wait(lock, [&job] { return job.state == State::Done; });
    }
    job.state = State::Taken;
    return std::move(job.result);
}

void PhotoDecodeQueue::cancelPending()
{
    {
        const std::lock_guard lock(m_mutex);
        for (const int ticket : m_pending) {
            Job& job = m_jobs[ticket];
            job.state = State::Done;
            job.result.failure = DecodedPhoto::Failure::NotDecoded;
            job.result.error = QStringLiteral("not decoded");
        }
        m_pending.clear();
    }
    m_jobDone.notify_all();
}

void PhotoDecodeQueue::work()
{
    std::unique_lock lock(m_mutex);
    while (true) {
        m_jobAdded.wait(lock, [this] { return m_stopping || !m_pending.empty(); });
        if (m_stopping)
            return;
        decodeOne(lock, -1);
    }
}

bool PhotoDecodeQueue::decodeOne(std::unique_lock<std::mutex>& lock, int preferred)
{
    if (m_pending.empty())
        return false;
    auto next = m_pending.begin();
    if (preferred >= 0)
        next = std::find(m_pending.begin(), m_pending.end(), preferred);
    const int ticket = *next;
    m_pending.erase(next);
    Job& job = m_jobs[ticket];
    job.state = State::Running;
    const QString path = job.path;

    lock.unlock();
    DecodedPhoto result = decodePhoto(path, m_largest, m_budget); // lets no exception out
    lock.lock();

    job.result = std::move(result);
    job.state = State::Done;
    m_jobDone.notify_all();
    return true;
}
