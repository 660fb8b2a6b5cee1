#pragma once

// JPEG decoding through TurboJPEG: at a DCT scale of M/8, straight into the 32-bit pixels the
// window paints, with libjpeg's messages returned instead of logged. Measured faster than Qt's
// JPEG reader at the same scale (it writes the pixels without a conversion pass). Safe on any
// thread: each call has its own decompressor.

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

struct JpegHeader {
    bool readable = false;  // false: not a JPEG TurboJPEG can read (error says why)
    bool decodable = false; // false for colour spaces it cannot turn into RGB (CMYK)
    QSize size;
    QString error;
};

JpegHeader readJpegHeader(const QByteArray& jpeg);

struct JpegImage {
    QImage image;    // Format_RGB32; null when it could not be decoded
    QString message; // libjpeg's warning (image kept) or error (image null), if any
};

JpegImage decodeJpeg(const QByteArray& jpeg, int eighths);
