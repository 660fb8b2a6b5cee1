#include "Selector.h"

#include <QSignalBlocker>

#include <algorithm>

// A plain QScrollBar has its minimum at the top. Holding the negated value while the top end is
// the larger one (the plain value while it is the smaller one) keeps every native control
// (arrows, track, keys, wheel, thumb) moving towards the top end when moved up, without
// inverting any of them.
Selector::Selector(QWidget* parent)
    : QScrollBar(Qt::Vertical, parent)
{
    setRange(0, 0);
    setSingleStep(1);
    setPageStep(1);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QScrollBar::valueChanged, this,
            [this](int held) { emit positionChanged(m_direction * held); });
}

void Selector::setTopEnd(int end)
{
    m_topEnd = end;
    applyRange();
}

void Selector::setBottomEnd(int end)
{
    m_bottomEnd = end;
    applyRange();
}

void Selector::setPosition(int position)
{
    setValue(m_direction * position);
}

// The value moves to the nearer end when it falls outside the new range. Which end is at the top
// may change with the range, so the held value is set quietly and the move, if any, reported
// once afterwards.
void Selector::applyRange()
{
    const int before = position();
    const int low = std::min(m_topEnd, m_bottomEnd);
    const int high = std::max(m_topEnd, m_bottomEnd);
    const int after = std::clamp(before, low, high);
    {
        const QSignalBlocker quiet(this);
        m_direction = m_topEnd >= m_bottomEnd ? -1 : 1;
        if (m_direction < 0)
            setRange(-high, -low);
        else
            setRange(low, high);
        setValue(m_direction * after);
    }
    if (after != before)
        emit positionChanged(after);
}
