#pragma once

// Decodes one photo file, no larger than it can be shown. Safe to call from any thread: it
// touches nothing but the file and its result.

#include <QImage>
#include <QSize>
#include <QString>

struct DecodedPhoto {
    QImage image;  // null when the file could not be decoded
    QString error; // why, when it could not
};

// Each dimension is held at the smaller of the photo's and largest's, so a 12-megapixel photo is
// never held at full size: libjpeg scales while decoding and Qt resamples the rest smoothly.
DecodedPhoto decodePhoto(const QString& path, QSize largest);
