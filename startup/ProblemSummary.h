// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The lines that tell the user of the problems found while loading: the problem box's list, and
// the notice of the picture folder's files that belong to nothing. Standard error gets every
// problem in full; the box lists the first ones, each line short enough to lay out at once, and
// says where the rest is: skelvo-check, run in the catalogue folder, lists everything.

#include "LoadReport.h"

#include <QString>

// The longest line of the problem box, which wraps its lines and scrolls. Far more than any
// message needs (the texts that messages quote are cut shorter) but for a list of files: a
// longer line is cut after the last whole item that fits, and ends with where the whole line is.
inline constexpr int LongestProblemLine = 1000;

// The list of the problem box: errors and warnings, at most maxLines of them, then "and N more"
// with the command that lists them all (skelvo-check in the catalogue folder), then how many
// files of the picture folder belong to nothing, with the same command; each line at most
// LongestProblemLine characters long, a long folder name cut at its start, so that its end, the
// part the user knows it by, stays.
QString problemSummary(const LoadReport& report, const QString& folder = QString(),
                       int maxLines = 20);

// The notice of the files of the picture folder that belong to nothing (how many, and that
// skelvo-check in folderText lists them), or nothing when there are none. folderText: the folder
// as the line names it.
QString unmatchedFilesNotice(const LoadReport& report, const QString& folderText);
