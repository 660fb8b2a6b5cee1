// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What skelvo-photos does: adds example or overview photos to a catalogue folder under the names
// Skelvo finds them by, and lists the photos as Skelvo shows them. Each photo written is checked
// with Skelvo's own decoder, and the catalogue's names with its own matching rules (the headers
// of its photos read, no photo decoded); --verify loads the whole catalogue as Skelvo does
// instead, before and after. A change that does not show as meant is taken back. Runs on the
// calling thread; needs a QCoreApplication for the image readers only.

#include "PhotosArguments.h"

class TerminalProgress;

enum PhotosStatus {
    PhotosDone = 0,   // added, or listed; the catalogue's other problems do not count
    PhotosFailed = 1, // refused or failed: why is on standard error
    PhotosUsage = 2,  // a wrong command line
};

// The commands AddExamples, AddOverview and List. Each result line is printed on standard output
// as it happens, and why something was refused or failed on standard error, through output,
// which also shows the progress of long loads.
PhotosStatus runPhotosCommand(const PhotosArguments& arguments, TerminalProgress& output);
