// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Files that look like photos but are not what the loader takes them for, made in memory for the
// tests: pictures Qt cannot write, files of other formats, and JPEG files written marker by marker
// to be what no encoder writes (thousands of scans, a frame of 14000 x 14000 pixels in a few
// bytes).

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QSize>

// A red SVG rectangle of 64 x 48, gzip-compressed (an .svgz file).
QByteArray compressedSvgBytes();

// A gzip-compressed SVG that inflates to about that many bytes (a comment of zeros), in members
// of 64 MB each: a few megabytes for gigabytes.
QByteArray svgBomb(qint64 inflatedBytes);

// A white GIF of one pixel.
QByteArray whiteGifBytes();

// The GIF above with that logical screen, and its one frame at that place and of that size,
// which restores what was under it and has a transparent colour. Its data holds one pixel.
QByteArray gifOfFrame(QSize screen, QRect frame);

// A PNG chunk of that type and data, its length before and CRC after.
QByteArray pngChunk(const QByteArray& type, const QByteArray& data);
// The PNG with those chunks inserted after its header chunk.
QByteArray withPngChunks(const QByteArray& png, const QByteArray& chunks);
// A zTXt chunk whose text inflates to that many bytes: 7.7 KB for 7.9 MB.
QByteArray compressedTextChunk(qint64 inflatedBytes);

// A grey progressive JPEG of that size whose scans each code every block's AC coefficients as
// empty, in a few hundred bytes: cheap to store, one pass over the whole photo to decode.
QByteArray progressiveScanBomb(QSize size, int scans);

// A progressive JPEG frame of that size with that many components (1:1 sampling) and one scan,
// of each block's DC alone at one bit a block: 1.1 MB for 14000 x 14000 in three components,
// for which libjpeg keeps 1.2 GB of coefficients.
QByteArray coefficientBomb(QSize size, int components);

// A progressive JPEG of that size and components (1:1 sampling) and that many scans, each cut
// short at once (no coded data): a few hundred bytes, yet each scan a pass over the whole photo
// or one of its components, the rest filled in as if coded empty.
QByteArray emptyScanBomb(QSize size, int components, int scans);

// A grey baseline JPEG of that size whose every block is flat: 2 bits a block. Of three
// components it is a colour JPEG (YCbCr), which readers decode into 32-bit pixels.
QByteArray flatBaselineJpeg(QSize size, int components = 1);

// A one-block grey JPEG whose frame header is startOfFrame (0xC1 extended, 0xC3 lossless...) with
// that sample precision.
QByteArray jpegOfFrame(unsigned char startOfFrame, int precision);

// A black PNG of that size, one bit a pixel: a few kilobytes for a picture of 10000 x 10000.
QByteArray blackPng(QSize size);

// Pictures of one colour, small on disk and slow to decode: an interlaced 8-bit RGB PNG (8000 x
// 8000 takes about a second), and a grey progressive JPEG in libjpeg's six scans (16000 x 12500
// takes half a second, and 400 MB for its coefficients).
QByteArray flatRgbPng(QSize size);
QByteArray flatProgressiveJpeg(QSize size);

// The same with image data for only the first half of its rows, in a file that is whole
// otherwise: libpng says "Not enough image data".
QByteArray blackPngShortOfRows(QSize size);

#ifdef SKELVO_TEST_TURBOJPEG
// A CMYK JPEG of the picture (4:4:4; progressive if asked), with each pixel's cyan, magenta, yellow
// and black taken from its red, green, blue and alpha.
QByteArray cmykJpeg(const QImage& inks, bool progressive);
#endif
