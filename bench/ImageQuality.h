// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How close a downscaled photo is to the best downscale of the whole photo.

#include <QImage>
#include <QSize>

// A Lanczos (a = 3) resize of the whole image to size, each dimension on its own: the reference
// a downscale is judged against.
QImage lanczosResized(const QImage& image, QSize size);

// Peak signal-to-noise ratio of b against a over the red, green and blue of every pixel, in dB;
// both images have the same size.
double psnr(const QImage& a, const QImage& b);

// Structural similarity of b against a (Wang et al. 2004) on their luma, over 8 x 8 windows
// stepped by 4 pixels, with the usual constants (K1 0.01, K2 0.03); 1 for identical images.
// Both images have the same size.
double ssim(const QImage& a, const QImage& b);
