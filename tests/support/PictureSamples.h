// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Files that look like photos but are not what the loader takes them for, made in memory for the
// tests: pictures Qt cannot write, files of other formats, and JPEG files written marker by marker
// to be what no encoder writes (thousands of scans, a frame of 14000 x 14000 pixels in a few
// bytes).

#include <QByteArray>
#include <QImage>
#include <QSize>

// A red SVG rectangle of 64 x 48, gzip-compressed (an .svgz file).
QByteArray compressedSvgBytes();

// A gzip-compressed SVG that inflates to about that many bytes (a comment of zeros), in members
// of 64 MB each: a few megabytes for gigabytes.
QByteArray svgBomb(qint64 inflatedBytes);

// A white GIF of one pixel.
QByteArray whiteGifBytes();

// A grey progressive JPEG of that size whose scans each code every block's AC coefficients as
// empty, in a few hundred bytes: cheap to store, one pass over the whole photo to decode.
QByteArray progressiveScanBomb(QSize size, int scans);

// A progressive JPEG frame of that size with that many components (1:1 sampling), its first scan
// cut short: a few hundred bytes for which libjpeg keeps the coefficients of the whole photo.
QByteArray coefficientBomb(QSize size, int components);

// A grey baseline JPEG of that size whose every block is flat: 2 bits a block.
QByteArray flatBaselineJpeg(QSize size);

// A one-block grey JPEG whose frame header is startOfFrame (0xC1 extended, 0xC3 lossless...) with
// that sample precision.
QByteArray jpegOfFrame(unsigned char startOfFrame, int precision);

// A black PNG of that size, one bit a pixel: a few kilobytes for a picture of 10000 x 10000.
QByteArray blackPng(QSize size);

#ifdef SKELVO_TEST_TURBOJPEG
// A CMYK JPEG of the picture (4:4:4; progressive if asked), with each pixel's cyan, magenta, yellow
// and black taken from its red, green, blue and alpha.
QByteArray cmykJpeg(const QImage& inks, bool progressive);
#endif
