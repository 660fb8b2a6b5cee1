// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>

// The scale, in eighths, that a JPEG of the stored size is decoded at for the held size: the
// smallest of 1/8, 2/8, 4/8 and 8/8 that leaves at least two decoded pixels per held pixel each
// way, so that averaging them down removes what the held size cannot show instead of folding it
// into false patterns (a smaller scale drops detail block by block and aliases). libjpeg decodes
// at M/8, M from 1 to 8, but libjpeg-turbo has SIMD code for those four scales alone: 3/8 and 5/8
// to 7/8 decode slower than the next of them up (bench_jpeg_scales).
int decodeScaleEighths(QSize stored, QSize held);
