// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DecodeBudget.h"

// Bytes held of a budget, given back when it ends. Not thread-safe: one per decode, or per
// decoding thread for what its buffers keep.
class DecodeReservation {
public:
    explicit DecodeReservation(DecodeBudget& budget)
        : m_budget(budget)
    {
    }
    ~DecodeReservation() { releaseAll(); }
    DecodeReservation(const DecodeReservation&) = delete;
    DecodeReservation& operator=(const DecodeReservation&) = delete;

    qint64 held() const { return m_held; }
    // Waits for bytes, holding nothing before; false when they exceed the whole budget.
    bool acquire(qint64 bytes);
    // bytes more beside those held, if they fit now.
    bool tryGrow(qint64 bytes);
    // Gives back all but bytes of those held.
    void keepOnly(qint64 bytes);
    void releaseAll();

private:
    DecodeBudget& m_budget;
    qint64 m_held = 0;
};
