// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Decodes one photo file, no larger than it can be shown, within a decode budget. Safe to call
// from any thread: it touches nothing but the file, the budget and its result, and lets no
// exception out. What is refused before decoding, and the peak a decode holds of the budget, is
// in PhotoPlan.h.

#include "DecodeBudget.h"
#include "DecodeBuffers.h"
#include "DecodedPhoto.h"

#include <QSize>
#include <QString>

#include <stop_token>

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

// Each dimension of the photo, as shown (turned by its EXIF orientation), is held at the smaller
// of the photo's and largest's: a 12-megapixel photo is never held at full size, and a photo
// smaller than largest is held at its own size, never enlarged. The decode holds its peak of the
// budget while it runs, waiting for it when the decodes running hold too much; a photo whose
// peak exceeds the whole budget is refused (Failure::TooLarge). Once stop is asked for, the
// decode breaks off within a row of blocks or a chunk of the file's data (Failure::NotDecoded).
DecodedPhoto decodePhoto(const QString& path, QSize largest, DecodeBudget& budget,
                         const std::stop_token& stop = {});
// The same in a decoding thread's buffers, kept for its next photo, within their budget.
DecodedPhoto decodePhoto(const QString& path, QSize largest, DecodeBuffers& buffers,
                         const std::stop_token& stop = {});
// The same within a budget that every such call in the process shares: the decode budget of
// LoadMemory::ofThisProcess(), as it was at the first call.
DecodedPhoto decodePhoto(const QString& path, QSize largest);

// How much of each photo a load reads.
enum class PhotoReading {
    Pixels,      // the whole photo, decoded by decodePhoto()
    HeadersOnly, // its headers alone, by readPhotoHeaders(): for tools that need only names
};

// Tells from the file and its headers alone, without decoding a pixel, whether the photo can be
// shown: the same refusals as decodePhoto() for a file that is missing, unreadable, empty, no
// picture, of unreadable headers or too large. image stays null even when failure is None; a
// photo whose pixels are damaged passes.
DecodedPhoto readPhotoHeaders(const QString& path);
