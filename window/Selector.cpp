// SPDX-License-Identifier: GPL-3.0-or-later
#include "Selector.h"

#include <QAccessible>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include <algorithm>
#include <utility>

namespace {

// The change of a selector running now (a change moves others inside it), and the selectors
// whose position text is to be told when it ends. GUI thread only.
struct ChangeInProgress {
    int depth = 0;
    QList<QPointer<Selector>> untold;
};

ChangeInProgress& changeInProgress()
{
    static ChangeInProgress change;
    return change;
}

// The left button for the middle one, in the button that acted and in those held.
Qt::MouseButtons leftForMiddle(Qt::MouseButtons buttons)
{
    if (buttons & Qt::MiddleButton)
        buttons = (buttons & ~Qt::MiddleButton) | Qt::LeftButton;
    return buttons;
}

QMouseEvent asLeftButton(const QMouseEvent& event)
{
    const Qt::MouseButton button =
        event.button() == Qt::MiddleButton ? Qt::LeftButton : event.button();
    return QMouseEvent(event.type(), event.position(), event.scenePosition(),
                       event.globalPosition(), button, leftForMiddle(event.buttons()),
                       event.modifiers(), event.pointingDevice());
}

} // namespace

Selector::Selector(QWidget* parent)
    : QScrollBar(Qt::Vertical, parent)
{
    setRange(0, 0);
    setSingleStep(1);
    setPageStep(1);
    setFocusPolicy(Qt::StrongFocus);
    // Qt's scroll bar offers "Scroll here", "Top", "Bottom"... on the right button.
    setContextMenuPolicy(Qt::PreventContextMenu);
    // QAbstractSlider tells assistive technology of every change of value itself; readers ask
    // the accessible value, which is the user's. What the new position stands for is told here.
    connect(this, &QScrollBar::valueChanged, this, [this](int native) {
        if (m_turning)
            return;
        ChangeInProgress& change = changeInProgress();
        ++change.depth;
        emit positionChanged(m_direction * native);
        --change.depth;
        tellPositionText();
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

void Selector::setPositionText(std::function<QString(int)> text)
{
    m_positionText = std::move(text);
}

QString Selector::positionText() const
{
    return m_positionText ? m_positionText(position()) : QString::number(position());
}

// A caching reader (libatspi keeps the description of every object) hears a new description
// only when it is told that it changed.
void Selector::tellPositionText()
{
    // Without assistive technology there is no one to tell, and nothing to work out.
    if (!QAccessible::isActive())
        return;
    ChangeInProgress& change = changeInProgress();
    if (change.depth > 0) {
        if (!change.untold.contains(this))
            change.untold.append(this);
        return;
    }
    QList<QPointer<Selector>> selectors = std::exchange(change.untold, {});
    if (!selectors.contains(this))
        selectors.append(this);
    for (Selector* selector : selectors) {
        if (!selector)
            continue;
        const QString text = selector->positionText();
        if (text == selector->m_toldText)
            continue;
        selector->m_toldText = text;
        QAccessibleEvent event(selector, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    }
}

void Selector::setPosition(int position)
{
    setValue(native(position));
}

void Selector::applyRange()
{
    const int direction = m_topEnd >= m_bottomEnd ? -1 : 1;
    if (direction != m_direction) {
        // The same position in the other direction, kept from being reported on the way; what
        // the new range then changes of it is reported as for any range.
        const int kept = position();
        m_turning = true;
        m_direction = direction;
        setRange(std::min(native(kept), native(m_topEnd)),
                 std::max(native(kept), native(m_bottomEnd)));
        setValue(native(kept));
        m_turning = false;
    }
    setRange(native(m_topEnd), native(m_bottomEnd));
    tellPositionText();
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

void Selector::mousePressEvent(QMouseEvent* event)
{
    QMouseEvent left = asLeftButton(*event);
    QScrollBar::mousePressEvent(&left);
    event->setAccepted(left.isAccepted());
}

void Selector::mouseReleaseEvent(QMouseEvent* event)
{
    QMouseEvent left = asLeftButton(*event);
    QScrollBar::mouseReleaseEvent(&left);
    event->setAccepted(left.isAccepted());
}

void Selector::mouseMoveEvent(QMouseEvent* event)
{
    QMouseEvent left = asLeftButton(*event);
    QScrollBar::mouseMoveEvent(&left);
    event->setAccepted(left.isAccepted());
}
