#include "Selector.h"

#include <algorithm>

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

int Selector::largestEnd() const
{
    return std::max(m_topEnd, m_bottomEnd);
}

int Selector::smallestEnd() const
{
    return std::min(m_topEnd, m_bottomEnd);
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
    setRange(-largestEnd(), -smallestEnd());
}
