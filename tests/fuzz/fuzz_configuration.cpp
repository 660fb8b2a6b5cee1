// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target of the catalogue loader, of skelvo-check's two outputs and of the photo
// decoder. Every input is written as Skelvo.cfg into a catalogue folder (in RAM where /dev/shm
// exists) beside a small fixed picture folder, loaded, and turned into the summary and the JSON
// document; then the same bytes are written as a photo file and decoded. Any broken invariant
// aborts, which libFuzzer reports as a crash with the input that caused it.

#include "CatalogueInvariants.h"
#include "CheckReport.h"
#include "ConfigurationReader.h"
#include "PhotoDecoder.h"

#include <QByteArray>
#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// Smaller than the largest photo of the folder, so that scaling while decoding is run too.
constexpr QSize LargestPhoto{32, 24};

// The memory a load may take, whatever the machine: a decode budget of 16 MB, so that a photo
// whose decode would take longer than libFuzzer's timeout is refused before it is decoded.
const LoadMemory FuzzMemory = LoadMemory::of(64 << 20);

struct PhotoFile {
    const char* name;
    QSize size;
};

// Photos for the first indicator of the worked example and of the shipped catalogue, and for the
// worked example's second one: overview and example photos, names in either letter case, one
// larger than LargestPhoto.
constexpr PhotoFile Photos[] = {
    {"GS.jpg", {8, 6}},    {"GS_01.jpg", {8, 6}}, {"gs_01b.JPG", {6, 8}}, {"GS_02a.jpg", {40, 30}},
    {"BF_01.jpg", {8, 6}}, {"SBO.jpg", {8, 6}},   {"SBO_01.jpg", {8, 6}}, {"SBO_03x.jpg", {8, 6}},
};

// A JPEG cut short within its headers, a photo that is no picture, and a file that no
// indicator claims.
constexpr const char* CutPhoto = "BF_01z.jpg";
constexpr const char* TextPhoto = "GS_01y.jpg";
constexpr const char* StrayFile = "notes.txt";

void fatal(const QString& message)
{
    std::fprintf(stderr, "fuzz_configuration: %s\n", qPrintable(message));
    std::abort();
}

void writeFile(const QString& path, QByteArrayView bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes.data(), bytes.size()) != bytes.size())
        fatal(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
}

class CatalogueFolder {
public:
    CatalogueFolder()
        : m_dir(baseFolder() + QStringLiteral("/skelvo-fuzz-XXXXXX"))
    {
        if (!m_dir.isValid())
            fatal(QStringLiteral("cannot make a catalogue folder: %1").arg(m_dir.errorString()));
        const QDir examples(m_dir.filePath(QStringLiteral("Examples")));
        if (!QDir().mkpath(examples.path()))
            fatal(QStringLiteral("cannot make %1").arg(examples.path()));
        for (const PhotoFile& photo : Photos) {
            QImage image(photo.size, QImage::Format_RGB32);
            image.fill(QColor(120, 90, 60));
            if (!image.save(examples.filePath(QLatin1String(photo.name)), "JPEG"))
                fatal(QStringLiteral("cannot write the photo %1").arg(QLatin1String(photo.name)));
        }
        writeFile(examples.filePath(QLatin1String(CutPhoto)), "\xFF\xD8\xFF\xE0\x00\x10JFIF");
        writeFile(examples.filePath(QLatin1String(TextPhoto)), "not a picture at all");
        writeFile(examples.filePath(QLatin1String(StrayFile)), "not a photo");
    }

    QString path() const { return m_dir.path(); }
    QString configurationPath() const { return m_dir.filePath(ConfigurationFileName); }
    // Beside the picture folder, so that no catalogue ever holds it.
    QString photoPath() const { return m_dir.filePath(QStringLiteral("photo.jpg")); }

private:
    static QString baseFolder()
    {
        const QString ram = QStringLiteral("/dev/shm");
        return QDir(ram).exists() ? ram : QDir::tempPath();
    }

    QTemporaryDir m_dir;
};

CatalogueFolder* folder = nullptr;

// One decode thread, so that a run is repeatable.
LoadOptions fuzzOptions()
{
    LoadOptions options;
    options.decodeThreads = 1;
    options.memory = FuzzMemory;
    return options;
}

void failOn(const QStringList& violations, QByteArrayView input)
{
    if (violations.isEmpty())
        return;
    std::fprintf(stderr, "fuzz_configuration: %d broken invariant(s) for an input of %d bytes:\n",
                 int(violations.size()), int(input.size()));
    for (const QString& violation : violations)
        std::fprintf(stderr, "  %s\n", qPrintable(violation));
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // The image readers are plugins, found through the application object.
    static QCoreApplication application(*argc, *argv);
    static CatalogueFolder catalogueFolder;
    folder = &catalogueFolder;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView input(reinterpret_cast<const char*>(data), qsizetype(size));
    writeFile(folder->configurationPath(), input);

    const LoadedCatalogue loaded = readConfiguration(folder->path(), LargestPhoto, fuzzOptions());
    failOn(catalogueViolations(loaded, input, LargestPhoto), input);

    const QString summary = checkSummary(*loaded.database, loaded.report);
    const QJsonObject json = checkJson(*loaded.database, loaded.report);
    failOn(checkOutputViolations(loaded, summary, json), input);

    writeFile(folder->photoPath(), input);
    DecodeBudget budget(FuzzMemory.decodeBytes);
    const DecodedPhoto photo = decodePhoto(folder->photoPath(), LargestPhoto, budget);
    failOn(photoViolations(photo, LargestPhoto, budget), input);
    return 0;
}
