// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Finding Skelvo.cfg in the catalogue folder and reading its bytes, with the limits that keep a
// hostile folder from hanging or exhausting the program.

#include "FolderListing.h"

#include <QByteArray>
#include <QString>

#include <vector>

inline const QString ConfigurationFileName = QStringLiteral("Skelvo.cfg");

// The largest Skelvo.cfg read. A catalogue of 30 full indicators with long descriptions is well
// under 1 MB; a larger file is not a catalogue (a link to /dev/zero, a log written over it) and
// is refused before it is read, so that it cannot take the memory.
inline constexpr qint64 MaxConfigurationBytes = 16 * 1024 * 1024;

struct ConfigurationFile {
    QString name; // as listed; empty when there is none
    QByteArray bytes;
    QString failure; // why it could not be read, in words; empty when it was read
    // Other entries named Skelvo.cfg but for letter case; they are not read.
    std::vector<QString> caseTwins;
};

// The entry named Skelvo.cfg regardless of case in catalogue (spelled exactly so if there is
// one, else the first in listing order), read whole if it is a regular file no larger than
// MaxConfigurationBytes. Anything listed as something else is refused without being opened, and
// what is opened is opened without waiting and checked again, so a named pipe (even one swapped
// in after the listing) cannot block loading.
ConfigurationFile readConfigurationFile(const QString& folder, const FolderListing& catalogue);
