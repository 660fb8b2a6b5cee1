// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What decoding one photo gives: the picture, or why there is none.

#include <QImage>
#include <QString>
#include <QStringList>

struct DecodedPhoto {
    enum class Failure {
        None,
        Missing,
        PermissionDenied,
        NotRegularFile,
        Empty,
        NotAPicture,  // no picture, or one in a format Skelvo does not read (PictureFormat.h)
        Damaged,      // a picture that cannot be decoded because it is corrupt
        Unsupported,  // a JPEG of a kind Skelvo does not decode (lossless, 12-bit samples...)
        TooLarge,     // a file over MaxPhotoBytes, or declaring more than MaxPhotoPixels; refused
                      // before decoding
        TooManyScans, // more scans, or more work in them, than MaxJpegScans and the coded data
                      // allow (PhotoLimits.h); refused first
        OutOfMemory,  // memory ran out while decoding
        NotDecoded,   // dropped from a decode queue before it was decoded
        MemoryFull,   // not decoded: the memory for held photos is used up
    };

    QImage image; // null exactly when failure is not None (always, from readPhotoHeaders())
    Failure failure = Failure::None;
    QString error;        // why it failed, in words for the load report: "permission denied"...
    QStringList warnings; // what the image reader warned of while decoding a photo it did decode

    static DecodedPhoto failed(Failure failure, const QString& error);
};
