#pragma once

// JPEG fixtures turned by EXIF, as cameras and phones save upright photos.

#include <QByteArray>

// The same JPEG with an EXIF block giving the orientation (6: turn clockwise to show it).
QByteArray withOrientation(const QByteArray& jpeg, int orientation);
