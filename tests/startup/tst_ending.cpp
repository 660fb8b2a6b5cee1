// SPDX-License-Identifier: GPL-3.0-or-later
// How the program ends: closing the main window discards it at once, and the program runs until
// its last window is closed, the zoom window included. The ending is watched inside a running
// QApplication::exec(), as in the program itself.

#include "CatalogueFixture.h"
#include "ProblemBox.h"
#include "StartUp.h"
#include "TextBox.h"
#include "frmMain.h"
#include "frmZoom.h"

#include <QApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

class TestEnding : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void mainWindowIsDiscardedOnClose();
    void lastWindowEndsTheProgram_data();
    void lastWindowEndsTheProgram();
    void problemBoxGoesWithTheMainWindow();

private:
    std::unique_ptr<CatalogueFixture> m_catalogue;
    std::unique_ptr<StartUp> m_startUp;
};

void TestEnding::init()
{
    m_catalogue = std::make_unique<CatalogueFixture>();
    m_catalogue->writeConfiguration(CatalogueFixture::workedExample());
    m_startUp = std::make_unique<StartUp>(m_catalogue->folder());
    QCOMPARE(m_startUp->run(), 0);
    QVERIFY(QTest::qWaitForWindowExposed(m_startUp->mainWindow()));
}

void TestEnding::cleanup()
{
    m_startUp.reset();
    m_catalogue.reset();
}

void TestEnding::mainWindowIsDiscardedOnClose()
{
    QPointer<frmMain> main = m_startUp->mainWindow();
    QVERIFY(main->close());
    QVERIFY(main.isNull() || !main->isVisible());
    QTRY_VERIFY(main.isNull());
}

void TestEnding::lastWindowEndsTheProgram_data()
{
    QTest::addColumn<bool>("zoomOpen");

    QTest::newRow("main window alone") << false;
    QTest::newRow("zoom window open") << true;
}

void TestEnding::lastWindowEndsTheProgram()
{
    QFETCH(bool, zoomOpen);

    QPointer<frmMain> main = m_startUp->mainWindow();
    QVERIFY(QApplication::quitOnLastWindowClosed());
    if (zoomOpen) {
        QTest::mouseClick(main->findChild<TextBox*>("txtTxt")->viewport(), Qt::LeftButton, {},
                          QPoint(20, 10));
        QVERIFY(m_startUp->zoomWindow());
        QVERIFY(QTest::qWaitForWindowExposed(m_startUp->zoomWindow()));
    }
    QPointer<frmZoom> zoom = m_startUp->zoomWindow();

    // Inside the event loop: close the main window; one turn later, note what is left and close
    // the zoom window, if it is open.
    QSignalSpy lastClosed(qApp, &QGuiApplication::lastWindowClosed);
    int lastClosedWithZoomOpen = -1;
    bool mainShownWithZoomOpen = true;
    bool zoomVisibleAfterMain = false;
    QTimer::singleShot(0, main, [&] {
        main->close();
        if (!zoom)
            return;
        QTimer::singleShot(0, zoom, [&] {
            lastClosedWithZoomOpen = int(lastClosed.count());
            mainShownWithZoomOpen = main && main->isVisible();
            zoomVisibleAfterMain = zoom->isVisible();
            zoom->close();
        });
    });
    // Should the program not end by itself.
    QTimer giveUp;
    giveUp.setSingleShot(true);
    connect(&giveUp, &QTimer::timeout, qApp, [] { QCoreApplication::exit(99); });
    giveUp.start(10000);

    QCOMPARE(QApplication::exec(), 0);
    QCOMPARE(lastClosed.count(), 1);
    if (zoomOpen) {
        QCOMPARE(lastClosedWithZoomOpen, 0);
        QVERIFY(zoomVisibleAfterMain);
        QVERIFY(!mainShownWithZoomOpen);
    }
    QTRY_VERIFY(main.isNull());
    QTRY_VERIFY(zoom.isNull());
}

void TestEnding::problemBoxGoesWithTheMainWindow()
{
    // A catalogue with a warning: BF's wind line lacks its upper bound.
    QStringList lines = CatalogueFixture::workedExample();
    lines[14] = QStringLiteral("75, 65");
    m_catalogue->writeConfiguration(lines);
    m_startUp = std::make_unique<StartUp>(m_catalogue->folder());
    QCOMPARE(m_startUp->run(), 0);
    QPointer<frmMain> main = m_startUp->mainWindow();
    QPointer<ProblemBox> box = m_startUp->problemBox();
    QVERIFY(box);
    // On Wayland it shows once the main window is on the screen.
    QVERIFY(QTest::qWaitFor([&] { return box->isVisible(); }));
    QVERIFY(QTest::qWaitForWindowExposed(box));

    QTimer::singleShot(0, main, [&] { main->close(); });
    QTimer giveUp;
    giveUp.setSingleShot(true);
    connect(&giveUp, &QTimer::timeout, qApp, [] { QCoreApplication::exit(99); });
    giveUp.start(10000);

    QCOMPARE(QApplication::exec(), 0);
    QTRY_VERIFY(main.isNull());
    QVERIFY(box.isNull());
}

QTEST_MAIN(TestEnding)
#include "tst_ending.moc"
