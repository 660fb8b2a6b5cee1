// SPDX-License-Identifier: GPL-3.0-or-later
// The three windows under a dark desktop theme, read from the painted pixels: wherever the
// program gives a background a colour of its own (the light-yellow boxes, the closeness shade of
// the description box, the splash window's white), the lettering is black; everywhere else the
// system's colours hold, light letters on the dark button face.

#include "CatalogueFixture.h"
#include "Selector.h"
#include "StartUp.h"
#include "frmMain.h"
#include "frmSpash.h"
#include "frmZoom.h"

#include <QApplication>
#include <QLabel>
#include <QPalette>
#include <QStyleFactory>
#include <QTest>

#include <memory>

namespace {

// A dark theme as desktop themes make it: light text on dark window, button and field colours.
QPalette darkPalette()
{
    const QColor face(53, 53, 53), field(35, 35, 35), light(235, 235, 235);
    QPalette dark;
    dark.setColor(QPalette::Window, face);
    dark.setColor(QPalette::WindowText, light);
    dark.setColor(QPalette::Base, field);
    dark.setColor(QPalette::AlternateBase, face);
    dark.setColor(QPalette::Text, light);
    dark.setColor(QPalette::Button, face);
    dark.setColor(QPalette::ButtonText, light);
    dark.setColor(QPalette::BrightText, Qt::red);
    dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
    dark.setColor(QPalette::HighlightedText, Qt::black);
    return dark;
}

struct Lettering {
    QColor background; // the most frequent colour
    int dark = 0;      // pixels of lightness below 80
    int light = 0;     // pixels of lightness above 175
};

// What a control shows inside its frame.
Lettering painted(QWidget* control, int inset)
{
    const QImage shot = control->grab().toImage();
    QHash<QRgb, int> counts;
    Lettering found;
    for (int y = inset; y < shot.height() - inset; ++y)
        for (int x = inset; x < shot.width() - inset; ++x) {
            const QColor colour = shot.pixelColor(x, y);
            ++counts[colour.rgb()];
            found.dark += colour.lightness() < 80;
            found.light += colour.lightness() > 175;
        }
    QRgb most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > counts.value(most))
            most = it.key();
    found.background = QColor(most);
    return found;
}

QByteArray describe(const Lettering& lettering)
{
    return QStringLiteral("background %1, %2 dark and %3 light pixels")
        .arg(lettering.background.name())
        .arg(lettering.dark)
        .arg(lettering.light)
        .toUtf8();
}

} // namespace

enum class Background { OwnLight, System };
Q_DECLARE_METATYPE(Background)

class TestDarkTheme : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void mainWindow_data();
    void mainWindow();
    void zoomWindow();
    void splashWindow_data();
    void splashWindow();

private:
    frmMain* main() const { return m_startUp->mainWindow(); }
    void select(int di, int dod);

    std::unique_ptr<CatalogueFixture> m_catalogue;
    std::unique_ptr<StartUp> m_startUp;
};

void TestDarkTheme::initTestCase()
{
    // The program's own style, Fusion, takes the desktop's palette as it is.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(darkPalette());
}

void TestDarkTheme::init()
{
    m_catalogue = std::make_unique<CatalogueFixture>();
    m_catalogue->writeConfiguration(CatalogueFixture::workedExample());
    m_startUp = std::make_unique<StartUp>(m_catalogue->folder());
    QCOMPARE(m_startUp->run(), 0);
    QVERIFY(QTest::qWaitForWindowExposed(main()));
}

void TestDarkTheme::cleanup()
{
    m_startUp.reset();
    m_catalogue.reset();
}

void TestDarkTheme::select(int di, int dod)
{
    main()->findChild<Selector*>("sbDI")->setPosition(di);
    main()->findChild<Selector*>("sbDOD")->setPosition(dod);
}

void TestDarkTheme::mainWindow_data()
{
    QTest::addColumn<int>("dod");   // of indicator 1, which has no photos
    QTest::addColumn<int>("speed"); // set on the fine-tune bar; 0 leaves it
    QTest::addColumn<QString>("control");
    QTest::addColumn<Background>("background");

    QTest::newRow("description box, light yellow") << 0 << 0 << "txtTxt" << Background::OwnLight;
    QTest::newRow("description box, shaded") << 1 << 60 << "txtTxt" << Background::OwnLight;
    QTest::newRow("wind speed") << 1 << 0 << "txtWind" << Background::OwnLight;
    QTest::newRow("EF rating") << 1 << 0 << "txtEF" << Background::OwnLight;
    QTest::newRow("big text on the button face") << 1 << 0 << "txtBigText" << Background::System;
    QTest::newRow("heading") << 0 << 0 << "Label2" << Background::System;
    QTest::newRow("fine-tune caption") << 1 << 0 << "Label5" << Background::System;
    QTest::newRow("result caption") << 1 << 0 << "Label1" << Background::System;
}

void TestDarkTheme::mainWindow()
{
    QFETCH(int, dod);
    QFETCH(int, speed);
    QFETCH(QString, control);
    QFETCH(Background, background);
    select(1, dod);
    if (speed > 0)
        main()->findChild<Selector*>("sbFineTune")->setPosition(speed);
    QWidget* shown = main()->findChild<QWidget*>(control);
    QVERIFY(shown);
    QVERIFY(shown->isVisible());

    const Lettering lettering = painted(shown, 4);
    if (background == Background::OwnLight) {
        QVERIFY2(lettering.background.lightness() > 150, describe(lettering));
        QVERIFY2(lettering.dark > 20, describe(lettering));
    } else {
        QVERIFY2(lettering.background == darkPalette().color(QPalette::Button),
                 describe(lettering));
        QVERIFY2(lettering.light > 20, describe(lettering));
    }
}

void TestDarkTheme::zoomWindow()
{
    frmZoom* zoom = m_startUp->openZoom();
    QVERIFY(zoom);
    QVERIFY(QTest::qWaitForWindowExposed(zoom));
    QWidget* text = zoom->findChild<QWidget*>("txtZoom");
    QVERIFY(text);

    const Lettering lettering = painted(text, 4);
    QVERIFY2(lettering.background.lightness() > 175, describe(lettering));
    QVERIFY2(lettering.dark > 100, describe(lettering));
    // Return stays a button of the system's colours.
    const Lettering button = painted(zoom->findChild<QWidget*>("btnReturn"), 4);
    QVERIFY2(button.background.lightness() < 100 && button.light > 20, describe(button));
}

void TestDarkTheme::splashWindow_data()
{
    QTest::addColumn<QString>("label");

    for (const char* name : {"Label1", "Label2", "Label3", "lblVersion", "lblVersion_Date"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestDarkTheme::splashWindow()
{
    QFETCH(QString, label);
    frmSpash splash;
    splash.show();
    QVERIFY(QTest::qWaitForWindowExposed(&splash));
    auto* caption = splash.findChild<QLabel*>(label);
    QVERIFY(caption);

    // The label is transparent: its lettering lies on the window's white.
    const QImage shot = splash.grab(caption->geometry()).toImage();
    int dark = 0, white = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QColor colour = shot.pixelColor(x, y);
            dark += colour.lightness() < 80;
            white += colour == QColor(Qt::white);
        }
    QVERIFY2(white > shot.width() * shot.height() / 3, qPrintable(QString::number(white)));
    QVERIFY2(dark > 20, qPrintable(QString::number(dark)));
}

QTEST_MAIN(TestDarkTheme)
#include "tst_darktheme.moc"
