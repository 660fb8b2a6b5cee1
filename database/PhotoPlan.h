// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What decoding a photo's bytes will take, told from its headers before anything is decoded:
// whether it is decoded at all (a format Skelvo does not read, a JPEG of a kind libjpeg does not
// decode, too many pixels or scans are refused here, with the words that say why), which decoder
// runs, and the most memory the decode takes at once beside the file's bytes, its peak, which a
// decode holds of the decode budget before it starts:
// - a JPEG: the image decoded at its DCT scale, libjpeg's coefficients of the whole photo for a
//   progressive or multi-scan file (at the declared size, whatever the scale), its row buffers,
//   and the held image with what averaging down and turning take;
// - a PNG, GIF or BMP picture: the image decoded whole, a converted copy and the held image.

#include "DecodedPhoto.h"
#include "JpegStructure.h"
#include "PictureFormat.h"

#include <QByteArrayView>
#include <QSize>

#include <optional>

struct PhotoPlan {
    enum class Decoder { None, TurboJpeg, QtReader };

    Decoder decoder = Decoder::None;
    std::optional<DecodedPhoto> refusal; // why not, when decoder is None
    PictureFormat format;
    JpegStructure jpeg; // for a JPEG
    qint64 peakBytes = 0;
};

// largest: the most pixels each dimension of the photo, as shown, is held at.
PhotoPlan planPhoto(QByteArrayView bytes, QSize largest);
