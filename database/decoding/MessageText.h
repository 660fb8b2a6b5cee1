// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Texts of a catalogue and names of its files as load messages show them. A catalogue may hold
// anything: control characters (NUL, ESC) that would reach a terminal raw and move its cursor or
// hide text, numbers of 400 digits, titles of a megabyte. Every piece of the catalogue a message
// quotes goes through one of these, so that a message is always one short, printable line.

#include <QByteArrayView>
#include <QString>
#include <QStringView>

// The most characters of a catalogue text a message quotes; the rest is cut with an ellipsis and
// the text's length is given instead. Titles and descriptions people write are shorter.
inline constexpr int LongestQuote = 80;

// text with every control character, line or paragraph separator, direction override and lone
// surrogate written as an escape: \x1b for those below 256, \u202e for the others.
QString escapedText(QStringView text);

// text escaped; a text longer than longest characters is cut to its first longest characters
// and "…", followed by its length: 1234567890… (400 characters).
QString shortenedText(QStringView text, int longest = LongestQuote);

// text escaped and between double quotes; a text longer than longest characters is cut to its
// first longest characters and "…", followed by its length: "Tall barn…" (1048576 characters).
QString quotedText(QStringView text, int longest = LongestQuote);

// A file name as the file system gives it, decoded as UTF-8; each byte that is not part of a valid
// UTF-8 sequence is written as \xNN ("X_01 fa\xe7ade.jpg"), and control characters are escaped.
QString escapedFileName(QByteArrayView bytes);

// A folder as messages name it: its absolute path with native separators, bytes that are not
// UTF-8 written as \xNN and control characters escaped. A relative folder (".", or empty for the
// current directory) is joined to the current directory as the system gives it, byte for byte:
// QDir::currentPath() turns a byte that is not UTF-8 into U+FFFD, and so names a folder that does
// not exist.
QString shownFolderPath(const QString& folder);

// A size in bytes for a message: "17.0 MB (17825792 bytes)", in GB from 1024 MB on. A megabyte
// is 1024 x 1024 bytes here.
QString byteSizeText(qint64 bytes);
