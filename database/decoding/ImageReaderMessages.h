// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Collects what Qt's image readers log (libjpeg's warnings, such as "Corrupt JPEG data: premature
// end of data segment") on the calling thread while an instance lives, so that a decode can tell
// which file they were about. Messages on other threads, and every other message, go on to the
// handler that was installed before, as before; image reader messages that logging rules silence
// stay silent outside a capture.

#include <QStringList>

class ImageReaderMessages {
public:
    ImageReaderMessages();
    ~ImageReaderMessages();
    ImageReaderMessages(const ImageReaderMessages&) = delete;
    ImageReaderMessages& operator=(const ImageReaderMessages&) = delete;

    // Adds message to the capture of the calling thread, as if its reader had logged it; false
    // when no capture is active on it. For what a library prints past Qt's logging.
    static bool capture(const QString& message);

    // What was logged on this thread since the capture began, oldest first.
    const QStringList& messages() const { return m_messages; }

private:
    QStringList m_messages;
    QStringList* m_outer; // the capture this one is nested in, restored afterwards
};
