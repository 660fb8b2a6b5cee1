// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a photo file holds, told from its first bytes whatever its name says. Photos are pictures
// of pixels: Skelvo decodes JPEG, and the three bitmap formats a photo renamed to .jpg can
// sensibly be (PNG, GIF, BMP). Anything else is never handed to a decoder, so that no vector or
// archive reader (an SVG that inflates to gigabytes) runs on a catalogue's files; the formats
// people mistake for photos are named, so that the warning can say what the file is.

#include <QByteArrayView>
#include <QSize>
#include <QString>

struct PictureFormat {
    enum class Kind {
        Jpeg,
        Png,
        Gif,
        Bmp,
        Other,   // a known format Skelvo does not read; name says which
        Unknown, // no format told by its first bytes
    };

    Kind kind = Kind::Unknown;
    QString name; // "SVG", "WebP", "gzip-compressed"... for Kind::Other
    // For PNG, GIF and BMP, as their headers declare them: the size of the image Qt's reader
    // decodes into, and the bytes a pixel takes in it (8 for a PNG of 16-bit samples, else 4).
    // For a GIF that is its logical screen, where a side of the screen is 0 the first frame's
    // extent on that side (its offset plus its size), as Qt's reader takes it: a screen of 0 x 0
    // with a frame of 8000 x 8000 is an image of 8000 x 8000.
    QSize size;
    int bytesPerPixel = 4;

    // The name Qt's image readers know it by ("png"), for the three bitmap formats.
    const char* readerFormat() const;
};

PictureFormat pictureFormatOf(QByteArrayView bytes);
