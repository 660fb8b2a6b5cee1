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

    const QByteArray fixture = heicFixture();
    // Stored as libheif encoded it, upright, its rotation a property beside.
    QTest::newRow("an iPhone's photo") << fixture << QSize(300, 400) << qint64(120000) << qint64(0);
    QTest::newRow("a grid declaring 30000 x 30000")
        << heicGridOf(fixture, 2, 2, QSize(15000, 15000), QSize(30000, 30000))
        << QSize(30000, 30000) << qint64(4) * 15000 * 15000 << qint64(4);
    // Tiles may reach past the output; each is decoded whole all the same.
    QTest::newRow("a grid whose tiles reach past its output")
        << heicGridOf(fixture, 2, 3, QSize(400, 300), QSize(1100, 500)) << QSize(1100, 500)
        << qint64(6) * 400 * 300 << qint64(6);
    QTest::newRow("a grid of 32-bit sizes")
        << heicGridOf(fixture, 1, 2, QSize(40000, 10), QSize(80000, 10)) << QSize(80000, 10)
        << qint64(2) * 40000 * 10 << qint64(2);
    QTest::newRow("a grid of 16384 tiles")
        << heicGridOf(fixture, 128, 128, QSize(128, 128), QSize(8000, 8000)) << QSize(8000, 8000)
        << qint64(16384) * 128 * 128 << qint64(16384);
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

// Cut short anywhere, or with any byte of its boxes made 0xFF (sizes and counts among them), a
// grid is read within its bytes: either not at all, or to sizes its boxes hold.
void TestHeifLayout::damagedBoxesReadWithin()
{
    const QByteArray grid = heicGridOf(heicFixture(), 2, 2, QSize(400, 300), QSize(800, 600));
    const qsizetype boxesEnd = grid.indexOf("mdat") - 4;
    QVERIFY(boxesEnd > 0);
    for (qsizetype length = 0; length < boxesEnd; ++length) {
        // A copy of its own, so that a read past the cut is a read past the allocation.
        const QByteArray cut(grid.constData(), length);
        QVERIFY2(!heifLayoutOf(cut).readable, qPrintable(QString::number(length)));
    }
    QVERIFY(heifLayoutOf(grid.first(boxesEnd)).readable);
    for (qsizetype at = 0; at < boxesEnd; ++at) {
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
