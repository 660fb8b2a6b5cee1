#pragma once

// Reads Skelvo.cfg and the photos of its Examples folder into a new catalogue, in one pass:
// each indicator's overview photo is decoded when its description ends, each degree of damage's
// example photos when its wind line has been read. Runs on the calling thread and processes no
// events. Both names are found without regard to letter case, as on Windows.

#include "LoadedCatalogue.h"

#include <QSize>
#include <QString>

// The photo area's size in device-independent pixels; photos are decoded no larger than this
// times the screen's device pixel ratio.
inline constexpr QSize PhotoAreaSize{757, 481};

inline const QString ConfigurationFileName = QStringLiteral("Skelvo.cfg");

// folder: where Skelvo.cfg and Examples are looked up. largestPhoto: the most pixels each photo
// dimension is held at. The catalogue returned keeps whatever was read correctly.
LoadedCatalogue readConfiguration(const QString& folder, QSize largestPhoto);
