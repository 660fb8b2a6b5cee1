// SPDX-License-Identifier: GPL-3.0-or-later
#include "PhotoArea.h"

#include <QMouseEvent>
#include <QPainter>

// Holds one picture, paints it scaled to the widget and passes mouse releases on as a signal.
PhotoArea::PhotoArea(QWidget* parent)
    : QWidget(parent)
{
}

void PhotoArea::setPicture(const QImage& picture)
{
    m_picture = picture;
    // Only queues a repaint, so pictureSet goes out before the new picture is drawn.
    update();
    emit pictureSet();
}

void PhotoArea::paintEvent(QPaintEvent*)
{
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(rect(), m_picture);
}

void PhotoArea::mouseReleaseEvent(QMouseEvent* event)
{
    emit mouseUp(event->position(), size());
}
