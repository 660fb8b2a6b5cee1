// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The size an HEVC-coded picture of a HEIF file is decoded at, read from its sequence parameter
// sets: those of its hvcC property and any within its own data, the last of which the decoder
// uses. A HEIF file's ispe property only declares a size; the decoder allocates what the
// parameter sets say, which may be far more.

#include <QByteArrayView>
#include <QList>
#include <QSize>

#include <optional>

// The largest size any sequence parameter set gives, from the hvcC property's payload and the
// picture's data (NAL units, each after a length of the size hvcC gives); nothing when none
// can be read, so that the size cannot be told.
std::optional<QSize> hevcPictureSize(QByteArrayView hvcC, const QList<QByteArrayView>& data);
