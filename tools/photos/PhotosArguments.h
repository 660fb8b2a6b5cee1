// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The command line of skelvo-photos:
//   add [--folder F] [--fit pad|crop|none] [--again] [--verify] ABBREV DOD FILE...
//   add [--folder F] [--fit pad|crop|none] [--verify] --overview [--replace] ABBREV FILE
//   list [--folder F] [--abbreviations]
// or --help, or --version.

#include "PhotoFit.h"

#include <QString>
#include <QStringList>

struct PhotosArguments {
    enum class Command { Help, Version, AddExamples, AddOverview, List };

    Command command = Command::Help;
    QString folder = QStringLiteral("."); // the catalogue folder, holding Skelvo.cfg
    QString abbrev;                       // the indicator, by its abbreviation
    int dod = 0;                          // the degree of damage, from 1
    QStringList files;                    // the pictures to add, in the order given
    bool replace = false;                 // an overview photo may replace the one there
    bool verify = false;                  // load the whole catalogue before and after a change
    bool again = false;                   // a photo the degree has already may be added again
    bool abbreviations = false;           // list the abbreviations alone, for completion
    PhotoFit fit = PhotoFit::Pad;         // how photos are fitted to the photo area
    QString error;                        // what is wrong with the command line; empty if nothing
};

// arguments: the command line without the program name.
PhotosArguments parsePhotosArguments(const QStringList& arguments);

QString photosUsage();
