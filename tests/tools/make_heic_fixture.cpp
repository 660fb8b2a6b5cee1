// SPDX-License-Identifier: GPL-3.0-or-later
// make_heic_fixture OUT: writes the HEIC photo that tst_skelvo_photos adds, as an iPhone saves
// one: 400 x 300 pixels, red with a blue quarter on the left, HEVC at quality 90 (libheif with
// x265), and a rotation a quarter turn clockwise, so that it shows upright as 300 x 400 with the
// blue at the top. The fixture is made once and kept in fixtures/IMG_1400.HEIC: the tests do not
// encode, since libheif 1.15 (Debian 12) leaks an x265 parameter set with every image it encodes,
// which the sanitizer build rightly reports.

#include <libheif/heif.h>

#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc != 2 || !heif_have_encoder_for_format(heif_compression_HEVC)) {
        std::fprintf(stderr, "usage: make_heic_fixture OUT (needs libheif's HEVC encoder)\n");
        return 2;
    }
    constexpr int Width = 400;
    constexpr int Height = 300;
    heif_context* context = heif_context_alloc();
    heif_encoder* encoder = nullptr;
    heif_context_get_encoder_for_format(context, heif_compression_HEVC, &encoder);
    heif_encoder_set_lossy_quality(encoder, 90);
    heif_image* picture = nullptr;
    heif_image_create(Width, Height, heif_colorspace_RGB, heif_chroma_interleaved_RGB, &picture);
    heif_image_add_plane(picture, heif_channel_interleaved, Width, Height, 8);
    int stride = 0;
    uint8_t* pixels = heif_image_get_plane(picture, heif_channel_interleaved, &stride);
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            uint8_t* out = pixels + y * stride + 3 * x;
            const bool blue = x < Width / 4;
            out[0] = blue ? 40 : 200;
            out[1] = 40;
            out[2] = blue ? 200 : 40;
        }
    heif_encoding_options* options = heif_encoding_options_alloc();
    options->image_orientation = heif_orientation_rotate_90_cw;
    heif_context_encode_image(context, picture, encoder, options, nullptr);
    heif_encoding_options_free(options);
    heif_encoder_release(encoder);
    heif_image_release(picture);
    const heif_error written = heif_context_write_to_file(context, argv[1]);
    heif_context_free(context);
    if (written.code != heif_error_Ok) {
        std::fprintf(stderr, "make_heic_fixture: %s\n", written.message);
        return 1;
    }
    return 0;
}
