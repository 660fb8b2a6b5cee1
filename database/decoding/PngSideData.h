// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A PNG's side data, taken out before Qt's reader sees the file. libpng inflates every text
// chunk it meets (zTXt and iTXt up to 8 MB each, a thousand of them), Qt's reader copies each
// into the image's text, and ICC profiles and suggested palettes are inflated the same way: a
// file of a few megabytes took tens of gigabytes. A photo needs only its pixels, so every
// ancillary chunk but the transparency (tRNS) is dropped; the critical chunks (IHDR, PLTE, IDAT,
// IEND and any a decoder must refuse) stay as they are, in their order.

#include <QtGlobal>

// Compacts the PNG in place and gives its new size. The walk over its chunks takes one step a
// chunk and allocates nothing. A chunk of pixels that runs past the end stops it, and what is
// left from there is kept as it is, for the decoder to call damaged; side data that runs past the
// end is dropped with whatever follows it.
qsizetype withoutPngSideData(char* png, qsizetype size);
