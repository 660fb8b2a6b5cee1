// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The limits past which a photo is refused before it is decoded (PhotoPlan.h), which the
// decoders and skelvo-photos keep too.

#include <QtGlobal>

// The most pixels a photo may declare. The largest camera sensors have about 150 megapixels; a
// file declaring more is refused before decoding, since the JPEG decoder's own buffers for a
// progressive file grow with the declared size, whatever the size decoded to.
inline constexpr qint64 MaxPhotoPixels = 200'000'000;

// The largest photo file read. A camera's largest JPEG is well under it; a larger file (a disk
// image, a sparse file of a terabyte) is refused before a byte of it is read, so that it cannot
// take the memory of the photos after it.
inline constexpr qint64 MaxPhotoBytes = 256 * 1024 * 1024;

// The most scans of a JPEG decoded, as libjpeg-turbo's own limit in TurboJPEG.
inline constexpr int MaxJpegScans = 500;

// A JPEG's coded data must pay for the work of decoding it, or it is refused before decoding.
// libjpeg makes every block of 8 x 8 samples that the frame declares, however few bytes code them
// (the rest it fills in as if coded empty), and for a progressive file keeps the coefficients of
// them all: some 150 ns a block, so a frame of 200 megapixels in 150 bytes took 1.4 s. Every block
// of a whole JPEG costs at least one bit of its DC scan; more than JpegBlocksPerByte blocks per
// byte coded, beyond FreeJpegBlocks, is a photo mostly missing, refused as damaged.
inline constexpr qint64 FreeJpegBlocks = 250'000;
inline constexpr qint64 JpegBlocksPerByte = 16;
// Each scan passes over the blocks of its components, however few bytes it codes: a file of 731
// bytes declaring 200 megapixels in 59 scans took 2.2 s. At most FreeScanBlocks blocks passed over
// in all scans together, and ScanBlocksPerByte for each byte coded: a flat photo, the least data
// for the most passes, needs fewer than 100 per byte in ten scans, a camera photo one or two.
inline constexpr qint64 FreeScanBlocks = 4'000'000;
inline constexpr qint64 ScanBlocksPerByte = 256;

// A PNG, GIF or BMP picture is decoded whole, into an image of at most this many bytes (the
// allocation limit given to Qt's readers); a picture declaring a larger one is refused.
inline constexpr qint64 MaxWholeDecodeBytes = 256 * 1024 * 1024;
