// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Pictures for the tests of photos: a disc to measure distortion by, and JPEGs turned by EXIF, as
// cameras and phones save upright photos.

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QSize>

// A picture of size in background with a white disc of radius in the middle, antialiased.
QImage discPicture(QSize size, const QColor& background, int radius);

// The same JPEG with an EXIF block giving the orientation (6: turn clockwise to show it).
QByteArray withOrientation(const QByteArray& jpeg, int orientation);
