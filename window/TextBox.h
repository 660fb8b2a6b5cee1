// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A multi-line text box: wraps at word boundaries, has no scroll bars and no length limit, and
// reports clicks and mouse releases anywhere on it (the typing area included).
//
// While it has the keyboard focus, a frame in the highlight colour shows it, as on the selectors:
// the text cursor alone is easily missed, and blinks.
//
// The mouse only types and selects here: no button pastes (X11 pastes the primary selection on
// the middle button), and selected text is never dragged away nor anything dropped in, so every
// release reaches mouseUp, also after the mouse was moved with a button held.

#include <QColor>
#include <QPlainTextEdit>

class TextBox : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit TextBox(QWidget* parent = nullptr);

    // A background of the program's own colour, with black lettering: the colours are light ones,
    // chosen for dark text, whatever the desktop's colour theme.
    void setBackground(const QColor& colour);
    QColor background() const;
    // The system's button face with button-text lettering, as a label has.
    void setButtonFace();

signals:
    // The left button pressed and released on the box.
    void clicked();
    // Any button released, at a position relative to the box, with the box's size.
    void mouseUp(QPointF position, QSize size);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};
