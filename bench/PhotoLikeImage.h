// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Test pictures for the benchmarks: photo-like ones with detail at every scale, and a zone plate
// that shows any aliasing of a downscale as false rings.

#include <QImage>
#include <QSize>

// Overlapping shapes of every size, from a tenth of the picture down to a pixel, in random
// colours with shading and grain ("dead leaves"): like a photograph, its detail falls off as one
// over the spatial frequency, so it decodes about as slowly as one and shows what a downscale
// loses. The seed picks the picture.
QImage photoLikeImage(QSize size, quint32 seed);

// Concentric rings whose spatial frequency grows with the radius up to half the sampling rate at
// the corners, in grey.
QImage zonePlate(QSize size);
