// SPDX-License-Identifier: GPL-3.0-or-later
// The zoom window over the main window that StartUp opened on the worked example: its look, the
// text it takes from the main window, that a second opening only brings it forward, where it is
// placed, and what closes it and what does not.

#include "CatalogueFixture.h"
#include "Selector.h"
#include "StartUp.h"
#include "TextBox.h"
#include "WindowColours.h"
#include "frmMain.h"
#include "frmZoom.h"

#include <QApplication>
#include <QFontInfo>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Runs the real StartUp on a temporary catalogue, fresh for each test, and works its windows as a
// user would. init() writes the worked example and starts the application; a test then picks an
// indicator and a degree of damage with select(), opens the zoom window through openZoom() or by a
// click on the description box, and checks the window StartUp reports. The expected texts are
// lines of CatalogueFixture::workedExample(), so a change there must be matched in the tables
// here. The two enums carry user actions through the data tables of closes() and staysOpen().
enum class Closing { TextClick, ReturnButton, Frame };
enum class Input { Return, KeypadEnter, Escape, RightClick };

} // namespace

// Columns of a test table travel through Qt's meta-type system, so both enums are declared to it.
// The macro specialises a Qt template and therefore stands at global scope, outside the unnamed
// namespace.
Q_DECLARE_METATYPE(Closing)
Q_DECLARE_METATYPE(Input)

class TestZoom : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init() before and cleanup() after each test function, and again for each row
    // of a data table, so no row meets a window left by the row before.
    void init();
    void cleanup();

    void look();
    // Qt Test pairs text() with text_data() by name alone, so the two must be renamed together.
    // The other _data slots work the same way.
    void text_data();
    void text();
    void secondOpening();
    void openingAgainRestores_data();
    void openingAgainRestores();
    void placement();
    void closes_data();
    void closes();
    void staysOpen_data();
    void staysOpen();
    void descriptionClickOpens();

private:
    frmMain* main() const { return m_startUp->mainWindow(); }
    TextBox* txtTxt() const { return main()->findChild<TextBox*>("txtTxt"); }
    void select(int di, int dod);
    // Opened for what the main window shows, and shown on the screen.
    frmZoom* openZoom();
    static TextBox* txtZoom(frmZoom* zoom) { return zoom->findChild<TextBox*>("txtZoom"); }

    // Declared before m_startUp, so that destruction in reverse order also ends the application
    // before its catalogue folder is removed.
    std::unique_ptr<CatalogueFixture> m_catalogue;
    std::unique_ptr<StartUp> m_startUp;
};

void TestZoom::init()
{
    m_catalogue = std::make_unique<CatalogueFixture>();
    m_catalogue->writeConfiguration(CatalogueFixture::workedExample());
    m_startUp = std::make_unique<StartUp>(m_catalogue->folder());
    // A failed check in init() makes Qt Test skip the test function, so the tests can use main()
    // without checking it.
    QCOMPARE(m_startUp->run(), 0);
    QVERIFY(QTest::qWaitForWindowExposed(main()));
}

void TestZoom::cleanup()
{
    // The application goes first, while the folder it was started on still exists.
    m_startUp.reset();
    m_catalogue.reset();
}

void TestZoom::select(int di, int dod)
{
    // di counts from 1, and dod 0 means the indicator's overview. The checks below return from
    // select() only: after a mismatch the calling test runs on, with the failure recorded.
    main()->findChild<Selector*>("sbDI")->setPosition(di);
    main()->findChild<Selector*>("sbDOD")->setPosition(dod);
    QCOMPARE(m_startUp->module().CurrentDI, di);
    QCOMPARE(m_startUp->module().CurrentDOD, dod);
}

frmZoom* TestZoom::openZoom()
{
    // Null covers both failures, no window from StartUp and a window not exposed in time, so each
    // caller checks the result. QVERIFY cannot be used here, as it returns without a value.
    frmZoom* zoom = m_startUp->openZoom();
    if (zoom && !QTest::qWaitForWindowExposed(zoom))
        return nullptr;
    return zoom;
}

void TestZoom::look()
{
    // A DOD at its lower bound: the description box is tinted, the zoomed text is not.
    select(1, 1);
    // GS DOD 1 has the speeds "70, 60, 85" in the worked example, so 60 is its lower bound.
    main()->findChild<Selector*>("sbFineTune")->setPosition(60);
    QVERIFY(txtTxt()->background() != LightYellow);

    frmZoom* zoom = openZoom();
    QVERIFY(zoom);
    QCOMPARE(m_startUp->zoomWindow(), zoom);
    QCOMPARE(zoom->windowTitle(),
             QStringLiteral("Skelvo - Enhanced Fujita Scale Damage Assessment Toolkit - Zoomed"));
    QCOMPARE(zoom->size(), QSize(981, 560));
    QCOMPARE(zoom->windowType(), Qt::Window);
    QVERIFY(!zoom->parentWidget());
    QVERIFY(!zoom->isModal());
    QVERIFY(!zoom->windowIcon().isNull());
    // QIcon has no equality operator, so the icons are compared as drawn at 32 pixels.
    QCOMPARE(zoom->windowIcon().pixmap(32).toImage(), main()->windowIcon().pixmap(32).toImage());

    TextBox* text = txtZoom(zoom);
    QVERIFY(text);
    QCOMPARE(text->geometry(), QRect(16, 4, 957, 525));
    QCOMPARE(text->font().pointSizeF(), 24.0);
    QVERIFY(!text->font().bold());
    QVERIFY(!text->isReadOnly());
    QCOMPARE(text->background(), LightYellow);

    auto* button = zoom->findChild<QPushButton*>("btnReturn");
    QVERIFY(button);
    QCOMPARE(button->text(), QStringLiteral("Return"));
    // The text box ends at 4 + 525 = 529 and the button spans 536 to 557, so they do not overlap
    // and both fit in the height of 560.
    QCOMPARE(button->geometry(), QRect(332, 536, 329, 21));
    QCOMPARE(button->font().pointSizeF(), 12.0);
    QVERIFY(button->font().bold());
    QVERIFY(!button->isDefault());
    QVERIFY(!button->autoDefault());

    // The box as drawn: light yellow below the one line of text.
    const QImage shot = zoom->grab().toImage();
    // The box covers x 16 to 972 and y 4 to 528; these points lie inside it and well below the
    // first line, so they hit bare background.
    for (const QPoint& place : {QPoint(40, 400), QPoint(900, 500), QPoint(500, 300)})
        QCOMPARE(shot.pixelColor(place), LightYellow);

    // The text holds the focus, and Tab leads on to Return.
    QVERIFY(QTest::qWaitForWindowActive(zoom));
    // focusWidget() is null while no window of the application is active, hence the wait before
    // it.
    QCOMPARE(QApplication::focusWidget(), text);
    QTest::keyClick(text, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), button);
}

void TestZoom::text_data()
{
    QTest::addColumn<int>("di");
    QTest::addColumn<int>("dod");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");

    QTest::newRow("overview: title and each description line on its own line")
        << 1 << 0 << ""
        << "Garden shed\nSmall shed of wood or sheet metal,\nset on a concrete slab.";
    // BF has "---" where its description would be: nothing follows the title, but the line break
    // after it stays.
    QTest::newRow("overview without description") << 2 << 0 << ""
                                                  << "Board fence\n";
    // The typed words do reach the main window, as text() checks, yet the zoomed overview must not
    // show them.
    QTest::newRow("overview ignores typing")
        << 1 << 0 << " typed"
        << "Garden shed\nSmall shed of wood or sheet metal,\nset on a concrete slab.";
    QTest::newRow("DOD line") << 1 << 2 << ""
                              << "GS   DOD 2       Shed rolled over";
    QTest::newRow("DOD line with typing") << 2 << 1 << " and posts"
                                          << "BF   DOD 1       Boards blown out and posts";
}

void TestZoom::text()
{
    QFETCH(int, di);
    QFETCH(int, dod);
    QFETCH(QString, typed);
    QFETCH(QString, expected);

    select(di, dod);
    if (!typed.isEmpty()) {
        // Ctrl+End puts the cursor behind the existing text, so the typed words are appended. The
        // check after it proves they arrived; otherwise the "ignores typing" row could pass
        // without any typing.
        QTest::keyClick(txtTxt(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(txtTxt(), typed);
        QVERIFY(main()->descriptionText().endsWith(typed));
    }

    frmZoom* zoom = openZoom();
    QVERIFY(zoom);
    QCOMPARE(zoom->zoomedText(), expected);
    QCOMPARE(txtZoom(zoom)->toPlainText(), expected);
    // Only a DOD line is taken over as it stands in the main window; an overview may differ from
    // the box, as the typing row shows.
    if (dod > 0)
        QCOMPARE(zoom->zoomedText(), main()->descriptionText());
}

void TestZoom::secondOpening()
{
    frmZoom* zoom = openZoom();
    QVERIFY(zoom);
    const QString overview = zoom->zoomedText();
    const QPoint place = zoom->pos();

    // The main window moves on, and its window comes to the front again.
    select(2, 1);
    main()->move(main()->pos() + QPoint(40, 30));
    main()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(main()));

    // The main window now stands at DI 2, DOD 1 and has been moved by 40, 30, so a window that was
    // rebuilt or refilled would show another text or place.
    QCOMPARE(m_startUp->openZoom(), zoom);
    QCOMPARE(m_startUp->zoomWindow(), zoom);
    QCOMPARE(zoom->zoomedText(), overview);
    QCOMPARE(zoom->pos(), place);
    QVERIFY(QTest::qWaitForWindowActive(zoom));
    int zooms = 0;
    // topLevelWidgets() includes hidden windows too, so a second zoom window is counted even if
    // StartUp does not report it. Each match adds true as 1.
    for (QWidget* window : QApplication::topLevelWidgets())
        zooms += window->objectName() == QLatin1String("frmZoom");
    QCOMPARE(zooms, 1);
}

void TestZoom::openingAgainRestores_data()
{
    QTest::addColumn<bool>("maximised");
    QTest::addColumn<bool>("minimised");

    QTest::newRow("minimised") << false << true;
    QTest::newRow("maximised") << true << false;
    QTest::newRow("maximised, then minimised") << true << true;
}

void TestZoom::openingAgainRestores()
{
    QFETCH(bool, maximised);
    QFETCH(bool, minimised);
    frmZoom* zoom = openZoom();
    QVERIFY(zoom);
    if (maximised) {
        zoom->showMaximized();
        // The window system may apply a state change later, so the state is polled before the next
        // step builds on it.
        QTRY_VERIFY(zoom->isMaximized());
    }
    if (minimised) {
        zoom->showMinimized();
        QTRY_VERIFY(zoom->isMinimized());
    }

    // Brought to the front, it is seen again, at the size the user gave it.
    QCOMPARE(m_startUp->openZoom(), zoom);
    QTRY_VERIFY(!zoom->isMinimized());
    // Only the minimised state may be undone: the row with both flags expects a maximised window
    // again, the row with only minimised a normal one.
    QCOMPARE(zoom->isMaximized(), maximised);
    QVERIFY(zoom->isVisible());
}

void TestZoom::placement()
{
    main()->move(120, 70);
    QTRY_COMPARE(main()->pos(), QPoint(120, 70));

    QPointer<frmZoom> zoom = openZoom();
    QVERIFY(zoom);
    QCOMPARE(zoom->pos(), QPoint(120, 70));

    // Moving the main window leaves the open zoom window where it is.
    main()->move(260, 150);
    QTRY_COMPARE(main()->pos(), QPoint(260, 150));
    QCOMPARE(zoom->pos(), QPoint(120, 70));

    // The next opening is placed at the main window's new place.
    zoom->close();
    // The window object may outlive close() until the event loop runs. The QPointer turns null
    // once it is deleted, and only then is the next opening a new window.
    QTRY_VERIFY(zoom.isNull());
    zoom = openZoom();
    QVERIFY(zoom);
    QCOMPARE(zoom->pos(), QPoint(260, 150));
}

void TestZoom::closes_data()
{
    QTest::addColumn<Closing>("closing");

    QTest::newRow("left click on the text") << Closing::TextClick;
    QTest::newRow("Return") << Closing::ReturnButton;
    QTest::newRow("frame's close button") << Closing::Frame;
}

void TestZoom::closes()
{
    QFETCH(Closing, closing);

    QPointer<frmZoom> zoom = openZoom();
    QVERIFY(zoom);
    switch (closing) {
    case Closing::TextClick:
        // Mouse events of a scrolling text widget go to its viewport. The point 600, 400 is below
        // the text, so the empty part of the box must react as well.
        QTest::mouseClick(txtZoom(zoom)->viewport(), Qt::LeftButton, {}, QPoint(600, 400));
        break;
    case Closing::ReturnButton:
        QTest::mouseClick(zoom->findChild<QPushButton*>("btnReturn"), Qt::LeftButton);
        break;
    case Closing::Frame:
        zoom->close();
        break;
    }
    // Right after the action the window may be hidden but not yet deleted, so both states pass
    // here; the next line waits for the deletion.
    QVERIFY(zoom.isNull() || !zoom->isVisible());
    QTRY_VERIFY(zoom.isNull());
    QVERIFY(!m_startUp->zoomWindow());

    // The main window stays as it was, and a new opening builds a new window.
    QVERIFY(main()->isVisible());
    QCOMPARE(m_startUp->module().CurrentDI, 1);
    // DOD 1 is chosen so that the new window's text differs from the overview the closed one
    // showed.
    select(1, 1);
    zoom = openZoom();
    QVERIFY(zoom);
    QCOMPARE(zoom->zoomedText(), QStringLiteral("GS   DOD 1       Door blown in"));
}

void TestZoom::staysOpen_data()
{
    QTest::addColumn<Input>("input");

    QTest::newRow("Return") << Input::Return;
    QTest::newRow("Enter") << Input::KeypadEnter;
    QTest::newRow("Esc") << Input::Escape;
    QTest::newRow("right click on the text") << Input::RightClick;
}

void TestZoom::staysOpen()
{
    QFETCH(Input, input);

    QPointer<frmZoom> zoom = openZoom();
    QVERIFY(zoom);
    QVERIFY(QTest::qWaitForWindowActive(zoom));
    TextBox* text = txtZoom(zoom);
    QCOMPARE(QApplication::focusWidget(), text);
    switch (input) {
    case Input::Return:
    case Input::KeypadEnter:
        // The keypad's Enter is a key of its own and comes with the keypad modifier, so both forms
        // are sent as a keyboard would send them.
        QTest::keyClick(text, input == Input::Return ? Qt::Key_Return : Qt::Key_Enter,
                        input == Input::Return ? Qt::NoModifier : Qt::KeypadModifier);
        // The overview's three lines hold two line breaks; the typed one makes three.
        QCOMPARE(text->toPlainText().count(u'\n'), 3); // the line break was typed
        break;
    case Input::Escape:
        QTest::keyClick(text, Qt::Key_Escape);
        break;
    case Input::RightClick:
        QTest::mouseClick(text->viewport(), Qt::RightButton, {}, QPoint(600, 400));
        break;
    }
    // A button's shortcut clicks a moment later: give that time to happen.
    QSignalSpy discarded(zoom.data(), &QObject::destroyed);
    // wait() returns true as soon as destroyed() is emitted, so false means the window lived
    // through the whole 300 ms.
    QVERIFY(!discarded.wait(300));
    QVERIFY(zoom);
    QVERIFY(zoom->isVisible());
    QCOMPARE(m_startUp->zoomWindow(), zoom.data());
}

void TestZoom::descriptionClickOpens()
{
    QVERIFY(!m_startUp->zoomWindow());
    QTest::mouseClick(txtTxt()->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
    // Read without waiting: the click must have opened the window by the time mouseClick()
    // returns.
    frmZoom* zoom = m_startUp->zoomWindow();
    QVERIFY(zoom);
    QVERIFY(QTest::qWaitForWindowExposed(zoom));
    QCOMPARE(
        zoom->zoomedText(),
        QStringLiteral("Garden shed\nSmall shed of wood or sheet metal,\nset on a concrete slab."));

    // Clicking again while it is open brings the same window forward.
    select(1, 1);
    QTest::mouseClick(txtTxt()->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
    QCOMPARE(m_startUp->zoomWindow(), zoom);
    // With DOD 1 now chosen, a refilled window would start with "GS" instead of the title.
    QVERIFY(zoom->zoomedText().startsWith(QStringLiteral("Garden shed\n")));
}

// Supplies main() with a QApplication, which widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestZoom)
#include "tst_zoom.moc"
