// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The decode limit the loader is measured against: TurboJPEG decoding a JPEG file at a DCT scale
// factor straight into 32-bit pixels, with nothing else done.

#include <QByteArray>
#include <QImage>

class TurboJpegDecoder {
public:
    TurboJpegDecoder();
    ~TurboJpegDecoder();
    TurboJpegDecoder(const TurboJpegDecoder&) = delete;
    TurboJpegDecoder& operator=(const TurboJpegDecoder&) = delete;

    // The JPEG decoded at eighths/8 (1 to 8) into Format_RGB32, or a null image.
    QImage decode(const QByteArray& jpeg, int eighths);

private:
    void* m_handle;
};
