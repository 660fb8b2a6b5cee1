// Times how long the loader takes to read a catalogue and how much memory the decoded photos
// hold. It makes a synthetic catalogue in a temporary folder, loads it a few times with the
// program's own readConfiguration at the photo area's size, and prints photos loaded, load time
// in total and per photo, bytes held per photo and in total, and the peak resident memory. The
// same is done for a catalogue of the same shape with 640x480 photos.
//
// Run (after building the target bench_load_catalogue):
//   BUILD/bench/bench_load_catalogue [INDICATORS DODS PHOTOS [WIDTHxHEIGHT [RUNS]]]
// Defaults: 10 indicators x 10 DODs x 2 example photos of 4032x3024, 3 runs, which takes about a
// minute (a 12-megapixel photo takes tens of milliseconds to decode). The figures per photo are
// also scaled up to the catalogue's full capacity of 30 x (1 + 20 x 26) = 15,630 photos. The
// smaller catalogue is loaded first, so the peak printed after each catalogue is its own.
// For instance 30 20 4 loads 2,430 photos per run and takes several minutes.

#include "ConfigurationReader.h"
#include "SyntheticCatalogue.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#if defined(Q_OS_LINUX)
#include <sys/resource.h>
#endif

namespace {

double megabytes(qint64 bytes)
{
    return double(bytes) / (1024.0 * 1024.0);
}

// Peak resident memory of this process in bytes, or -1 where it cannot be read.
qint64 peakResidentBytes()
{
#if defined(Q_OS_LINUX)
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) == 0)
        return qint64(usage.ru_maxrss) * 1024; // kilobytes on Linux
#endif
    return -1;
}

struct Held {
    int photos = 0;
    qint64 bytes = 0;
    qint64 bytesPerPhoto = 0; // of one held example photo (or overview photo)
};

void count(const Picture& picture, Held& held)
{
    if (picture.isEmpty())
        return;
    ++held.photos;
    held.bytes += picture.image.sizeInBytes();
    if (held.bytesPerPhoto == 0)
        held.bytesPerPhoto = picture.image.sizeInBytes();
}

Held heldBy(const DamageDatabase& database)
{
    Held held;
    for (int di = 1; di <= database.DICount; ++di) {
        const DamageIndicator& indicator = database.DI[di];
        for (int dod = 1; dod <= indicator.DODCount; ++dod)
            for (int example = 1; example <= indicator.DOD[dod].ExampleCount; ++example)
                count(indicator.DOD[dod].ExamplePicture[example], held);
        count(indicator.DIPicture, held);
    }
    return held;
}

void bench(const CatalogueShape& shape, int runs)
{
    std::printf("\nCatalogue: %d indicators x %d DODs x %d example photos of %dx%d = %d photos\n",
                shape.indicators, shape.degrees, shape.photos, shape.photoSize.width(),
                shape.photoSize.height(), shape.photoCount());
    QElapsedTimer timer;
    timer.start();
    const SyntheticCatalogue catalogue(shape);
    std::printf("  made in %lld ms; each photo file %.2f MB\n", timer.elapsed(),
                megabytes(catalogue.photoFileBytes()));

    std::vector<double> times;
    Held lastHeld;
    for (int run = 1; run <= runs; ++run) {
        timer.start();
        const LoadedCatalogue loaded = readConfiguration(catalogue.folder(), PhotoAreaSize);
        const DamageDatabase* const database = loaded.database.get();
        const LoadReport& report = loaded.report;
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        times.push_back(ms);
        const Held held = heldBy(*database);
        lastHeld = held;
        std::printf("  run %d: %d photos loaded in %.0f ms, %.2f ms per photo; held %.2f MB per "
                    "photo, %.1f MB in total; %lld problems\n",
                    run, held.photos, ms, ms / std::max(held.photos, 1),
                    megabytes(held.bytesPerPhoto), megabytes(held.bytes),
                    qint64(report.problems.size()));
        if (held.photos != shape.photoCount() || !report.configurationOpened)
            std::printf("  (expected %d photos and a readable Skelvo.cfg)\n", shape.photoCount());
    }
    std::sort(times.begin(), times.end());
    std::printf("  best of %d: %.0f ms, %.2f ms per photo; peak resident memory %.1f MB\n", runs,
                times.front(), times.front() / std::max(shape.photoCount(), 1),
                megabytes(peakResidentBytes()));
    const int fullCapacity = DamageDatabase::MaxIndicators *
                             (1 + DamageIndicator::MaxDODs * DegreeOfDamage::MaxExamples);
    const double perPhoto = times.front() / std::max(lastHeld.photos, 1);
    std::printf("  at full capacity (%d photos like these): about %.0f s to load, %.1f GB held\n",
                fullCapacity, perPhoto * fullCapacity / 1000.0,
                double(lastHeld.bytesPerPhoto) * fullCapacity / (1024.0 * 1024.0 * 1024.0));
    std::fflush(stdout);
}

bool parseSize(const QString& text, QSize& size)
{
    const QStringList parts = text.split(QLatin1Char('x'));
    bool widthOk = false;
    bool heightOk = false;
    if (parts.size() == 2)
        size = QSize(parts[0].toInt(&widthOk), parts[1].toInt(&heightOk));
    return widthOk && heightOk && size.width() > 0 && size.height() > 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments().mid(1);

    CatalogueShape shape;
    int runs = 3;
    bool ok = arguments.size() == 0 || arguments.size() >= 3;
    if (ok && arguments.size() >= 3) {
        bool a = false, b = false, c = false;
        shape.indicators = arguments[0].toInt(&a);
        shape.degrees = arguments[1].toInt(&b);
        shape.photos = arguments[2].toInt(&c);
        ok = a && b && c && shape.indicators >= 1 && shape.indicators <= 30 && shape.degrees >= 1 &&
             shape.degrees <= 20 && shape.photos >= 0 && shape.photos <= 26;
    }
    if (ok && arguments.size() >= 4)
        ok = parseSize(arguments[3], shape.photoSize);
    if (ok && arguments.size() >= 5)
        runs = arguments[4].toInt(&ok);
    if (!ok || runs < 1 || arguments.size() > 5) {
        std::fprintf(stderr, "Usage: bench_load_catalogue [INDICATORS DODS PHOTOS "
                             "[WIDTHxHEIGHT [RUNS]]]\n"
                             "  INDICATORS 1-30, DODS 1-20, PHOTOS 0-26; "
                             "default 10 10 2 4032x3024 3\n");
        return 2;
    }

    std::printf("Loading at the photo area's size %dx%d\n", PhotoAreaSize.width(),
                PhotoAreaSize.height());
    CatalogueShape small = shape;
    small.photoSize = QSize(640, 480);
    const bool smallFirst = qint64(small.photoSize.width()) * small.photoSize.height() <=
                            qint64(shape.photoSize.width()) * shape.photoSize.height();
    if (small.photoSize != shape.photoSize && smallFirst)
        bench(small, runs);
    bench(shape, runs);
    if (small.photoSize != shape.photoSize && !smallFirst)
        bench(small, runs);
    return 0;
}
