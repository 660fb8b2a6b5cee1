// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Reading a picture file that is to be added to a catalogue: only a regular file is read, so
// that a named pipe, a device or a folder given as a source never blocks the tool or feeds it
// endless bytes, and no file larger than a photo file Skelvo reads (MaxPhotoBytes) is read at all.

#include <QByteArray>
#include <QString>

// The whole of the regular file path in *bytes, or why it cannot be read: "no such file", "not a
// regular file (a named pipe)", "permission denied", "it is 4.0 GB, more than the 256 MB a photo
// file may have"... An empty string when it was read.
QString readRegularFile(const QString& path, QByteArray* bytes);
