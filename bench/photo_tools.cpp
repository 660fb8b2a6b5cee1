// SPDX-License-Identifier: GPL-3.0-or-later
// bench_photo_tools: skelvo-photos and skelvo-check on a surveyor's catalogue of 500 files (392
// photos of 4032 x 3024 that Skelvo shows, 108 photos dropped in under a phone's names), each
// command run as a program, and what fitting a photo to the photo area costs in quality.
//
//   bench_photo_tools [--runs N] [--quality-only]
//
// Prints, for each command, the median and worst wall time and the largest peak memory over the
// runs, against the goals (add of one photo under 1 s, list under 0.5 s); whether skelvo-check
// shows its progress when its standard error is a terminal; and, for the JPEG qualities the
// fitted photos could be written at, PSNR and SSIM of the photo's pixels against the photo it was
// made from, with the time and size of the file written.

#include "ImageQuality.h"
#include "PhotoFit.h"
#include "PhotoImport.h"
#include "PhotoLikeImage.h"
#include "SyntheticCatalogue.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

#include <fcntl.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Run {
    double seconds = 0;
    qint64 peakBytes = 0;
    int status = -1;
    QByteArray err; // when run on a terminal
};

// The command run to its end in a child of this process, which is small: started afresh with
// --measure before anything else, so that the peak memory the command reports is its own and not
// this benchmark's (a child begins with its parent's peak). Its output is thrown away, or its
// standard error read on a terminal of its own (a pseudo-terminal) when onTerminal is set.
int measure(char** command, bool onTerminal)
{
    int terminal = -1;
    int replica = -1;
    if (onTerminal && openpty(&terminal, &replica, nullptr, nullptr, nullptr) != 0)
        return 1;
    timespec start{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::dup2(onTerminal ? replica : null, 2);
        ::execv(command[0], command);
        _exit(127);
    }
    QByteArray err;
    if (onTerminal) {
        ::close(replica);
        char buffer[4096];
        ssize_t got = 0;
        while ((got = ::read(terminal, buffer, sizeof buffer)) > 0)
            err.append(buffer, got);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    timespec end{};
    clock_gettime(CLOCK_MONOTONIC, &end);
    std::printf("%.6f %lld %d\n",
                double(end.tv_sec - start.tv_sec) + (end.tv_nsec - start.tv_nsec) / 1e9,
                qlonglong(usage.ru_maxrss) * 1024, WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    std::fwrite(err.constData(), 1, size_t(err.size()), stdout);
    return 0;
}

Run run(const QStringList& command, bool onTerminal = false)
{
    QProcess process;
    process.start(QCoreApplication::applicationFilePath(),
                  QStringList{onTerminal ? QStringLiteral("--measure-on-terminal")
                                         : QStringLiteral("--measure")} +
                      command);
    if (!process.waitForFinished(-1))
        qFatal("cannot run %s", qPrintable(command.first()));
    const QByteArray out = process.readAllStandardOutput();
    const qsizetype lineEnd = out.indexOf('\n');
    const QList<QByteArray> fields = out.left(lineEnd).split(' ');
    Run result;
    result.seconds = fields.value(0).toDouble();
    result.peakBytes = fields.value(1).toLongLong();
    result.status = fields.value(2).toInt();
    result.err = out.mid(lineEnd + 1);
    return result;
}

QString writeJpeg(const QImage& image, const QString& path, int quality)
{
    QImageWriter writer(path, "jpeg");
    writer.setQuality(quality);
    if (!writer.write(image))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

struct Figures {
    double median = 0;
    double worst = 0;
    qint64 peak = 0;
};

Figures figuresOf(std::vector<Run> runs)
{
    std::sort(runs.begin(), runs.end(),
              [](const Run& a, const Run& b) { return a.seconds < b.seconds; });
    Figures figures;
    figures.median = runs[runs.size() / 2].seconds;
    figures.worst = runs.back().seconds;
    for (const Run& r : runs)
        figures.peak = std::max(figures.peak, r.peakBytes);
    return figures;
}

void print(const char* what, const Figures& figures, double goal)
{
    std::printf("| %s | %.3f | %.3f | %lld |", what, figures.median, figures.worst,
                figures.peak / (1024 * 1024));
    if (goal > 0)
        std::printf(" %.1f s: %s |\n", goal, figures.worst < goal ? "met" : "NOT MET");
    else
        std::printf(" |\n");
}

// The examples folder's files added by a run of add, taken out again so that each run adds to
// the same catalogue.
void removeAdded(QDir examples, const QStringList& before)
{
    for (const QString& name : examples.entryList(QDir::Files | QDir::Hidden))
        if (!before.contains(name))
            examples.remove(name);
}

void timeCommands(int runs)
{
    CatalogueShape shape;
    shape.indicators = 28;
    shape.degrees = 100;
    shape.photos = 392;
    shape.photoSize = QSize(4032, 3024);
    shape.distinctPhotos = 8;
    std::printf("Making the catalogue: 392 photos of 4032 x 3024 and 108 loose files...\n");
    std::fflush(stdout);
    const SyntheticCatalogue catalogue(shape);
    QDir examples(catalogue.folder() + QStringLiteral("/Examples"));
    for (int loose = 1; loose <= 108; ++loose)
        QFile::link(catalogue.distinctFiles().first(),
                    examples.filePath(QStringLiteral("IMG_%1.JPG").arg(loose, 4, 10, QChar(u'0'))));
    std::printf("Files in Examples: %lld\n\n", qlonglong(examples.entryList(QDir::Files).size()));

    QTemporaryDir sources;
    QStringList three;
    for (int i = 0; i < 3; ++i)
        three << writeJpeg(photoLikeImage(QSize(4032, 3024), 900 + i),
                           sources.filePath(QStringLiteral("IMG_20%1.JPG").arg(i)), 92);
    const QStringList before = examples.entryList(QDir::Files | QDir::Hidden);

    const QString photos = QStringLiteral(SKELVO_PHOTOS);
    const QString check = QStringLiteral(SKELVO_CHECK);
    const QStringList add{photos,
                          QStringLiteral("add"),
                          QStringLiteral("--folder"),
                          catalogue.folder(),
                          QStringLiteral("I01"),
                          QStringLiteral("1")};
    struct Command {
        const char* name;
        QStringList arguments;
        double goal;
    };
    const std::vector<Command> commands{
        {"skelvo-photos add, 1 photo (padded)", add + three.mid(0, 1), 1.0},
        {"skelvo-photos add, 3 photos (padded)", add + three, 0},
        {"skelvo-photos add --verify, 1 photo", add + QStringList{"--verify"} + three.mid(0, 1), 0},
        {"skelvo-photos list",
         {photos, QStringLiteral("list"), QStringLiteral("--folder"), catalogue.folder()},
         0.5},
        {"skelvo-check", {check, catalogue.folder()}, 0},
    };
    std::printf(
        "| command | median s | worst s | peak MB | goal |\n| --- | ---: | ---: | ---: | --- |\n");
    for (const Command& command : commands) {
        std::vector<Run> results;
        for (int i = 0; i < runs; ++i) {
            results.push_back(run(command.arguments));
            if (results.back().status != 0)
                qFatal("%s ended with status %d", command.name, results.back().status);
            removeAdded(examples, before);
        }
        print(command.name, figuresOf(results), command.goal);
        std::fflush(stdout);
    }

    const Run onTerminal = run({check, catalogue.folder()}, true);
    const qsizetype last = onTerminal.err.lastIndexOf('\r', onTerminal.err.size() - 5);
    const QByteArray shown = onTerminal.err.mid(last + 1).replace("\x1b[K", "").trimmed();
    std::printf("\nskelvo-check with standard error on a terminal: progress %s (last shown: "
                "\"%s\")\n",
                onTerminal.err.contains("photos decoded") ? "shown" : "NOT SHOWN",
                shown.constData());
}

// A 4:3 camera photo padded to the photo area's proportions and written at each quality: its
// pixels in the file against the camera's, for cameras that save at several qualities (their
// own quantisation tables differ from the encoder's unless the qualities match).
void measureQuality()
{
    const QImage original = photoLikeImage(QSize(4032, 3024), 7);
    QTemporaryDir dir;
    std::printf("\nA 4032 x 3024 photo saved by a camera as JPEG, padded to the photo area's "
                "proportions and written as JPEG: its pixels against the camera's.\n\n");
    std::printf("| camera quality | quality written | PSNR dB | SSIM | at 757 x 481: PSNR dB | "
                "encode s | file MB |\n| ---: | ---: | ---: | ---: | ---: | ---: | ---: |\n");
    for (int cameraQuality : {85, 92, 97}) {
        const QString camera =
            writeJpeg(original, dir.filePath(QStringLiteral("camera%1.jpg").arg(cameraQuality)),
                      cameraQuality);
        const QImage source = QImage(camera).convertToFormat(QImage::Format_RGB32);
        const QImage padded = fittedToPhotoArea(source, PhotoFit::Pad);
        const int left = (padded.width() - source.width()) / 2 / 16 * 16;
        const QImage shownSource = lanczosResized(source, QSize(603, 481));
        for (int quality : {90, 95, 98}) {
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            QElapsedTimer timer;
            timer.start();
            QImageWriter writer(&buffer, "jpeg");
            writer.setQuality(quality);
            writer.write(padded);
            const double seconds = timer.nsecsElapsed() / 1e9;
            QImage written;
            written.loadFromData(bytes, "JPEG");
            const QImage content = written.copy(left, 0, source.width(), source.height());
            std::printf("| %d | %d%s | %.2f | %.4f | %.2f | %.2f | %.1f |\n", cameraQuality,
                        quality, quality == PhotoJpegQuality ? " (used)" : "",
                        psnr(source, content), ssim(source, content),
                        psnr(shownSource, lanczosResized(content, QSize(603, 481))), seconds,
                        bytes.size() / 1e6);
            std::fflush(stdout);
        }
    }
    const QString camera = dir.filePath(QStringLiteral("camera92.jpg"));
    QElapsedTimer timer;
    timer.start();
    const PreparedPhoto prepared = preparePhoto(camera, PhotoFit::Pad);
    std::printf("\npreparePhoto (read, decode, pad, encode) of the quality-92 photo: %.2f s, %s\n",
                timer.nsecsElapsed() / 1e9, qPrintable(prepared.done));
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc > 2 && (std::strcmp(argv[1], "--measure") == 0 ||
                     std::strcmp(argv[1], "--measure-on-terminal") == 0))
        return measure(argv + 2, std::strcmp(argv[1], "--measure-on-terminal") == 0);
    QCoreApplication application(argc, argv);
    int runs = 5;
    const QStringList arguments = application.arguments();
    if (const qsizetype at = arguments.indexOf(QStringLiteral("--runs")); at > 0)
        runs = std::max(1, arguments.value(at + 1).toInt());
    if (!arguments.contains(QStringLiteral("--quality-only")))
        timeCommands(runs);
    measureQuality();
    return 0;
}
