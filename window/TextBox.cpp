// SPDX-License-Identifier: GPL-3.0-or-later
#include "TextBox.h"

#include "Selector.h"
#include "WindowColours.h"

#include <QMouseEvent>
#include <QPainter>

TextBox::TextBox(QWidget* parent)
    : QPlainTextEdit(parent)
{
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
    // Drops are offered to the widget under the mouse or the nearest parent that accepts them;
    // the text area is a child widget of its own.
    setAcceptDrops(false);
    viewport()->setAcceptDrops(false);
    // The text area's mouse events are taken from there.
    viewport()->installEventFilter(this);
    viewport()->setAccessibleName(QStringLiteral("Typing area"));
}

void TextBox::setBackground(const QColor& colour)
{
    QPalette colours = palette();
    colours.setColor(QPalette::Base, colour);
    colours.setColor(QPalette::Text, LetteringOnOwnColours);
    setPalette(colours);
}

QColor TextBox::background() const
{
    return palette().color(QPalette::Base);
}

void TextBox::setButtonFace()
{
    QPalette colours = palette();
    colours.setColor(QPalette::Base, colours.color(QPalette::Button));
    colours.setColor(QPalette::Text, colours.color(QPalette::ButtonText));
    setPalette(colours);
}

bool TextBox::event(QEvent* event)
{
    const bool handled = QPlainTextEdit::event(event);
    // The box's own paint event draws its border, around the typing area: the focus frame is
    // drawn over that border.
    if (event->type() == QEvent::Paint && hasFocus() && frameWidth() > 0) {
        QPainter painter(this);
        QPen pen(palette().color(QPalette::Highlight), Selector::FocusFrameWidth);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        const qreal inset = Selector::FocusFrameWidth / 2.0;
        painter.drawRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset));
    }
    return handled;
}

bool TextBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != viewport())
        return QPlainTextEdit::eventFilter(watched, event);

    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() == Qt::MiddleButton) {
            // Taken here: the text control pastes on its release.
            press->accept();
            return true;
        }
        // A press on selected text would start dragging it (and Qt's drag loop would take the
        // release). Without the selection the press places the cursor and a move selects, as
        // everywhere else in the text.
        if (press->button() == Qt::LeftButton && !(press->modifiers() & Qt::ShiftModifier) &&
            textCursor().hasSelection()) {
            QTextCursor cursor = textCursor();
            cursor.clearSelection();
            setTextCursor(cursor);
        }
        break;
    }
    case QEvent::MouseButtonRelease: {
        const auto* release = static_cast<QMouseEvent*>(event);
        const QPointF position = viewport()->mapTo(this, release->position());
        emit mouseUp(position, size());
        if (release->button() == Qt::LeftButton && rect().contains(position.toPoint()))
            emit clicked();
        if (release->button() == Qt::MiddleButton)
            return true;
        break;
    }
    default:
        break;
    }
    return QPlainTextEdit::eventFilter(watched, event);
}
