#pragma once

// What skelvo-photos does: adds example or overview photos to a catalogue folder under the names
// Skelvo finds them by, and lists the photos as Skelvo shows them. Every change is checked by
// loading the catalogue again with Skelvo's own loader; a change that does not show as meant is
// taken back. Runs on the calling thread; needs a QCoreApplication for the image readers only.

#include "PhotosArguments.h"

#include <QString>

struct PhotosOutcome {
    int status = 0; // 0 clean, 1 errors or warnings in the catalogue, 2 nothing was changed
    QString out;    // for standard output
    QString err;    // for standard error: why nothing was changed
};

// The commands AddExamples, AddOverview and List.
PhotosOutcome runPhotosCommand(const PhotosArguments& arguments);
