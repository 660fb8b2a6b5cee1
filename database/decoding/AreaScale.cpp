// SPDX-License-Identifier: GPL-3.0-or-later
#include "AreaScale.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// Which source pixels one target pixel covers along one dimension, and how much of each, in
// fixed point: the weights of a target pixel sum to exactly 1 << shift.
struct Span {
    int first = 0;
    std::vector<std::uint32_t> weights;
};

std::vector<Span> spansFor(int from, int to, int shift)
{
    const double scale = double(from) / to;
    const double one = double(1u << shift);
    std::vector<Span> spans(to);
    for (int i = 0; i < to; ++i) {
        const double begin = i * scale;
        const double end = std::min(double(from), (i + 1) * scale);
        Span& span = spans[i];
        span.first = int(begin);
        // Rounding the running total, not each weight, keeps every weight within one unit and
        // the sum exact, so averaging neither brightens nor darkens.
        double covered = 0;
        std::uint32_t given = 0;
        for (int s = span.first; s < end; ++s) {
            covered += std::min(end, s + 1.0) - std::max(begin, double(s));
            const auto total = std::uint32_t(std::lround(covered / (end - begin) * one));
            span.weights.push_back(total - given);
            given = total;
        }
    }
    return spans;
}

// Across one summed row: each target pixel the weighted sum of the columns it covers, all four
// bytes of a pixel, the unused one too, rounded and shifted back to bytes.
template <typename Column, typename Sum, int Shift> struct Across {
    static void row(const std::vector<Span>& spans, const Column* column, QRgb* target)
    {
        constexpr Sum Half = Sum(1) << (Shift - 1);
        for (size_t x = 0; x < spans.size(); ++x) {
            const Span& columns = spans[x];
            Sum sum[4] = {Half, Half, Half, Half};
            const Column* pixel = &column[size_t(columns.first) * 4];
            for (const std::uint32_t weight : columns.weights) {
                for (int channel = 0; channel < 4; ++channel)
                    sum[channel] += Sum(weight) * pixel[channel];
                pixel += 4;
            }
            // Byte order of Format_RGB32 in memory: blue, green, red, unused.
            target[x] = qRgb(int(sum[2] >> Shift), int(sum[1] >> Shift), int(sum[0] >> Shift));
        }
    }
};

#ifdef __SSE2__
// The same for 16-bit columns, a pixel's four channels at once: the compiler leaves the loop
// above scalar, and it took most of the time of averaging a photo down. A 16-bit column times a
// weight of at most 1 << 15 is its low and high 16-bit products side by side, added in 32 bits
// as above, so every pixel comes out the same.
template <int Shift> struct Across<std::uint16_t, std::uint32_t, Shift> {
    static void row(const std::vector<Span>& spans, const std::uint16_t* column, QRgb* target)
    {
        const __m128i half = _mm_set1_epi32(1 << (Shift - 1));
        for (size_t x = 0; x < spans.size(); ++x) {
            const Span& columns = spans[x];
            __m128i sum = half;
            const std::uint16_t* pixel = &column[size_t(columns.first) * 4];
            const std::vector<std::uint32_t>& weights = columns.weights;
            size_t k = 0;
            // Two columns at a time, then the last one alone.
            for (; k + 1 < weights.size(); k += 2, pixel += 8) {
                const __m128i values = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixel));
                const __m128i factor = _mm_unpacklo_epi64(_mm_set1_epi16(short(weights[k])),
                                                          _mm_set1_epi16(short(weights[k + 1])));
                const __m128i low = _mm_mullo_epi16(values, factor);
                const __m128i high = _mm_mulhi_epu16(values, factor);
                sum = _mm_add_epi32(sum, _mm_add_epi32(_mm_unpacklo_epi16(low, high),
                                                       _mm_unpackhi_epi16(low, high)));
            }
            if (k < weights.size()) {
                const __m128i values = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(pixel));
                const __m128i factor = _mm_set1_epi16(short(weights[k]));
                const __m128i low = _mm_mullo_epi16(values, factor);
                const __m128i high = _mm_mulhi_epu16(values, factor);
                sum = _mm_add_epi32(sum, _mm_unpacklo_epi16(low, high));
            }
            // Each channel is at most 255 now; in memory blue, green, red as above, and the
            // unused byte set as qRgb() sets it.
            const __m128i bytes = _mm_srli_epi32(sum, Shift);
            const __m128i packed =
                _mm_packus_epi16(_mm_packs_epi32(bytes, bytes), _mm_setzero_si128());
            target[x] = QRgb(_mm_cvtsi128_si32(packed)) | 0xff000000u;
        }
    }
};
#endif

// Down first, summing the source rows of one target row byte by byte into Column (16 bits
// vectorise best: SSE2 multiplies eight at a time), then across that one summed row.
template <typename Column, int DownShift, typename Sum, int AcrossShift>
void scale(const QImage& image, QImage& result)
{
    const QSize size = result.size();
    const std::vector<Span> across = spansFor(image.width(), size.width(), AcrossShift);
    const std::vector<Span> down = spansFor(image.height(), size.height(), DownShift);
    const size_t sourceBytes = size_t(image.width()) * 4;
    std::vector<Column> column(sourceBytes);
    for (int y = 0; y < size.height(); ++y) {
        const Span& rows = down[y];
        std::fill(column.begin(), column.end(), Column(0));
        for (size_t t = 0; t < rows.weights.size(); ++t) {
            // Distinct buffers: said so that the compiler vectorises without checking.
            const uchar* __restrict line = image.constScanLine(rows.first + int(t));
            Column* __restrict sums = column.data();
            const auto weight = Column(rows.weights[t]);
            for (size_t i = 0; i < sourceBytes; ++i)
                sums[i] = Column(sums[i] + weight * line[i]);
        }
        Across<Column, Sum, DownShift + AcrossShift>::row(
            across, column.data(), reinterpret_cast<QRgb*>(result.scanLine(y)));
    }
}

} // namespace

QImage areaScaled(const QImage& image, QSize size)
{
    Q_ASSERT(image.format() == QImage::Format_RGB32);
    Q_ASSERT(size.width() <= image.width() && size.height() <= image.height());
    QImage result(size, QImage::Format_RGB32);
    if (result.isNull())
        return result;
    // Photos are decoded at a few times the size held: 8-bit weights, a 256th of a row each,
    // are exact enough there. Larger shrinks need finer weights.
    if (image.height() <= 8 * size.height())
        scale<std::uint16_t, 8, std::uint32_t, 15>(image, result);
    else
        scale<std::uint32_t, 16, std::uint64_t, 15>(image, result);
    return result;
}
