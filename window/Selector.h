// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A vertical scroll bar whose two ends are set separately and whose top end is always drawn at
// the top, whichever end is larger: normally the top end is the larger index, so moving the thumb
// up raises the value. When an end moves so that the value falls outside the range, the value
// moves to the nearer end. positionChanged is emitted synchronously, inside the call that changed
// the value, for every change: a click on an arrow or in the track, a key, the wheel, each step of
// a thumb drag, or code setting a different value or an end. Setting the value it already has
// emits nothing. While it has the keyboard focus, a frame in the highlight colour shows it.
//
// Every mouse button behaves as the left one does, or not at all: a middle click in the track
// steps by one (Qt's own scroll bar jumps to the place clicked), and no button opens a menu.
//
// How: the underlying QScrollBar holds the value negated while the top end is the larger one, and
// as it is otherwise, so that its minimum, which Qt draws at the top, is always the top end and
// every native control (arrows, track, keys, wheel, thumb) moves the right way. An inverted
// QScrollBar (setInvertedAppearance with setInvertedControls) would not do: it puts the larger
// value at the top, but its top arrow and the Up key still lower the value. The scroll bar's own
// numbers (value, minimum, maximum and their setters and signals) are kept private; only the
// user's numbers are public, to code and to assistive technology alike.

#include <QScrollBar>

#include <functional>

class Selector : public QScrollBar {
    Q_OBJECT

public:
    explicit Selector(QWidget* parent = nullptr);

    int topEnd() const { return m_topEnd; }
    int bottomEnd() const { return m_bottomEnd; }
    int position() const { return m_direction * QScrollBar::value(); }
    int largestEnd() const;
    int smallestEnd() const;

    void setTopEnd(int end);
    void setBottomEnd(int end);
    void setPosition(int position);
    void setLargeStep(int step) { setPageStep(step); }

    // What a position stands for, as assistive technology tells it with the number ("3 of 9:
    // Metal building systems"); without one, the number alone. A new text is told to assistive
    // technology once, when the change that brought it has ended: a step of one selector moves
    // others, and what they stand for, on the way.
    void setPositionText(std::function<QString(int position)> text);
    QString positionText() const;

    // The width of the focus frame, in pixels.
    static constexpr int FocusFrameWidth = 2;

signals:
    void positionChanged(int position);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    using QScrollBar::maximum;
    using QScrollBar::minimum;
    using QScrollBar::rangeChanged;
    using QScrollBar::setMaximum;
    using QScrollBar::setMinimum;
    using QScrollBar::setRange;
    using QScrollBar::setSliderPosition;
    using QScrollBar::setValue;
    using QScrollBar::sliderMoved;
    using QScrollBar::sliderPosition;
    using QScrollBar::value;
    using QScrollBar::valueChanged;

    void applyRange();
    // The scroll bar's own number for a value of the user's, in the present direction.
    int native(int position) const { return m_direction * position; }

    // Tells assistive technology of the position text when it differs from the one last told,
    // or marks it to be told when the outermost change of a selector ends.
    void tellPositionText();

    std::function<QString(int)> m_positionText;
    QString m_toldText;
    int m_topEnd = 0;
    int m_bottomEnd = 0;
    // -1 while the top end is the larger (the scroll bar holds the value negated), else 1.
    int m_direction = -1;
    // While the direction turns, the scroll bar's value passes through numbers that are no
    // position of the user's.
    bool m_turning = false;
};
