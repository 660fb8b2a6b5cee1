#include "Selector.h"

#include <algorithm>

// A plain QScrollBar has its minimum at the top. Holding the negated value keeps every native
// control (arrows, track, keys, wheel, thumb) moving the right way without inverting any of
// them: the scroll bar's minimum, -largest end, is the largest value and stands at the top.
Selector::Selector(QWidget* parent)
    : QScrollBar(Qt::Vertical, parent)
{
    setRange(0, 0);
    setSingleStep(1);
    setPageStep(1);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QScrollBar::valueChanged, this,
            [this](int negated) { emit positionChanged(-negated); });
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
    setValue(-position);
}

void Selector::applyRange()
{
    setRange(-std::max(m_topEnd, m_bottomEnd), -std::min(m_topEnd, m_bottomEnd));
}
