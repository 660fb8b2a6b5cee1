// SPDX-License-Identifier: GPL-3.0-or-later
// What a JPEG's scans cost against what its coded data pays for: for each JPEG of a table (scan
// bombs of a few hundred bytes, flat and photo-like progressive photos up to 200 megapixels),
// its scans, its coded bytes, its blocks and those its scans pass over against the most its data
// pays for (PhotoDecoder.h), whether the loader decodes it, and TurboJPEG's time to decode it at
// 1/8 regardless. Then the wall time of loading a catalogue of two
// degrees of 26 scan bombs each, all refused.
//
// Run (after building the target bench_scan_work):
//   BUILD/bench/bench_scan_work

#include "ConfigurationReader.h"
#include "JpegStructure.h"
#include "PhotoDecoder.h"
#include "PhotoLikeImage.h"
#include "PhotoPlan.h"
#include "PictureSamples.h"
#include "TurboJpeg.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int BombsPerDegree = 26;

struct Sample {
    const char* what;
    QByteArray jpeg;
};

QByteArray progressiveJpegOf(const QImage& image)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(90);
    writer.setProgressiveScanWrite(true);
    if (!writer.write(image))
        qFatal("cannot encode a photo");
    return buffer.data();
}

QImage flatImage(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(120, 130, 140));
    return image;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

void measureSample(const Sample& sample)
{
    const JpegStructure jpeg = readJpegStructure(sample.jpeg);
    const PhotoPlan plan = planPhoto(sample.jpeg, PhotoAreaSize);
    const qint64 paidBlocks = FreeJpegBlocks + JpegBlocksPerByte * jpeg.codedBytes;
    const qint64 paidScanBlocks = FreeScanBlocks + ScanBlocksPerByte * jpeg.codedBytes;
    TurboJpegDecoder decoder;
    QElapsedTimer timer;
    timer.start();
    const QImage image = decoder.decode(sample.jpeg, 1);
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    std::printf("| %s | %lld | %d | %lld | %.2f / %.2f | %.1f / %.1f | %s | %.3f |\n", sample.what,
                qlonglong(sample.jpeg.size()), jpeg.scans, qlonglong(jpeg.codedBytes),
                double(jpeg.blocks()) / 1e6, double(paidBlocks) / 1e6,
                double(jpeg.scanBlocks) / 1e6, double(paidScanBlocks) / 1e6,
                plan.refusal ? "refused" : "decoded", image.isNull() ? -1.0 : seconds);
    std::fflush(stdout);
}

void measureRefusals()
{
    QTemporaryDir folder;
    const QDir examples(folder.filePath(QStringLiteral("Examples")));
    QDir().mkpath(examples.path());
    writeFile(folder.filePath(QStringLiteral("Skelvo.cfg")),
              "Garden shed\r\nGS\r\n\r\nDoor blown in\r\n70, 60, 85\r\nShed rolled over\r\n90, "
              "75, 105\r\n\r\n====\r\n");
    const QByteArray bomb = emptyScanBomb(QSize(16000, 12500), 3, 59);
    for (int dod = 1; dod <= 2; ++dod)
        for (int photo = 0; photo < BombsPerDegree; ++photo)
            writeFile(examples.filePath(QStringLiteral("GS_%1_%2.jpg")
                                            .arg(dod, 2, 10, QLatin1Char('0'))
                                            .arg(photo, 2, 10, QLatin1Char('0'))),
                      bomb);
    QElapsedTimer timer;
    timer.start();
    const LoadedCatalogue loaded = readConfiguration(folder.path(), PhotoAreaSize);
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    int warnings = 0;
    for (const LoadProblem& problem : loaded.report.problems)
        if (problem.message.contains(QLatin1String("scans pass over")))
            ++warnings;
    std::printf("\n%d scan bombs of %lld bytes (16000 x 12500, 59 scans) in two degrees: %d "
                "refused, load %.3f s\n",
                2 * BombsPerDegree, qlonglong(bomb.size()), warnings, seconds);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    std::printf("| JPEG | bytes | scans | coded bytes | M blocks / paid | M scan blocks / paid "
                "| loader | TurboJPEG s |\n| --- | ---: | ---: | ---: | ---: | ---: | --- | ---: "
                "|\n");
    const Sample samples[] = {
        {"200 MP, 3 components, 1 empty scan", emptyScanBomb(QSize(16000, 12500), 3, 1)},
        {"200 MP, 3 components, 10 empty scans", emptyScanBomb(QSize(16000, 12500), 3, 10)},
        {"200 MP, 3 components, 59 empty scans", emptyScanBomb(QSize(16000, 12500), 3, 59)},
        {"200 MP, 1 component, 59 empty scans", emptyScanBomb(QSize(16000, 12500), 1, 59)},
        {"12 MP, 3 components, 59 empty scans", emptyScanBomb(QSize(4000, 3000), 3, 59)},
        // The most work a file of no coded data is let do.
        {"16 MP grey, 16 empty scans", emptyScanBomb(QSize(4000, 4000), 1, 16)},
        {"200 MP grey, 100 scans of empty blocks", progressiveScanBomb(QSize(16000, 12500), 100)},
        {"200 MP flat, progressive 4:2:0", progressiveJpegOf(flatImage(QSize(16000, 12500)))},
        {"12 MP photo-like, progressive 4:2:0",
         progressiveJpegOf(photoLikeImage(QSize(4032, 3024), 1))},
        {"200 MP photo-like, progressive 4:2:0",
         progressiveJpegOf(photoLikeImage(QSize(16000, 12500), 2))},
    };
    for (const Sample& sample : samples)
        measureSample(sample);
    measureRefusals();
    return 0;
}
