#pragma once

// A multi-line text box: wraps at word boundaries, has no scroll bars and no length limit, and
// reports clicks and mouse releases anywhere on it (the typing area included).

#include <QColor>
#include <QPlainTextEdit>

class TextBox : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit TextBox(QWidget* parent = nullptr);

    void setBackground(const QColor& colour);
    QColor background() const;

signals:
    // The left button pressed and released on the box.
    void clicked();
    // Any button released, at a position relative to the box, with the box's size.
    void mouseUp(QPointF position, QSize size);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
