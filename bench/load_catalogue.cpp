// SPDX-License-Identifier: GPL-3.0-or-later
// Loads a generated photo-like catalogue with the program's own loader on 1, 2 and N threads,
// with a naive loader and at the decode limit, interleaved, and prints photos per second, wall
// and CPU time and peak resident memory of each, the ratios the loader is judged by, the
// quality of its downscaling against a Lanczos resize of the whole photo, and what it holds.
//
// Run (after building the target bench_load_catalogue):
//   BUILD/bench/bench_load_catalogue [survey|capacity|small] [--photos N] [--size WxH]
//       [--threads N[,N...]] [--runs R] [--loaders L,L...] [--images DIR]
// survey: 28 indicators, 250 degrees of damage, 1,000 photos of 4032 x 3024 (several minutes);
// capacity: 15,630 photos of 320 x 240; small (the default): 100 photos of 1600 x 1200.
// --photos and --size change the preset's photo count and size; --threads sets N (default: the
// ideal thread count, at most 16), or several, each loaded beside 1 and 2; --runs how often each
// loader runs (the best run counts); --loaders loads only those beside the program;
// --images writes the zone plate as each path downscales it, as PNG files to look at.
//
// Each load runs in a process of its own (this program, started again), so that its peak
// resident memory and CPU time are its own; the catalogue's files are in the page cache by then.
//   program N:  readConfiguration, the function Skelvo calls, decoding on N threads;
//   naive:      QImage(path) for every photo file in turn, then a smooth scale to 757 x 481
//               (photos smaller than that keep their size);
//   limit N:    TurboJPEG decoding the same files at the same DCT scale on N threads, with the
//               images thrown away;
//   decodes N:  the program's own decode of each photo (file, TurboJPEG, average down) on N
//               threads, each photo let go at once: the loader's honest limit, which pays for
//               everything the program does to a photo but keeping it;
//   smallest N: TurboJPEG decoding the same files at the smallest DCT scale at least the held
//               size, images thrown away: the least decoding that can show the photos.
// After the program's load it also prints its resident memory, against what it holds plus what
// the process had resident before it loaded.

#include "AllocatorArenas.h"
#include "ConfigurationReader.h"
#include "DamageDatabase.h"
#include "DecodeScale.h"
#include "ImageQuality.h"
#include "PhotoDecoder.h"
#include "PhotoLikeImage.h"
#include "PhotoPlan.h"
#include "ProcessUsage.h"
#include "SyntheticCatalogue.h"
#include "TurboJpeg.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QProcess>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <map>
#include <thread>
#include <vector>

namespace {

double megabytes(qint64 bytes)
{
    return double(bytes) / (1024.0 * 1024.0);
}

struct Held {
    int photos = 0;
    qint64 bytes = 0;
    qint64 pixels = 0;
};

void add(const QImage& image, Held& held)
{
    if (image.isNull())
        return;
    ++held.photos;
    held.bytes += image.sizeInBytes();
    held.pixels += qint64(image.width()) * image.height();
}

Held heldBy(const DamageDatabase& database)
{
    Held held;
    for (int di = 1; di <= database.DICount; ++di) {
        const DamageIndicator& indicator = database.DI[di];
        add(indicator.DIPicture.image, held);
        for (int dod = 1; dod <= indicator.DODCount; ++dod)
            for (int example = 1; example <= indicator.DOD[dod].ExampleCount; ++example)
                add(indicator.DOD[dod].ExamplePicture[example].image, held);
    }
    return held;
}

QStringList photoFilesIn(const QString& folder)
{
    const QDir examples(QDir(folder).filePath(QStringLiteral("Examples")));
    QStringList files;
    for (const QString& name : examples.entryList(QDir::Files, QDir::Name))
        files << examples.filePath(name);
    return files;
}

// The smallest DCT scale at which the stored size is at least the held size each way.
int smallestScaleEighths(QSize stored, QSize held)
{
    for (int eighths = 1; eighths < 8; ++eighths)
        if (stored.width() * eighths / 8 >= held.width() &&
            stored.height() * eighths / 8 >= held.height())
            return eighths;
    return 8;
}

// Runs decodeOne(file) for every file on threads threads, each with a TurboJPEG decoder of its
// own; how many gave a picture.
int decodedOnThreads(const QStringList& files, int threads,
                     const std::function<bool(TurboJpegDecoder&, const QString&)>& decodeOne)
{
    std::atomic<int> next{0};
    std::atomic<int> decoded{0};
    std::vector<std::thread> workers;
    for (int thread = 0; thread < threads; ++thread)
        workers.emplace_back([&] {
            TurboJpegDecoder decoder;
            for (int i = next++; i < files.size(); i = next++)
                if (decodeOne(decoder, files[i]))
                    ++decoded;
        });
    for (std::thread& worker : workers)
        worker.join();
    return decoded;
}

// TurboJPEG alone, at the scale scaleFor() picks for the stored size and the held size.
int decodedByTurboJpeg(const QStringList& files, int threads, int (*scaleFor)(QSize, QSize))
{
    return decodedOnThreads(
        files, threads, [scaleFor](TurboJpegDecoder& decoder, const QString& path) {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                return false;
            const QByteArray jpeg = file.readAll();
            const QSize stored = QImageReader(path).size();
            return !decoder.decode(jpeg, scaleFor(stored, stored.boundedTo(PhotoAreaSize)))
                        .isNull();
        });
}

// The JPEG files in folder and below it, in name order.
QStringList jpegFilesBelow(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, {QStringLiteral("*.jpg"), QStringLiteral("*.jpeg")},
                    QDir::Files | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    files.sort();
    return files;
}

// Prints each distinct photo's size, kind, DCT scale and planned decode peak; returns the most
// that one photo's file and decode take at once.
qint64 printDistinctPhotos(const QStringList& files)
{
    std::printf("  %-28s %11s %-11s %6s %10s\n", "distinct photo", "size", "kind", "scale",
                "peak MB");
    qint64 most = 0;
    for (const QString& path : files) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            qFatal("cannot read %s", qPrintable(path));
        const QByteArray bytes = file.readAll();
        const PhotoPlan plan = planPhoto(bytes, PhotoAreaSize);
        const QSize size = plan.jpeg.size;
        const bool progressive = plan.jpeg.process == JpegStructure::Process::Progressive;
        std::printf("  %-28s %5d x %-5d %-11s %4d/8 %10.1f\n",
                    qPrintable(QFileInfo(path).fileName().right(28)), size.width(), size.height(),
                    progressive ? "progressive" : "baseline",
                    decodeScaleEighths(size, size.boundedTo(PhotoAreaSize)),
                    megabytes(plan.peakBytes));
        most = std::max(most, bytes.size() + plan.peakBytes);
    }
    return most;
}

// One load in this process; prints "RESULT photos wall cpu peak heldBytes heldPixels resident
// residentBefore".
int measure(const QString& loader, const QString& folder, int threads)
{
    const QStringList files = photoFilesIn(folder);
    Held held;
    const qint64 residentBefore = residentBytes();
    const double cpuBefore = cpuSeconds();
    QElapsedTimer timer;
    timer.start();
    if (loader == QLatin1String("program")) {
        const LoadedCatalogue loaded = readConfiguration(folder, PhotoAreaSize, threads);
        held = heldBy(*loaded.database);
        const double wall = double(timer.nsecsElapsed()) / 1e9;
        std::printf("RESULT %d %.4f %.4f %lld %lld %lld %lld %lld\n", held.photos, wall,
                    cpuSeconds() - cpuBefore, peakResidentBytes(), held.bytes, held.pixels,
                    residentBytes(), residentBefore);
        return 0;
    }
    if (loader == QLatin1String("naive")) {
        std::vector<QImage> images;
        for (const QString& file : files) {
            const QImage image(file);
            // Not enlarged either: 15,630 small photos enlarged would hold 23 GB.
            images.push_back(image.scaled(image.size().boundedTo(PhotoAreaSize),
                                          Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
            add(images.back(), held);
        }
    } else if (loader == QLatin1String("limit")) {
        held.photos = decodedByTurboJpeg(files, threads, decodeScaleEighths);
    } else if (loader == QLatin1String("smallest")) {
        held.photos = decodedByTurboJpeg(files, threads, smallestScaleEighths);
    } else if (loader == QLatin1String("decodes")) {
        held.photos = decodedOnThreads(files, threads, [](TurboJpegDecoder&, const QString& path) {
            return !decodePhoto(path, PhotoAreaSize).image.isNull();
        });
    } else {
        std::fprintf(stderr, "unknown loader %s\n", qPrintable(loader));
        return 2;
    }
    const double wall = double(timer.nsecsElapsed()) / 1e9;
    std::printf("RESULT %d %.4f %.4f %lld %lld %lld %lld %lld\n", held.photos, wall,
                cpuSeconds() - cpuBefore, peakResidentBytes(), held.bytes, held.pixels,
                residentBytes(), residentBefore);
    return 0;
}

struct Result {
    int photos = 0;
    double wall = 0;
    double cpu = 0;
    qint64 peak = 0;
    qint64 heldBytes = 0;
    qint64 heldPixels = 0;
    qint64 resident = 0;       // when the load had ended
    qint64 residentBefore = 0; // before it began
    double photosPerSecond() const { return wall > 0 ? photos / wall : 0; }
};

Result runMeasurement(const QString& loader, const QString& folder, int threads)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--measure"), loader, folder, QString::number(threads)});
    if (!child.waitForFinished(-1) || child.exitCode() != 0)
        qFatal("the %s load failed", qPrintable(loader));
    const QStringList fields =
        QString::fromLatin1(child.readAllStandardOutput()).trimmed().split(QLatin1Char(' '));
    if (fields.size() != 9 || fields[0] != QLatin1String("RESULT"))
        qFatal("the %s load printed no result", qPrintable(loader));
    return Result{fields[1].toInt(),      fields[2].toDouble(),   fields[3].toDouble(),
                  fields[4].toLongLong(), fields[5].toLongLong(), fields[6].toLongLong(),
                  fields[7].toLongLong(), fields[8].toLongLong()};
}

const char* verdict(bool met)
{
    return met ? "met" : "NOT MET";
}

// What the program held on that many threads, its peak against held + that many x one photo's
// file and decode + 100 MB, and what stayed resident after the load.
void printMemory(const Result& program, int threads, qint64 onePhoto)
{
    const qint64 pixelBytes = program.heldPixels * 4;
    // Each decoding thread holds at most one photo's file and decode at once; the rest is the
    // program, Qt, the texts and the threads' stacks.
    const qint64 allowed = program.heldBytes + qint64(threads) * onePhoto + 100 * 1024 * 1024;
    std::printf("\nMemory of program %d:\n", threads);
    std::printf("  held %.1f MB for %lld pixels x 4 bytes = %.1f MB: %.2f %% over  (<= 5 %%) %s\n",
                megabytes(program.heldBytes), program.heldPixels, megabytes(pixelBytes),
                100.0 * (double(program.heldBytes) / double(pixelBytes) - 1),
                verdict(program.heldBytes <= pixelBytes * 1.05));
    std::printf("  peak %.1f MB; held + %d x one photo's file and decode (%.1f MB) + 100 MB = "
                "%.1f MB %s\n",
                megabytes(program.peak), threads, megabytes(onePhoto), megabytes(allowed),
                verdict(program.peak <= allowed));
    // What decoding freed is given back once the load ends: what stays is the photos and the
    // program as it was before it loaded.
    const qint64 kept = program.heldBytes + program.residentBefore;
    std::printf("  resident after loading %.1f MB; held + resident before loading (%.1f MB) = "
                "%.1f MB: %.1f %% over  (<= 5 %%) %s\n",
                megabytes(program.resident), megabytes(program.residentBefore), megabytes(kept),
                100.0 * (double(program.resident) / double(kept) - 1),
                verdict(program.resident <= kept * 1.05));
}

QImage fullDecodePath(const QString& file)
{
    return QImage(file).scaled(PhotoAreaSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// The loader's former path: the reader's own scaling, the smallest DCT scale at least the held
// size, then Qt's smooth scale.
QImage smallestScalePath(const QString& file)
{
    QImageReader reader(file);
    reader.setQuality(75);
    reader.setScaledSize(reader.size().boundedTo(PhotoAreaSize));
    return reader.read().convertToFormat(QImage::Format_RGB32);
}

void printQuality(const QString& photoFile, QSize photoSize, const QString& imagesFolder)
{
    std::printf("\nQuality against a Lanczos-3 resize of the whole decoded photo to %d x %d "
                "(PSNR, higher is closer):\n",
                PhotoAreaSize.width(), PhotoAreaSize.height());
    std::printf("  %-34s %10s %10s\n", "", "photo", "zone plate");
    QTemporaryDir dir;
    const QString zoneFile = dir.filePath(QStringLiteral("zone.jpg"));
    QImageWriter writer(zoneFile, "jpeg");
    writer.setQuality(95);
    writer.write(zonePlate(photoSize));

    struct Path {
        const char* name;
        const char* file;
        std::function<QImage(const QString&)> run;
    };
    const std::vector<Path> paths = {
        {"program (DCT 2x, area average)", "zone-program.png",
         [](const QString& f) {
             return decodePhoto(f, PhotoAreaSize).image;
         }},
        {"full decode, Qt smooth scale", "zone-full.png", fullDecodePath},
        {"smallest DCT scale, smooth scale", "zone-smallest-scale.png", smallestScalePath},
    };
    if (!imagesFolder.isEmpty() && !QDir().mkpath(imagesFolder))
        qFatal("cannot make the folder %s", qPrintable(imagesFolder));
    const QImage photoReference = lanczosResized(QImage(photoFile), PhotoAreaSize);
    const QImage zoneReference = lanczosResized(QImage(zoneFile), PhotoAreaSize);
    for (const Path& path : paths) {
        const QImage photo = path.run(photoFile);
        const QImage zone = path.run(zoneFile);
        std::printf("  %-34s %7.2f dB %7.2f dB\n", path.name, psnr(photoReference, photo),
                    psnr(zoneReference, zone));
        if (!imagesFolder.isEmpty())
            zone.save(QDir(imagesFolder).filePath(QString::fromLatin1(path.file)));
    }
    if (!imagesFolder.isEmpty()) {
        zoneReference.save(QDir(imagesFolder).filePath(QStringLiteral("zone-lanczos.png")));
        std::printf("  zone plates written to %s\n", qPrintable(imagesFolder));
    }
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    QStringList arguments = application.arguments().mid(1);
    if (arguments.size() == 4 && arguments[0] == QLatin1String("--measure")) {
        // As the programs do, before any thread starts (AllocatorArenas.h).
        shareOneAllocatorArena();
        return measure(arguments[1], arguments[2], arguments[3].toInt());
    }

    QString presetName = QStringLiteral("small");
    if (!arguments.isEmpty() && !arguments.first().startsWith(QLatin1String("--")))
        presetName = arguments.takeFirst();
    std::optional<CatalogueShape> preset = CatalogueShape::preset(presetName);
    int threads = std::min(QThread::idealThreadCount(), 16);
    std::vector<int> counts; // of threads loaded on: 1, 2 and each N
    int runs = 3;
    QString imagesFolder;
    // The program always loads: the memory figures are its own.
    QStringList loaders = {QStringLiteral("program"), QStringLiteral("limit"),
                           QStringLiteral("decodes"), QStringLiteral("smallest"),
                           QStringLiteral("naive")};
    bool ok = preset.has_value();
    CatalogueShape shape = preset.value_or(CatalogueShape{});
    for (int i = 0; ok && i + 1 < arguments.size(); i += 2) {
        const QString& option = arguments[i];
        const QString& value = arguments[i + 1];
        if (option == QLatin1String("--photos")) {
            shape.photos = value.toInt(&ok);
            // Fewer photos keep the shape: as many degrees as fit them.
            shape.degrees = std::clamp(std::min(shape.degrees, shape.photos - shape.indicators),
                                       shape.indicators, 20 * shape.indicators);
        } else if (option == QLatin1String("--size")) {
            const QStringList parts = value.split(QLatin1Char('x'));
            ok = parts.size() == 2;
            if (ok)
                shape.photoSize = QSize(parts[0].toInt(), parts[1].toInt());
        } else if (option == QLatin1String("--threads")) {
            for (const QString& count : value.split(QLatin1Char(','))) {
                threads = count.toInt(&ok);
                ok = ok && threads >= 1;
                if (!ok)
                    break;
                counts.push_back(threads);
            }
        } else if (option == QLatin1String("--runs")) {
            runs = value.toInt(&ok);
            ok = ok && runs >= 1;
        } else if (option == QLatin1String("--loaders")) {
            const QStringList named = value.split(QLatin1Char(','));
            ok = std::all_of(named.begin(), named.end(),
                             [&](const QString& name) { return loaders.contains(name); });
            loaders = named;
            if (!loaders.contains(QLatin1String("program")))
                loaders.prepend(QStringLiteral("program"));
        } else if (option == QLatin1String("--images")) {
            imagesFolder = value;
        } else if (option == QLatin1String("--photographs")) {
            shape.photographs = jpegFilesBelow(value);
            ok = !shape.photographs.isEmpty();
            if (!ok)
                std::fprintf(stderr, "No JPEG file in %s.\n", qPrintable(value));
        } else {
            ok = false;
        }
    }
    if (ok && arguments.size() % 2 != 0)
        ok = false;
    if (ok && !shape.problem().isEmpty()) {
        std::fprintf(stderr, "The catalogue needs %s.\n", qPrintable(shape.problem()));
        return 2;
    }
    if (!ok) {
        std::fprintf(
            stderr,
            "Usage: bench_load_catalogue [%s] [--photos N] [--size WxH] "
            "[--threads N[,N...]] [--runs R] [--loaders program,limit,decodes,smallest,naive] "
            "[--images DIR] "
            "[--photographs DIR]\n",
            qPrintable(CatalogueShape::presetNames().join(QLatin1Char('|'))));
        return 2;
    }

    if (shape.photographs.isEmpty())
        std::printf("Catalogue \"%s\": %d indicators, %d degrees of damage, %d %sphotos of %d x %d "
                    "(%d distinct); held at most %d x %d\n",
                    qPrintable(presetName), shape.indicators, shape.degrees, shape.photos,
                    shape.progressive ? "progressive " : "", shape.photoSize.width(),
                    shape.photoSize.height(), std::min(shape.distinctPhotos, shape.photos),
                    PhotoAreaSize.width(), PhotoAreaSize.height());
    else
        std::printf("Catalogue \"%s\" of photographs: %d indicators, %d degrees of damage, %d "
                    "photos (%lld distinct); held at most %d x %d\n",
                    qPrintable(presetName), shape.indicators, shape.degrees, shape.photos,
                    std::min<qsizetype>(shape.photographs.size(), shape.photos),
                    PhotoAreaSize.width(), PhotoAreaSize.height());
    QElapsedTimer made;
    made.start();
    const SyntheticCatalogue catalogue(shape);
    std::printf("Made in %.1f s; a photo file is %.2f MB on average. %d cores; N = %d threads.\n",
                double(made.elapsed()) / 1000, megabytes(catalogue.photoFileBytes()),
                QThread::idealThreadCount(), threads);
    const qint64 onePhoto = printDistinctPhotos(catalogue.distinctFiles());
    if (counts.empty())
        counts.push_back(threads);
    for (const int count : {2, 1})
        if (std::find(counts.begin(), counts.end(), count) == counts.end())
            counts.insert(counts.begin(), count);
    std::sort(counts.begin() + 2, counts.end());
    counts.erase(std::unique(counts.begin(), counts.end()), counts.end());

    // Loads in turn, each loader once per round, so that a slow spell of the machine falls on
    // all of them alike; the best round of each counts.
    std::vector<std::pair<QString, int>> loads;
    for (const int count : counts)
        for (const QString& loader : loaders)
            if (loader != QLatin1String("naive"))
                loads.emplace_back(loader, count);
    if (loaders.contains(QLatin1String("naive")))
        loads.emplace_back(QStringLiteral("naive"), 1);
    std::map<std::pair<QString, int>, Result> best;
    for (int run = 1; run <= runs; ++run) {
        for (const auto& load : loads) {
            const Result result = runMeasurement(load.first, catalogue.folder(), load.second);
            auto [entry, added] = best.emplace(load, result);
            if (!added && result.wall < entry->second.wall)
                entry->second = result;
        }
        std::printf("  round %d of %d done\n", run, runs);
        std::fflush(stdout);
    }

    std::printf("\n  %-12s %8s %10s %9s %9s %10s\n", "loader", "photos", "photos/s", "wall s",
                "CPU s", "peak MB");
    for (const auto& load : loads) {
        const Result& r = best.at(load);
        const QString name = load.first == QLatin1String("naive")
                                 ? load.first
                                 : QStringLiteral("%1 %2").arg(load.first).arg(load.second);
        std::printf("  %-12s %8d %10.1f %9.2f %9.2f %10.1f\n", qPrintable(name), r.photos,
                    r.photosPerSecond(), r.wall, r.cpu, megabytes(r.peak));
    }

    auto rate = [&](const char* loader, int count) {
        return best.at({QString::fromLatin1(loader), count}).photosPerSecond();
    };
    const auto loaded = [&](const char* loader) {
        return loaders.contains(QLatin1String(loader));
    };
    const double naive = loaded("naive") ? rate("naive", 1) : 0;
    std::printf("\nRatios (goal in brackets):\n");
    for (const int count : counts) {
        const auto ratio = [&](const char* name, const char* against, double goal) {
            if (!loaded(against))
                return;
            const double value = rate("program", count) / rate(against, count);
            std::printf("  %-18s %2d thread%s %5.2f  (>= %.2f) %s\n", name, count,
                        count == 1 ? ": " : "s:", value, goal, verdict(value >= goal));
        };
        ratio("program/limit", "limit", 0.85);
        ratio("program/decodes", "decodes", 0.90);
        ratio("program/smallest", "smallest", 0.85);
        if (count == 1)
            continue;
        if (loaded("naive")) {
            const double toNaive = rate("program", count) / naive;
            std::printf("  %-18s %2d threads %5.2f  %s\n", "program/naive", count, toNaive,
                        count == 2 ? (toNaive >= 3.5 ? "(>= 3.50) met" : "(>= 3.50) NOT MET") : "");
        }
        const double speedUp = rate("program", count) / rate("program", 1);
        const double wanted = 0.8 * std::min(count, 8);
        std::printf("  %-18s %2d threads %5.2f  (>= %.2f) %s\n", "speed-up over 1", count, speedUp,
                    wanted, verdict(speedUp >= wanted));
    }

    // What the loader holds, and what loading needed on top, on each number of threads.
    for (const int count : counts)
        printMemory(best.at({QStringLiteral("program"), count}), count, onePhoto);

    const QSize stored = QImageReader(catalogue.distinctFiles().first()).size();
    const QSize held = stored.boundedTo(PhotoAreaSize);
    if (held == stored) {
        // Nothing is downscaled; what counts is that nothing is enlarged.
        const Result& program = best.at({QStringLiteral("program"), threads});
        const qint64 ownPixels = qint64(program.photos) * held.width() * held.height();
        std::printf("\nPhotos no larger than the held size: held at their own %d x %d, %s\n",
                    held.width(), held.height(),
                    program.heldPixels == ownPixels ? "never enlarged" : "NOT at their own size");
    } else {
        printQuality(catalogue.distinctFiles().first(), stored, imagesFolder);
    }
    return 0;
}
