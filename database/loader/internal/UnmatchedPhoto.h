// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Why a file of the picture folder belongs to no indicator or degree of damage, told from its name
// and the catalogue loaded, with the name that would match where there is one: "DOD numbers take
// two digits: GS_01a.jpg", "only .jpg files are read: GS_01.jpg", "no indicator has the
// abbreviation \"GSX\"", "indicator 1 \"Garden shed\" (GS) has 2 DODs, so there is no DOD 21".

#include "DamageDatabase.h"
#include "FolderListing.h"

#include <QString>

QString whyUnmatched(const FolderEntry& entry, const DamageDatabase& database);
