// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// HEIC and HEIF pictures, what iPhones save by default, through libheif: known by their content,
// decoded upright (libheif applies the file's own rotation and mirroring). Safe on any thread.

#include <QByteArray>
#include <QImage>
#include <QString>

// True when bytes are a HEIF file (HEIC, HEIF, AVIF...) that libheif can read.
bool isHeif(const QByteArray& bytes);

// Why the primary picture of the HEIF file cannot be read, from its headers; empty when it can.
// A picture that declares more than MaxPhotoPixels, or whose grid tiles have more together (at the
// sizes declared or coded), is refused here, before anything of it is decoded.
QString heifHeaderProblem(const QByteArray& bytes);

// The primary picture, upright, in Format_RGB32 (transparency on white); a null image with why
// in *error when it cannot be decoded.
QImage decodeHeif(const QByteArray& bytes, QString* error);
