// SPDX-License-Identifier: GPL-3.0-or-later
#include "HeifPicture.h"

#include "HeifLayout.h"
#include "PhotoDecoder.h"
#include "PhotoPlan.h"

#include <libheif/heif.h>

#include <memory>

namespace {

// Reads the primary picture of HEIF bytes through libheif, whose C objects are held in unique_ptrs
// so that every early return frees them. Recognition, the header check and decoding are separate
// entry points, and the last two each open the bytes anew through the same helper. Decoding makes
// no pixel count check of its own, so the header check has to come first. Failures come back as
// text, either libheif's message or one written here.
struct ContextDeleter {
    void operator()(heif_context* context) const { heif_context_free(context); }
};
struct HandleDeleter {
    void operator()(heif_image_handle* handle) const { heif_image_handle_release(handle); }
};
struct ImageDeleter {
    void operator()(heif_image* image) const { heif_image_release(image); }
};
using Context = std::unique_ptr<heif_context, ContextDeleter>;
using Handle = std::unique_ptr<heif_image_handle, HandleDeleter>;
using Image = std::unique_ptr<heif_image, ImageDeleter>;

QString failure(const heif_error& error)
{
    return QString::fromUtf8(error.message);
}

// The primary picture's handle; bytes must outlive the context, which reads them in place.
Handle primaryImage(const QByteArray& bytes, Context& context, QString* error)
{
    // The context belongs to the caller, so that it is still there while the returned handle is
    // used.
    context.reset(heif_context_alloc());
    if (!context) {
        *error = QStringLiteral("out of memory");
        return nullptr;
    }
    heif_error result = heif_context_read_from_memory_without_copy(context.get(), bytes.constData(),
                                                                   size_t(bytes.size()), nullptr);
    if (result.code != heif_error_Ok) {
        *error = failure(result);
        return nullptr;
    }
    heif_image_handle* handle = nullptr;
    result = heif_context_get_primary_image_handle(context.get(), &handle);
    if (result.code != heif_error_Ok) {
        *error = failure(result);
        return nullptr;
    }
    return Handle(handle);
}

// Blends each channel with white by integer division: alpha 255 keeps the value, alpha 0 gives
// 255, and black at alpha 128 gives 255 * 127 / 255 = 127.
QRgb over(QRgb pixel, int alpha)
{
    // Transparent parts on white, as JPEG has no transparency.
    const auto mix = [alpha](int value) {
        return (value * alpha + 255 * (255 - alpha)) / 255;
    };
    return qRgb(mix(qRed(pixel)), mix(qGreen(pixel)), mix(qBlue(pixel)));
}

} // namespace

bool isHeif(const QByteArray& bytes)
{
    // At most the first 4096 bytes are looked at, which also keeps the size within an int.
    const heif_filetype_result type = heif_check_filetype(
        reinterpret_cast<const uint8_t*>(bytes.constData()), int(qMin(bytes.size(), 4096)));
    return type == heif_filetype_yes_supported;
}

QString heifHeaderProblem(const QByteArray& bytes)
{
    // The boxes first: libheif takes seconds to read a grid of thousands of tiles.
    const HeifLayout layout = heifLayoutOf(bytes);
    if (layout.readable && hasTooManyPixels(layout.declared))
        return tooManyPixels(layout.declared);
    // A small declared size can still hide many coded pixels, hence this second limit. The tile
    // count is filled in only for the grid text; arg() replaces the lowest marker left, so the
    // text starting at %2 works without it.
    if (layout.readable && layout.decodedPixels > MaxPhotoPixels)
        return (layout.tiles == 0
                    ? QStringLiteral("it is coded at %2 megapixels, more than the %3-megapixel "
                                     "limit")
                    : QStringLiteral("its %1 tiles have %2 megapixels together, more than the "
                                     "%3-megapixel limit")
                          .arg(layout.tiles))
            .arg(layout.decodedPixels / 1'000'000)
            .arg(MaxPhotoPixels / 1'000'000);
    Context context;
    QString error;
    if (!primaryImage(bytes, context, &error))
        return error;
    // Comes after libheif's attempt so that its more exact message wins; a file it opens is still
    // refused here, since neither limit could be checked.
    if (!layout.readable)
        return QStringLiteral("its boxes do not say what size its picture is");
    return QString();
}

QImage decodeHeif(const QByteArray& bytes, QString* error)
{
    // Declared before the handle, so that it is destroyed after it.
    Context context;
    const Handle handle = primaryImage(bytes, context, error);
    if (!handle)
        return QImage();
    // Decides both the layout asked of libheif and the bytes per pixel stepped over below; the two
    // must agree.
    const bool alpha = heif_image_handle_has_alpha_channel(handle.get());
    heif_image* decoded = nullptr;
    const heif_error result = heif_decode_image(
        handle.get(), &decoded, heif_colorspace_RGB,
        alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB, nullptr);
    if (result.code != heif_error_Ok) {
        *error = failure(result);
        return QImage();
    }
    const Image image(decoded);
    const int width = heif_image_get_width(image.get(), heif_channel_interleaved);
    const int height = heif_image_get_height(image.get(), heif_channel_interleaved);
    int stride = 0;
    const uint8_t* pixels =
        heif_image_get_plane_readonly(image.get(), heif_channel_interleaved, &stride);
    QImage picture(width, height, QImage::Format_RGB32);
    if (!pixels || picture.isNull()) {
        *error = QStringLiteral("out of memory");
        return QImage();
    }
    const int step = alpha ? 4 : 3;
    for (int y = 0; y < height; ++y) {
        // Rows are stride bytes apart, which may exceed width * step; the product is widened
        // before multiplying so that a large picture cannot overflow an int.
        const uint8_t* in = pixels + qsizetype(y) * stride;
        auto* out = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < width; ++x, in += step)
            out[x] = alpha ? over(qRgb(in[0], in[1], in[2]), in[3]) : qRgb(in[0], in[1], in[2]);
    }
    return picture;
}
