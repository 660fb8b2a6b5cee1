#pragma once

// A vertical scroll bar whose two ends are set separately and whose larger end is always at the
// top, so that moving the thumb up raises the value. When an end moves so that the value falls
// outside the range, the value moves to the nearer end. positionChanged is emitted synchronously,
// inside the call that changed the value, for every change: a click on an arrow or in the track,
// a key, the wheel, each step of a thumb drag, or code setting a different value or an end.
// Setting the value it already has emits nothing.

#include <QScrollBar>

class Selector : public QScrollBar {
    Q_OBJECT

public:
    explicit Selector(QWidget* parent = nullptr);

    int topEnd() const { return m_topEnd; }
    int bottomEnd() const { return m_bottomEnd; }
    int position() const { return -value(); }

    void setTopEnd(int end);
    void setBottomEnd(int end);
    void setPosition(int position);
    void setLargeStep(int step) { setPageStep(step); }

signals:
    void positionChanged(int position);

private:
    void applyRange();

    int m_topEnd = 0;
    int m_bottomEnd = 0;
};
