// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Shrinks an image by averaging, for each target pixel, exactly the area of the source it
// covers (a box filter with fractional edges). Runs on the calling thread only.

#include <QImage>
#include <QSize>

// image: Format_RGB32; size: no larger than the image in either dimension. Gives a
// Format_RGB32 image, or a null one when memory runs out.
QImage areaScaled(const QImage& image, QSize size);
