// SPDX-License-Identifier: GPL-3.0-or-later
// What decoding a photo will take, read from its headers before decoding: the scans and whole-photo
// coefficients of a JPEG, and the peak a decode holds of the budget, which must cover what the
// decoders allocate.

#include "CatalogueLoad.h"
#include "JpegStructure.h"
#include "PhotoPlan.h"
#include "PictureSamples.h"

#include <QtTest>

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QtEndian>

namespace {

QByteArray encoded(QSize size, const char* format, bool progressive = false,
                   QImage::Format pixels = QImage::Format_RGB32)
{
    QImage image(size, pixels);
    image.fill(QColor(90, 140, 60));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setProgressiveScanWrite(progressive);
    if (!writer.write(image))
        qFatal("cannot encode a test picture");
    return buffer.data();
}

qint64 imageBytes(QSize size, int bytesPerPixel = 4)
{
    return qint64(size.width()) * size.height() * bytesPerPixel;
}

} // namespace

class TestPhotoPlan : public QObject {
    Q_OBJECT

private slots:
    void jpegStructure_data();
    void jpegStructure();
    void peakCoversTheDecode_data();
    void peakCoversTheDecode();
    void wholeDecodeLimit_data();
    void wholeDecodeLimit();
    void imageAsQtAllocatesIt_data();
    void imageAsQtAllocatesIt();
    void scanWork_data();
    void scanWork();
    void realPhotosPass_data();
    void realPhotosPass();
};

void TestPhotoPlan::jpegStructure_data()
{
    QTest::addColumn<QByteArray>("jpeg");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("scans");
    QTest::addColumn<qint64>("coefficientBytes");

    // 4:2:0, as libjpeg writes by default: luma blocks rounded up to whole 2 x 2 units.
    QTest::newRow("baseline, one scan")
        << encoded(QSize(1000, 750), "jpeg") << QSize(1000, 750) << 1 << qint64(0);
    QTest::newRow("progressive 4:2:0")
        << encoded(QSize(1000, 750), "jpeg", true) << QSize(1000, 750) << 10
        << qint64(126 * 94 + 2 * 63 * 47) * 128;
    QTest::newRow("a few hundred bytes of 14000 x 14000, three components")
        << coefficientBomb(QSize(14000, 14000), 3) << QSize(14000, 14000) << 1
        << qint64(3) * 1750 * 1750 * 128;
    QTest::newRow("2000 scans") << progressiveScanBomb(QSize(1000, 1000), 2000) << QSize(1000, 1000)
                                << 2000 << qint64(125 * 125 * 128);
}

void TestPhotoPlan::jpegStructure()
{
    QFETCH(QByteArray, jpeg);
    QFETCH(QSize, size);
    QFETCH(int, scans);
    QFETCH(qint64, coefficientBytes);

    const JpegStructure structure = readJpegStructure(jpeg);

    QCOMPARE(structure.size, size);
    QCOMPARE(structure.precision, 8);
    QCOMPARE(structure.scans, scans);
    QCOMPARE(structure.coefficientBytes(), coefficientBytes);
}

void TestPhotoPlan::peakCoversTheDecode_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qint64>("allocated"); // the largest buffers the decode allocates

    // Decoded at 1/2 and averaged down.
    QTest::newRow("12 megapixels") << encoded(QSize(4032, 3024), "jpeg")
                                   << imageBytes(QSize(2016, 1512)) + imageBytes(QSize(757, 481));
    // The coefficients of the whole photo, whatever the scale; the photo itself at 1/8.
    QTest::newRow("progressive 14000 x 14000")
        << coefficientBomb(QSize(14000, 14000), 3)
        << qint64(3) * 1750 * 1750 * 128 + imageBytes(QSize(1750, 1750)) +
               imageBytes(QSize(757, 481));
    // Narrower than twice the held width: no DCT scale applies, so it is decoded whole.
    QTest::newRow("1729 x 65500") << flatBaselineJpeg(QSize(1729, 65500))
                                  << imageBytes(QSize(1729, 65500)) + imageBytes(QSize(757, 481));
    // Decoded whole by Qt's reader, converted, averaged down.
    QTest::newRow("PNG") << encoded(QSize(3000, 2000), "png")
                         << 2 * imageBytes(QSize(3000, 2000)) + imageBytes(QSize(757, 481));
    // A screen of 0 x 0 in 43 bytes: Qt's reader allocates the frame's 4000 x 3000, keeps a copy
    // of what the frame covers to restore it, and the transparent image is converted.
    QTest::newRow("GIF of a 0 x 0 screen")
        << gifOfFrame(QSize(0, 0), QRect(0, 0, 4000, 3000))
        << 3 * imageBytes(QSize(4000, 3000)) + imageBytes(QSize(757, 481));
}

void TestPhotoPlan::peakCoversTheDecode()
{
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, allocated);

    const PhotoPlan plan = planPhoto(bytes, QSize(757, 481));

    QVERIFY(!plan.refusal);
    QVERIFY(plan.decoder != PhotoPlan::Decoder::None);
    // Enough for what the decode allocates, and not so much that decodes would wait for nothing.
    QVERIFY2(plan.peakBytes >= allocated && plan.peakBytes <= allocated * 5 / 4 + (8 << 20),
             qPrintable(QStringLiteral("%1 for %2").arg(plan.peakBytes).arg(allocated)));
}

void TestPhotoPlan::wholeDecodeLimit_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");

    QTest::newRow("PNG") << blackPng(QSize(10000, 10000))
                         << QStringLiteral("declares 10000 x 10000 pixels, more than the 67 "
                                           "megapixels a PNG picture may have (it is decoded "
                                           "whole, and only a JPEG photo is decoded smaller)");
    // The screen says nothing; the frame is what Qt's reader allocates.
    QTest::newRow("GIF of a 0 x 0 screen")
        << gifOfFrame(QSize(0, 0), QRect(0, 0, 10000, 10000))
        << QStringLiteral("declares 10000 x 10000 pixels, more than the 67 megapixels a GIF "
                          "picture may have (it is decoded whole, and only a JPEG photo is "
                          "decoded smaller)");
    QTest::newRow("GIF frame far out on a 0 x 0 screen")
        << gifOfFrame(QSize(0, 0), QRect(60000, 60000, 5000, 5000))
        << QStringLiteral("declares 65000 x 65000 pixels, more than the 200-megapixel limit");
}

void TestPhotoPlan::wholeDecodeLimit()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);

    // A picture decoded whole, whose image would pass Qt's allocation limit, is refused with
    // words of the program's own.
    const PhotoPlan plan = planPhoto(bytes, QSize(757, 481));

    QVERIFY(plan.refusal);
    QCOMPARE(plan.refusal->failure, DecodedPhoto::Failure::TooLarge);
    QCOMPARE(plan.refusal->error, error);
}

void TestPhotoPlan::imageAsQtAllocatesIt_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("size");

    QTest::newRow("PNG") << encoded(QSize(300, 200), "png") << QSize(300, 200);
    QByteArray topDown = encoded(QSize(300, 200), "bmp");
    qToLittleEndian<qint32>(-200, topDown.data() + 22);
    QTest::newRow("BMP stored top down") << topDown << QSize(300, 200);

    QTest::newRow("GIF, 0 x 0 screen")
        << gifOfFrame(QSize(0, 0), QRect(0, 0, 900, 700)) << QSize(900, 700);
    QTest::newRow("GIF, 0 x 0 screen, frame off its corner")
        << gifOfFrame(QSize(0, 0), QRect(300, 200, 600, 400)) << QSize(900, 600);
    QTest::newRow("GIF, screen of no width")
        << gifOfFrame(QSize(0, 500), QRect(100, 0, 400, 300)) << QSize(500, 500);
    QTest::newRow("GIF, frame larger than the screen")
        << gifOfFrame(QSize(200, 100), QRect(0, 0, 900, 700)) << QSize(200, 100);
    // A comment and a looping block of 300 bytes before the frame's graphic control block.
    const QByteArray gif = gifOfFrame(QSize(0, 0), QRect(0, 0, 640, 480));
    const QByteArray comment = "\x21\xfe\x05notes" + QByteArray(1, '\0');
    const QByteArray loop = QByteArray("\x21\xff\x0bNETSCAPE2.0\x03\x01\x00\x00", 18) +
                            QByteArray(1, char(255)) + QByteArray(255, 'x') +
                            QByteArray(1, char(45)) + QByteArray(45, 'y') + QByteArray(1, '\0');
    QTest::newRow("GIF, extensions before the frame")
        << gif.left(19) + comment + loop + gif.mid(19) << QSize(640, 480);
}

void TestPhotoPlan::imageAsQtAllocatesIt()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, size);

    // The size the plan counts is the size Qt's reader decodes into.
    const PictureFormat format = pictureFormatOf(bytes);
    QCOMPARE(format.size, size);
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer, format.readerFormat());
    QCOMPARE(reader.read().size(), size);
}

void TestPhotoPlan::scanWork_data()
{
    QTest::addColumn<QByteArray>("jpeg");
    QTest::addColumn<qint64>("scanBlocks");
    QTest::addColumn<qint64>("codedBytes");
    QTest::addColumn<bool>("refused");

    // 2000 blocks by 1563 in each of three components; the first scan names all three.
    QTest::newRow("59 empty scans of 200 megapixels")
        << emptyScanBomb(QSize(16000, 12500), 3, 59) << qint64(3 + 58) * 2000 * 1563 << qint64(0)
        << true;
    // One code of 15 bits skips each scan's 15625 blocks: two bytes and a stuffed zero.
    QTest::newRow("2000 scans of empty blocks") << progressiveScanBomb(QSize(1000, 1000), 2000)
                                                << qint64(2000) * 15625 << qint64(2000 * 3) << true;
    // What no coded data is let cost: 250,000 blocks passed over 16 times.
    QTest::newRow("at the free work")
        << emptyScanBomb(QSize(4000, 4000), 1, 16) << qint64(16) * 250'000 << qint64(0) << false;
    QTest::newRow("a scan beyond it")
        << emptyScanBomb(QSize(4000, 4000), 1, 17) << qint64(17) * 250'000 << qint64(0) << true;
    QTest::newRow("a block row beyond it")
        << emptyScanBomb(QSize(4000, 4008), 1, 1) << qint64(501) * 500 << qint64(0) << true;
}

void TestPhotoPlan::scanWork()
{
    QFETCH(QByteArray, jpeg);
    QFETCH(qint64, scanBlocks);
    QFETCH(qint64, codedBytes);
    QFETCH(bool, refused);

    const JpegStructure structure = readJpegStructure(jpeg);
    QCOMPARE(structure.scanBlocks, scanBlocks);
    QCOMPARE(structure.codedBytes, codedBytes);

    QElapsedTimer timer;
    timer.start();
    const PhotoPlan plan = planPhoto(jpeg, QSize(757, 481));
    QCOMPARE(bool(plan.refusal), refused);
    // Told from the markers alone; a hang guard, far above the milliseconds it takes.
    QVERIFY(timer.elapsed() < 1000);
}

// Flat photos are the least coded data for the most work a whole JPEG can ask: libjpeg's ten
// scans of 4:2:0 colour, its six of grey, at the largest size allowed.
void TestPhotoPlan::realPhotosPass_data()
{
    QTest::addColumn<QByteArray>("jpeg");
    QTest::addColumn<int>("scans");

    QTest::newRow("200 megapixels of flat grey")
        << encoded(QSize(16000, 12500), "jpeg", true, QImage::Format_Grayscale8) << 6;
    QTest::newRow("100 megapixels of flat colour")
        << encoded(QSize(8000, 12500), "jpeg", true) << 10;
    QTest::newRow("12 megapixels of detail, progressive")
        << detailedJpegBytes(QSize(4032, 3024), 1, true) << 10;
}

void TestPhotoPlan::realPhotosPass()
{
    QFETCH(QByteArray, jpeg);
    QFETCH(int, scans);

    const PhotoPlan plan = planPhoto(jpeg, QSize(757, 481));

    QCOMPARE(plan.jpeg.scans, scans);
    QVERIFY2(!plan.refusal, qPrintable(plan.refusal ? plan.refusal->error : QString()));
}

QTEST_GUILESS_MAIN(TestPhotoPlan)
#include "tst_photoplan.moc"
