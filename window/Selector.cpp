#include "Selector.h"

#include "AccessibleControls.h"

#include <QAccessible>
#include <QPainter>

#include <algorithm>

Selector::Selector(QWidget* parent)
    : QScrollBar(Qt::Vertical, parent)
{
    setRange(0, 0);
    setSingleStep(1);
    setPageStep(1);
    setFocusPolicy(Qt::StrongFocus);
    installAccessibleControls();
    connect(this, &QScrollBar::valueChanged, this, [this](int negated) {
        // QAbstractSlider has already told assistive technology of the negated value; readers
        // that take the value from the event rather than asking again get the user's one now.
        if (QAccessible::isActive()) {
            QAccessibleValueChangeEvent change(this, -negated);
            QAccessible::updateAccessibility(&change);
        }
        emit positionChanged(-negated);
    });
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

void Selector::paintEvent(QPaintEvent* event)
{
    QScrollBar::paintEvent(event);
    if (!hasFocus())
        return;
    // Most styles draw no focus on a scroll bar. A frame in the highlight colour, as a focused
    // text box has, shows where the arrow and page keys go.
    QPainter painter(this);
    QPen pen(palette().color(QPalette::Highlight), FocusFrameWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const qreal inset = FocusFrameWidth / 2.0;
    painter.drawRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset));
}
