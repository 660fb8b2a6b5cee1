#pragma once

// A vertical scroll bar whose two ends are set separately and whose larger end is always at the
// top, so that moving the thumb up raises the value. When an end moves so that the value falls
// outside the range, the value moves to the nearer end. positionChanged is emitted synchronously,
// inside the call that changed the value, for every change: a click on an arrow or in the track,
// a key, the wheel, each step of a thumb drag, or code setting a different value or an end.
// Setting the value it already has emits nothing. While it has the keyboard focus, a frame in
// the highlight colour shows it.
//
// How: the underlying QScrollBar holds the negated value, so its minimum (minus the larger end)
// stands at the top and every native control (arrows, track, keys, wheel, thumb) moves the right
// way. An inverted QScrollBar (setInvertedAppearance with setInvertedControls) would not do: it
// puts the larger value at the top, but its top arrow and the Up key still lower the value. The
// negated numbers of QScrollBar (value, minimum, maximum and their setters and signals) are kept
// private; only the user's numbers are public, to code and to assistive technology alike.

#include <QScrollBar>

class Selector : public QScrollBar {
    Q_OBJECT

public:
    explicit Selector(QWidget* parent = nullptr);

    int topEnd() const { return m_topEnd; }
    int bottomEnd() const { return m_bottomEnd; }
    int position() const { return -QScrollBar::value(); }
    int largestEnd() const;
    int smallestEnd() const;

    void setTopEnd(int end);
    void setBottomEnd(int end);
    void setPosition(int position);
    void setLargeStep(int step) { setPageStep(step); }

    // The width of the focus frame, in pixels.
    static constexpr int FocusFrameWidth = 2;

signals:
    void positionChanged(int position);

protected:
    void paintEvent(QPaintEvent* event) override;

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

    int m_topEnd = 0;
    int m_bottomEnd = 0;
};
