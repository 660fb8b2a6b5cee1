// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>

// The photo area's size in device-independent pixels; photos are decoded no larger than this
// times the screen's device pixel ratio.
inline constexpr QSize PhotoAreaSize{757, 481};
