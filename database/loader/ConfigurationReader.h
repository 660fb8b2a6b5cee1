// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Reads Skelvo.cfg and the photos of its Examples folder into a new catalogue, in one pass over
// the file: each indicator's overview photo is handed to the decoder when its description ends,
// each degree of damage's example photos when its wind line has been read. The photos decode on
// worker threads while the pass goes on; the call returns when every photo is in its slot and no
// thread of its own is left. The catalogue and the report are the same whatever the number of
// threads. Processes no events. Both names are found without regard to letter case, as on Windows.
// It may run on any one thread; a stop requested from another thread ends it soon: the photos not
// yet decoding are left undecoded, those decoding break off, and the rest of the file is unread.

#include "ConfigurationFile.h"
#include "LoadMemory.h"
#include "LoadedCatalogue.h"
#include "PhotoAreaSize.h"
#include "PhotoDecoder.h"

#include <QSize>
#include <QString>

#include <functional>
#include <optional>
#include <stop_token>

// folder: where Skelvo.cfg and Examples are looked up. largestPhoto: the most pixels each photo
// dimension is held at. decodeThreads: how many threads decode photos; 0 or less for as many as
// the machine runs at once, 1 for none beside the calling thread. stop: once it is asked for,
// reading ends at the next line and photos not yet decoded are left out. The catalogue returned
// keeps whatever was read correctly.
LoadedCatalogue readConfiguration(const QString& folder, QSize largestPhoto, int decodeThreads = 0,
                                  std::stop_token stop = {});

struct LoadOptions {
    int decodeThreads = 0; // as above
    std::stop_token stop;  // as above
    // HeadersOnly: each photo's headers tell whether it can be shown, and its slot gets the file
    // name and no image (Picture::isEmpty() is then true of every slot); for tools that list.
    PhotoReading reading = PhotoReading::Pixels;
    // Called on the calling thread as the photos are taken, with how many of how many are done.
    std::function<void(qsizetype done, qsizetype total)> progress;
    // What the load may take (LoadMemory.h); when empty, as this machine and process allow when
    // the load starts.
    std::optional<LoadMemory> memory;
};
LoadedCatalogue readConfiguration(const QString& folder, QSize largestPhoto,
                                  const LoadOptions& options);
