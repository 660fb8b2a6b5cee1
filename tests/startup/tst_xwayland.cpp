// SPDX-License-Identifier: GPL-3.0-or-later
// The windows through XWayland, on a Wayland compositor whose X11 window manager keeps the
// places programs ask for (mutter): Skelvo places its windows as on X11, and the zoom window
// opens over the main window, also after the main window moved, with the problem box centred
// on it. The places are read back from the X server (xwininfo), not from Qt, which takes them
// from what the window manager tells it.
// Runs on mutter, nested in an X server, with its XWayland (scripts/with-mutter).

#include "CatalogueFixture.h"
#include "ProblemBox.h"
#include "RectText.h"
#include "StartUp.h"
#include "frmMain.h"
#include "frmZoom.h"

#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

namespace {

// Where the X server shows a window's inside (its frame left out), or a null rectangle.
QRect onServer(QWidget* window)
{
    QProcess process;
    process.start(QStringLiteral("xwininfo"),
                  {QStringLiteral("-id"), QString::number(window->winId())});
    if (!process.waitForFinished(10000) || process.exitCode() != 0)
        return QRect();
    const QString info = QString::fromUtf8(process.readAllStandardOutput());
    const auto value = [&](const char* field) {
        return QRegularExpression(QLatin1String(field) + QLatin1String(":\\s+(-?\\d+)"))
            .match(info)
            .captured(1)
            .toInt();
    };
    return QRect(value("Absolute upper-left X"), value("Absolute upper-left Y"), value("Width"),
                 value("Height"));
}

// Skelvo on the worked example, with one photo it cannot read when a problem is wanted.
struct Started {
    explicit Started(bool withProblem)
    {
        catalogue.writeConfiguration(CatalogueFixture::workedExample());
        if (withProblem)
            catalogue.writeFile(QStringLiteral("Examples/GS_01.jpg"), "not a JPEG photo");
    }

    CatalogueFixture catalogue;
    StartUp startUp{catalogue.folder()};
};

} // namespace

class TestXWayland : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void zoomOverMainWindow_data();
    void zoomOverMainWindow();
    void problemBoxOverMainWindow();
};

void TestXWayland::initTestCase()
{
    if (QGuiApplication::platformName() != u"xcb" || !qEnvironmentVariableIsSet("WAYLAND_DISPLAY"))
        QSKIP("needs XWayland on a Wayland compositor (scripts/with-mutter runs this test)");
}

void TestXWayland::zoomOverMainWindow_data()
{
    QTest::addColumn<QPoint>("movedTo"); // the main window's frame, or where it first showed

    QTest::newRow("at its first place") << QPoint();
    QTest::newRow("moved") << QPoint(260, 200);
}

void TestXWayland::zoomOverMainWindow()
{
    QFETCH(QPoint, movedTo);
    Started started(false);
    QCOMPARE(started.startUp.run(), 0);
    frmMain* main = started.startUp.mainWindow();
    QVERIFY(QTest::qWaitForWindowExposed(main));
    if (!movedTo.isNull()) {
        // Once the window manager has framed it: the move then shifts the frame.
        QTRY_VERIFY(main->frameGeometry() != main->geometry());
        const QRect before = onServer(main);
        const QPoint expected = before.topLeft() + movedTo - main->frameGeometry().topLeft();
        main->move(movedTo);
        QTRY_COMPARE(onServer(main).topLeft(), expected);
    }

    frmZoom* zoom = started.startUp.openZoom();
    QVERIFY(QTest::qWaitForWindowExposed(zoom));
    QTRY_COMPARE(onServer(zoom).topLeft(), onServer(main).topLeft());
    // And it stays there.
    QTest::qWait(300);
    qInfo("main window %s, zoom window %s", qPrintable(rectText(onServer(main))),
          qPrintable(rectText(onServer(zoom))));
    QCOMPARE(onServer(zoom).topLeft(), onServer(main).topLeft());
}

void TestXWayland::problemBoxOverMainWindow()
{
    Started started(true);
    QCOMPARE(started.startUp.run(), 0);
    ProblemBox* box = started.startUp.problemBox();
    QVERIFY(box);
    frmMain* main = started.startUp.mainWindow();
    QVERIFY(QTest::qWaitForWindowExposed(main));
    QVERIFY(QTest::qWaitForWindowExposed(box));
    // Centred on the main window, both with frames of the same height above them.
    const auto offCentre = [&] {
        return onServer(box).center() - onServer(main).center();
    };
    QTRY_VERIFY2(
        offCentre().manhattanLength() <= 2,
        qPrintable(rectText(onServer(box)) + QStringLiteral(" over ") + rectText(onServer(main))));
    QTest::qWait(300);
    qInfo("main window %s, problem box %s", qPrintable(rectText(onServer(main))),
          qPrintable(rectText(onServer(box))));
    QVERIFY(offCentre().manhattanLength() <= 2);
}

QTEST_MAIN(TestXWayland)
#include "tst_xwayland.moc"
