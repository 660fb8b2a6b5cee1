// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How much of a catalogue text the windows show. Texts stay stored exactly as read; a line longer
// than LongestShownLine characters is reported when the catalogue loads, and the windows show only
// its beginning, cut with an ellipsis, so that laying out any catalogue stays quick (a line of a
// megabyte takes the text layout tens of seconds). A real title or description is a few hundred
// characters at most.

#include <QString>

inline constexpr int LongestShownLine = 4000;

// text with every line longer than longest characters cut to its first longest - 1 characters
// and "…", so that no line shown is longer than longest; shorter lines and the line breaks (CR,
// LF or both) stay as they are, and cutting a cut text again changes nothing. A character made of
// two UTF-16 units is never split.
QString shownText(const QString& text, int longest = LongestShownLine);

// text when it is at most longest characters long; else "…" and its last longest - 1
// characters, for a text whose end is what tells it (a folder's path). A character made of two
// UTF-16 units is never split.
QString shownEnd(const QString& text, int longest);
