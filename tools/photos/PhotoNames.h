// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The names skelvo-photos gives the photos it adds to a degree of damage. Skelvo shows a degree's
// photos in listing order (names compared after upper-casing, as Windows lists them), so each new
// name must come after every photo the degree already has, and the new photos after one another
// in the order they were given.

#include <QString>
#include <QStringList>

// A short part of the original file name for the new name: its base name with letters, digits,
// '-' and '_' kept and every other run of characters made one '-', at most 20 characters;
// "photo" when nothing is left. "IMG 1234 (2).JPG" gives "IMG-1234-2".
QString nameSuffix(const QString& sourceFile);

// Why abbrev cannot begin a file name that is written into the picture folder, or an empty
// string: it must be a plain name, with no path in it ("../x", "a/b"), not hidden, and valid on
// Windows too (none of < > : " | ? * or control characters, no blank or full stop at the end).
QString unplainStemReason(const QString& abbrev);

// The names for photos with the suffixes given, added to degree dod of the indicator abbrev,
// whose photos are now existing (in listing order). Normally abbrev_NN_PP_suffix.jpg, with NN the
// degree and PP the photo's place in the degree, in two digits: "SBO_01_03_IMG_1234.jpg". When an
// existing name sorts after every such name ("SBO_01_zz.jpg"), the new names continue from the
// shortest part of it, cut at a '_', that lets them sort after it, or from the whole name:
// "SBO_01_zz_02_IMG_1234.jpg", and after that "SBO_01_zz_03_x.jpg", never longer each time.
QStringList nextExampleNames(const QString& abbrev, int dod, const QStringList& existing,
                             const QStringList& suffixes);
