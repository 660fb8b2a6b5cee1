// SPDX-License-Identifier: GPL-3.0-or-later
// Decoding one photo and a queue of them: what each kind of unreadable file is reported as, the
// image reader's warnings kept with the photo they are about, the size a photo is held at, its
// EXIF orientation, and the queue giving the same photos as decoding one by one.

#include "AreaScale.h"
#include "DecodeScale.h"
#include "ImageReaderMessages.h"
#include "PhotoDecodeQueue.h"
#include "PhotoDecoder.h"
#include "PictureSamples.h"
#include "PngSideData.h"
#include "TestPictures.h"

#include <QtTest>

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QtEndian>

#include <chrono>
#include <future>
#include <thread>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#include <unistd.h>
#endif

Q_DECLARE_METATYPE(DecodedPhoto::Failure)

namespace {

// A photo with detail everywhere, so that a JPEG cut short loses real data.
QImage detailedImage(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    quint32 noise = 2024;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            noise = noise * 1664525u + 1013904223u;
            image.setPixel(x, y,
                           qRgb(x * 255 / size.width(), y * 255 / size.height(), int(noise >> 24)));
        }
    return image;
}

QByteArray jpegBytes(const QImage& image, bool progressive = false)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(90);
    writer.setProgressiveScanWrite(progressive);
    if (!writer.write(image))
        qFatal("cannot encode a test photo: %s", qPrintable(writer.errorString()));
    return buffer.data();
}

// The offset of the first marker of that kind (0xFF, kind), or -1.
qsizetype markerOffset(const QByteArray& jpeg, uchar kind)
{
    return jpeg.indexOf(QByteArray("\xFF") + char(kind));
}

// The same JPEG with its frame header claiming another size; nothing else changes.
QByteArray withDeclaredSize(QByteArray jpeg, QSize size)
{
    qsizetype frame = markerOffset(jpeg, 0xC2); // progressive
    if (frame < 0)
        frame = markerOffset(jpeg, 0xC0);
    // FF Cn, length (2), precision (1), height (2), width (2)
    jpeg[frame + 5] = char(size.height() >> 8);
    jpeg[frame + 6] = char(size.height() & 0xFF);
    jpeg[frame + 7] = char(size.width() >> 8);
    jpeg[frame + 8] = char(size.width() & 0xFF);
    return jpeg;
}

QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// The part of the scan data kept by a JPEG cut short: its headers and the first half of the rest.
QByteArray cutShort(const QByteArray& jpeg)
{
    const qsizetype scan = markerOffset(jpeg, 0xDA);
    return jpeg.left(scan + (jpeg.size() - scan) / 2);
}

// The types of a PNG's chunks in their order, as far as they are whole.
QStringList pngChunkTypes(const QByteArray& png)
{
    QStringList types;
    for (qsizetype at = 8; at + 12 <= png.size();) {
        const qsizetype length = qFromBigEndian<quint32>(png.constData() + at);
        if (at + 12 + length > png.size())
            break;
        types << QString::fromLatin1(png.mid(at + 4, 4));
        at += 12 + length;
    }
    return types;
}

// A paletted PNG with transparent colours and text of every kind Qt writes (tEXt, zTXt, iTXt),
// with a megabyte of compressed text, a colour profile and a suggested palette put in after its
// header.
QByteArray pngWithSideData()
{
    QImage image(120, 90, QImage::Format_Indexed8);
    image.setColorTable({qRgba(200, 40, 40, 128), qRgb(30, 90, 200), qRgba(0, 0, 0, 0)});
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, uint((x / 10 + y / 15) % 3));
    image.setText(QStringLiteral("Title"), QStringLiteral("Barn, north side"));
    image.setText(QStringLiteral("Description"), QString(2000, u'd'));
    image.setText(QStringLiteral("Comment"), QStringLiteral("Dach zu 80 % abgedeckt, 30 €"));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!QImageWriter(&buffer, "png").write(image))
        qFatal("cannot encode a test PNG");
    const QByteArray profile = QByteArray("photo", 6) + char(0) + qCompress(QByteArray(4096, 'p'));
    const QByteArray palette = QByteArray("suggested", 10) + char(8) + QByteArray(600, 'q');
    return withPngChunks(buffer.data(), compressedTextChunk(1 << 20) + pngChunk("iCCP", profile) +
                                            pngChunk("sPLT", palette));
}

} // namespace

class TestPhotoDecoder : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void unreadableFiles_data();
    void unreadableFiles();
    void unreadableWithoutPermission();
    void headersRefuseAlike_data();
    void headersRefuseAlike();
    void headersOfMuchMetadata();
    void damagedPhotoKeptWithWarning();
    void readerMessagesCapturedPerThread();
    void warningsBelongToTheirOwnDecode();
    void rasterFormats_data();
    void rasterFormats();
    void heldSize_data();
    void heldSize();
    void decodeScale_data();
    void decodeScale();
    void exifOrientation();
    void orientationsAsQtReadsThem_data();
    void orientationsAsQtReadsThem();
    void cmykAsQtReadsIt_data();
    void cmykAsQtReadsIt();
    void averagedDown_data();
    void averagedDown();
    void queueGivesTheSamePhotos_data();
    void queueGivesTheSamePhotos();
    void buffersReusedPhotoAfterPhoto();
    void queueCancelsPendingPhotos();
    void stopBreaksOffADecode_data();
    void stopBreaksOffADecode();
    void decodesWithinTheBudget_data();
    void decodesWithinTheBudget();
    void queueRunsLargeDecodesAlone();
    void pngSideDataTakenOut();
    void pngCutShortKeptForTheDecoder();
    void pngSideDataCutShortDropped();
    void decodesWithoutQtsThreadPool_data();
    void decodesWithoutQtsThreadPool();

private:
    QTemporaryDir m_dir;
    QByteArray m_jpeg; // 160 x 120, detailed
};

void TestPhotoDecoder::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_jpeg = jpegBytes(detailedImage(QSize(160, 120)));
}

void TestPhotoDecoder::unreadableFiles_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<DecodedPhoto::Failure>("failure");
    QTest::addColumn<QString>("error");
    using Failure = DecodedPhoto::Failure;

    QTest::newRow("missing") << m_dir.filePath(QStringLiteral("gone.jpg")) << Failure::Missing
                             << QStringLiteral("file not found");
    QTest::newRow("empty") << writeFile(m_dir, QStringLiteral("empty.jpg"), {}) << Failure::Empty
                           << QStringLiteral("empty file");
    QTest::newRow("text named .jpg")
        << writeFile(m_dir, QStringLiteral("notes.jpg"), "Photos of the barn, north side\r\n")
        << Failure::NotAPicture
        << QStringLiteral("not a picture (its content is in no image format that can be read)");
    // Pictures only: no vector or archive reader runs on a photo, whatever it would make of it.
    QTest::newRow("SVG named .jpg")
        << writeFile(m_dir, QStringLiteral("drawing.jpg"),
                     "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
                     "width=\"64\" height=\"48\"><rect width=\"64\" height=\"48\"/></svg>\n")
        << Failure::NotAPicture << QStringLiteral("not a picture Skelvo reads (SVG)");
    QTest::newRow("compressed SVG named .jpg")
        << writeFile(m_dir, QStringLiteral("drawing.svgz.jpg"), compressedSvgBytes())
        << Failure::NotAPicture << QStringLiteral("not a picture Skelvo reads (gzip-compressed)");
    QTest::newRow("WebP named .jpg")
        << writeFile(m_dir, QStringLiteral("phone.jpg"), QByteArray("RIFF\x24\0\0\0WEBPVP8 ", 16))
        << Failure::NotAPicture << QStringLiteral("not a picture Skelvo reads (WebP)");
    QTest::newRow("text beginning like a BMP")
        << writeFile(m_dir, QStringLiteral("bmnotes.jpg"), "BM notes on the barn, north side")
        << Failure::NotAPicture
        << QStringLiteral("not a picture (its content is in no image format that can be read)");
    QTest::newRow("headers only") << writeFile(m_dir, QStringLiteral("headers.jpg"),
                                               m_jpeg.left(markerOffset(m_jpeg, 0xDA)))
                                  << Failure::Damaged << QString();
    // Cut before the frame header: read as 0 x 0 pixels, once taken for an image that memory
    // could not be found for.
    QTest::newRow("cut after its first marker")
        << writeFile(m_dir, QStringLiteral("marker.jpg"), m_jpeg.left(3)) << Failure::Damaged
        << QStringLiteral("damaged (the JPEG data holds no image)");
    QTest::newRow("cut before the frame header")
        << writeFile(m_dir, QStringLiteral("cut.jpg"), m_jpeg.left(markerOffset(m_jpeg, 0xC0)))
        << Failure::Damaged << QStringLiteral("damaged (the JPEG data holds no image)");

    QDir(m_dir.path()).mkdir(QStringLiteral("folder.jpg"));
    QTest::newRow("folder") << m_dir.filePath(QStringLiteral("folder.jpg"))
                            << Failure::NotRegularFile
                            << QStringLiteral("not a regular file (a folder)");
#ifndef Q_OS_WIN
    // Windows has no named pipes in the file system.
    const QString pipe = m_dir.filePath(QStringLiteral("pipe"));
    QVERIFY(mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0);
    const QString link = m_dir.filePath(QStringLiteral("link to pipe.jpg"));
    QVERIFY(QFile::link(pipe, link));
    QTest::newRow("link to a named pipe")
        << link << Failure::NotRegularFile << QStringLiteral("not a regular file (a named pipe)");
#endif

    // Sparse, so it takes no disk space; read whole, it took all the memory there was.
    const QString terabyte = m_dir.filePath(QStringLiteral("terabyte.jpg"));
    {
        QFile file(terabyte);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(qint64(1) << 40));
    }
    QTest::newRow("file of a terabyte")
        << terabyte << Failure::TooLarge
        << QStringLiteral("it is 1024.0 GB (1099511627776 bytes), more than the 256 MB a photo "
                          "file may have");

    // Two thousand scans of a few bytes each: a pass over the whole photo each.
    QTest::newRow("2000 scans")
        << writeFile(m_dir, QStringLiteral("scans.jpg"),
                     progressiveScanBomb(QSize(1000, 1000), 2000))
        << Failure::TooManyScans
        << QStringLiteral("it has 2000 scans, more than the 500 Skelvo decodes of a photo (each "
                          "scan is a pass over the whole photo)");
    // Fewer scans, but each codes hundreds of thousands of blocks per byte.
    QTest::newRow("500 scans of 150 megapixels")
        << writeFile(m_dir, QStringLiteral("large scans.jpg"),
                     progressiveScanBomb(QSize(15000, 10000), 500))
        << Failure::TooManyScans
        << QStringLiteral("its 500 scans pass over 1171875000 blocks of 8 x 8 pixels in all, more "
                          "than the 29344000 that its 99000 bytes of coded data may cost (each "
                          "scan passes over the whole photo or a colour of it, however little it "
                          "codes)");
    // 731 bytes for 200 megapixels in 59 scans that code nothing: it took 2.2 s and 1.2 GB.
    QTest::newRow("59 empty scans of 200 megapixels")
        << writeFile(m_dir, QStringLiteral("empty scans.jpg"),
                     emptyScanBomb(QSize(16000, 12500), 3, 59))
        << Failure::TooManyScans
        << QStringLiteral("its 59 scans pass over 190686000 blocks of 8 x 8 pixels in all, more "
                          "than the 4000000 that its 0 bytes of coded data may cost (each scan "
                          "passes over the whole photo or a colour of it, however little it "
                          "codes)");
    // One such scan: a whole photo of 200 megapixels made of nothing (three colours: 1.4 s).
    QTest::newRow("200 megapixels coded in nothing")
        << writeFile(m_dir, QStringLiteral("nothing coded.jpg"),
                     emptyScanBomb(QSize(16000, 12500), 1, 1))
        << Failure::Damaged
        << QStringLiteral("damaged (it declares 16000 x 12500 pixels but codes them in 0 bytes, "
                          "too few for more than a small part of them)");
    // Valid JPEGs that libjpeg does not decode are no damaged photos.
    QTest::newRow("12-bit samples")
        << writeFile(m_dir, QStringLiteral("12-bit.jpg"), jpegOfFrame(0xC1, 12))
        << Failure::Unsupported
        << QStringLiteral("a kind of JPEG Skelvo does not read (12-bit samples)");
    QTest::newRow("lossless") << writeFile(m_dir, QStringLiteral("lossless.jpg"),
                                           jpegOfFrame(0xC3, 8))
                              << Failure::Unsupported
                              << QStringLiteral("a kind of JPEG Skelvo does not read (lossless)");
    QTest::newRow("hierarchical") << writeFile(m_dir, QStringLiteral("hierarchical.jpg"),
                                               jpegOfFrame(0xC5, 8))
                                  << Failure::Unsupported
                                  << QStringLiteral(
                                         "a kind of JPEG Skelvo does not read (hierarchical)");

    // A small progressive file whose header claims 30000 x 30000: refused before decoding, which
    // would take gigabytes of coefficient buffers.
    QTest::newRow("declares 900 megapixels")
        << writeFile(
               m_dir, QStringLiteral("huge.jpg"),
               withDeclaredSize(jpegBytes(detailedImage(QSize(32, 32)), true), QSize(30000, 30000)))
        << Failure::TooLarge
        << QStringLiteral("declares 30000 x 30000 pixels, more than the 200-megapixel limit");
}

void TestPhotoDecoder::unreadableFiles()
{
    QFETCH(QString, path);
    QFETCH(DecodedPhoto::Failure, failure);
    QFETCH(QString, error);

    const DecodedPhoto photo = decodePhoto(path, QSize(757, 481));

    QCOMPARE(photo.failure, failure);
    QVERIFY(photo.image.isNull());
    if (error.isEmpty())
        QVERIFY2(photo.error.startsWith(QStringLiteral("damaged (")), qPrintable(photo.error));
    else
        QCOMPARE(photo.error, error);
}

void TestPhotoDecoder::headersRefuseAlike_data()
{
    // The same files again, the named pipe made anew.
    QFile::remove(m_dir.filePath(QStringLiteral("pipe")));
    QFile::remove(m_dir.filePath(QStringLiteral("link to pipe.jpg")));
    unreadableFiles_data();
}

// What the headers can tell, they tell as decoding does: every file here is refused for the same
// reason, without a pixel decoded.
void TestPhotoDecoder::headersRefuseAlike()
{
    QFETCH(QString, path);
    QFETCH(DecodedPhoto::Failure, failure);
    QFETCH(QString, error);

    const DecodedPhoto headers = readPhotoHeaders(path);

    QVERIFY(headers.image.isNull());
    QCOMPARE(headers.failure, failure);
    if (failure == DecodedPhoto::Failure::Damaged)
        QVERIFY2(headers.error.startsWith(QStringLiteral("damaged (")), qPrintable(headers.error));
    else
        QCOMPARE(headers.error, error);
}

// A photo whose metadata fill most of the megabyte read for its headers: what is not read may be
// the coded data that pays for its 200 megapixels, so it is not refused for the little read.
void TestPhotoDecoder::headersOfMuchMetadata()
{
    const QByteArray photo = flatProgressiveJpeg(QSize(16000, 12500));
    QByteArray metadata;
    for (int segment = 0; segment < 15; ++segment)
        metadata += QByteArray("\xFF\xE2\xFF\xFF") + QByteArray(0xFFFF - 2, 'm');
    const QString path =
        writeFile(m_dir, QStringLiteral("metadata.jpg"), photo.left(2) + metadata + photo.mid(2));

    QCOMPARE(decodePhoto(path, QSize(757, 481)).failure, DecodedPhoto::Failure::None);
    const DecodedPhoto headers = readPhotoHeaders(path);
    QCOMPARE(headers.failure, DecodedPhoto::Failure::None);
}

void TestPhotoDecoder::unreadableWithoutPermission()
{
#ifdef Q_OS_WIN
    QSKIP("Windows grants reading through access lists, which chmod does not set");
#else
    if (geteuid() == 0)
        QSKIP("run as root, who may read any file");
    const QString path = writeFile(m_dir, QStringLiteral("locked.jpg"), m_jpeg);
    QVERIFY(chmod(QFile::encodeName(path).constData(), 0) == 0);

    const DecodedPhoto photo = decodePhoto(path, QSize(757, 481));

    QCOMPARE(photo.failure, DecodedPhoto::Failure::PermissionDenied);
    QCOMPARE(photo.error, QStringLiteral("permission denied"));
#endif
}

void TestPhotoDecoder::damagedPhotoKeptWithWarning()
{
    const QString path = writeFile(m_dir, QStringLiteral("cut.jpg"), cutShort(m_jpeg));
    // The reader's warning is the photo's, not the log's.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));

    const DecodedPhoto photo = decodePhoto(path, QSize(757, 481));

    QCOMPARE(photo.failure, DecodedPhoto::Failure::None);
    QCOMPARE(photo.image.size(), QSize(160, 120));
    // libjpeg's own words: "Premature end of JPEG file" as TurboJPEG feeds it the file, or
    // "Corrupt JPEG data: premature end of data segment" as Qt's reader does.
    QVERIFY2(photo.warnings.size() == 1 && photo.warnings.first().contains(
                                               QLatin1String("premature end"), Qt::CaseInsensitive),
             qPrintable(photo.warnings.join(QLatin1Char('|'))));
}

void TestPhotoDecoder::readerMessagesCapturedPerThread()
{
    // What Qt's image readers log while a capture runs on a thread is that capture's, even where
    // logging rules silence the category; on other threads, and outside a capture, it is not.
    static const QLoggingCategory jpeg("qt.gui.imageio.jpeg");
    QLoggingCategory::setFilterRules(QStringLiteral("qt.gui.imageio.jpeg.warning=false"));
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    QStringList mine, theirs;
    {
        const ImageReaderMessages capture;
        std::thread other([&theirs] {
            const ImageReaderMessages otherCapture;
            qCWarning(jpeg, "on the other thread");
            theirs = otherCapture.messages();
        });
        other.join();
        qCWarning(jpeg, "on this thread");
        mine = capture.messages();
    }
    qCWarning(jpeg, "outside any capture, silenced by the rules");
    QLoggingCategory::setFilterRules(QString());

    QCOMPARE(mine, QStringList{QStringLiteral("on this thread")});
    QCOMPARE(theirs, QStringList{QStringLiteral("on the other thread")});
}

void TestPhotoDecoder::warningsBelongToTheirOwnDecode()
{
    const QString whole = writeFile(m_dir, QStringLiteral("whole.jpg"), m_jpeg);
    const QString cut = writeFile(m_dir, QStringLiteral("cut.jpg"), cutShort(m_jpeg));
    PhotoDecodeQueue queue(QSize(757, 481), 8);
    QList<int> tickets;
    for (int photo = 0; photo < 64; ++photo)
        tickets << queue.submit(photo % 2 ? cut : whole);

    for (int photo = 0; photo < 64; ++photo) {
        const DecodedPhoto decoded = queue.take(tickets[photo]);
        QCOMPARE(decoded.failure, DecodedPhoto::Failure::None);
        QCOMPARE(decoded.warnings.isEmpty(), photo % 2 == 0);
    }
}

void TestPhotoDecoder::rasterFormats_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("size");

    QImage red(64, 48, QImage::Format_RGB32);
    red.fill(Qt::red);
    for (const char* format : {"png", "bmp"}) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(QImageWriter(&buffer, format).write(red));
        QTest::newRow(format) << buffer.data() << QSize(64, 48);
    }
    QTest::newRow("gif") << whiteGifBytes() << QSize(1, 1);
}

void TestPhotoDecoder::rasterFormats()
{
    // What a photo renamed to .jpg can sensibly be is decoded, by its content.
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, size);
    const QString path = writeFile(m_dir, QStringLiteral("renamed.jpg"), bytes);

    const DecodedPhoto photo = decodePhoto(path, QSize(757, 481));

    QVERIFY2(photo.failure == DecodedPhoto::Failure::None, qPrintable(photo.error));
    QCOMPARE(photo.image.size(), size);
    QCOMPARE(photo.image.format(), QImage::Format_RGB32);
}

void TestPhotoDecoder::heldSize_data()
{
    QTest::addColumn<QSize>("photo");
    QTest::addColumn<QSize>("largest");
    QTest::addColumn<QSize>("held");

    QTest::newRow("larger both ways") << QSize(1600, 1200) << QSize(757, 481) << QSize(757, 481);
    QTest::newRow("larger one way") << QSize(1600, 300) << QSize(757, 481) << QSize(757, 300);
    QTest::newRow("smaller: never enlarged")
        << QSize(320, 240) << QSize(757, 481) << QSize(320, 240);
    QTest::newRow("twice the device pixels")
        << QSize(4032, 3024) << QSize(1514, 962) << QSize(1514, 962);
    QTest::newRow("odd size, decoded whole")
        << QSize(2401, 1601) << QSize(757, 481) << QSize(757, 481);
}

void TestPhotoDecoder::heldSize()
{
    QFETCH(QSize, photo);
    QFETCH(QSize, largest);
    QFETCH(QSize, held);
    const QString path =
        writeFile(m_dir, QStringLiteral("sized.jpg"), jpegBytes(detailedImage(photo)));

    const DecodedPhoto decoded = decodePhoto(path, largest);

    QCOMPARE(decoded.failure, DecodedPhoto::Failure::None);
    QCOMPARE(decoded.image.size(), held);
    QVERIFY(decoded.error.isEmpty());
    QVERIFY(decoded.warnings.isEmpty());
}

void TestPhotoDecoder::decodeScale_data()
{
    QTest::addColumn<QSize>("stored");
    QTest::addColumn<QSize>("held");
    QTest::addColumn<int>("eighths");

    // Of the fast scales, the smallest that gives two decoded pixels a held pixel each way.
    QTest::newRow("12 MP phone photo: 1/2") << QSize(4032, 3024) << QSize(757, 481) << 4;
    QTest::newRow("5K screen: 1/2, not 3/8") << QSize(5120, 2880) << QSize(757, 481) << 4;
    QTest::newRow("2560 x 1600: whole, not 5/8") << QSize(2560, 1600) << QSize(757, 481) << 8;
    QTest::newRow("exactly twice at 1/4") << QSize(6056, 3848) << QSize(757, 481) << 2;
    QTest::newRow("a pixel short of 1/4") << QSize(6055, 3848) << QSize(757, 481) << 4;
    QTest::newRow("108 MP: 1/4") << QSize(12000, 9000) << QSize(757, 481) << 2;
    QTest::newRow("huge: 1/8") << QSize(14000, 10000) << QSize(757, 481) << 1;
    QTest::newRow("the height decides") << QSize(6056, 1200) << QSize(757, 301) << 8;
    QTest::newRow("held at its own size") << QSize(320, 240) << QSize(320, 240) << 8;
}

void TestPhotoDecoder::decodeScale()
{
    QFETCH(QSize, stored);
    QFETCH(QSize, held);
    QFETCH(int, eighths);
    QCOMPARE(decodeScaleEighths(stored, held), eighths);
}

void TestPhotoDecoder::exifOrientation()
{
    // Stored 400 x 200, left half red, right half blue; orientation 6 shows it turned clockwise,
    // 200 wide and 400 high, red on top. The bound applies to the turned photo.
    QImage stored(400, 200, QImage::Format_RGB32);
    stored.fill(Qt::blue);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            stored.setPixel(x, y, qRgb(255, 0, 0));
    const QString path =
        writeFile(m_dir, QStringLiteral("portrait.jpg"), withOrientation(jpegBytes(stored), 6));

    const DecodedPhoto decoded = decodePhoto(path, QSize(150, 300));

    QCOMPARE(decoded.failure, DecodedPhoto::Failure::None);
    QCOMPARE(decoded.image.size(), QSize(150, 300));
    const QColor top = decoded.image.pixelColor(75, 30);
    const QColor bottom = decoded.image.pixelColor(75, 270);
    QVERIFY2(top.red() > 200 && top.blue() < 60, qPrintable(top.name()));
    QVERIFY2(bottom.blue() > 200 && bottom.red() < 60, qPrintable(bottom.name()));
}

void TestPhotoDecoder::orientationsAsQtReadsThem_data()
{
    QTest::addColumn<int>("orientation");

    for (int orientation = 1; orientation <= 8; ++orientation)
        QTest::addRow("orientation %d", orientation) << orientation;
}

void TestPhotoDecoder::orientationsAsQtReadsThem()
{
    // Each of the eight EXIF orientations turns the photo as Qt's own JPEG reader turns it.
    QFETCH(int, orientation);
    const QByteArray jpeg = withOrientation(jpegBytes(detailedImage(QSize(48, 32))), orientation);
    const QString path = writeFile(m_dir, QStringLiteral("turned.jpg"), jpeg);
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QImage expected = reader.read().convertToFormat(QImage::Format_RGB32);

    const DecodedPhoto decoded = decodePhoto(path, QSize(757, 481));

    QCOMPARE(decoded.failure, DecodedPhoto::Failure::None);
    QCOMPARE(decoded.image.size(), expected.size());
    QCOMPARE(decoded.image, expected);
}

void TestPhotoDecoder::cmykAsQtReadsIt_data()
{
    QTest::addColumn<bool>("progressive");

    QTest::newRow("baseline") << false;
    QTest::newRow("progressive") << true;
}

void TestPhotoDecoder::cmykAsQtReadsIt()
{
#ifdef SKELVO_TEST_TURBOJPEG
    // A print shop's CMYK photo: the same pixels as Qt's JPEG reader makes of it.
    QFETCH(bool, progressive);
    QImage inks(64, 40, QImage::Format_ARGB32);
    for (int y = 0; y < inks.height(); ++y)
        for (int x = 0; x < inks.width(); ++x)
            inks.setPixel(x, y, qRgba(x * 4, y * 6, 255 - x * 3, 128 + y * 3));
    const QString path = writeFile(m_dir, QStringLiteral("cmyk.jpg"), cmykJpeg(inks, progressive));
    const QImage expected = QImage(path).convertToFormat(QImage::Format_RGB32);
    QVERIFY(!expected.isNull());

    const DecodedPhoto decoded = decodePhoto(path, QSize(757, 481));

    QVERIFY2(decoded.failure == DecodedPhoto::Failure::None, qPrintable(decoded.error));
    QCOMPARE(decoded.image, expected);
#else
    QSKIP("CMYK photos are written with TurboJPEG, which this build has not");
#endif
}

void TestPhotoDecoder::averagedDown_data()
{
    QTest::addColumn<QSize>("target");

    QTest::newRow("a third each way") << QSize(200, 150);
    QTest::newRow("fractional: 2.4 and 2.5 pixels") << QSize(250, 180);
    QTest::newRow("barely smaller") << QSize(599, 449);
    QTest::newRow("one pixel") << QSize(1, 1);
}

void TestPhotoDecoder::averagedDown()
{
    // Each target pixel is the average of the source area it covers, fractions of pixels at its
    // edges included, channel by channel: checked against that average worked out directly.
    QFETCH(QSize, target);
    const QImage source = detailedImage(QSize(600, 450));

    const QImage scaled = areaScaled(source, target);

    QCOMPARE(scaled.size(), target);
    QCOMPARE(scaled.format(), QImage::Format_RGB32);
    const double sx = 600.0 / target.width();
    const double sy = 450.0 / target.height();
    int worst = 0;
    for (int y = 0; y < target.height(); y += 7)
        for (int x = 0; x < target.width(); x += 5) {
            double sum[3] = {0, 0, 0};
            for (int v = int(y * sy); v < std::min(450.0, (y + 1) * sy); ++v)
                for (int u = int(x * sx); u < std::min(600.0, (x + 1) * sx); ++u) {
                    const double cover =
                        (std::min((x + 1) * sx, u + 1.0) - std::max(x * sx, double(u))) *
                        (std::min((y + 1) * sy, v + 1.0) - std::max(y * sy, double(v)));
                    const QRgb pixel = source.pixel(u, v);
                    sum[0] += cover * qRed(pixel);
                    sum[1] += cover * qGreen(pixel);
                    sum[2] += cover * qBlue(pixel);
                }
            const QRgb got = scaled.pixel(x, y);
            const int channels[3] = {qRed(got), qGreen(got), qBlue(got)};
            for (int c = 0; c < 3; ++c)
                worst = std::max(worst, int(std::abs(channels[c] - sum[c] / (sx * sy)) + 0.5));
        }
    QVERIFY2(worst <= 1, qPrintable(QString::number(worst)));
}

void TestPhotoDecoder::queueGivesTheSamePhotos_data()
{
    QTest::addColumn<int>("threads");

    QTest::newRow("1 thread: on the caller's") << 1;
    QTest::newRow("2 threads") << 2;
    QTest::newRow("8 threads") << 8;
    QTest::newRow("ideal thread count") << 0;
}

void TestPhotoDecoder::queueGivesTheSamePhotos()
{
    QFETCH(int, threads);
    QStringList paths;
    for (int photo = 0; photo < 24; ++photo) {
        const QString name = QStringLiteral("queued%1.jpg").arg(photo);
        if (photo % 6 == 5)
            paths << writeFile(m_dir, name, "not a photo");
        else
            paths << writeFile(m_dir, name,
                               jpegBytes(detailedImage(QSize(200 + 40 * photo, 150 + 7 * photo))));
    }

    PhotoDecodeQueue queue(QSize(300, 200), threads);
    QCOMPARE(queue.threadCount(),
             threads > 0 ? threads
                         : std::min(QThread::idealThreadCount(), PhotoDecodeQueue::MaxThreads));
    QList<int> tickets;
    for (const QString& path : paths)
        tickets << queue.submit(path);
    QCOMPARE(tickets.first(), 0);
    QCOMPARE(tickets.last(), 23);

    // Taken from the last to the first, which is not the order they are decoded in, and kept
    // until all are taken: the threads' buffers decoded other photos meanwhile.
    std::vector<DecodedPhoto> queued;
    for (int photo = 23; photo >= 0; --photo)
        queued.push_back(queue.take(tickets[photo]));
    for (int photo = 23; photo >= 0; --photo) {
        const DecodedPhoto& taken = queued[size_t(23 - photo)];
        const DecodedPhoto alone = decodePhoto(paths[photo], QSize(300, 200));
        QCOMPARE(taken.failure, alone.failure);
        QCOMPARE(taken.error, alone.error);
        QCOMPARE(taken.image, alone.image);
    }
}

// One thread's buffers decode photo after photo, larger and smaller: each photo held is an
// image of its own, the same as decoded alone whatever the buffers decoded after it, and what
// the buffers keep stays counted in the budget until they are freed.
void TestPhotoDecoder::buffersReusedPhotoAfterPhoto()
{
    // 200 x 150 is held at its own size, not averaged down; 800 x 600 is progressive.
    const QList<QSize> sizes = {QSize(1600, 1200), QSize(2400, 1800), QSize(200, 150),
                                QSize(800, 600), QSize(1200, 1600)};
    QStringList paths;
    for (const QSize& size : sizes)
        paths << writeFile(m_dir,
                           QStringLiteral("reused%1x%2.jpg").arg(size.width()).arg(size.height()),
                           jpegBytes(detailedImage(size), size.width() == 800));
    DecodeBudget budget(qint64(1) << 30);
    std::vector<DecodedPhoto> held;
    {
        DecodeBuffers buffers(budget);
        for (const QString& path : paths) {
            held.push_back(decodePhoto(path, QSize(300, 200), buffers));
            QVERIFY2(held.back().failure == DecodedPhoto::Failure::None,
                     qPrintable(held.back().error));
            QCOMPARE(budget.held(), buffers.keptBytes());
        }
        // The largest file and the largest image decoded (2400 x 1800 at 1/4) are kept.
        QVERIFY(buffers.keptBytes() >= QFileInfo(paths[1]).size() + 600 * 450 * 4);
    }
    QCOMPARE(budget.held(), 0);
    for (qsizetype photo = 0; photo < paths.size(); ++photo) {
        const QImage alone = decodePhoto(paths[photo], QSize(300, 200)).image;
        QCOMPARE(held[size_t(photo)].image, alone);
        QCOMPARE(held[size_t(photo)].image.sizeInBytes(),
                 qsizetype(alone.width()) * alone.height() * 4);
    }
}

void TestPhotoDecoder::queueCancelsPendingPhotos()
{
    const QString path =
        writeFile(m_dir, QStringLiteral("many.jpg"), jpegBytes(detailedImage(QSize(1200, 900))));
    PhotoDecodeQueue queue(QSize(757, 481), 2);
    QList<int> tickets;
    for (int photo = 0; photo < 200; ++photo)
        tickets << queue.submit(path);
    const DecodedPhoto first = queue.take(tickets.first());
    queue.cancelPending();

    QCOMPARE(first.failure, DecodedPhoto::Failure::None);
    int notDecoded = 0;
    for (int photo = 1; photo < 200; ++photo) {
        const DecodedPhoto decoded = queue.take(tickets[photo]);
        if (decoded.failure == DecodedPhoto::Failure::NotDecoded) {
            ++notDecoded;
            QVERIFY(decoded.image.isNull());
            QCOMPARE(decoded.error, QStringLiteral("not decoded"));
        } else {
            QCOMPARE(decoded.failure, DecodedPhoto::Failure::None);
        }
    }
    // The one worker had started a few photos at most when the rest were dropped.
    QVERIFY2(notDecoded >= 190, qPrintable(QString::number(notDecoded)));

    // A queue dropped with photos still pending stops at once: its destructor waits only for
    // the photos being decoded.
    PhotoDecodeQueue abandoned(QSize(757, 481), 4);
    for (int photo = 0; photo < 200; ++photo)
        abandoned.submit(path);
}

void TestPhotoDecoder::stopBreaksOffADecode_data()
{
    QTest::addColumn<QByteArray>("bytes");

    // libjpeg's progress monitor breaks off the scans and the pixels, Qt's readers a failed read.
    QTest::newRow("progressive JPEG of 200 megapixels") << flatProgressiveJpeg(QSize(16000, 12500));
    QTest::newRow("PNG of 49 megapixels") << flatRgbPng(QSize(7000, 7000));
}

// A stop asked for halfway through a decode ends it within milliseconds, where the decode takes
// most of a second; without it the same photo decodes whole.
void TestPhotoDecoder::stopBreaksOffADecode()
{
    QFETCH(QByteArray, bytes);
    const QString path = writeFile(m_dir, QStringLiteral("slow"), bytes);
    DecodeBudget budget(qint64(4) << 30);

    QElapsedTimer whole;
    whole.start();
    QCOMPARE(decodePhoto(path, QSize(757, 481), budget).failure, DecodedPhoto::Failure::None);
    const qint64 decodeMs = whole.elapsed();

    std::stop_source stop;
    QElapsedTimer sinceStop;
    std::thread stopper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(decodeMs / 2));
        sinceStop.start();
        stop.request_stop();
    });
    const DecodedPhoto photo = decodePhoto(path, QSize(757, 481), budget, stop.get_token());
    const qint64 stopMs = sinceStop.isValid() ? sinceStop.elapsed() : -1;
    stopper.join();

    qInfo("decoded in %lld ms, broken off %lld ms after the stop", decodeMs, stopMs);
    QCOMPARE(photo.failure, DecodedPhoto::Failure::NotDecoded);
    QVERIFY(photo.image.isNull());
    QCOMPARE(budget.held(), 0);
    QVERIFY2(decodeMs >= 100, qPrintable(QString::number(decodeMs))); // a decode to break off
    // A hang guard, well above the time between two checks of the stop and that of giving back
    // the coefficients' 400 MB (several times as long under AddressSanitizer).
    QVERIFY2(stopMs >= 0 && stopMs < 1000, qPrintable(QString::number(stopMs)));
}

void TestPhotoDecoder::decodesWithinTheBudget_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("decoded");

    QTest::newRow("12 megapixels") << jpegBytes(detailedImage(QSize(4032, 3024))) << true;
    // Its coefficients alone take 1.2 GB, whatever it is decoded to.
    QTest::newRow("a few hundred bytes of 14000 x 14000")
        << coefficientBomb(QSize(14000, 14000), 3) << false;
    // No DCT scale applies: decoded whole, 453 MB.
    QTest::newRow("1729 x 65500") << flatBaselineJpeg(QSize(1729, 65500)) << false;
    // 43 bytes whose screen says 0 x 0: Qt's reader would allocate the frame's 256 MB.
    QTest::newRow("GIF of a 0 x 0 screen, frame of 8000 x 8000")
        << gifOfFrame(QSize(0, 0), QRect(0, 0, 8000, 8000)) << false;
}

void TestPhotoDecoder::decodesWithinTheBudget()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, decoded);
    const QString path = writeFile(m_dir, QStringLiteral("budgeted.jpg"), bytes);
    DecodeBudget budget(64 << 20);

    const DecodedPhoto photo = decodePhoto(path, QSize(757, 481), budget);

    QCOMPARE(budget.held(), 0);
    QVERIFY(budget.mostHeld() <= budget.bytes());
    if (decoded) {
        QVERIFY2(photo.failure == DecodedPhoto::Failure::None, qPrintable(photo.error));
        QVERIFY(budget.mostHeld() > qint64(2016) * 1512 * 4);
        return;
    }
    // Refused before anything is allocated: it would not fit even alone.
    QCOMPARE(photo.failure, DecodedPhoto::Failure::TooLarge);
    QCOMPARE(budget.mostHeld(), qint64(bytes.size()));
    QVERIFY2(photo.error.startsWith(QStringLiteral("decoding it would take ")) &&
                 photo.error.endsWith(QStringLiteral(", more than the 64.0 MB (67108864 bytes) "
                                                     "that decoding may take at once (a quarter "
                                                     "of the memory Skelvo may use)")),
             qPrintable(photo.error));
}

void TestPhotoDecoder::queueRunsLargeDecodesAlone()
{
    // Each photo takes over half of the budget to decode: on eight threads they decode one at a
    // time, and every one of them decodes.
    const QString path =
        writeFile(m_dir, QStringLiteral("large.jpg"), jpegBytes(detailedImage(QSize(4032, 3024))));
    PhotoDecodeQueue queue(QSize(757, 481), 8, PhotoReading::Pixels, LoadMemory::of(96 << 20));
    QList<int> tickets;
    for (int photo = 0; photo < 12; ++photo)
        tickets << queue.submit(path);

    for (const int ticket : tickets) {
        const DecodedPhoto decoded = queue.take(ticket);
        QVERIFY2(decoded.failure == DecodedPhoto::Failure::None, qPrintable(decoded.error));
        QCOMPARE(decoded.image.size(), QSize(757, 481));
    }
    QCOMPARE(queue.budget().bytes(), 24 << 20);
    QVERIFY(queue.budget().mostHeld() <= queue.budget().bytes());
    QVERIFY(queue.budget().mostHeld() > queue.budget().bytes() / 2);
}

void TestPhotoDecoder::pngSideDataTakenOut()
{
    const QByteArray png = pngWithSideData();
    const QStringList types = pngChunkTypes(png);
    for (const char* type : {"zTXt", "iCCP", "sPLT", "tEXt", "iTXt", "tRNS"})
        QVERIFY2(types.contains(QLatin1String(type)), qPrintable(types.join(u' ')));

    // Only what the pixels are made of stays, in its order.
    QByteArray compacted = png;
    compacted.truncate(withoutPngSideData(compacted.data(), compacted.size()));
    QCOMPARE(pngChunkTypes(compacted), (QStringList{"IHDR", "PLTE", "tRNS", "IDAT", "IEND"}));

    // Decoded to the same pixels as Qt decodes the whole file, and held without its text.
    const DecodedPhoto photo =
        decodePhoto(writeFile(m_dir, QStringLiteral("texts.jpg"), png), QSize(757, 481));
    QVERIFY2(photo.failure == DecodedPhoto::Failure::None, qPrintable(photo.error));
    QCOMPARE(photo.image.textKeys(), QStringList());
    const QImage whole = QImage::fromData(png, "png");
    QVERIFY(!whole.textKeys().isEmpty());
    QCOMPARE(photo.image, whole.convertToFormat(QImage::Format_RGB32));
}

void TestPhotoDecoder::pngCutShortKeptForTheDecoder()
{
    // Cut inside its pixels: the side data before the cut is taken out, and the chunk cut short is
    // left as it was, so that the decoder says what is wrong with it.
    const QByteArray png = pngWithSideData();
    const qsizetype pixels = png.indexOf("IDAT") - 4;
    QByteArray cut = png.left(pixels + 30);

    cut.truncate(withoutPngSideData(cut.data(), cut.size()));

    QCOMPARE(pngChunkTypes(cut), (QStringList{"IHDR", "PLTE", "tRNS"}));
    QVERIFY(cut.endsWith(png.mid(pixels, 30)));
    const DecodedPhoto photo = decodePhoto(
        writeFile(m_dir, QStringLiteral("cut.jpg"), png.left(pixels + 30)), QSize(757, 481));
    QCOMPARE(photo.failure, DecodedPhoto::Failure::Damaged);
}

void TestPhotoDecoder::pngSideDataCutShortDropped()
{
    // A text chunk after the header that declares two gigabytes in a file of a few hundred bytes:
    // dropped with the rest, so that libpng never allocates what it declares.
    const QByteArray png = pngWithSideData();
    const qsizetype header = png.indexOf("IHDR") - 4 + 25;
    QByteArray declared(4, '\0');
    qToBigEndian<quint32>(0x7A00005E, declared.data());
    const QByteArray hostile = png.left(header) + declared + "zTXt" + png.mid(header, 150);

    QByteArray compacted = hostile;
    compacted.truncate(withoutPngSideData(compacted.data(), compacted.size()));

    QCOMPARE(compacted, png.left(header));
    const DecodedPhoto photo =
        decodePhoto(writeFile(m_dir, QStringLiteral("declared.png"), hostile), QSize(757, 481));
    QCOMPARE(photo.failure, DecodedPhoto::Failure::Damaged);
}

void TestPhotoDecoder::decodesWithoutQtsThreadPool_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("held");

    const auto encoded = [](const QImage& image, const char* format) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        if (!QImageWriter(&buffer, format).write(image))
            qFatal("cannot encode a test picture");
        return buffer.data();
    };
    QImage large(4000, 3000, QImage::Format_RGB32);
    large.fill(QColor(120, 100, 60));
    // Scaled at a DCT-like eighth by Qt's reader, which finishes with its smooth scale.
    QTest::newRow("BMP of 4000 x 3000") << encoded(large, "bmp") << QSize(757, 481);
    QTest::newRow("GIF of a 4000 x 3000 screen")
        << gifOfFrame(QSize(4000, 3000), QRect(0, 0, 400, 300)) << QSize(757, 481);
    // Formats Qt converts with its generic converters.
    QTest::newRow("grey PNG") << encoded(large.convertToFormat(QImage::Format_Grayscale8), "png")
                              << QSize(757, 481);
    QTest::newRow("16-bit PNG of 700 x 400")
        << encoded(large.copy(0, 0, 700, 400).convertToFormat(QImage::Format_RGBA64), "png")
        << QSize(700, 400);
}

void TestPhotoDecoder::decodesWithoutQtsThreadPool()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, held);
    const QString path = writeFile(m_dir, QStringLiteral("pool.jpg"), bytes);

    // Qt's global pool can run nothing: its one thread is busy. Qt's smooth scale and generic
    // conversions would wait for it, as they wait for ever for a thread that could not start.
    QThreadPool* pool = QThreadPool::globalInstance();
    const int poolThreads = pool->maxThreadCount();
    pool->setMaxThreadCount(1);
    QSemaphore busy;
    pool->start([&busy] { busy.acquire(); });
    std::promise<DecodedPhoto> decoded;
    std::future<DecodedPhoto> result = decoded.get_future();
    std::thread decoding([&] { decoded.set_value(decodePhoto(path, QSize(757, 481))); });
    const bool ended = result.wait_for(std::chrono::seconds(60)) == std::future_status::ready;
    busy.release();
    decoding.join();
    pool->waitForDone();
    pool->setMaxThreadCount(poolThreads);

    QVERIFY2(ended, "the decode waited for Qt's thread pool");
    const DecodedPhoto photo = result.get();
    QVERIFY2(photo.failure == DecodedPhoto::Failure::None, qPrintable(photo.error));
    QCOMPARE(photo.image.size(), held);
    QCOMPARE(photo.image.format(), QImage::Format_RGB32);
}

QTEST_GUILESS_MAIN(TestPhotoDecoder)
#include "tst_photodecoder.moc"
