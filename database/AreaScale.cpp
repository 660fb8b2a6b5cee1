// SPDX-License-Identifier: GPL-3.0-or-later
#include "AreaScale.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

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

// Down first, summing the source rows of one target row byte by byte into Column (16 bits
// vectorise best: SSE2 multiplies eight at a time), then across that one summed row on whole
// pixels, all four bytes, the unused one too.
template <typename Column, int DownShift, typename Sum, int AcrossShift>
void scale(const QImage& image, QImage& result)
{
    const QSize size = result.size();
    const std::vector<Span> across = spansFor(image.width(), size.width(), AcrossShift);
    const std::vector<Span> down = spansFor(image.height(), size.height(), DownShift);
    const size_t sourceBytes = size_t(image.width()) * 4;
    std::vector<Column> column(sourceBytes);
    constexpr int Shift = DownShift + AcrossShift;
    constexpr Sum Half = Sum(1) << (Shift - 1);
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
        auto* target = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const Span& columns = across[x];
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
