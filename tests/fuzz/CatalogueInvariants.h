// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What must hold of every catalogue the loader returns and of what skelvo-check makes of it,
// whatever Skelvo.cfg and the picture folder hold, and of every photo decoded, whatever its
// bytes. Each function lists the rules that are broken, one line each, and returns nothing when
// all hold.

#include "DecodeBudget.h"
#include "DecodedPhoto.h"
#include "LoadedCatalogue.h"

#include <QByteArrayView>
#include <QJsonObject>
#include <QSize>
#include <QString>
#include <QStringList>

// The lines of a file as the loader counts them: CR LF, LF alone and CR alone each end a line,
// and a last line without a break counts too.
int countLines(QByteArrayView bytes);

// Counts within the tables' capacity, every slot beyond a count (and every slot 0) empty, every
// slot within a count filled, photos no larger than largestPhoto, both description forms made of
// the same lines, no line break inside a one-line text, every problem's line within the file,
// and no report of memory running out.
QStringList catalogueViolations(const LoadedCatalogue& loaded, QByteArrayView configuration,
                                QSize largestPhoto);

// The JSON lists as long as the catalogue's and the report's, the document the same after a
// round trip through its text, a summary that ends its last line, and no character in the
// summary or in a problem's text that a terminal would act on rather than show.
QStringList checkOutputViolations(const LoadedCatalogue& loaded, const QString& summary,
                                  const QJsonObject& json);

// An image exactly when no failure, in Format_RGB32 and no larger than largestPhoto either way;
// words for every failure and none without one, those words printable on one line; no memory
// running out (the budget leaves plenty); and the budget all given back, never passed.
QStringList photoViolations(const DecodedPhoto& photo, QSize largestPhoto,
                            const DecodeBudget& budget);
