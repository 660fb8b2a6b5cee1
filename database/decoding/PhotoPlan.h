// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What decoding a photo's bytes will take, told from its headers before anything is decoded:
// whether it is decoded at all (a format Skelvo does not read, a JPEG of a kind libjpeg does not
// decode, too many pixels or scans, more work than a JPEG's coded data pays for are refused here,
// with the words that say why), which decoder runs, and the most memory the decode takes at once
// beside the file's bytes, its peak, which a decode holds of the decode budget before it starts:
// - a JPEG: the image decoded at its DCT scale, libjpeg's coefficients of the whole photo for a
//   progressive or multi-scan file (at the declared size, whatever the scale), its row buffers,
//   and the held image with what averaging down and turning take;
// - a PNG, GIF or BMP picture: the image Qt's reader decodes whole (a GIF's as it allocates it,
//   whatever its logical screen says), its rows, a converted copy and the held image.

#include "DecodedPhoto.h"
#include "JpegStructure.h"
#include "PictureFormat.h"

#include <QByteArrayView>
#include <QSize>
#include <QString>

#include <optional>

struct PhotoPlan {
    enum class Decoder { None, LibJpeg, QtReader };

    Decoder decoder = Decoder::None;
    std::optional<DecodedPhoto> refusal; // why not, when decoder is None
    PictureFormat format;
    JpegStructure jpeg; // for a JPEG
    qint64 peakBytes = 0;
    // Of the peak, the image a JPEG is decoded into at its DCT scale when it is then averaged
    // down: what a decoding thread's decode buffer (DecodeBuffers) may hold already.
    qint64 decodeBufferBytes = 0;
};

// True when a picture of that declared size has more than MaxPhotoPixels, and the words that say
// so: "declares 30000 x 30000 pixels, more than the 200-megapixel limit".
bool hasTooManyPixels(QSize stored);
QString tooManyPixels(QSize stored);

// A JPEG's size at a DCT scale of eighths / 8, as libjpeg rounds it.
QSize jpegScaledSize(QSize stored, int eighths);

// largest: the most pixels each dimension of the photo, as shown, is held at. unreadBytes: what
// follows bytes in the file, when only its start was read (for its headers); counted as coded data
// that pays for the work of decoding, so that a photo is not refused for what was not read.
PhotoPlan planPhoto(QByteArrayView bytes, QSize largest, qint64 unreadBytes = 0);
