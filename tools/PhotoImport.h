#pragma once

// Bringing a picture file into a catalogue's Examples folder as a JPEG file. A JPEG file, whatever
// its extension (.jpeg, .JPG), is copied byte for byte, so nothing of its quality or EXIF data is
// lost; any other picture Qt can read (PNG, BMP, WebP...) is decoded, turned upright by its EXIF
// orientation, and written as a JPEG file.

#include <QString>

// Why source cannot become a photo of the catalogue, or an empty string when it can: it must be
// a picture Qt can read, and a JPEG one must also decode the way Skelvo loads its photos.
QString unusablePictureReason(const QString& source);

// Writes source as the JPEG file target, which must not exist yet: an existing file is never
// overwritten (unless replace is set), and a failed write leaves no file behind. Returns why it
// failed, or an empty string.
QString importPhoto(const QString& source, const QString& target, bool replace = false);
