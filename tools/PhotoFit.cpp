// SPDX-License-Identifier: GPL-3.0-or-later
#include "PhotoFit.h"

#include "ConfigurationReader.h"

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

QImage fittedToPhotoArea(const QImage& image, PhotoFit fit)
{
    const QSize size = image.size();
    const bool tooTall = double(size.width()) / size.height() < AreaProportion;
    if (fit == PhotoFit::Crop) {
        if (tooTall) {
            const int height = int(std::lround(size.width() / AreaProportion));
            return image.copy(0, centredOffset(height, size.height()), size.width(), height);
        }
        const int width = int(std::lround(size.height() * AreaProportion));
        return image.copy(centredOffset(width, size.width()), 0, width, size.height());
    }
    // Black: it reads as no picture on any desktop theme, as a letterbox does, where the window's
    // own background colour depends on the theme shown and not on the one the photo was made in.
    const QSize padded =
        tooTall ? QSize(int(std::lround(size.height() * AreaProportion)), size.height())
                : QSize(size.width(), int(std::lround(size.width() / AreaProportion)));
    QImage result(padded, QImage::Format_RGB32);
    if (result.isNull())
        return result;
    result.fill(Qt::black);
    QPainter painter(&result);
    painter.drawImage(tooTall ? centredOffset(size.width(), padded.width()) : 0,
                      tooTall ? 0 : centredOffset(size.height(), padded.height()), image);
    return result;
}
