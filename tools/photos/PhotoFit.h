// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Fitting a photo to the proportions of Skelvo's photo area (757 x 481), which stretches every
// photo to fill it without keeping its proportions: a photo in those proportions shows
// undistorted, any other one stretched (a 4:3 photo 18 % too wide, an upright one twice).

#include <QImage>
#include <QSize>
#include <QString>

#include <optional>

enum class PhotoFit {
    Pad,  // plain black borders added on two sides: the whole photo shows, undistorted
    Crop, // the long side cut, centred: the area is filled, undistorted
    None, // as it is: shown stretched
};

// "pad", "crop", "none"; nothing for another word.
std::optional<PhotoFit> photoFitNamed(const QString& name);

// How much wider (above 0) or taller (below 0) than it is the photo area shows a photo of size,
// as a fraction: 0.18 for 4:3.
double stretchOf(QSize size);

// True when the photo area shows a photo of size within 1 % of its own proportions.
bool inPhotoAreaProportions(QSize size);

// The size a photo of size is scaled down to before it is padded: its own, or, where padding it
// would pass MaxPhotoPixels (the most a photo Skelvo shows may have), the largest at which the
// padded photo stays within it, in the same proportions (each side at least one pixel).
QSize sizeBeforePadding(QSize size);

// The size of image fitted by fittedToPhotoArea().
QSize fittedSize(QSize size, PhotoFit fit);

// image in the photo area's proportions, fitted as fit says (Pad or Crop). The photo keeps its
// pixels: padded or cut by whole 16-pixel blocks from its top-left corner where that stays within
// a block of the centre, so that a JPEG encoded again lines its blocks up with the original's.
QImage fittedToPhotoArea(const QImage& image, PhotoFit fit);
