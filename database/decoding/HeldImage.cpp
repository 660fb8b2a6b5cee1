// SPDX-License-Identifier: GPL-3.0-or-later
#include "HeldImage.h"

#include "AreaScale.h"

#include <QTransform>

#include <algorithm>
#include <cstring>

QSize storedBound(QSize largest, QImageIOHandler::Transformations transformation)
{
    return transformation.testFlag(QImageIOHandler::TransformationRotate90) ? largest.transposed()
                                                                            : largest;
}

namespace {

// Qt splits a conversion of 2 x 65536 pixels or more over its global thread pool, and waits for
// ever for a part whose thread could not be started (QThreadPool loses it). Strips of fewer
// pixels are converted on the calling thread.
constexpr qint64 PixelsConvertedAlone = 65536;

QImage rgb32OnThisThread(const QImage& image)
{
    const int rowsAtOnce = int(std::clamp<qint64>(PixelsConvertedAlone / qMax(1, image.width()), 1,
                                                  qMax(1, image.height())));
    // The indexed formats have converters of their own that never split.
    if (image.height() <= rowsAtOnce || image.format() <= QImage::Format_Indexed8)
        return image.convertToFormat(QImage::Format_RGB32);
    QImage converted(image.size(), QImage::Format_RGB32);
    if (converted.isNull())
        return converted;
    const auto rowBytes = size_t(converted.width()) * 4;
    for (int y = 0; y < image.height(); y += rowsAtOnce) {
        const int rows = qMin(rowsAtOnce, image.height() - y);
        const QImage strip(image.constScanLine(y), image.width(), rows, image.bytesPerLine(),
                           image.format());
        const QImage part = strip.convertToFormat(QImage::Format_RGB32);
        if (part.isNull())
            return QImage();
        for (int row = 0; row < rows; ++row)
            std::memcpy(converted.scanLine(y + row), part.constScanLine(row), rowBytes);
    }
    return converted;
}

// The pixels alone: a reader's text (a PNG's or a JPEG's comments) is not held with a photo.
QImage withoutText(QImage image)
{
    if (image.textKeys().isEmpty())
        return image;
    return QImage(image.constBits(), image.width(), image.height(), image.bytesPerLine(),
                  image.format())
        .copy();
}

} // namespace

QImage heldImage(QImage decoded, QSize bound)
{
    if (decoded.format() != QImage::Format_RGB32)
        decoded = rgb32OnThisThread(decoded);
    const QSize held = decoded.size().boundedTo(bound);
    if (decoded.isNull() || held == decoded.size())
        return withoutText(std::move(decoded));
    return areaScaled(decoded, held);
}

QImage turned(QImage image, QImageIOHandler::Transformations transformation)
{
    using Handler = QImageIOHandler;
    const bool mirror = transformation.testFlag(Handler::TransformationMirror);
    const bool flip = transformation.testFlag(Handler::TransformationFlip);
    if (mirror || flip)
        image = std::move(image).mirrored(mirror, flip);
    if (transformation.testFlag(Handler::TransformationRotate90))
        image = image.transformed(QTransform().rotate(90));
    return image;
}
