// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// From a decoded photo to the photo as held: averaged down to the held size, in the format the
// window paints without converting, and turned as the photo's EXIF orientation says. Each step
// gives a null image when its memory cannot be had, and throws nothing itself.

#include <QImage>
#include <QImageIOHandler>
#include <QSize>

// The bound on the held size for the photo as stored, before it is turned: largest turned by a
// quarter when the photo is.
QSize storedBound(QSize largest, QImageIOHandler::Transformations transformation);

// Each dimension at most bound's, averaged down from what was decoded, in Format_RGB32, its
// pixels alone (no text). Runs on the calling thread alone: nothing here uses Qt's thread pool.
QImage heldImage(QImage decoded, QSize bound);

// Turned as the orientation says: mirrored or flipped first, then a quarter turn clockwise.
QImage turned(QImage image, QImageIOHandler::Transformations transformation);
