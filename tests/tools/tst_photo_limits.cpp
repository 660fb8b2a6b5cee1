// SPDX-License-Identifier: GPL-3.0-or-later
// skelvo-photos given sources at and past the limits of Skelvo's own photos, each run under an
// address-space limit of 3 GB: what is too large is refused from its size or its headers alone,
// before it is read or decoded, and a large photo that Skelvo shows is added, padded within the
// pixels Skelvo shows. Run alone (RUN_SERIAL): an added photo takes up to about 1.5 GB.

#include "CatalogueFixture.h"
#include "HeifSamples.h"
#include "PhotoDecoder.h"
#include "PictureSamples.h"
#include "ProgramOutput.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#ifndef Q_OS_WIN
#include <sys/resource.h>
#endif

namespace {

constexpr qint64 AddressSpace = qint64(3) << 30;

#ifndef Q_OS_WIN
QByteArray heicFixture()
{
    QFile file(QStringLiteral(HEIC_FIXTURE));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A grid whose every tile is the fixture's one coded picture.
QByteArray heicGrid(int rows, int columns, QSize tileSize, QSize output)
{
    return heicGridOf(heicFixture(), rows, columns, tileSize, output);
}

// AddressSanitizer reserves terabytes of address space for itself: under it the limit is left
// out, and what is read or decoded shows in the messages alone.
void limitAddressSpace()
{
#ifndef __SANITIZE_ADDRESS__
    const rlimit limit{rlim_t(AddressSpace), rlim_t(AddressSpace)};
    ::setrlimit(RLIMIT_AS, &limit);
#endif
}

// skelvo-photos add of source to degree 1 of GS, under the address-space limit.
ProgramRun addUnderLimit(const CatalogueFixture& catalogue, const QString& source)
{
    return runProgram(QStringLiteral(SKELVO_PHOTOS),
                      {QStringLiteral("add"), QStringLiteral("--folder"), catalogue.folder(),
                       QStringLiteral("GS"), QStringLiteral("1"), source},
                      limitAddressSpace, 180000);
}

#endif

} // namespace

class TestPhotoLimits : public QObject {
    Q_OBJECT

private slots:
    void sourcesRefusedUnread_data();
    void sourcesRefusedUnread();
    void largePhotosAdded_data();
    void largePhotosAdded();
};

void TestPhotoLimits::sourcesRefusedUnread_data()
{
    QTest::addColumn<qint64>("sparseSize"); // a sparse file of that size, or else content
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QByteArray>("err"); // after "skelvo-photos: SOURCE: "

    QTest::newRow("a sparse file of a terabyte")
        << (qint64(1) << 40) << QByteArray()
        << QByteArray("it is 1024.0 GB (1099511627776 bytes), more than the 256 MB a photo file "
                      "may have\n");
    QTest::newRow("a sparse file of 4 GB")
        << (qint64(4) << 30) << QByteArray()
        << QByteArray("it is 4.0 GB (4294967296 bytes), more than the 256 MB a photo file may "
                      "have\n");
#ifdef SKELVO_HEIF
    QTest::newRow("a HEIC grid of 2 x 2 tiles declaring 30000 x 30000")
        << qint64(0) << heicGrid(2, 2, QSize(15000, 15000), QSize(30000, 30000))
        << QByteArray("declares 30000 x 30000 pixels, more than the 200-megapixel limit\n");
    QTest::newRow("a HEIC picture declaring 100 x 100, coded at 20000 x 20000")
        << qint64(0) << heicPictureOf(hevcConfigurationCoding(QSize(20000, 20000)), QSize(100, 100))
        << QByteArray("it is coded at 400 megapixels, more than the 200-megapixel limit\n");
    // The output is of a size Skelvo shows, and so are the tiles' own sizes; each tile is
    // decoded at the 304 x 400 pixels it is coded at (libheif took 55 s).
    QTest::newRow("a HEIC grid of 16384 tiles")
        << qint64(0) << heicGrid(128, 128, QSize(1, 1), QSize(128, 128))
        << QByteArray("its 16384 tiles have 1992 megapixels together, more than the "
                      "200-megapixel limit\n");
#endif
}

// Were any of these read or decoded, the address-space limit would fail it for want of memory
// (or, before, abort the program), and the message would not be the one of its size.
void TestPhotoLimits::sourcesRefusedUnread()
{
#ifdef Q_OS_WIN
    QSKIP("the address-space limit is a POSIX resource limit");
#else
    QFETCH(qint64, sparseSize);
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, err);
    CatalogueFixture catalogue;
    catalogue.writeConfiguration(CatalogueFixture::workedExample());
    QTemporaryDir sources;
    const QString source = sources.filePath(QStringLiteral("IMG_0001.HEIC"));
    QFile file(source);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(sparseSize > 0 ? file.resize(sparseSize) : file.write(content) == content.size());
    file.close();

    const ProgramRun run = addUnderLimit(catalogue, source);
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err, "skelvo-photos: " + source.toUtf8() + ": " + err);
    QCOMPARE(run.out, QByteArray());
    QVERIFY(!QDir(catalogue.examplesFolder()).exists() ||
            QDir(catalogue.examplesFolder()).isEmpty());
#endif
}

void TestPhotoLimits::largePhotosAdded_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QSize>("written"); // invalid: scaled down to pad within MaxPhotoPixels
    QTest::addColumn<QString>("done");  // a pattern that ends the line
    QTest::addColumn<bool>("black");    // a black source, so that no colour shows in the middle

    // Qt's readers refused it by their own allocation limit of 256 MB.
    QTest::newRow("a JPEG of 12000 x 9000")
        << QStringLiteral("IMG_0108.JPG") << flatBaselineJpeg(QSize(12000, 9000), 3)
        << QSize(14164, 9000)
        << QStringLiteral("; padded to the photo area's "
                          "proportions with black borders")
        << false;
    // Padded whole, they would take 2.5 and 22.7 GB.
    const QString scaled =
        QStringLiteral("; converted from %1 to JPEG, scaled down to \\d+ x \\d+ pixels so that "
                       "padded it has at most 200 megapixels, padded to the photo area's "
                       "proportions with black borders");
    QTest::newRow("a PNG of 1 x 20000") << QStringLiteral("thin.png") << blackPng(QSize(1, 20000))
                                        << QSize() << scaled.arg(QStringLiteral("PNG")) << true;
    QTest::newRow("a PNG of 1 x 60000")
        << QStringLiteral("thinner.png") << blackPng(QSize(1, 60000)) << QSize()
        << scaled.arg(QStringLiteral("PNG")) << true;
    // 7.7 MB of text chunks that libpng would inflate to 7.9 GB: only the pixels are read.
    const QByteArray chunk = compressedTextChunk(7'900'000);
    QByteArray chunks;
    for (int copy = 0; copy < 1000; ++copy)
        chunks += chunk;
    QTest::newRow("a PNG of 100 x 100 with 1,000 text chunks")
        << QStringLiteral("notes.png") << withPngChunks(blackPng(QSize(100, 100)), chunks)
        << QSize(157, 100)
        << QStringLiteral("; converted from PNG to JPEG, padded to the photo area's proportions "
                          "with black borders")
        << true;
#ifdef SKELVO_HEIF
    // 151 megapixels upright; padded whole it would have 332.
    QTest::newRow("a HEIC grid of 10400 x 14520")
        << QStringLiteral("IMG_0151.HEIC") << heicGrid(49, 26, QSize(400, 300), QSize(10400, 14520))
        << QSize() << scaled.arg(QStringLiteral("HEIC")) << false;
#endif
}

// Each is added as a JPEG that Skelvo shows: within MaxPhotoPixels, in the photo area's
// proportions, scaled no further than that needs.
void TestPhotoLimits::largePhotosAdded()
{
#ifdef Q_OS_WIN
    QSKIP("the address-space limit is a POSIX resource limit");
#else
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QSize, written);
    QFETCH(QString, done);
    QFETCH(bool, black);
    CatalogueFixture catalogue;
    catalogue.writeConfiguration(CatalogueFixture::workedExample());
    QTemporaryDir sources;
    const QString source = sources.filePath(name);
    QFile file(source);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(content) == content.size());
    file.close();

    const ProgramRun run = addUnderLimit(catalogue, source);
    QVERIFY2(run.exitCode == 0, run.err.constData());
    const QRegularExpression line(done + QStringLiteral("\n$"));
    QVERIFY2(line.match(QString::fromUtf8(run.out)).hasMatch(), run.out.constData());
    const QStringList added = QDir(catalogue.examplesFolder()).entryList(QDir::Files);
    QCOMPARE(added.size(), 1);
    QImageReader reader(QDir(catalogue.examplesFolder()).filePath(added.first()));
    const QSize size = reader.size();
    // Read an eighth of the size, as the JPEG decoder scales, to see the picture in the middle.
    reader.setScaledSize(size / 8);
    const QRgb middle = reader.read().pixel(size.width() / 16, size.height() / 16);
    QVERIFY2((qGray(middle) > 64) != black, qPrintable(QString::number(middle, 16)));
    if (written.isValid()) {
        QCOMPARE(size, written);
    } else {
        const qint64 pixels = qint64(size.width()) * size.height();
        QVERIFY2(pixels <= MaxPhotoPixels && pixels > MaxPhotoPixels * 99 / 100,
                 qPrintable(QString::number(pixels)));
        QVERIFY(qAbs(double(size.width()) / size.height() / (757.0 / 481.0) - 1) < 0.01);
    }
#endif
}

QTEST_GUILESS_MAIN(TestPhotoLimits)
#include "tst_photo_limits.moc"
