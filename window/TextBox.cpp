#include "TextBox.h"

#include <QMouseEvent>

TextBox::TextBox(QWidget* parent)
    : QPlainTextEdit(parent)
{
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
    // The text area is a child widget of its own: its mouse events are taken from there.
    viewport()->installEventFilter(this);
}

void TextBox::setBackground(const QColor& colour)
{
    QPalette colours = palette();
    colours.setColor(QPalette::Base, colour);
    setPalette(colours);
}

QColor TextBox::background() const
{
    return palette().color(QPalette::Base);
}

bool TextBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == viewport() && event->type() == QEvent::MouseButtonRelease) {
        const auto* release = static_cast<QMouseEvent*>(event);
        const QPointF position = viewport()->mapTo(this, release->position());
        emit mouseUp(position, size());
        if (release->button() == Qt::LeftButton && rect().contains(position.toPoint()))
            emit clicked();
    }
    return QPlainTextEdit::eventFilter(watched, event);
}
