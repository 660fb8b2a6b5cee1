// SPDX-License-Identifier: GPL-3.0-or-later
// The windows as a user meets them on a desktop: under a window manager (openbox), with the X
// keyboard and mouse (xdotool). A control that a change of view hides never leaves the focus on a
// control that does not show it, so the next Space or Enter acts only where the focus shows;
// Enter presses a focused button as Space does; tabbing into a one-line box selects nothing; every
// mouse button on a selector does what the left one does, or nothing, and opens no menu.

#include "RealInput.h"
#include "TextBox.h"
#include "WindowHarness.h"
#include "frmZoom.h"

#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Indicator 1: DOD 1 with two photos, DOD 2 without photos, DOD 3 with one. Indicator 2: one DOD.
QList<IndicatorFixture> catalogue()
{
    return {{QStringLiteral("Shed"),
             QStringLiteral("SH"),
             {QStringLiteral("A garden shed.")},
             QColor(200, 200, 40),
             {{QStringLiteral("Door blown in"), 70, 60, 85, {QColor(40, 60, 200), Qt::red}},
              {QStringLiteral("Roof lost"), 90, 75, 105, {}},
              {QStringLiteral("Shed gone"), 100, 80, 120, {QColor(40, 170, 60)}}}},
            {QStringLiteral("Barn"),
             QStringLiteral("BN"),
             {QStringLiteral("A wooden barn.")},
             QColor(40, 170, 60),
             {{QStringLiteral("Doors lost"), 62, 53, 78, {}}}}};
}

// Where a user clicks to do one thing in the main window, on the screen.
enum class Click { NextDOD, PreviousDOD, FineTuneTrack, ExampleArrow, WindBox, RatingBox };

QPoint place(const OpenedWindow& ui, Click click)
{
    auto onBar = [&ui](const char* name, QStyle::SubControl part) {
        Selector* bar = ui.selector(name);
        return bar->mapToGlobal(scrollBarPart(bar, part).center());
    };
    auto centre = [&ui](const char* name) {
        QWidget* box = ui.control(name);
        return box->mapToGlobal(box->rect().center());
    };
    switch (click) {
    case Click::NextDOD:
        return ui.window->mapToGlobal(photoField(1, 0));
    case Click::PreviousDOD:
        return ui.window->mapToGlobal(photoField(1, 1));
    case Click::FineTuneTrack:
        return onBar("sbFineTune", QStyle::SC_ScrollBarSubPage);
    case Click::ExampleArrow:
        return onBar("sbExample", QStyle::SC_ScrollBarSubLine);
    case Click::WindBox:
        return centre("txtWind");
    case Click::RatingBox:
        return centre("txtEF");
    }
    return {};
}

// Counts the menus that open anywhere in the program.
class MenuWatch : public QObject {
public:
    MenuWatch() { qApp->installEventFilter(this); }
    ~MenuWatch() override { qApp->removeEventFilter(this); }
    int shown = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<QMenu*>(watched))
            ++shown;
        return false;
    }
};

// The share of the control's edge pixels, as painted, in the highlight colour.
double framed(QWidget* control)
{
    const QImage shot = control->grab().toImage();
    return double(edgePixelsOf(shot, control->palette().color(QPalette::Highlight))) /
           (2 * (shot.width() + shot.height()));
}

// Tabs on, at most a dozen times, until the focus is on target.
bool tabTo(QWidget* target)
{
    for (int i = 0; i < 12 && QApplication::focusWidget() != target; ++i) {
        QWidget* before = QApplication::focusWidget();
        if (!pressKey(QStringLiteral("Tab")) ||
            !QTest::qWaitFor([before] { return QApplication::focusWidget() != before; }))
            return false;
    }
    return QApplication::focusWidget() == target;
}

} // namespace

Q_DECLARE_METATYPE(Click)

class TestDesktop : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void hiddenFocus_data();
    void hiddenFocus();
    void enterPressesButton_data();
    void enterPressesButton();
    void enterPressesZoomReturn();
    void tabSelectsNothing();
    void selectorButtons_data();
    void selectorButtons();

private:
    [[nodiscard]] static bool openActive(OpenedWindow& ui);
};

void TestDesktop::initTestCase()
{
    if (QGuiApplication::platformName() != u"xcb")
        QSKIP("real X input needs the xcb platform (scripts/test-xcb runs this test)");
    QVERIFY2(xdotool({QStringLiteral("getmouselocation")}), "xdotool runs against the X server");
}

bool TestDesktop::openActive(OpenedWindow& ui)
{
    if (!ui.open())
        return false;
    ui.window->activateWindow();
    return QTest::qWaitForWindowActive(ui.window.get());
}

void TestDesktop::hiddenFocus_data()
{
    QTest::addColumn<QList<int>>("start");
    QTest::addColumn<QList<Click>>("clicks");
    QTest::addColumn<QList<int>>("end");

    QTest::newRow("fine-tune track, then the overview")
        << QList<int>{1, 1} << QList<Click>{Click::FineTuneTrack, Click::PreviousDOD}
        << QList<int>{1, 0};
    QTest::newRow("example arrow, then a DOD without photos")
        << QList<int>{1, 1} << QList<Click>{Click::ExampleArrow, Click::NextDOD}
        << QList<int>{1, 2};
    QTest::newRow("big-text panel, then a DOD with a photo")
        << QList<int>{1, 2} << QList<Click>{Click::NextDOD} << QList<int>{1, 3};
    QTest::newRow("wind speed box, then the overview")
        << QList<int>{1, 1} << QList<Click>{Click::WindBox, Click::PreviousDOD} << QList<int>{1, 0};
    QTest::newRow("rating box, then the overview")
        << QList<int>{1, 3}
        << QList<Click>{Click::RatingBox, Click::PreviousDOD, Click::PreviousDOD,
                        Click::PreviousDOD}
        << QList<int>{1, 0};
}

// The control with the focus is hidden by a change of view; the focus comes back to the
// description box, where its text cursor shows, and Space and Enter type there.
void TestDesktop::hiddenFocus()
{
    QFETCH(QList<int>, start);
    QFETCH(QList<Click>, clicks);
    QFETCH(QList<int>, end);
    OpenedWindow ui(catalogue());
    QVERIFY(openActive(ui));
    ui.goTo(start[0], start[1]);
    auto* description = ui.control<TextBox>("txtTxt");
    QSignalSpy references(ui.window.get(), &frmMain::btnReferenceClicked);

    for (Click click : clicks) {
        const QList<int> before{ui.module.CurrentDI, ui.module.CurrentDOD};
        QWidget* focusBefore = QApplication::focusWidget();
        QVERIFY(clickAt(place(ui, click)));
        // Each click either moves the position or takes the focus.
        QTRY_VERIFY(QList<int>({ui.module.CurrentDI, ui.module.CurrentDOD}) != before ||
                    QApplication::focusWidget() != focusBefore);
    }
    QTRY_COMPARE(QList<int>({ui.module.CurrentDI, ui.module.CurrentDOD}), end);

    QTRY_COMPARE(QApplication::focusWidget(), description);
    QVERIFY(description->isVisible());
    // And it shows there.
    QVERIFY2(framed(description) > 0.9, qPrintable(QString::number(framed(description))));
    const QString text = description->toPlainText();
    QVERIFY(pressKey(QStringLiteral("space")));
    QTRY_COMPARE(description->toPlainText().size(), text.size() + 1);
    QVERIFY(pressKey(QStringLiteral("Return")));
    QTRY_COMPARE(description->toPlainText().size(), text.size() + 2);
    QCOMPARE(references.count(), 0);
    QVERIFY(!ui.window->helpVisible());
    QCOMPARE(QList<int>({ui.module.CurrentDI, ui.module.CurrentDOD}), end);
}

void TestDesktop::enterPressesButton_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("key");
    QTest::newRow("Help, Enter") << "btnHelp"
                                 << "Return";
    QTest::newRow("Help, Enter of the keypad") << "btnHelp"
                                               << "KP_Enter";
    QTest::newRow("Help, Space") << "btnHelp"
                                 << "space";
    QTest::newRow("Reference, Enter") << "btnReference"
                                      << "Return";
}

void TestDesktop::enterPressesButton()
{
    QFETCH(QString, button);
    QFETCH(QString, key);
    OpenedWindow ui(catalogue());
    QVERIFY(openActive(ui));
    auto* pushed = ui.control<QPushButton>(button.toLatin1().constData());
    QSignalSpy clicks(pushed, &QAbstractButton::clicked);
    // The button takes the focus from the Tab key, where it shows, not from a click.
    QVERIFY(clickAt(pushed->mapToGlobal(pushed->rect().center())));
    QTRY_COMPARE(clicks.count(), 1);
    QVERIFY(QApplication::focusWidget() != pushed);
    QVERIFY(tabTo(pushed));

    QVERIFY(pressKey(key));

    QTRY_COMPARE(clicks.count(), 2);
    QCOMPARE(ui.window->helpVisible(), false); // pressed twice, if Help
}

// Enter on the zoom window's Return closes it; Enter in its text is typed there.
void TestDesktop::enterPressesZoomReturn()
{
    QPointer<frmZoom> zoom = new frmZoom(QPoint(40, 40), QStringLiteral("Door blown in"));
    zoom->show();
    zoom->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(zoom));
    auto* text = zoom->findChild<TextBox*>(QStringLiteral("txtZoom"));
    QVERIFY(text);
    QTRY_COMPARE(QApplication::focusWidget(), text);
    QVERIFY(pressKey(QStringLiteral("Return")));
    QTRY_COMPARE(text->toPlainText().size(), qsizetype(14));
    QVERIFY(text->toPlainText().contains(u'\n'));
    QVERIFY(zoom->isVisible());

    QVERIFY(tabTo(zoom->findChild<QPushButton*>(QStringLiteral("btnReturn"))));
    QVERIFY(pressKey(QStringLiteral("Return")));
    QTRY_VERIFY(zoom.isNull() || !zoom->isVisible());
    delete zoom;
}

// As in the description box, the text cursor comes in and nothing is selected.
void TestDesktop::tabSelectsNothing()
{
    OpenedWindow ui(catalogue());
    QVERIFY(openActive(ui));
    ui.goTo(1, 1);
    for (const char* name : {"txtEF", "txtWind"}) {
        auto* box = ui.control<QLineEdit>(name);
        QVERIFY(tabTo(box));
        QVERIFY2(!box->hasSelectedText(), name);
        QVERIFY(pressKey(QStringLiteral("x")));
        QTRY_VERIFY2(box->text().endsWith(u'x'), qPrintable(box->text()));
        QVERIFY(box->text().size() > 1);
    }
}

void TestDesktop::selectorButtons_data()
{
    QTest::addColumn<QString>("selector");
    QTest::addColumn<int>("button"); // X's numbers: 2 middle, 3 right
    QTest::addColumn<int>("moved");  // by the click, from the expected speed or the overview

    // Near the top of the track, far from the thumb: Qt's middle click jumps there.
    QTest::newRow("fine-tune, middle button in the track") << "sbFineTune" << 2 << 5;
    QTest::newRow("DOD, middle button in the track") << "sbDOD" << 2 << 1;
    QTest::newRow("fine-tune, right button in the track") << "sbFineTune" << 3 << 0;
    QTest::newRow("DOD, right button in the track") << "sbDOD" << 3 << 0;
}

void TestDesktop::selectorButtons()
{
    QFETCH(QString, selector);
    QFETCH(int, button);
    QFETCH(int, moved);
    OpenedWindow ui(catalogue());
    QVERIFY(openActive(ui));
    const bool fineTune = selector == u"sbFineTune";
    ui.goTo(1, fineTune ? 1 : 0);
    Selector* bar = ui.selector(selector.toLatin1().constData());
    const int start = bar->position();
    const int largeStep = fineTune ? 5 : 1;
    MenuWatch menus;
    const QRect track = scrollBarPart(bar, QStyle::SC_ScrollBarSubPage);
    QVERIFY(track.height() > 20);
    const QPoint nearTop = bar->mapToGlobal(QPoint(track.center().x(), track.top() + 3));

    QVERIFY(clickAt(nearTop, button));
    // A left click after it shows that the click has been handled, and what it did.
    QVERIFY(clickAt(nearTop, 1));

    QTRY_COMPARE(bar->position(), start + moved + largeStep);
    QCOMPARE(menus.shown, 0);
    QVERIFY(!QApplication::activePopupWidget());
}

QTEST_MAIN(TestDesktop)
#include "tst_desktop.moc"
