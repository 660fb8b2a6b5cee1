// SPDX-License-Identifier: GPL-3.0-or-later
#include "DecodeBudget.h"

DecodeBudget::DecodeBudget(qint64 bytes)
    : m_bytes(bytes)
{
}

qint64 DecodeBudget::held() const
{
    const std::lock_guard lock(m_mutex);
    return m_held;
}

qint64 DecodeBudget::mostHeld() const
{
    const std::lock_guard lock(m_mutex);
    return m_mostHeld;
}

bool DecodeBudget::acquire(qint64 bytes)
{
    // Refused before a ticket is drawn, since a ticket that could never be served would block all
    // later ones.
    if (bytes > m_bytes)
        return false;
    std::unique_lock lock(m_mutex);
    const quint64 ticket = m_nextTicket++;
    // With 100 in the budget and 70 held, a request for 40 waits until 10 are released.
    m_released.wait(lock, [&] { return ticket == m_serving && m_held + bytes <= m_bytes; });
    m_held += bytes;
    m_mostHeld = qMax(m_mostHeld, m_held);
    ++m_serving;
    lock.unlock();
    // The next request may fit beside this one.
    m_released.notify_all();
    return true;
}

bool DecodeBudget::tryAcquire(qint64 bytes)
{
    const std::lock_guard lock(m_mutex);
    // The two counters are equal only when no acquire() is waiting.
    if (m_serving != m_nextTicket || m_held + bytes > m_bytes)
        return false;
    m_held += bytes;
    m_mostHeld = qMax(m_mostHeld, m_held);
    return true;
}

void DecodeBudget::release(qint64 bytes)
{
    {
        const std::lock_guard lock(m_mutex);
        m_held -= bytes;
    }
    // Wakes all, because only the waiter whose turn it is can go on.
    m_released.notify_all();
}
