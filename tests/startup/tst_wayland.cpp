// SPDX-License-Identifier: GPL-3.0-or-later
// The windows on a Wayland compositor, where no program places its own windows: the zoom window
// and the problem box are windows of the main window's (xdg_toplevel parents), which a tiling
// compositor floats over it instead of laying them beside it, and stand over the main window.
// The problem box is mapped only after the main window, whose child it can be only while the main
// window is mapped.
// Runs on sway, headless (scripts/with-sway), whose IPC tells where each window stands. (sway 1.7
// centres such a window on the screen, not on its parent: over a main window moved aside it
// stands centred all the same.)

#include "CatalogueFixture.h"
#include "ProblemBox.h"
#include "RectText.h"
#include "StartUp.h"
#include "frmMain.h"
#include "frmZoom.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtTest>

#include <functional>
#include <optional>

namespace {

const QString MainTitle =
    QStringLiteral("Skelvo - Enhanced Fujita Scale Damage Assessment Toolkit");

QByteArray swaymsg(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral("swaymsg"), arguments);
    if (!process.waitForFinished(10000) || process.exitCode() != 0)
        return QByteArray();
    return process.readAllStandardOutput();
}

// Every window sway shows, by its title: where it stands on the screen, its frame included.
struct Placed {
    qint64 id = 0;
    QRect frame;
    bool floating = false; // over the tiled windows, not tiled beside them
};

void collect(const QJsonObject& node, QMultiHash<QString, Placed>& windows)
{
    const QString type = node.value(QStringLiteral("type")).toString();
    if ((type == u"con" || type == u"floating_con") && node.contains(QStringLiteral("pid"))) {
        const QJsonObject rect = node.value(QStringLiteral("rect")).toObject();
        const QJsonObject deco = node.value(QStringLiteral("deco_rect")).toObject();
        const QRect content(rect.value(QStringLiteral("x")).toInt(),
                            rect.value(QStringLiteral("y")).toInt(),
                            rect.value(QStringLiteral("width")).toInt(),
                            rect.value(QStringLiteral("height")).toInt());
        windows.insert(node.value(QStringLiteral("name")).toString(),
                       {node.value(QStringLiteral("id")).toInteger(),
                        content.adjusted(0, -deco.value(QStringLiteral("height")).toInt(), 0, 0),
                        type == u"floating_con"});
    }
    for (const char* children : {"nodes", "floating_nodes"})
        for (const QJsonValue child : node.value(QLatin1String(children)).toArray())
            collect(child.toObject(), windows);
}

QMultiHash<QString, Placed> windows()
{
    QMultiHash<QString, Placed> found;
    collect(QJsonDocument::fromJson(swaymsg({QStringLiteral("-t"), QStringLiteral("get_tree")}))
                .object(),
            found);
    return found;
}

// Whether a window was exposed when a widget was shown, once it is.
class ShownAfter : public QObject {
public:
    ShownAfter(QWidget* shown, QWindow* before)
        : m_before(before)
    {
        shown->installEventFilter(this);
    }

    std::optional<bool> beforeWasExposed;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show && !beforeWasExposed)
            beforeWasExposed = m_before && m_before->isExposed();
        return false;
    }

private:
    QPointer<QWindow> m_before;
};

} // namespace

class TestWayland : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void zoomOverMainWindow();
    void problemBoxOverMainWindow();
};

void TestWayland::initTestCase()
{
    if (!QGuiApplication::platformName().startsWith(u"wayland") ||
        !qEnvironmentVariableIsSet("SWAYSOCK"))
        QSKIP("needs sway (scripts/with-sway runs this test)");
}

void TestWayland::zoomOverMainWindow()
{
    CatalogueFixture catalogue;
    catalogue.writeConfiguration(CatalogueFixture::workedExample());
    StartUp startUp(catalogue.folder());
    QCOMPARE(startUp.run(), 0);
    QVERIFY(QTest::qWaitForWindowExposed(startUp.mainWindow()));
    QVERIFY(QTest::qWaitFor([] { return windows().contains(MainTitle); }));

    frmZoom* zoom = startUp.openZoom();
    QVERIFY(QTest::qWaitForWindowExposed(zoom));
    const QString title = zoom->windowTitle();
    QVERIFY(QTest::qWaitFor([&] { return windows().contains(title); }));
    // Settled: a tiled window would first take half the screen, then the main window its half.
    QTest::qWait(300);
    const Placed main = windows().value(MainTitle);
    const Placed placed = windows().value(title);
    qInfo("main window %s, zoom window %s", qPrintable(rectText(main.frame)),
          qPrintable(rectText(placed.frame)));
    QVERIFY(placed.floating);
    QVERIFY2(main.frame.contains(placed.frame.center()),
             qPrintable(rectText(placed.frame) + QStringLiteral(" over ") + rectText(main.frame)));
}

void TestWayland::problemBoxOverMainWindow()
{
    CatalogueFixture catalogue;
    catalogue.writeConfiguration(CatalogueFixture::workedExample());
    catalogue.writeFile(QStringLiteral("Examples/GS_01.jpg"), "not a JPEG photo");
    StartUp startUp(catalogue.folder());
    QCOMPARE(startUp.run(), 0);
    ProblemBox* box = startUp.problemBox();
    QVERIFY(box);
    const ShownAfter shown(box, startUp.mainWindow()->windowHandle());
    QVERIFY(QTest::qWaitForWindowExposed(startUp.mainWindow()));
    QVERIFY(QTest::qWaitFor([&] { return box->isVisible(); }));
    QVERIFY(QTest::qWaitForWindowExposed(box));
    QVERIFY2(shown.beforeWasExposed.value_or(false),
             shown.beforeWasExposed ? "shown before the main window was exposed"
                                    : "shown with the main window, before it was exposed");
    QVERIFY(QTest::qWaitFor([&] { return windows().contains(box->windowTitle()); }));
    QTest::qWait(300);
    const Placed main = windows().value(MainTitle);
    const Placed placed = windows().value(box->windowTitle());
    qInfo("main window %s, problem box %s", qPrintable(rectText(main.frame)),
          qPrintable(rectText(placed.frame)));
    QVERIFY(placed.floating);
    QVERIFY2(main.frame.contains(placed.frame.center()),
             qPrintable(rectText(placed.frame) + QStringLiteral(" over ") + rectText(main.frame)));
}

QTEST_MAIN(TestWayland)
#include "tst_wayland.moc"
