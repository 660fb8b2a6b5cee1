// SPDX-License-Identifier: GPL-3.0-or-later
// The artwork is linked into every program that links skelvo_assets: each picture loads from its
// resource path at its drawn size, and its corners suit where it is shown (the splash pictures
// sit on a white window, the icon's tile has transparent corners).

#include <QImage>
#include <QTest>

class TestAssets : public QObject {
    Q_OBJECT

private slots:
    void picture_data();
    void picture();
};

void TestAssets::picture_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRgb>("corner");

    const QRgb white = qRgba(255, 255, 255, 255);
    QTest::newRow("window icon") << ":/assets/skelvo.png" << QSize(256, 256) << qRgba(0, 0, 0, 0);
    QTest::newRow("splash funnel") << ":/assets/Image1.png" << QSize(173, 172) << white;
    QTest::newRow("splash title") << ":/assets/Image2.png" << QSize(317, 105) << white;
}

void TestAssets::picture()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    QFETCH(QRgb, corner);

    const QImage image(path);
    QVERIFY2(!image.isNull(), qPrintable(path + " does not load"));
    QCOMPARE(image.size(), size);

    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    const QPoint corners[] = {{0, 0},
                              {size.width() - 1, 0},
                              {0, size.height() - 1},
                              {size.width() - 1, size.height() - 1}};
    for (const QPoint& point : corners) {
        const QRgb pixel = argb.pixel(point);
        // A fully transparent pixel may carry any colour.
        const QRgb seen = qAlpha(pixel) == 0 ? qRgba(0, 0, 0, 0) : pixel;
        QCOMPARE(seen, corner);
    }
}

QTEST_GUILESS_MAIN(TestAssets)
#include "tst_assets.moc"
