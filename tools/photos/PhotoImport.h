// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Bringing a picture file into a catalogue as a JPEG photo fitted to the photo area (PhotoFit.h).
// The EXIF orientation is applied first. A JPEG that needs no fitting, whatever its extension
// (.jpeg, .JPG), is taken byte for byte, so nothing of its quality or EXIF data is lost; any
// other is decoded, turned upright, fitted and encoded as JPEG at PhotoJpegQuality. Only regular
// files are read; the source is never changed. A source is held to the limits of Skelvo's own
// photos: no file over MaxPhotoBytes is read, no picture declaring more than MaxPhotoPixels is
// decoded, and no padded photo is made larger than that (the photo is scaled down first).

#include "PhotoFit.h"

#include <QByteArray>
#include <QString>

#include <functional>

// The quality the JPEG photos written are encoded at: measured visually lossless against the
// photo it was made from (see the figures in docs/performance.md, from bench_photo_tools).
inline constexpr int PhotoJpegQuality = 98;

// Why source cannot become a photo of the catalogue, or an empty string when it can: it must be
// a regular file holding a picture that can be read, and a JPEG one must also decode the way
// Skelvo loads its photos.
QString unusablePictureReason(const QString& source);

// The JPEG bytes a photo file of the catalogue gets for source, and what was done to make them.
struct PreparedPhoto {
    QByteArray bytes; // empty when error is set
    // For the line that reports it: "copied as it is", "converted from PNG to JPEG, padded to the
    // photo area's proportions with black borders".
    QString done;
    QString error;
};
// progress, when given, is told how many of the steps of converting are done (decoding, fitting,
// encoding: done of 3) as each ends, so that a large photo's work can be shown.
PreparedPhoto preparePhoto(const QString& source, PhotoFit fit = PhotoFit::Pad,
                           const std::function<void(int, int)>& progress = {});
