// SPDX-License-Identifier: GPL-3.0-or-later
#include "JpegDecoder.h"

#include "PhotoLimits.h"
#include "PhotoPlan.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <new>

#include <jpeglib.h>

// libjpeg's state for one call, and what its callbacks found. libjpeg ends a call it cannot
// finish by the error handler's jump back to where the call began; the progress monitor jumps
// there too when the stop is asked for or there are too many scans.
struct JpegDecompressor {
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    jpeg_progress_mgr progress{};
    std::jmp_buf jump{};
    const std::stop_token* stop = nullptr;
    bool stopped = false;
    bool warned = false;
    char warning[JMSG_LENGTH_MAX] = {}; // the first warning
    char error[JMSG_LENGTH_MAX] = {};
};

namespace {

// Where the pixels go: a buffer of height rows of width 4-byte pixels, bytesPerLine apart.
struct Output {
    uchar* bits = nullptr;
    qsizetype bytesPerLine = 0;
    int width = 0;
    int height = 0;
    int eighths = 8;
    bool cmyk = false;
};

// The most rows asked of libjpeg at once; it gives at most as many as it has made.
constexpr int RowsAtOnce = 16;

JpegDecompressor& decompressorOf(j_common_ptr info)
{
    return *static_cast<JpegDecompressor*>(info->client_data);
}

[[noreturn]] void exitWithError(j_common_ptr info)
{
    JpegDecompressor& decompressor = decompressorOf(info);
    (*info->err->format_message)(info, decompressor.error);
    std::longjmp(decompressor.jump, 1);
}

// Warnings are kept (the first), trace messages dropped; nothing is printed.
void keepMessage(j_common_ptr info, int level)
{
    if (level >= 0)
        return;
    JpegDecompressor& decompressor = decompressorOf(info);
    if (!decompressor.warned)
        (*info->err->format_message)(info, decompressor.warning);
    decompressor.warned = true;
    ++info->err->num_warnings;
}

void monitorProgress(j_common_ptr info)
{
    JpegDecompressor& decompressor = decompressorOf(info);
    if (decompressor.stop && decompressor.stop->stop_requested()) {
        decompressor.stopped = true;
        std::longjmp(decompressor.jump, 1);
    }
    if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > MaxJpegScans) {
        std::snprintf(decompressor.error, sizeof(decompressor.error),
                      "Progressive JPEG image has more than %d scans", MaxJpegScans);
        std::longjmp(decompressor.jump, 1);
    }
}

// Reads the header into header, or decodes into output when there is one. Every call into
// libjpeg is made here, below the setjmp its jumps come back to, and nothing here has a
// destructor that a jump would skip. False when libjpeg failed or the stop broke it off.
bool decompress(JpegDecompressor& decompressor, const QByteArray& jpeg, JpegHeader* header,
                const Output* output)
{
    jpeg_decompress_struct& info = decompressor.info;
    decompressor.stopped = false;
    decompressor.warned = false;
    decompressor.error[0] = '\0';
    if (setjmp(decompressor.jump) != 0) {
        jpeg_destroy_decompress(&info); // frees what it allocated; nothing on a zeroed state
        return false;
    }
    info.err = jpeg_std_error(&decompressor.errors);
    decompressor.errors.error_exit = exitWithError;
    decompressor.errors.emit_message = keepMessage;
    info.client_data = &decompressor;
    jpeg_create_decompress(&info); // keeps err and client_data
    decompressor.progress.progress_monitor = monitorProgress;
    info.progress = &decompressor.progress;
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(jpeg.constData()),
                 static_cast<unsigned long>(jpeg.size()));
    // A file of tables alone, or cut short within its headers, reads as an image of 0 x 0.
    jpeg_read_header(&info, output ? TRUE : FALSE);
    if (header) {
        header->size = QSize(int(info.image_width), int(info.image_height));
        header->cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    }
    if (!output) {
        jpeg_destroy_decompress(&info);
        return true;
    }

    info.scale_num = unsigned(output->eighths);
    info.scale_denom = 8;
    // Format_RGB32 is blue, green, red, unused in memory on a little-endian machine, and the
    // other way round on a big-endian one. CMYK has four bytes a pixel too, turned afterwards.
    info.out_color_space = output->cmyk                                    ? JCS_CMYK
                           : QSysInfo::ByteOrder == QSysInfo::LittleEndian ? JCS_EXT_BGRX
                                                                           : JCS_EXT_XRGB;
    jpeg_start_decompress(&info);
    if (int(info.output_width) != output->width || int(info.output_height) != output->height ||
        info.output_components != 4) {
        std::snprintf(decompressor.error, sizeof(decompressor.error),
                      "the decoded size is not the one its header gives");
        jpeg_destroy_decompress(&info);
        return false;
    }
    JSAMPROW rows[RowsAtOnce];
    while (info.output_scanline < info.output_height) {
        const int first = int(info.output_scanline);
        const int count = std::min(RowsAtOnce, output->height - first);
        for (int row = 0; row < count; ++row)
            rows[row] = output->bits + (first + row) * output->bytesPerLine;
        jpeg_read_scanlines(&info, rows, JDIMENSION(count));
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

// Adobe's CMYK as libjpeg gives it (inverted: 255 is no ink), in place: each pixel's four bytes
// become the RGB32 pixel Qt's JPEG reader makes of them.
void cmykToRgb(QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        uchar* line = image.scanLine(y);
        auto* out = reinterpret_cast<QRgb*>(line);
        for (int x = 0; x < image.width(); ++x) {
            const uchar* in = line + 4 * x;
            const int k = in[3];
            out[x] = qRgb(k * in[0] / 255, k * in[1] / 255, k * in[2] / 255);
        }
    }
}

} // namespace

JpegDecoder::JpegDecoder()
    : m_decompressor(new (std::nothrow) JpegDecompressor)
{
}

JpegDecoder::~JpegDecoder() = default;

JpegHeader JpegDecoder::readHeader(const QByteArray& jpeg)
{
    JpegHeader header;
    if (!m_decompressor) {
        header.error = QStringLiteral("the JPEG decoder could not be started");
        return header;
    }
    if (!decompress(*m_decompressor, jpeg, &header, nullptr)) {
        header.error = QString::fromLocal8Bit(m_decompressor->error);
        return header;
    }
    if (header.size.isEmpty()) {
        header.error = QStringLiteral("the JPEG data holds no image");
        return header;
    }
    header.readable = true;
    return header;
}

JpegImage JpegDecoder::decode(const QByteArray& jpeg, const JpegHeader& header, int eighths,
                              const std::stop_token& stop, QImage into)
{
    JpegImage result;
    if (!m_decompressor) {
        result.message = QStringLiteral("the JPEG decoder could not be started");
        return result;
    }
    const QSize size = jpegScaledSize(header.size, eighths);
    QImage image = into.size() == size && into.format() == QImage::Format_RGB32
                       ? std::move(into)
                       : QImage(size, QImage::Format_RGB32);
    if (image.isNull()) {
        result.message = QStringLiteral("out of memory");
        return result;
    }
    const Output output{image.bits(), image.bytesPerLine(), image.width(), image.height(),
                        eighths,      header.cmyk};
    m_decompressor->stop = &stop;
    const bool decoded = decompress(*m_decompressor, jpeg, nullptr, &output);
    m_decompressor->stop = nullptr;
    if (!decoded) {
        result.stopped = m_decompressor->stopped;
        result.message = QString::fromLocal8Bit(m_decompressor->error);
        return result;
    }
    // A warning (data cut short, say) leaves a whole image, its missing part grey.
    if (m_decompressor->warned)
        result.message = QString::fromLocal8Bit(m_decompressor->warning);
    if (header.cmyk)
        cmykToRgb(image);
    result.image = std::move(image);
    return result;
}
