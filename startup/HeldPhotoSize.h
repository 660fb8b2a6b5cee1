// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The most pixels a photo is held at: the photo area's size in device pixels of the sharpest
// screen (the highest device pixel ratio) among those the window may be shown on. Photos are
// decoded once, at start-up, and the window may open on any screen or be moved to another, so
// they are held for the one that shows most detail; a less sharp screen shows them reduced.
// Memory: a held photo takes the ratio squared times what it takes at ratio 1 (about 1.4 MiB at
// most there, 5.6 MiB at ratio 2), also when the window stays on a screen of ratio 1 beside one
// of ratio 2. GUI thread.

#include <QList>
#include <QSize>

class QScreen;

QSize heldPhotoSize(const QList<QScreen*>& screens);
