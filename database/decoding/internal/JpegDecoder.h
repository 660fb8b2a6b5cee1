// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// JPEG decoding through libjpeg-turbo: at a DCT scale of M/8, straight into the 32-bit pixels the
// window paints, with libjpeg's messages returned instead of logged. Measured faster than Qt's
// JPEG reader at the same scale (it writes the pixels without a conversion pass). CMYK and YCCK
// photos are turned into RGB as Qt's JPEG reader turns them (Adobe's inverted CMYK). A decode
// stops within a row of blocks once its stop is asked for: libjpeg's progress monitor, which it
// calls between rows while it reads the scans and while it makes the pixels, breaks it off.
//
// One decoder per decode, on any thread: it owns its decompressor, so no thread keeps one, and
// nothing of it needs memory when a thread ends. Memory that runs out inside libjpeg is reported
// as a message ("Insufficient memory"), never thrown, and the image is made by QImage, which is
// null when its memory cannot be had.

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <memory>
#include <stop_token>

struct JpegHeader {
    bool readable = false; // false: not a JPEG libjpeg can read (error says why)
    bool cmyk = false;     // CMYK or YCCK, turned into RGB when decoded
    QSize size;
    QString error;
};

struct JpegImage {
    QImage image;         // Format_RGB32; null when it could not be decoded
    QString message;      // libjpeg's first warning (image kept) or its error (image null), if any
    bool stopped = false; // broken off by the stop (image null)
};

struct JpegDecompressor; // libjpeg's state, in JpegDecoder.cpp

class JpegDecoder {
public:
    JpegDecoder();
    ~JpegDecoder();
    JpegDecoder(const JpegDecoder&) = delete;
    JpegDecoder& operator=(const JpegDecoder&) = delete;

    JpegHeader readHeader(const QByteArray& jpeg);
    // The JPEG whose header was read, at most MaxJpegScans scans of it (libjpeg-turbo's own limit
    // in TurboJPEG), until stop is asked for. Into into when that is a Format_RGB32 image of the
    // decoded size (a buffer reused from photo to photo), else into an image of its own.
    JpegImage decode(const QByteArray& jpeg, const JpegHeader& header, int eighths,
                     const std::stop_token& stop = {}, QImage into = QImage());

private:
    std::unique_ptr<JpegDecompressor> m_decompressor;
};
