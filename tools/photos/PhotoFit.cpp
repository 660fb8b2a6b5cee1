// SPDX-License-Identifier: GPL-3.0-or-later
#include "PhotoFit.h"

#include "ConfigurationReader.h"
#include "PhotoDecoder.h"

#include <QPainter>

#include <cmath>

namespace {

constexpr double AreaProportion = double(PhotoAreaSize.width()) / PhotoAreaSize.height();
constexpr double Tolerance = 0.01;
// JPEG's blocks of 4:2:0 colour: 16 x 16 pixels.
constexpr int Block = 16;

// The offset of a length within a longer one, centred and rounded down to a whole block.
int centredOffset(int inner, int outer)
{
    const int centred = (outer - inner) / 2;
    return centred - centred % Block;
}

bool tooTall(QSize size)
{
    return double(size.width()) / size.height() < AreaProportion;
}

QSize paddedSize(QSize size)
{
    return tooTall(size) ? QSize(int(std::lround(size.height() * AreaProportion)), size.height())
                         : QSize(size.width(), int(std::lround(size.width() / AreaProportion)));
}

QSize croppedSize(QSize size)
{
    return tooTall(size) ? QSize(size.width(), int(std::lround(size.width() / AreaProportion)))
                         : QSize(int(std::lround(size.height() * AreaProportion)), size.height());
}

qint64 pixelsOf(QSize size)
{
    return qint64(size.width()) * size.height();
}

} // namespace

std::optional<PhotoFit> photoFitNamed(const QString& name)
{
    if (name == QLatin1String("pad"))
        return PhotoFit::Pad;
    if (name == QLatin1String("crop"))
        return PhotoFit::Crop;
    if (name == QLatin1String("none"))
        return PhotoFit::None;
    return std::nullopt;
}

double stretchOf(QSize size)
{
    return AreaProportion / (double(size.width()) / size.height()) - 1.0;
}

bool inPhotoAreaProportions(QSize size)
{
    return std::abs(stretchOf(size)) <= Tolerance;
}

QSize sizeBeforePadding(QSize size)
{
    if (size.isEmpty() || pixelsOf(paddedSize(size)) <= MaxPhotoPixels)
        return size;
    // Scaled by the square root of what is too much, then down a little at a time where the
    // rounding of the sides still leaves it over.
    double scale = std::sqrt(double(MaxPhotoPixels) / double(pixelsOf(paddedSize(size))));
    for (;; scale *= 0.999) {
        const QSize scaled(qMax(1, int(size.width() * scale)), qMax(1, int(size.height() * scale)));
        if (pixelsOf(paddedSize(scaled)) <= MaxPhotoPixels)
            return scaled;
    }
}

QSize fittedSize(QSize size, PhotoFit fit)
{
    switch (fit) {
    case PhotoFit::Pad:
        return paddedSize(size);
    case PhotoFit::Crop:
        return croppedSize(size);
    case PhotoFit::None:
        break;
    }
    return size;
}

QImage fittedToPhotoArea(const QImage& image, PhotoFit fit)
{
    const QSize size = image.size();
    const QSize fitted = fittedSize(size, fit);
    if (fit == PhotoFit::Crop)
        return image.copy(centredOffset(fitted.width(), size.width()),
                          centredOffset(fitted.height(), size.height()), fitted.width(),
                          fitted.height());
    if (fit == PhotoFit::None)
        return image;
    // Black: it reads as no picture on any desktop theme, as a letterbox does, where the window's
    // own background colour depends on the theme shown and not on the one the photo was made in.
    QImage result(fitted, QImage::Format_RGB32);
    if (result.isNull())
        return result;
    result.fill(Qt::black);
    QPainter painter(&result);
    painter.drawImage(centredOffset(size.width(), fitted.width()),
                      centredOffset(size.height(), fitted.height()), image);
    return result;
}
