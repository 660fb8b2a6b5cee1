// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A wrong command line, as every Skelvo program reports it: one line on standard error that names
// what is wrong, with the option as it was typed, and points to --help; never the whole usage.

#include <QCommandLineParser>
#include <QList>
#include <QString>
#include <QStringList>

// "PROGRAM: WHAT (PROGRAM --help shows the usage)\n"
QString usageErrorLine(const QString& program, const QString& what);

// Adds options to parser, which has none yet, and parses arguments (the command line without the
// program name) with it, single-dash words read as mode says. Returns what is wrong with them,
// the option named as typed: "unknown option --bogus", "unknown option -x", "--folder needs a
// value", "--json takes no value"; an empty string when nothing is.
QString parseArguments(QCommandLineParser& parser, const QList<QCommandLineOption>& options,
                       const QStringList& arguments,
                       QCommandLineParser::SingleDashWordOptionMode mode =
                           QCommandLineParser::ParseAsCompactedShortOptions);
