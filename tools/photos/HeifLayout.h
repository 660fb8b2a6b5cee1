// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What decoding a HEIF file's primary picture would take, read from its boxes before libheif
// decodes anything: libheif decodes a grid tile by tile, each at the size it is coded at, into
// an image of the size the grid declares, so a file of a few hundred kilobytes can hold
// gigapixels in either. Every count and offset is checked against the bytes there are.

#include <QByteArrayView>
#include <QSize>

struct HeifLayout {
    bool readable = false; // false when the boxes do not say (libheif then says what is wrong)
    // The largest size declared for the primary picture: its own, or its grid's output.
    QSize declared;
    // The pixels decoded for it: its own, or those of all the pictures it is made of (a grid's
    // tiles, an overlay's layers), with its alpha plane's, added up; each coded picture counted
    // at the larger of its declared size and, for HEVC, the size its parameter sets give. The
    // canvas they are pasted into is the size declared.
    qint64 decodedPixels = 0;
    qint64 tiles = 0; // the pictures a grid or overlay is made of; 0 for a coded picture
};

HeifLayout heifLayoutOf(QByteArrayView bytes);
