#pragma once

// Bringing a picture file into a catalogue as a JPEG photo. A JPEG file, whatever its extension
// (.jpeg, .JPG), is taken byte for byte, so nothing of its quality or EXIF data is lost; any
// other picture Qt can read (PNG, BMP, WebP...) is decoded, turned upright by its EXIF
// orientation, and encoded as JPEG. Only regular files are read; the source is never changed.

#include <QByteArray>
#include <QString>

// Why source cannot become a photo of the catalogue, or an empty string when it can: it must be
// a regular file holding a picture Qt can read, and a JPEG one must also decode the way Skelvo
// loads its photos.
QString unusablePictureReason(const QString& source);

// The JPEG bytes a photo file of the catalogue gets for source, and what was done to make them.
struct PreparedPhoto {
    QByteArray bytes; // empty when error is set
    QString done;     // for the line that reports it: "copied as it is", "converted to JPEG"
    QString error;
};
PreparedPhoto preparePhoto(const QString& source);
