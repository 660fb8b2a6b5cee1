// SPDX-License-Identifier: GPL-3.0-or-later
// Photos added with skelvo-photos as Skelvo then shows them: the photo area stretches every photo
// to its rectangle, so a circle in a 4:3 photo or in an upright (EXIF-turned) one stays a circle
// only when skelvo-photos fitted the photo to the area first. The photo area is taken from the
// screen (on the xcb platform, from the X server) and the circle's width and height measured.

#include "CatalogueFixture.h"
#include "Selector.h"
#include "StartUp.h"
#include "TestPictures.h"
#include "frmMain.h"

#include <QApplication>
#include <QBuffer>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A grey photo of size with a white circle in the middle, which cropping leaves whole; EXIF
// orientation 6 when turned (shown turned clockwise, upright).
QByteArray circlePhoto(QSize size, bool turned)
{
    const QImage image =
        discPicture(size, QColor(90, 90, 90), std::min(size.width(), size.height()) / 5);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 92);
    return turned ? withOrientation(bytes, 6) : bytes;
}

// Width over height of the white pixels' bounding box; 0 while the photo, whose grey is darker
// than any face of the window, does not show.
double circleProportion(const QImage& shot)
{
    QRect box;
    bool photoShown = false;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const int grey = qGray(shot.pixel(x, y));
            if (grey > 247)
                box |= QRect(x, y, 1, 1);
            photoShown = photoShown || (grey > 80 && grey < 100);
        }
    return box.isEmpty() || !photoShown ? 0 : double(box.width()) / box.height();
}

} // namespace

class TestPhotosShown : public QObject {
    Q_OBJECT

private slots:
    void circlesStayCircles_data();
    void circlesStayCircles();
};

void TestPhotosShown::circlesStayCircles_data()
{
    QTest::addColumn<QSize>("stored");
    QTest::addColumn<bool>("turned");
    QTest::addColumn<QString>("fit");
    QTest::addColumn<double>("proportion"); // of the circle as shown
    QTest::addColumn<double>("tolerance");

    QTest::newRow("4:3, padded") << QSize(800, 600) << false << "pad" << 1.0 << 0.02;
    QTest::newRow("EXIF portrait, padded") << QSize(800, 600) << true << "pad" << 1.0 << 0.02;
    QTest::newRow("4:3, cropped") << QSize(800, 600) << false << "crop" << 1.0 << 0.02;
    QTest::newRow("EXIF portrait, cropped") << QSize(800, 600) << true << "crop" << 1.0 << 0.02;
    // What the photo area does to a photo left as it is: 757:481 against 4:3, and 3:4.
    QTest::newRow("4:3, as it is") << QSize(800, 600) << false << "none" << 1.18 << 0.03;
    QTest::newRow("EXIF portrait, as it is") << QSize(800, 600) << true << "none" << 2.10 << 0.05;
}

void TestPhotosShown::circlesStayCircles()
{
    QFETCH(QSize, stored);
    QFETCH(bool, turned);
    QFETCH(QString, fit);
    QFETCH(double, proportion);
    QFETCH(double, tolerance);

    CatalogueFixture catalogue;
    catalogue.writeConfiguration(CatalogueFixture::workedExample());
    QTemporaryDir phone;
    const QString source = phone.filePath(QStringLiteral("IMG_0001.JPG"));
    QFile file(source);
    const QByteArray bytes = circlePhoto(stored, turned);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    file.close();
    QProcess photos;
    photos.start(QStringLiteral(SKELVO_PHOTOS),
                 {QStringLiteral("add"), QStringLiteral("--folder"), catalogue.folder(),
                  QStringLiteral("--fit"), fit, QStringLiteral("GS"), QStringLiteral("1"), source});
    QVERIFY(photos.waitForFinished(60000));
    QVERIFY2(photos.exitCode() == 0, photos.readAllStandardError().constData());

    StartUp startUp(catalogue.folder());
    QCOMPARE(startUp.run(), 0);
    frmMain* main = startUp.mainWindow();
    QVERIFY(QTest::qWaitForWindowExposed(main));
    main->findChild<Selector*>(QStringLiteral("sbDOD"))->setPosition(1);
    const QWidget* area = main->findChild<QWidget*>(QStringLiteral("picPic"));
    QVERIFY(area && area->isVisible());
    QApplication::processEvents();

    // What the screen shows of the photo area, taken from the window system.
    const QRect rect(area->mapTo(main, QPoint(0, 0)), area->size());
    QImage shot;
    QTRY_VERIFY_WITH_TIMEOUT(
        !(shot = main->screen()
                     ->grabWindow(main->winId(), rect.x(), rect.y(), rect.width(), rect.height())
                     .toImage())
                .isNull() &&
            circleProportion(shot) > 0,
        10000);
    const double shown = circleProportion(shot);
    QVERIFY2(std::abs(shown / proportion - 1.0) <= tolerance,
             qPrintable(QStringLiteral("the circle shows %1 times as wide as high").arg(shown)));
}

QTEST_MAIN(TestPhotosShown)
#include "tst_photos_shown.moc"
