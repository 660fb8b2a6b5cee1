// SPDX-License-Identifier: GPL-3.0-or-later
#include "PhotoLikeImage.h"

#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>

#include <cmath>
#include <numbers>

// Shapes are painted from large to small, so the small ones stay visible on top, and grain is
// added last. All random values come from one seeded generator: adding, dropping or reordering a
// draw changes the picture that a seed gives.
QImage photoLikeImage(QSize size, quint32 seed)
{
    QRandomGenerator random(seed);
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor::fromHsv(int(random.bounded(360)), 90, 160));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);

    // Shape sizes drawn so that each octave of size covers about the same area: many small ones,
    // few large ones. As in a scene, colours change smoothly across the picture, and the smaller
    // a shape the less it stands out from its surroundings.
    const double largest = std::max(size.width(), size.height()) / 10.0;
    const double area = double(size.width()) * size.height();
    const double hue0 = random.bounded(360.0);
    // A width of 4032 gives radii 403.2, 201.6 and so on down to 3.15. A picture under 20 pixels
    // in both directions gets no shapes, only background and grain.
    for (double radius = largest; radius >= 2.0; radius /= 2) {
        // Halving the radius means four times as many shapes. At 4032 x 3024 there are 11 of the
        // largest; the cap of 40000 takes effect at the two smallest radii and bounds the drawing
        // time.
        const int count = int(std::min(0.15 * area / (radius * radius), 40000.0));
        // The largest shapes vary in brightness by up to 95 either way, those half as large by 60,
        // and the smallest by little more than 25.
        const double contrast = 25 + 70 * radius / largest;
        for (int shape = 0; shape < count; ++shape) {
            const QPointF centre(random.bounded(double(size.width())),
                                 random.bounded(double(size.height())));
            const double u = centre.x() / size.width();
            const double v = centre.y() / size.height();
            const double r = radius * (0.5 + random.bounded(1.0));
            // The sine can take the sum down to -90; adding 360 first keeps the remainder within
            // the 0 to 359 that fromHsv accepts.
            const int hue =
                int(hue0 + 90 * std::sin(3 * u + 2 * v) + random.bounded(30.0) + 360) % 360;
            const int saturation =
                qBound(0, int(70 + 50 * std::cos(4 * v) + random.bounded(40.0)), 255);
            const int value = qBound(
                0, int(130 + 60 * std::sin(5 * u - 3 * v) + (random.bounded(2.0) - 1) * contrast),
                255);
            const QColor colour = QColor::fromHsv(hue, saturation, value);
            // Larger shapes are shaded from light at the top left to dark at the bottom right. The
            // small ones, by far the most numerous, do without a gradient each.
            if (radius > 8) {
                QLinearGradient shading(centre - QPointF(r, r), centre + QPointF(r, r));
                shading.setColorAt(0, colour.lighter(115));
                shading.setColorAt(1, colour.darker(125));
                painter.setBrush(shading);
            } else {
                painter.setBrush(colour);
            }
            if (shape % 3 == 0)
                painter.drawRect(QRectF(centre.x() - r, centre.y() - r * 0.6, 2 * r, 1.2 * r));
            else
                painter.drawEllipse(centre, r, r * (0.4 + random.bounded(0.6)));
        }
    }
    // The painter has to be finished with the image before its pixels are written directly.
    painter.end();

    // Sensor grain.
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            // The top two bits give 0 to 3, so the grain is -1 to 2. All three channels get the
            // same step, which changes brightness rather than colour.
            const int grain = int(random.generate() >> 30) - 1;
            const QRgb pixel = line[x];
            line[x] =
                qRgb(qBound(0, qRed(pixel) + grain, 255), qBound(0, qGreen(pixel) + grain, 255),
                     qBound(0, qBlue(pixel) + grain, 255));
        }
    }
    return image;
}

QImage zonePlate(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    const double cx = size.width() / 2.0;
    const double cy = size.height() / 2.0;
    // For 400 x 300 the corner is at radius 250, where a ring takes 2 pixels; at radius 125 it
    // takes 4.
    const double corner = std::hypot(cx, cy);
    // The phase k r^2 has the frequency k r / pi cycles per pixel: half a cycle at the corner.
    const double k = std::numbers::pi / (2.0 * corner);
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const double dx = x + 0.5 - cx;
            const double dy = y + 0.5 - cy;
            // The cosine maps onto exactly 0 to 255, so no bounds are needed.
            const int grey = int(std::lround(127.5 + 127.5 * std::cos(k * (dx * dx + dy * dy))));
            line[x] = qRgb(grey, grey, grey);
        }
    }
    return image;
}
