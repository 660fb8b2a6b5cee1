// SPDX-License-Identifier: GPL-3.0-or-later
// Photos are held for the sharpest screen the window may be shown on, not for the primary one:
// with a primary screen of device pixel ratio 1 and a second of ratio 2, a 12-megapixel photo is
// held at twice the photo area's size, and so shows sharp on either screen.

#include "CatalogueFixture.h"
#include "HeldPhotoSize.h"
#include "PhotoAreaSize.h"
#include "StartUp.h"

#include <QGuiApplication>
#include <QScreen>
#include <QtTest>

class TestHeldPhotoSize : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void sharpestScreen();
    void heldAtStartUp();
};

void TestHeldPhotoSize::initTestCase()
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.size() != 2 || screens[1]->devicePixelRatio() != 2)
        QSKIP("needs the two screens of two-screens.json (ctest gives them)");
    QCOMPARE(QGuiApplication::primaryScreen()->devicePixelRatio(), 1.0);
}

void TestHeldPhotoSize::sharpestScreen()
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    QCOMPARE(heldPhotoSize(screens), PhotoAreaSize * 2);
    QCOMPARE(heldPhotoSize({screens[0]}), PhotoAreaSize);
    QCOMPARE(heldPhotoSize({}), PhotoAreaSize);
}

void TestHeldPhotoSize::heldAtStartUp()
{
    CatalogueFixture catalogue;
    catalogue.writeConfiguration(CatalogueFixture::workedExample());
    catalogue.writePhoto(QStringLiteral("GS.jpg"), QSize(4032, 3024), QColor(40, 170, 60));
    StartUp startUp(catalogue.folder());
    QCOMPARE(startUp.run(), 0);
    // The photo area stretches a photo to its rectangle: held at that rectangle's size on the
    // sharper screen.
    QCOMPARE(startUp.module().database->indicator(1).DIPicture.image.size(), PhotoAreaSize * 2);
}

QTEST_MAIN(TestHeldPhotoSize)
#include "tst_heldphotosize.moc"
