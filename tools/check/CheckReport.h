// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What skelvo-check makes of a loaded catalogue: a text summary for people, a JSON document for
// other programs, and the exit status. Functions of the catalogue and the loader's report only.

#include "DamageDatabase.h"
#include "LoadReport.h"

#include <QJsonObject>
#include <QString>

enum CheckStatus {
    CheckClean = 0,      // no error or warning; notices allowed
    CheckProblems = 1,   // at least one error or warning
    CheckUnreadable = 2, // Skelvo.cfg could not be read (also used for a wrong command line)
};

CheckStatus checkStatus(const LoadReport& report);

// The indicators with their counts, the degrees of damage without photos, the files no indicator
// or degree of damage claims with why, then every problem as "FILE:LINE: severity: message".
// Catalogue texts are shown escaped and cut like the quotes of a message, so that no control
// character reaches the terminal.
QString checkSummary(const DamageDatabase& database, const LoadReport& report);

// {"indicators": [...], "problems": [...], "unlistedProblems": N, "unmatched": [...],
// "configurationOpened": bool}: every indicator with its texts, overview photo and degrees of
// damage with their speeds and example photos; photos as {"file", "width", "height"} of the image
// as held, or null; a problem's line null when it has none; the files of Examples that nothing
// claimed as {"file", "reason"}; and whether Skelvo.cfg could be read at all (false: the
// catalogue is empty and the exit status is 2). Texts are whole, as JSON escapes them.
QJsonObject checkJson(const DamageDatabase& database, const LoadReport& report);
