// SPDX-License-Identifier: GPL-3.0-or-later
#include "HeldImage.h"

#include "AreaScale.h"

#include <QTransform>

// The bound applies to the picture as shown, but scaling happens before turning. For a quarter
// turn the sides are swapped: 757 by 481 becomes 481 by 757.
QSize storedBound(QSize largest, QImageIOHandler::Transformations transformation)
{
    return transformation.testFlag(QImageIOHandler::TransformationRotate90) ? largest.transposed()
                                                                            : largest;
}

QImage heldImage(QImage decoded, QSize bound)
{
    if (decoded.format() != QImage::Format_RGB32)
        decoded = decoded.convertToFormat(QImage::Format_RGB32);
    // Each side is limited separately and never enlarged, which meets areaScaled's precondition,
    // as the conversion above does for the format.
    const QSize held = decoded.size().boundedTo(bound);
    if (decoded.isNull() || held == decoded.size())
        return decoded;
    return areaScaled(decoded, held);
}

QImage turned(QImage image, QImageIOHandler::Transformations transformation)
{
    using Handler = QImageIOHandler;
    const bool mirror = transformation.testFlag(Handler::TransformationMirror);
    const bool flip = transformation.testFlag(Handler::TransformationFlip);
    // Mirroring must precede the quarter turn: both mirrorings make 180 degrees, and with the turn
    // 270.
    if (mirror || flip)
        image = std::move(image).mirrored(mirror, flip);
    if (transformation.testFlag(Handler::TransformationRotate90))
        image = image.transformed(QTransform().rotate(90));
    return image;
}
