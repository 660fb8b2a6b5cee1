#pragma once

// Files that look like photos but are not what the loader takes them for, made in memory for the
// tests: pictures Qt cannot write, and files of other formats.

#include <QByteArray>

// A red SVG rectangle of 64 x 48, gzip-compressed (an .svgz file).
QByteArray compressedSvgBytes();

// A white GIF of one pixel.
QByteArray whiteGifBytes();
