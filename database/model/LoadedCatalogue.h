// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What loading a catalogue folder gives: the catalogue, filled with whatever was read correctly,
// and the report of what was found wrong. The caller owns both; the program moves the catalogue
// into its MainModule, where it stays read-only for the run.

#include "DamageDatabase.h"
#include "LoadReport.h"

#include <memory>

struct LoadedCatalogue {
    // About 1 MB of slots before any photo, so it lives on the heap; never null.
    std::unique_ptr<DamageDatabase> database = std::make_unique<DamageDatabase>();
    LoadReport report;
};
