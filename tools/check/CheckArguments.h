// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The command line of skelvo-check: [--json] [FOLDER], or --help, or --version.

#include <QString>
#include <QStringList>

struct CheckArguments {
    QString folder = QStringLiteral("."); // the catalogue folder, holding Skelvo.cfg and Examples
    bool json = false;                    // print the catalogue as JSON instead of the summary
    bool help = false;                    // print the usage and stop
    bool version = false;                 // print the version and stop
    QString error;                        // what is wrong with the command line; empty if nothing
};

// arguments: the command line without the program name.
CheckArguments parseCheckArguments(const QStringList& arguments);

QString checkUsage();
