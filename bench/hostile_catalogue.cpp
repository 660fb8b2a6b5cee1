// SPDX-License-Identifier: GPL-3.0-or-later
// Loads a catalogue of hostile photos beside 25 ordinary ones with the program's own loader and
// prints, for each load, its wall and CPU time, its peak resident memory against the memory the
// load may use and its decode budget, how many ordinary photos it held and the warning of each
// hostile photo.
//
// Run (after building the target bench_hostile_catalogue):
//   BUILD/bench/bench_hostile_catalogue [--threads N] [--limit MB]
// The hostile photos, beside the ordinary ones in one degree of damage: a progressive JPEG of
// 14000 x 14000 with 2,000 scans of a few bytes each (the scan bomb), a progressive frame of 14000
// x 14000 in 151 bytes whose coefficients would take 1.2 GB (the coefficient bomb), a
// gzip-compressed SVG that inflates to 3 GB (the SVG bomb) and a sparse file of a terabyte; in a
// degree of its own, a valid JPEG of 1729 x 65500 that no DCT scale shrinks. The ordinary photos
// are photo-like JPEGs of 4032 x 3024. Each load runs in a process of its own (this program,
// started again), on 1 and on N threads (default: the ideal thread count, at most 16), as the
// machine allows and, with --limit, under an address-space limit of that many megabytes as well.

#include "AllocatorArenas.h"
#include "ConfigurationReader.h"
#include "LoadMemory.h"
#include "PhotoLikeImage.h"
#include "PictureSamples.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImageWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>

#include <sys/resource.h>

namespace {

constexpr int OrdinaryPhotos = 25;
constexpr qint64 Megabyte = 1024 * 1024;

struct HostilePhoto {
    const char* name;
    const char* what;
};

// In the degree of damage of the ordinary photos, so that any of them held would take a slot.
const HostilePhoto Hostile[] = {
    {"GS_01_00 scans.jpg", "2,000 scans of 14000 x 14000"},
    {"GS_01_05 coefficients.jpg", "a progressive frame of 14000 x 14000 in 151 bytes"},
    {"GS_01_15 drawing.jpg", "a compressed SVG of 3 GB"},
    {"GS_01_20 terabyte.jpg", "a sparse file of a terabyte"},
};
// A valid photo, in a degree of its own: held where the decode budget allows it.
const HostilePhoto Narrow{"GS_02 narrow.jpg", "1729 x 65500, decoded whole: 453 MB"};

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double megabytes(qint64 bytes)
{
    return double(bytes) / double(Megabyte);
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

QByteArray jpegOf(const QImage& image)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(92);
    if (!writer.write(image))
        qFatal("cannot encode a photo");
    return buffer.data();
}

void makeCatalogue(const QString& folder)
{
    const QDir examples(QDir(folder).filePath(QStringLiteral("Examples")));
    QDir().mkpath(examples.path());
    writeFile(QDir(folder).filePath(QStringLiteral("Skelvo.cfg")),
              "Garden shed\r\nGS\r\n\r\nDoor blown in\r\n70, 60, 85\r\nShed rolled over\r\n90, "
              "75, 105\r\n\r\n====\r\n");
    for (int photo = 0; photo < OrdinaryPhotos; ++photo)
        writeFile(
            examples.filePath(QStringLiteral("GS_01_%1.jpg").arg(photo, 2, 10, QLatin1Char('0'))),
            jpegOf(photoLikeImage(QSize(4032, 3024), quint32(photo + 1))));
    writeFile(examples.filePath(QLatin1String(Hostile[0].name)),
              progressiveScanBomb(QSize(14000, 14000), 2000));
    writeFile(examples.filePath(QLatin1String(Hostile[1].name)),
              emptyScanBomb(QSize(14000, 14000), 3, 1));
    writeFile(examples.filePath(QLatin1String(Hostile[2].name)), svgBomb(qint64(3) << 30));
    QFile sparse(examples.filePath(QLatin1String(Hostile[3].name)));
    if (!sparse.open(QIODevice::WriteOnly) || !sparse.resize(qint64(1) << 40))
        qFatal("cannot make the sparse file");
    writeFile(examples.filePath(QLatin1String(Narrow.name)), flatBaselineJpeg(QSize(1729, 65500)));
}

LoadOptions loadOptions(int threads, const LoadMemory& memory)
{
    LoadOptions options;
    options.decodeThreads = threads;
    options.memory = memory;
    return options;
}

// One load in this process, under an address-space limit if one is given; prints "RESULT held
// wall cpu peak available budget narrowHeld" and then each warning on a line of its own.
int measure(const QString& folder, int threads, qint64 limitBytes)
{
    if (limitBytes > 0) {
        const rlimit limit{rlim_t(limitBytes), rlim_t(limitBytes)};
        if (setrlimit(RLIMIT_AS, &limit) != 0)
            qFatal("cannot limit the address space");
    }
    const LoadMemory memory = LoadMemory::ofThisProcess();
    // As the programs do.
    shareOneAllocatorArena();
    const double cpuBefore = cpuSeconds();
    QElapsedTimer timer;
    timer.start();
    const LoadedCatalogue loaded =
        readConfiguration(folder, PhotoAreaSize, loadOptions(threads, memory));
    const double wall = double(timer.nsecsElapsed()) / 1e9;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const DamageIndicator& indicator = loaded.database->DI[1];
    int ordinary = 0; // the hostile photos' names hold a blank
    for (int slot = 1; slot <= indicator.DOD[1].ExampleCount; ++slot)
        if (!indicator.DOD[1].ExamplePicture[slot].fileName.contains(u' '))
            ++ordinary;
    std::printf("RESULT %d %.3f %.3f %lld %lld %lld %d\n", ordinary, wall, cpuSeconds() - cpuBefore,
                qint64(usage.ru_maxrss) * 1024, memory.available, memory.decodeBytes,
                indicator.DOD[2].ExampleCount);
    for (const LoadProblem& problem : loaded.report.problems)
        if (problem.severity != LoadProblem::Severity::Notice)
            std::printf("%s\n", qPrintable(problem.toText()));
    return 0;
}

void runLoad(const QString& folder, int threads, qint64 limitBytes)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--measure"), folder, QString::number(threads),
                 QString::number(limitBytes)});
    if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit ||
        child.exitCode() != 0)
        qFatal("the load on %d threads failed", threads);
    const QStringList lines =
        QString::fromUtf8(child.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    const QStringList fields = lines.value(0).split(u' ');
    if (fields.size() != 8 || fields[0] != QLatin1String("RESULT"))
        qFatal("the load printed no result");
    const int held = fields[1].toInt();
    const QStringList warnings = lines.mid(1);
    int warned = 0;
    for (const HostilePhoto& photo : Hostile)
        for (const QString& warning : warnings)
            if (warning.startsWith(
                    QStringLiteral("Examples/%1: warning: ").arg(QLatin1String(photo.name))))
                ++warned;
    const QString limit =
        limitBytes > 0 ? QStringLiteral(" under %1 MB").arg(limitBytes / Megabyte) : QString();
    std::printf("%2d threads%s: %.2f s wall, %.2f s CPU, peak %.1f MB; may use %.1f MB, decode "
                "budget %.1f MB\n",
                threads, qPrintable(limit), fields[2].toDouble(), fields[3].toDouble(),
                megabytes(fields[4].toLongLong()), megabytes(fields[5].toLongLong()),
                megabytes(fields[6].toLongLong()));
    std::printf("  %d of %d ordinary photos held (%s), %d of %d hostile photos warned of (%s); the "
                "narrow photo %s\n",
                held, OrdinaryPhotos, held == OrdinaryPhotos ? "all" : "NOT ALL", warned,
                int(std::size(Hostile)), warned == int(std::size(Hostile)) ? "all" : "NOT ALL",
                fields[7].toInt() == 1 ? "held" : "left out");
    for (const QString& warning : warnings)
        std::printf("    %s\n", qPrintable(warning.left(150)));
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    QStringList arguments = application.arguments().mid(1);
    if (arguments.value(0) == QLatin1String("--measure") && arguments.size() == 4)
        return measure(arguments[1], arguments[2].toInt(), arguments[3].toLongLong());

    int threads = std::min(QThread::idealThreadCount(), 16);
    qint64 limitBytes = 0;
    while (!arguments.isEmpty()) {
        const QString option = arguments.takeFirst();
        if (option == QLatin1String("--threads") && !arguments.isEmpty())
            threads = arguments.takeFirst().toInt();
        else if (option == QLatin1String("--limit") && !arguments.isEmpty())
            limitBytes = arguments.takeFirst().toLongLong() * Megabyte;
        else {
            std::fprintf(stderr, "usage: bench_hostile_catalogue [--threads N] [--limit MB]\n");
            return 2;
        }
    }

    const QTemporaryDir folder;
    std::printf("Making the catalogue: %d photo-like JPEGs of 4032 x 3024 and %zu hostile photos "
                "in one degree of damage\n",
                OrdinaryPhotos, std::size(Hostile));
    for (const HostilePhoto& photo : Hostile)
        std::printf("  %s: %s\n", photo.name, photo.what);
    std::printf("  and in another, %s: %s\n", Narrow.name, Narrow.what);
    makeCatalogue(folder.path());
    for (const int count : {1, threads})
        runLoad(folder.path(), count, 0);
    if (limitBytes > 0)
        for (const int count : {1, threads})
            runLoad(folder.path(), count, limitBytes);
    return 0;
}
