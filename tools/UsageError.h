// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A wrong command line, as every Skelvo program reports it: one line on standard error that names
// what is wrong, with the option as it was typed, and points to --help; never the whole usage.

#include <QString>
#include <QStringList>

class QCommandLineParser;

// "PROGRAM: WHAT (PROGRAM --help shows the usage)\n"
QString usageErrorLine(const QString& program, const QString& what);

// What parser, which failed to parse arguments (the command line without the program name),
// found wrong, with the option as typed: "unknown option --bogus", "unknown option -x",
// "--folder needs a value", "--json takes no value".
QString parserErrorText(const QCommandLineParser& parser, const QStringList& arguments);
