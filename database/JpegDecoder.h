// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// JPEG decoding through TurboJPEG: at a DCT scale of M/8, straight into the 32-bit pixels the
// window paints, with libjpeg's messages returned instead of logged. Measured faster than Qt's
// JPEG reader at the same scale (it writes the pixels without a conversion pass). CMYK and YCCK
// photos are turned into RGB as Qt's JPEG reader turns them (Adobe's inverted CMYK).
//
// One decoder per decode, on any thread: it owns its decompressor, so no thread keeps one, and
// nothing of it needs memory when a thread ends. Memory that runs out inside TurboJPEG is
// reported as a message ("Insufficient memory"), never thrown, and the image is made by QImage,
// which is null when its memory cannot be had.

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

struct JpegHeader {
    bool readable = false; // false: not a JPEG TurboJPEG can read (error says why)
    bool cmyk = false;     // CMYK or YCCK, turned into RGB when decoded
    QSize size;
    QString error;
};

struct JpegImage {
    QImage image;    // Format_RGB32; null when it could not be decoded
    QString message; // libjpeg's warning (image kept) or error (image null), if any
};

class JpegDecoder {
public:
    JpegDecoder();
    ~JpegDecoder();
    JpegDecoder(const JpegDecoder&) = delete;
    JpegDecoder& operator=(const JpegDecoder&) = delete;

    JpegHeader readHeader(const QByteArray& jpeg);
    // The JPEG whose header was read, at most as many scans of it as TurboJPEG's own limit lets
    // through (TJFLAG_LIMITSCANS).
    JpegImage decode(const QByteArray& jpeg, const JpegHeader& header, int eighths);

private:
    void* m_handle = nullptr;
};
