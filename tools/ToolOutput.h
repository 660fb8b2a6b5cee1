#pragma once

// What the command-line tools (skelvo-check, skelvo-photos) share as programs.

#include <QByteArrayView>

#include <cstdio>

// Writes bytes (UTF-8 text) as they are and flushes them at once, so that standard output and
// standard error keep their order when both go to one terminal.
void writeOutput(std::FILE* stream, QByteArrayView bytes);

// Every photo that cannot be decoded is in the loader's report; Qt's own JPEG messages would only
// repeat it without naming the file.
void silenceJpegReaderWarnings();
