// SPDX-License-Identifier: GPL-3.0-or-later
// The splash window's look: caption, client size, no icon, white background, the two pictures at
// their own size showing the artwork drawn for the screen's device pixel ratio (the test runs
// again at QT_SCALE_FACTOR 2), and every caption with its text, place, font and alignment, each
// fitting its box.

#include "SkelvoVersion.h"
#include "frmSpash.h"

#include <QFontInfo>
#include <QLabel>
#include <QPainter>
#include <QTest>

namespace {

const QStringList SansFaces = {QStringLiteral("MS Sans Serif"),
                               QStringLiteral("Microsoft Sans Serif"),
                               QStringLiteral("Liberation Sans"), QStringLiteral("Arial")};
const QStringList SerifFaces = {QStringLiteral("Times New Roman"),
                                QStringLiteral("Liberation Serif")};

// The artwork as it shows on the white window, pixel for pixel (Qt reads a picture named @2x as
// one of device pixel ratio 2).
QImage onWhite(const QString& resource)
{
    QImage artwork(resource);
    artwork.setDevicePixelRatio(1);
    QImage image(artwork.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.drawImage(0, 0, artwork);
    return image;
}

} // namespace

class TestSplash : public QObject {
    Q_OBJECT

private slots:
    void window();
    void background();
    void captions_data();
    void captions();
    void pictures_data();
    void pictures();
};

void TestSplash::window()
{
    frmSpash splash;
    QCOMPARE(splash.windowTitle(), QStringLiteral("Skelvo"));
    QCOMPARE(splash.size(), QSize(710, 466));
    QCOMPARE(splash.windowType(), Qt::Window);
    QVERIFY(!(splash.windowFlags() & Qt::FramelessWindowHint));
    QVERIFY(!splash.isModal());
    QVERIFY(splash.testAttribute(Qt::WA_DeleteOnClose));

    // No icon: what stands for one is wholly transparent, not the desktop's stand-in.
    QVERIFY(!splash.windowIcon().isNull());
    const QImage icon = splash.windowIcon().pixmap(32).toImage();
    QVERIFY(!icon.isNull());
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x)
            QCOMPARE(icon.pixelColor(x, y).alpha(), 0);
}

void TestSplash::background()
{
    frmSpash splash;
    const QImage shot = splash.grab().toImage();
    const qreal ratio = shot.devicePixelRatio();
    QCOMPARE(shot.deviceIndependentSize().toSize(), QSize(710, 466));
    // Free window surface, and parts of caption boxes that hold no lettering: the labels are
    // transparent.
    const QPoint places[] = {{700, 300}, {10, 300}, {600, 150}, {2, 2}, {445, 455}, {655, 235}};
    for (const QPoint& place : places)
        QVERIFY2(shot.pixelColor(place * ratio) == QColor(Qt::white),
                 qPrintable(QStringLiteral("%1,%2: %3")
                                .arg(place.x())
                                .arg(place.y())
                                .arg(shot.pixelColor(place * ratio).name())));
}

void TestSplash::captions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<qreal>("points");
    QTest::addColumn<bool>("serif");
    QTest::addColumn<bool>("right");

    QTest::newRow("Label1") << "Label1"
                            << "Enhanced Fujita Scale Training Toolkit" << QRect(68, 192, 593, 45)
                            << 24.0 << false << false;
    QTest::newRow("Label2") << "Label2"
                            << "Skelvo" << QRect(272, 260, 177, 77) << 48.0 << true << false;
    QTest::newRow("Label3") << "Label3"
                            << "Loading Image Database ......" << QRect(192, 364, 349, 45) << 18.0
                            << false << false;
    QTest::newRow("lblVersion") << "lblVersion" << QStringLiteral("Version:  ") + SkelvoVersion
                                << QRect(20, 436, 237, 25) << 12.0 << false << false;
    QTest::newRow("lblVersion_Date")
        << "lblVersion_Date"
        << "November 13, 2006" << QRect(440, 436, 249, 25) << 12.0 << false << true;
}

void TestSplash::captions()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QRect, geometry);
    QFETCH(qreal, points);
    QFETCH(bool, serif);
    QFETCH(bool, right);

    frmSpash splash;
    const auto* label = splash.findChild<QLabel*>(name);
    QVERIFY(label);
    QCOMPARE(label->text(), text);
    QCOMPARE(label->geometry(), geometry);
    QCOMPARE(label->font().pointSizeF(), points);
    QVERIFY(label->font().bold());
    const QString face = QFontInfo(label->font()).family();
    QVERIFY2((serif ? SerifFaces : SansFaces).contains(face), qPrintable(face));
    QCOMPARE(label->alignment() & Qt::AlignHorizontal_Mask, right ? Qt::AlignRight : Qt::AlignLeft);
    QVERIFY(!label->autoFillBackground());

    // The text fits on its lines inside the box, nothing cut off.
    const QRect needed =
        label->fontMetrics().boundingRect(QRect(QPoint(0, 0), QSize(geometry.width(), 10000)),
                                          int(label->alignment()) | Qt::TextWordWrap, text);
    QVERIFY2(needed.width() <= geometry.width() && needed.height() <= geometry.height(),
             qPrintable(QStringLiteral("needs %1 x %2").arg(needed.width()).arg(needed.height())));
}

void TestSplash::pictures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("resource");
    QTest::addColumn<QRect>("geometry");

    QTest::newRow("Image1") << "Image1"
                            << ":/assets/Image1.png" << QRect(4, 4, 173, 172);
    QTest::newRow("Image2") << "Image2"
                            << ":/assets/Image2.png" << QRect(384, 12, 317, 105);
}

void TestSplash::pictures()
{
    QFETCH(QString, name);
    QFETCH(QString, resource);
    QFETCH(QRect, geometry);

    frmSpash splash;
    const auto* picture = splash.findChild<QLabel*>(name);
    QVERIFY(picture);
    QCOMPARE(picture->geometry(), geometry);

    // On a screen of device pixel ratio 2 the picture drawn at twice the size shows, pixel for
    // pixel, not the picture at its own size scaled up.
    const qreal ratio = splash.devicePixelRatio();
    QVERIFY2(ratio == 1 || ratio == 2, qPrintable(QString::number(ratio)));
    QImage expected = onWhite(
        ratio == 1 ? resource
                   : QString(resource).replace(QStringLiteral(".png"), QStringLiteral("@2x.png")));
    expected.setDevicePixelRatio(ratio);
    QCOMPARE(expected.size(), geometry.size() * ratio);
    QCOMPARE(picture->pixmap().devicePixelRatio(), ratio);
    const QImage shown = splash.grab(geometry).toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.size(), expected.size());
    QCOMPARE(shown, expected);
}

QTEST_MAIN(TestSplash)
#include "tst_splash.moc"
