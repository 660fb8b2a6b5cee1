// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a program run by a test printed. On Windows a program's standard output and error are
// text streams that end each line with CR LF; read back here with LF alone, so that a test
// compares the same text on every platform. Elsewhere the bytes are as printed, so that a stray
// CR still shows.

#include <QByteArray>
#include <QString>

QByteArray printedText(QByteArray printed);

// line, a problem as a test writes it ("Examples/GS.jpg: warning: ..."), as the programs print
// it: the file it begins with in the platform's separators (Examples\GS.jpg on Windows).
QString problemLine(QString line);
