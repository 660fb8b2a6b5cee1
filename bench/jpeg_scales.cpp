// SPDX-License-Identifier: GPL-3.0-or-later
// Times TurboJPEG decoding one photo-like JPEG at each DCT scale from 1/8 to 8/8, for the photo
// sizes of today's cameras and screens, baseline and progressive, marks the scale the loader
// picks for the held size, and times averaging that decode down to the held size. libjpeg-turbo's
// SIMD code covers 1/8, 2/8, 4/8 and 8/8; the other scales run its plain C code, and on some
// versions a larger fast scale decodes sooner.
//
// Run (after building the target bench_jpeg_scales):
//   BUILD/bench/bench_jpeg_scales [--runs R] [--size WxH]...
// Default: 7 runs (the best counts) of 2560 x 1600, 4032 x 3024, 5120 x 2880 and 1600 x 1200.

#include "AreaScale.h"
#include "ConfigurationReader.h"
#include "DecodeScale.h"
#include "PhotoDecoder.h"
#include "PhotoLikeImage.h"
#include "TurboJpeg.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImageWriter>

#include <cstdio>
#include <limits>
#include <vector>

namespace {

QByteArray encoded(const QImage& image, bool progressive)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(92);
    writer.setProgressiveScanWrite(progressive);
    if (!writer.write(image))
        qFatal("cannot encode a test photo: %s", qPrintable(writer.errorString()));
    return bytes;
}

double bestMilliseconds(TurboJpegDecoder& decoder, const QByteArray& jpeg, int eighths, int runs)
{
    double best = std::numeric_limits<double>::max();
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        if (decoder.decode(jpeg, eighths).isNull())
            qFatal("TurboJPEG could not decode the test photo");
        best = std::min(best, double(timer.nsecsElapsed()) / 1e6);
    }
    return best;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments().mid(1);
    int runs = 7;
    std::vector<QSize> sizes;
    bool ok = arguments.size() % 2 == 0;
    for (int i = 0; ok && i + 1 < arguments.size(); i += 2) {
        if (arguments[i] == QLatin1String("--runs")) {
            runs = arguments[i + 1].toInt(&ok);
            ok = ok && runs >= 1;
        } else if (arguments[i] == QLatin1String("--size")) {
            const QStringList parts = arguments[i + 1].split(QLatin1Char('x'));
            ok = parts.size() == 2;
            if (ok)
                sizes.emplace_back(parts[0].toInt(&ok), parts[1].toInt());
            ok = ok && !sizes.back().isEmpty();
        } else {
            ok = false;
        }
    }
    if (!ok) {
        std::fprintf(stderr, "Usage: bench_jpeg_scales [--runs R] [--size WxH]...\n");
        return 2;
    }
    if (sizes.empty())
        sizes = {QSize(2560, 1600), QSize(4032, 3024), QSize(5120, 2880), QSize(1600, 1200)};

    std::printf("TurboJPEG decode time in ms at each scale, best of %d; * marks the loader's "
                "scale for %d x %d\n",
                runs, PhotoAreaSize.width(), PhotoAreaSize.height());
    std::printf("  %-22s", "photo");
    for (int eighths = 1; eighths <= 8; ++eighths)
        std::printf(" %7d/8", eighths);
    std::printf("\n");
    TurboJpegDecoder decoder;
    for (const QSize size : sizes) {
        const QImage photo = photoLikeImage(size, 7);
        const int chosen = decodeScaleEighths(size, size.boundedTo(PhotoAreaSize));
        for (const bool progressive : {false, true}) {
            const QByteArray jpeg = encoded(photo, progressive);
            std::printf("  %4d x %-4d %-11s", size.width(), size.height(),
                        progressive ? "progressive" : "baseline");
            for (int eighths = 1; eighths <= 8; ++eighths)
                std::printf(" %8.2f%s", bestMilliseconds(decoder, jpeg, eighths, runs),
                            eighths == chosen ? "*" : " ");
            std::printf("\n");
            std::fflush(stdout);
        }
        const QImage decoded = decoder.decode(encoded(photo, false), chosen);
        const QSize held = decoded.size().scaled(PhotoAreaSize, Qt::KeepAspectRatio);
        if (held.width() < decoded.width()) {
            double best = std::numeric_limits<double>::max();
            for (int run = 0; run < runs; ++run) {
                QElapsedTimer timer;
                timer.start();
                if (areaScaled(decoded, held).isNull())
                    qFatal("no memory to average the test photo down");
                best = std::min(best, double(timer.nsecsElapsed()) / 1e6);
            }
            std::printf("  %4d x %-4d averaged down from %d x %d to %d x %d: %.2f ms\n",
                        size.width(), size.height(), decoded.width(), decoded.height(),
                        held.width(), held.height(), best);
        }
    }
    return 0;
}
