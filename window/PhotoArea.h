// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The photo area: shows a catalogue picture stretched over its whole rectangle, without keeping
// proportions, and reports where a mouse button was released. The picture is shown by reference:
// the catalogue keeps it and QImage shares its pixels, nothing is copied.

#include <QImage>
#include <QWidget>

class PhotoArea : public QWidget {
    Q_OBJECT

public:
    explicit PhotoArea(QWidget* parent = nullptr);

    void setPicture(const QImage& picture);
    const QImage& picture() const { return m_picture; }

signals:
    // Emitted on every assignment, also of the picture already shown.
    void pictureSet();
    // position relative to this area, size its size at the time of the release.
    void mouseUp(QPointF position, QSize size);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage m_picture;
};
