// SPDX-License-Identifier: GPL-3.0-or-later
#include "DecodeReservation.h"

// Moves the budget and m_held together, and m_held only after the budget has granted the bytes, so
// a refusal leaves nothing to give back.
bool DecodeReservation::acquire(qint64 bytes)
{
    Q_ASSERT(m_held == 0);
    if (!m_budget.acquire(bytes))
        return false;
    m_held = bytes;
    return true;
}

bool DecodeReservation::tryGrow(qint64 bytes)
{
    if (!m_budget.tryAcquire(bytes))
        return false;
    m_held += bytes;
    return true;
}

void DecodeReservation::keepOnly(qint64 bytes)
{
    // A figure above m_held changes nothing: the hold only shrinks here.
    if (m_held > bytes) {
        m_budget.release(m_held - bytes);
        m_held = bytes;
    }
}

void DecodeReservation::releaseAll()
{
    if (m_held > 0)
        m_budget.release(m_held);
    m_held = 0;
}
