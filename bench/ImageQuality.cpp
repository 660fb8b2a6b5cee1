// SPDX-License-Identifier: GPL-3.0-or-later
#include "ImageQuality.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace {

// The product of two sinc curves: 1 at zero, 0 at the other whole numbers and from 3 outwards, and
// negative between 1 and 2. At 1.5 it is 3 * -1 * 1 / 22.2, about -0.135. These negative lobes
// keep edges sharp but let a weighted sum leave the range of its samples.
double lanczos(double x)
{
    constexpr double a = 3.0;
    // The formula below would divide zero by zero here; its limit is 1.
    if (x == 0.0)
        return 1.0;
    if (std::abs(x) >= a)
        return 0.0;
    const double px = std::numbers::pi * x;
    return a * std::sin(px) * std::sin(px / a) / (px * px);
}

struct Taps {
    int first = 0;
    std::vector<double> weights;
};

// The source samples and weights of each target sample; the kernel is widened by the shrink
// factor so that it filters out what the target cannot hold.
std::vector<Taps> tapsFor(int from, int to)
{
    // Shrinking 4000 samples to 1000 gives scale 4: the kernel reaches 12 source samples to each
    // side and its argument is divided by 4. When enlarging, scale is below 1 and the kernel keeps
    // its own width, so it interpolates.
    const double scale = double(from) / to;
    const double support = 3.0 * std::max(scale, 1.0);
    const double stretch = std::max(scale, 1.0);
    std::vector<Taps> taps(to);
    for (int i = 0; i < to; ++i) {
        // Samples sit at the middle of their pixels, hence the halves. When halving, target 0 is
        // centred on 1.0, midway between source samples 0 (at 0.5) and 1 (at 1.5); without the
        // halves the picture would shift.
        const double centre = (i + 0.5) * scale;
        // Taps beyond the border are dropped, not replaced by repeated edge pixels. Rounding
        // outwards may take in a sample past the support, which gets weight 0.
        const int first = std::max(0, int(std::floor(centre - support)));
        const int last = std::min(from - 1, int(std::ceil(centre + support)));
        double sum = 0;
        taps[i].first = first;
        for (int s = first; s <= last; ++s) {
            const double w = lanczos((s + 0.5 - centre) / stretch);
            taps[i].weights.push_back(w);
            sum += w;
        }
        // Weights that add up to 1 keep a flat area at its value, also at the border, where part
        // of the kernel is cut off.
        for (double& w : taps[i].weights)
            w /= sum;
    }
    return taps;
}

} // namespace

// The kernel is separable, so two passes cost the sum of the horizontal and vertical taps per
// pixel instead of their product. Weights depend only on the position along one axis, so tapsFor
// runs once per axis and its result serves every row or column.
QImage lanczosResized(const QImage& source, QSize size)
{
    // The QRgb casts below need 32-bit pixels.
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    const std::vector<Taps> across = tapsFor(image.width(), size.width());
    const std::vector<Taps> down = tapsFor(image.height(), size.height());

    // Across each source row first, into floating point, then down each column.
    std::vector<float> rows(size_t(image.height()) * size.width() * 3);
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        float* out = &rows[size_t(y) * size.width() * 3];
        for (int x = 0; x < size.width(); ++x) {
            double r = 0, g = 0, b = 0;
            const Taps& taps = across[x];
            for (size_t t = 0; t < taps.weights.size(); ++t) {
                const QRgb pixel = line[taps.first + int(t)];
                r += taps.weights[t] * qRed(pixel);
                g += taps.weights[t] * qGreen(pixel);
                b += taps.weights[t] * qBlue(pixel);
            }
            // Kept unrounded and unbounded: a value below 0 or above 255 still counts in the
            // second pass, which may bring it back into range.
            out[3 * x] = float(r);
            out[3 * x + 1] = float(g);
            out[3 * x + 2] = float(b);
        }
    }
    QImage result(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        const Taps& taps = down[y];
        for (int x = 0; x < size.width(); ++x) {
            double c[3] = {0, 0, 0};
            for (size_t t = 0; t < taps.weights.size(); ++t) {
                // The taps count source rows here, and neighbours in a column lie size.width() * 3
                // floats apart. At width 100, source row 2 and x 5 start at 2 * 300 + 15 = 615.
                const float* in = &rows[(size_t(taps.first) + t) * size.width() * 3 + 3 * x];
                for (int k = 0; k < 3; ++k)
                    c[k] += taps.weights[t] * in[k];
            }
            // The negative lobes overshoot beside sharp edges. qRgb keeps only the low 8 bits, so
            // an unbounded 260 would turn into 4.
            line[x] =
                qRgb(qBound(0, int(std::lround(c[0])), 255), qBound(0, int(std::lround(c[1])), 255),
                     qBound(0, int(std::lround(c[2])), 255));
        }
    }
    return result;
}

// The squared error is averaged over all channels and set against the largest possible value, 255.
// Images that differ by 1 in every channel have mean 1 and give 48.1 dB; a difference of 10 gives
// mean 100 and 28.1 dB.
double psnr(const QImage& a, const QImage& b)
{
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    double squared = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col) {
            const int dr = qRed(p[col]) - qRed(q[col]);
            const int dg = qGreen(p[col]) - qGreen(q[col]);
            const int db = qBlue(p[col]) - qBlue(q[col]);
            squared += dr * dr + dg * dg + db * db;
        }
    }
    // Starting with 3.0 makes the whole product floating point, so large pictures do not overflow
    // an int.
    const double mean = squared / (3.0 * x.width() * x.height());
    // Identical images would give an infinite ratio; 99 keeps the result finite.
    return mean == 0 ? 99.0 : 10.0 * std::log10(255.0 * 255.0 / mean);
}

namespace {

// Row by row and unrounded. The three weights add up to 1, so the values stay within 0 to 255, the
// range ssim's constants are built on.
std::vector<double> luma(const QImage& image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    std::vector<double> values(size_t(rgb.width()) * rgb.height());
    for (int row = 0; row < rgb.height(); ++row) {
        const auto* p = reinterpret_cast<const QRgb*>(rgb.constScanLine(row));
        for (int col = 0; col < rgb.width(); ++col)
            values[size_t(row) * rgb.width() + col] =
                0.299 * qRed(p[col]) + 0.587 * qGreen(p[col]) + 0.114 * qBlue(p[col]);
    }
    return values;
}

} // namespace

double ssim(const QImage& a, const QImage& b)
{
    constexpr int Window = 8;
    constexpr int Step = 4;
    // C1 (6.5) and C2 (58.5) keep the quotient defined where windows are dark or flat: two black
    // windows give C1 * C2 / (C1 * C2) = 1.
    constexpr double C1 = (0.01 * 255) * (0.01 * 255);
    constexpr double C2 = (0.03 * 255) * (0.03 * 255);
    const std::vector<double> x = luma(a);
    const std::vector<double> y = luma(b);
    const int width = a.width();
    double sum = 0;
    int windows = 0;
    // Only whole windows count. At height 18 they start at rows 0, 4 and 8, and rows 16 and 17 are
    // left out.
    for (int top = 0; top + Window <= a.height(); top += Step)
        for (int left = 0; left + Window <= width; left += Step) {
            double mx = 0, my = 0;
            for (int r = top; r < top + Window; ++r)
                for (int c = left; c < left + Window; ++c) {
                    mx += x[size_t(r) * width + c];
                    my += y[size_t(r) * width + c];
                }
            constexpr double n = Window * Window;
            mx /= n;
            my /= n;
            // A second pass over the window, since the deviations need the finished means.
            double vx = 0, vy = 0, cov = 0;
            for (int r = top; r < top + Window; ++r)
                for (int c = left; c < left + Window; ++c) {
                    const double dx = x[size_t(r) * width + c] - mx;
                    const double dy = y[size_t(r) * width + c] - my;
                    vx += dx * dx;
                    vy += dy * dy;
                    cov += dx * dy;
                }
            vx /= n - 1;
            vy /= n - 1;
            cov /= n - 1;
            // With equal windows both factors match their divisors and the term is 1. Detail that
            // runs opposite in the two images makes cov negative and can take the term below 0.
            sum +=
                ((2 * mx * my + C1) * (2 * cov + C2)) / ((mx * mx + my * my + C1) * (vx + vy + C2));
            ++windows;
        }
    // An image under 8 pixels in either direction has no window and counts as identical.
    return windows == 0 ? 1.0 : sum / windows;
}
