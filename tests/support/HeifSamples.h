// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// HEIF files written box by box for the tests, of layouts no encoder at hand writes (libheif 1.15
// leaks with every image it encodes, so the tests encode none).

#include <QByteArray>
#include <QSize>

// A HEIF file whose primary picture is a grid of rows x columns tiles, each declared tileSize, of
// the output size declared. Every tile is the one coded picture of fixture, a HEIC file of one
// picture (its hvcC and mdat are taken as they are), so that a grid of tiles declared at that
// picture's size decodes.
QByteArray heicGridOf(const QByteArray& fixture, int rows, int columns, QSize tileSize,
                      QSize output);

// An hvcC property (the whole box) whose one sequence parameter set codes pictures of that size.
QByteArray hevcConfigurationCoding(QSize coded);

// A HEIF file of one HEVC picture, declared of that size, configured by hvcC (a whole box) and
// with no coded data.
QByteArray heicPictureOf(const QByteArray& hvcC, QSize declared);
