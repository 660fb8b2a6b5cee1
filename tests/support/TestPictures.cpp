// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestPictures.h"

#include <QPainter>

// Draws a centred disc to measure and turns existing JPEGs by splicing an EXIF segment into their
// bytes, without encoding the picture again.
QImage discPicture(QSize size, const QColor& background, int radius)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(background);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPoint(size.width() / 2, size.height() / 2), radius, radius);
    return image;
}

QByteArray withOrientation(const QByteArray& jpeg, int orientation)
{
    QByteArray exif("Exif\0\0", 6);
    exif += QByteArray("II*\0\x08\0\0\0", 8);          // little-endian TIFF, first IFD at 8
    exif += QByteArray("\x01\0", 2);                   // one entry
    exif += QByteArray("\x12\x01\x03\0\x01\0\0\0", 8); // orientation, SHORT, count 1
    // The value field is four bytes, of which a SHORT takes the first two, low byte first.
    exif += char(orientation);
    exif += QByteArray("\0\0\0", 3);
    exif += QByteArray("\0\0\0\0", 4); // no next IFD
    QByteArray segment("\xFF\xE1");
    // The length counts its own two bytes but not the marker: 32 bytes of EXIF give 34, stored as
    // 0x00 0x22.
    const int length = int(exif.size()) + 2;
    segment += char(length >> 8);
    segment += char(length & 0xFF);
    segment += exif;
    return jpeg.left(2) + segment + jpeg.mid(2); // right after the start-of-image marker
}
