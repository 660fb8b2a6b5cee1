// SPDX-License-Identifier: GPL-3.0-or-later
// The sizes skelvo-photos reads from a HEIF file's boxes before libheif decodes anything: what
// the primary picture declares, and what its tiles declare together; and, of a file cut short or
// of damaged boxes, no read outside its bytes (the sanitizer build checks every one).

#include "HeifLayout.h"
#include "HeifSamples.h"

#include <QFile>
#include <QTest>

namespace {

QByteArray heicFixture()
{
    QFile file(QStringLiteral(HEIC_FIXTURE));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestHeifLayout : public QObject {
    Q_OBJECT

private slots:
    void declaredSizes_data();
    void declaredSizes();
    void damagedBoxesReadWithin();
};

void TestHeifLayout::declaredSizes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("declared");
    QTest::addColumn<qint64>("decodedPixels");
    QTest::addColumn<qint64>("tiles");

    // The fixture's picture is stored 300 x 400 (libheif turned it before encoding) and coded
    // 304 x 400, HEVC coding whole blocks of 8.
    const QByteArray fixture = heicFixture();
    const qint64 coded = 304 * 400;
    QTest::newRow("an iPhone's photo") << fixture << QSize(300, 400) << coded << qint64(0);
    QTest::newRow("a picture coded as it declares")
        << heicPictureOf(hevcConfigurationCoding(QSize(640, 480)), QSize(640, 480))
        << QSize(640, 480) << qint64(640 * 480) << qint64(0);
    QTest::newRow("a picture coded larger than it declares")
        << heicPictureOf(hevcConfigurationCoding(QSize(20000, 20000)), QSize(100, 100))
        << QSize(100, 100) << qint64(20000) * 20000 << qint64(0);
    QTest::newRow("a grid declaring 30000 x 30000")
        << heicGridOf(fixture, 2, 2, QSize(15000, 15000), QSize(30000, 30000))
        << QSize(30000, 30000) << qint64(4) * 15000 * 15000 << qint64(4);
    // Tiles may reach past the output; each is decoded whole all the same.
    QTest::newRow("a grid whose tiles reach past its output")
        << heicGridOf(fixture, 2, 3, QSize(300, 400), QSize(800, 700)) << QSize(800, 700)
        << 6 * coded << qint64(6);
    QTest::newRow("a grid of 32-bit sizes")
        << heicGridOf(fixture, 1, 2, QSize(40000, 10), QSize(80000, 10)) << QSize(80000, 10)
        << qint64(2) * 40000 * 10 << qint64(2);
    // Decoded at the size their parameter sets give: libheif took 55 s for these.
    QTest::newRow("a grid of 16384 tiles that declare less than they hold")
        << heicGridOf(fixture, 128, 128, QSize(1, 1), QSize(128, 128)) << QSize(128, 128)
        << 16384 * coded << qint64(16384);
}

void TestHeifLayout::declaredSizes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, declared);
    QFETCH(qint64, decodedPixels);
    QFETCH(qint64, tiles);
    const HeifLayout layout = heifLayoutOf(bytes);
    QVERIFY(layout.readable);
    QCOMPARE(layout.declared, declared);
    QCOMPARE(layout.decodedPixels, decodedPixels);
    QCOMPARE(layout.tiles, tiles);
}

// Cut short before its coded pictures, a grid is not read; with any byte made 0xFF (sizes and
// counts among them), it is read within its bytes: either not at all, or to sizes it holds.
void TestHeifLayout::damagedBoxesReadWithin()
{
    const QByteArray grid = heicGridOf(heicFixture(), 2, 2, QSize(300, 400), QSize(600, 800));
    const qsizetype codedAt = grid.indexOf("mdat") + 4;
    QVERIFY(codedAt > 4);
    QVERIFY(heifLayoutOf(grid).readable);
    for (qsizetype length = 0; length < codedAt; ++length) {
        // A copy of its own, so that a read past the cut is a read past the allocation.
        const QByteArray cut(grid.constData(), length);
        QVERIFY2(!heifLayoutOf(cut).readable, qPrintable(QString::number(length)));
    }
    for (qsizetype at = 0; at < grid.size(); ++at) {
        QByteArray damaged = grid;
        damaged[at] = char(0xFF);
        const HeifLayout layout = heifLayoutOf(damaged);
        if (layout.readable)
            QVERIFY2(!layout.declared.isEmpty() && layout.decodedPixels > 0,
                     qPrintable(QString::number(at)));
    }
}

QTEST_GUILESS_MAIN(TestHeifLayout)
#include "tst_heiflayout.moc"
