// SPDX-License-Identifier: GPL-3.0-or-later
// What decoding a photo will take, read from its headers before decoding: the scans and whole-photo
// coefficients of a JPEG, and the peak a decode holds of the budget, which must cover what the
// decoders allocate.

#include "JpegStructure.h"
#include "PhotoPlan.h"
#include "PictureSamples.h"

#include <QtTest>

#include <QBuffer>
#include <QImageWriter>

namespace {

QByteArray encoded(QSize size, const char* format, bool progressive = false)
{
    QImage image(size, QImage::Format_RGB32);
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
    void wholeDecodeLimit();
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

void TestPhotoPlan::wholeDecodeLimit()
{
    // A PNG is decoded whole: one whose image would pass Qt's allocation limit is refused, with
    // words of the program's own.
    const PhotoPlan plan = planPhoto(blackPng(QSize(10000, 10000)), QSize(757, 481));

    QVERIFY(plan.refusal);
    QCOMPARE(plan.refusal->failure, DecodedPhoto::Failure::TooLarge);
    QCOMPARE(plan.refusal->error,
             QStringLiteral("declares 10000 x 10000 pixels, more than the 67 megapixels a PNG "
                            "picture may have (it is decoded whole, and only a JPEG photo is "
                            "decoded smaller)"));
}

QTEST_GUILESS_MAIN(TestPhotoPlan)
#include "tst_photoplan.moc"
