#pragma once

// Decodes one photo file, no larger than it can be shown. Safe to call from any thread: it
// touches nothing but the file and its result, and lets no exception out.

#include <QImage>
#include <QSize>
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
        TooManyScans, // more scans than MaxJpegScans and MaxScanPixels allow; refused first
        OutOfMemory,  // memory ran out while decoding
        NotDecoded,   // dropped from a decode queue before it was decoded
    };

    QImage image; // null exactly when failure is not None
    Failure failure = Failure::None;
    QString error;        // why it failed, in words for the load report: "permission denied"...
    QStringList warnings; // what the image reader warned of while decoding a photo it did decode
};

// The most pixels a photo may declare. The largest camera sensors have about 150 megapixels; a
// file declaring more is refused before decoding, since the JPEG decoder's own buffers for a
// progressive file grow with the declared size, whatever the size decoded to.
inline constexpr qint64 MaxPhotoPixels = 200'000'000;

// The largest photo file read. A camera's largest JPEG is well under it; a larger file (a disk
// image, a sparse file of a terabyte) is refused before a byte of it is read, so that it cannot
// take the memory of the photos after it.
inline constexpr qint64 MaxPhotoBytes = 256 * 1024 * 1024;

// The most scans of a progressive JPEG decoded. libjpeg passes over the whole photo once per
// scan, so a file of thousands of tiny scans (a few bytes each) takes minutes; cameras and
// editors write about ten. A photo of more than MaxScanPixels / MaxJpegScans pixels may have
// fewer: at most MaxScanPixels pixels are passed over in all scans together (about two seconds
// of decoding on today's machines).
inline constexpr int MaxJpegScans = 500;
inline constexpr qint64 MaxScanPixels = 12'000'000'000;

// The scale, in eighths, that a JPEG of the stored size is decoded at for the held size: the
// smallest that leaves at least two decoded pixels per held pixel each way, so that averaging
// them down removes what the held size cannot show instead of folding it into false patterns (a
// smaller scale drops detail block by block and aliases). libjpeg decodes at M/8, M from 1 to 8.
int decodeScaleEighths(QSize stored, QSize held);

// Each dimension of the photo, as shown (turned by its EXIF orientation), is held at the smaller
// of the photo's and largest's: a 12-megapixel photo is never held at full size, and a photo
// smaller than largest is held at its own size, never enlarged.
DecodedPhoto decodePhoto(const QString& path, QSize largest);
