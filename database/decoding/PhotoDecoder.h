// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Decodes one photo file, no larger than it can be shown, within a decode budget. Safe to call
// from any thread: it touches nothing but the file, the budget and its result, and lets no
// exception out. What is refused before decoding, and the peak a decode holds of the budget, is
// in PhotoPlan.h; the limits it refuses by, in PhotoLimits.h.

#include "DecodeBudget.h"
#include "DecodeBuffers.h"
#include "DecodedPhoto.h"
#include "PhotoLimits.h"

#include <QSize>
#include <QString>

#include <stop_token>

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
