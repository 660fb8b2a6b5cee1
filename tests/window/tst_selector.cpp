// SPDX-License-Identifier: GPL-3.0-or-later
// The selectors of the main window: the top end is at the top, so moving the thumb up moves the
// value towards the top end (normally the larger index); every change of the value is reported
// once, inside the call or the input that caused it, and nothing is reported for a value that
// stays. Checked on a selector of sbDI's size, driven by mouse, keys and wheel.

#include "AccessibleControls.h"
#include "Selector.h"
#include "WindowHarness.h"

#include <QAccessible>
#include <QPushButton>
#include <QtTest>

// Drives a Selector with synthetic mouse, key and wheel input and compares its position, its ends
// and the changes it reports with tables of expected numbers. Before each table row a new host
// widget is made, makeSelector puts a configured selector in it and waits until the window is
// exposed, and the test then acts on it. Tests that count reports connect to positionChanged after
// that set-up, so the values set there are not counted. The remaining tests look at the thumb's
// geometry, at what accessibility clients read and at the painted focus frame. After each row the
// host is destroyed together with the selector.
enum class Input {
    TopArrow,
    BottomArrow,
    TrackAbove,
    TrackBelow,
    Up,
    Down,
    PageUp,
    PageDown,
    WheelUp,
    WheelDown
};
// Lets Input be a column type, since QTest keeps table values by their meta type. The macro
// specialises a Qt template and so has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Input)

namespace {

// The scroll bar's own negated numbers are out of reach: code can only read and set what the user
// sees.
template <typename Bar> constexpr bool readsValue = requires(Bar& bar)
{
    // Because Bar is a template parameter, a missing or inaccessible member makes the
    // requires-expression false. On a concrete type it would be a compile error.
    bar.value();
};
template <typename Bar> constexpr bool setsValue = requires(Bar& bar)
{
    bar.setValue(0);
};
template <typename Bar> constexpr bool readsMinimum = requires(Bar& bar)
{
    bar.minimum();
};
template <typename Bar> constexpr bool readsMaximum = requires(Bar& bar)
{
    bar.maximum();
};
// The counter-check: the four conditions must hold for a plain QScrollBar. Otherwise a mistyped
// condition would be false for every type, and the assertion on Selector below would pass without
// proving anything.
static_assert(readsValue<QScrollBar> && setsValue<QScrollBar> && readsMinimum<QScrollBar> &&
              readsMaximum<QScrollBar>);
static_assert(!readsValue<Selector> && !setsValue<Selector> && !readsMinimum<Selector> &&
              !readsMaximum<Selector>);

// Carries out one table input on the selector. On a vertical scroll bar Qt's "Sub" parts lie above
// the thumb and its "Add" parts below it, whatever numbers the ends have. There is no default
// case, so a compiler that warns about unhandled enumerators will point out a new Input that is
// missing here.
void give(Selector* selector, Input input)
{
    switch (input) {
    case Input::TopArrow:
        return clickPart(selector, QStyle::SC_ScrollBarSubLine);
    case Input::BottomArrow:
        return clickPart(selector, QStyle::SC_ScrollBarAddLine);
    case Input::TrackAbove:
        return clickPart(selector, QStyle::SC_ScrollBarSubPage);
    case Input::TrackBelow:
        return clickPart(selector, QStyle::SC_ScrollBarAddPage);
    case Input::Up:
        return QTest::keyClick(selector, Qt::Key_Up);
    case Input::Down:
        return QTest::keyClick(selector, Qt::Key_Down);
    case Input::PageUp:
        return QTest::keyClick(selector, Qt::Key_PageUp);
    case Input::PageDown:
        return QTest::keyClick(selector, Qt::Key_PageDown);
    case Input::WheelUp:
        // The sign gives the direction: the table expects this turn to lead from 5 to 6 and its
        // negative to lead from 5 to 4.
        return turnWheel(selector, 120);
    case Input::WheelDown:
        return turnWheel(selector, -120);
    }
}

} // namespace

// QTest runs the private slots as tests and calls init and cleanup around each table row. A slot
// named like a test with _data added supplies that test's rows, so the two names must be changed
// together.
class TestSelector : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void userInput_data();
    void userInput();
    void thumbStandsAtItsEnd_data();
    void thumbStandsAtItsEnd();
    void movingAnEnd_data();
    void movingAnEnd();
    void settingReportsInsideTheCall();
    void thumbDragReportsEveryPosition();
    void accessibleValue_data();
    void accessibleValue();
    void focusFrame();

private:
    // Returns null if the window is not exposed in time, so callers check the result before using
    // it. The selector belongs to m_host and must not be deleted by the test.
    Selector* makeSelector(int bottomEnd, int topEnd, int position, int largeStep = 1);

    std::unique_ptr<QWidget> m_host;
};

void TestSelector::init()
{
    // As a window does before it makes its controls.
    installAccessibleControls();
    m_host = std::make_unique<QWidget>();
    m_host->resize(100, 260);
}

void TestSelector::cleanup()
{
    // Deletes the selector as the host's child, which also ends its connections. Their context
    // object is the test object, which outlives the row, so it would not end them here.
    m_host.reset();
}

// The position is set after both ends because moving an end pulls the value into the new range, as
// movingAnEnd checks. Set earlier, the wanted start could be changed by the ends that follow.
Selector* TestSelector::makeSelector(int bottomEnd, int topEnd, int position, int largeStep)
{
    auto* selector = new Selector(m_host.get());
    selector->setGeometry(10, 10, 33, 221); // sbDI's size
    selector->setBottomEnd(bottomEnd);
    selector->setTopEnd(topEnd);
    selector->setPosition(position);
    selector->setLargeStep(largeStep);
    m_host->show();
    // QVERIFY contains a return without a value, so it cannot be used in a function that returns a
    // pointer. The failure is passed on as null instead.
    if (!QTest::qWaitForWindowExposed(m_host.get()))
        return nullptr;
    selector->setFocus();
    return selector;
}

void TestSelector::userInput_data()
{
    // The values of a row follow the order of these columns, with the bottom end before the top
    // end: 1, 10, 1, 5 means ends 1 and 10, large step 1 and start 5. Names and types must match
    // the QFETCH lines in userInput.
    QTest::addColumn<int>("bottomEnd");
    QTest::addColumn<int>("topEnd");
    QTest::addColumn<int>("largeStep");
    QTest::addColumn<int>("start");
    QTest::addColumn<Input>("input");
    QTest::addColumn<int>("expected");
    QTest::addColumn<QList<int>>("reported"); // the changes reported, in order

    // Small and large step 1, as sbDI, sbDOD and sbExample have.
    QTest::newRow("top arrow") << 1 << 10 << 1 << 5 << Input::TopArrow << 6 << QList<int>{6};
    QTest::newRow("bottom arrow") << 1 << 10 << 1 << 5 << Input::BottomArrow << 4 << QList<int>{4};
    QTest::newRow("track above the thumb")
        << 1 << 10 << 1 << 5 << Input::TrackAbove << 6 << QList<int>{6};
    QTest::newRow("track below the thumb")
        << 1 << 10 << 1 << 5 << Input::TrackBelow << 4 << QList<int>{4};
    QTest::newRow("key up") << 1 << 10 << 1 << 5 << Input::Up << 6 << QList<int>{6};
    QTest::newRow("key down") << 1 << 10 << 1 << 5 << Input::Down << 4 << QList<int>{4};
    QTest::newRow("page up") << 1 << 10 << 1 << 5 << Input::PageUp << 6 << QList<int>{6};
    QTest::newRow("page down") << 1 << 10 << 1 << 5 << Input::PageDown << 4 << QList<int>{4};
    QTest::newRow("wheel up") << 1 << 10 << 1 << 5 << Input::WheelUp << 6 << QList<int>{6};
    QTest::newRow("wheel down") << 1 << 10 << 1 << 5 << Input::WheelDown << 4 << QList<int>{4};
    // Already at the end, so the value stays at 10 and the expected list is empty: a report that
    // repeats the old value would fail the row.
    QTest::newRow("top arrow at the top end")
        << 1 << 10 << 1 << 10 << Input::TopArrow << 10 << QList<int>{};
    QTest::newRow("key down at the bottom end")
        << 1 << 10 << 1 << 1 << Input::Down << 1 << QList<int>{};
    QTest::newRow("overview selector: next")
        << 0 << 4 << 1 << 0 << Input::TopArrow << 1 << QList<int>{1};

    // Large step 5, as sbFineTune has: the track and the page keys move by 5, never past an end.
    QTest::newRow("fine: track above")
        << 80 << 130 << 5 << 100 << Input::TrackAbove << 105 << QList<int>{105};
    QTest::newRow("fine: track below")
        << 80 << 130 << 5 << 100 << Input::TrackBelow << 95 << QList<int>{95};
    QTest::newRow("fine: page up")
        << 80 << 130 << 5 << 100 << Input::PageUp << 105 << QList<int>{105};
    QTest::newRow("fine: page down")
        << 80 << 130 << 5 << 100 << Input::PageDown << 95 << QList<int>{95};
    QTest::newRow("fine: arrow still 1")
        << 80 << 130 << 5 << 100 << Input::TopArrow << 101 << QList<int>{101};
    // 128 + 5 would be 133, so the move is cut to the top end, 130, and reported once with the
    // value reached.
    QTest::newRow("fine: track stops at top")
        << 80 << 130 << 5 << 128 << Input::TrackAbove << 130 << QList<int>{130};
    // 83 - 5 would be 78, so the move is cut to the bottom end, 80.
    QTest::newRow("fine: page stops at bottom")
        << 80 << 130 << 5 << 83 << Input::PageDown << 80 << QList<int>{80};

    // The empty catalogue's sbDI: top end 0, bottom end 1. The top end stands at the top,
    // whichever end is larger, so up moves towards it: the value 1 stands at the bottom.
    QTest::newRow("smaller top end: top arrow")
        << 1 << 0 << 1 << 1 << Input::TopArrow << 0 << QList<int>{0};
    QTest::newRow("smaller top end: key up") << 1 << 0 << 1 << 1 << Input::Up << 0 << QList<int>{0};
    QTest::newRow("smaller top end: bottom arrow")
        << 1 << 0 << 1 << 1 << Input::BottomArrow << 1 << QList<int>{};
    QTest::newRow("smaller top end: track above")
        << 1 << 0 << 1 << 1 << Input::TrackAbove << 0 << QList<int>{0};
    QTest::newRow("smaller top end: key down from 0")
        << 1 << 0 << 1 << 0 << Input::Down << 1 << QList<int>{1};
    // A degree of damage written "50, 90, 40": the bar's top end, 40, stands at the top beside
    // lblUpper, and its bottom end, 90, at the bottom.
    QTest::newRow("upper bound below the lower: top arrow")
        << 90 << 40 << 5 << 50 << Input::TopArrow << 49 << QList<int>{49};
    // Moving down goes towards 90, so the number grows: 50 + 5 = 55. The top arrow in the row
    // before lowers it by 1 to 49.
    QTest::newRow("upper bound below the lower: track below")
        << 90 << 40 << 5 << 50 << Input::TrackBelow << 55 << QList<int>{55};
    // 42 - 5 would be 37, past the top end 40, which is the smaller number here, so the value
    // stops at 40.
    QTest::newRow("upper bound below the lower: page up stops at the top end")
        << 90 << 40 << 5 << 42 << Input::PageUp << 40 << QList<int>{40};
}

void TestSelector::userInput()
{
    QFETCH(int, bottomEnd);
    QFETCH(int, topEnd);
    QFETCH(int, largeStep);
    QFETCH(int, start);
    QFETCH(Input, input);
    QFETCH(int, expected);
    QFETCH(QList<int>, reported);
    Selector* selector = makeSelector(bottomEnd, topEnd, start, largeStep);
    QVERIFY(selector);
    // Shows that the set-up reached the wanted start. Without it, a row that expects no change
    // could pass or fail for the wrong reason.
    QCOMPARE(selector->position(), start);
    QList<int> changes;
    connect(selector, &Selector::positionChanged, this, [&](int value) { changes << value; });

    give(selector, input);

    QCOMPARE(selector->position(), expected);
    // User input may move the value but must leave both ends as they were set.
    QCOMPARE(selector->topEnd(), topEnd);
    QCOMPARE(selector->bottomEnd(), bottomEnd);
    // Compares the whole list, so a change reported twice, such as 6 and 6, fails just as a
    // missing one does.
    QCOMPARE(changes, reported);
}

void TestSelector::thumbStandsAtItsEnd_data()
{
    QTest::addColumn<int>("bottomEnd");
    QTest::addColumn<int>("topEnd");
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("atTop");

    QTest::newRow("at the top end") << 1 << 10 << 10 << true;
    QTest::newRow("at the bottom end") << 1 << 10 << 1 << false;
    QTest::newRow("smaller top end, value 0 stands at the top") << 1 << 0 << 0 << true;
    QTest::newRow("smaller top end, value 1 stands at the bottom") << 1 << 0 << 1 << false;
    QTest::newRow("upper bound 40 below the lower 90, at 40") << 90 << 40 << 40 << true;
    QTest::newRow("upper bound 40 below the lower 90, at 90") << 90 << 40 << 90 << false;
}

void TestSelector::thumbStandsAtItsEnd()
{
    QFETCH(int, bottomEnd);
    QFETCH(int, topEnd);
    QFETCH(int, position);
    QFETCH(bool, atTop);
    Selector* selector = makeSelector(bottomEnd, topEnd, position);
    QVERIFY(selector);

    const QRect thumb = scrollBarPart(selector, QStyle::SC_ScrollBarSlider);
    const QRect above = scrollBarPart(selector, QStyle::SC_ScrollBarSubPage);
    const QRect below = scrollBarPart(selector, QStyle::SC_ScrollBarAddPage);

    // Has to come first: a default, empty QRect has its centre near 0, which the next check would
    // take for the upper half.
    QVERIFY(!thumb.isEmpty());
    QCOMPARE(thumb.center().y() < selector->height() / 2, atTop);
    // With the thumb at the top end no track is left above it and some must be left below. At the
    // bottom end it is the other way round.
    QCOMPARE(above.isEmpty(), atTop);
    QCOMPARE(below.isEmpty(), !atTop);
}

void TestSelector::movingAnEnd_data()
{
    QTest::addColumn<bool>("movesTopEnd");
    QTest::addColumn<int>("newEnd");
    QTest::addColumn<int>("expected");
    QTest::addColumn<QList<int>>("reported");

    // From bottom end 1, top end 10, value 5.
    QTest::newRow("top end below the value") << true << 3 << 3 << QList<int>{3};
    QTest::newRow("bottom end above the value") << false << 8 << 8 << QList<int>{8};
    QTest::newRow("top end still above the value") << true << 7 << 5 << QList<int>{};
    QTest::newRow("bottom end onto the value") << false << 5 << 5 << QList<int>{};
    // The range is now 0 to 1 with the larger number at the bottom, and 5 goes to the nearest
    // value in it, 1.
    QTest::newRow("top end past the bottom end") << true << 0 << 1 << QList<int>{1};
    // The ends are now 12 at the bottom and 10 at the top, so the nearest value to 5 is 10.
    QTest::newRow("bottom end past the top end") << false << 12 << 10 << QList<int>{10};
}

void TestSelector::movingAnEnd()
{
    QFETCH(bool, movesTopEnd);
    QFETCH(int, newEnd);
    QFETCH(int, expected);
    QFETCH(QList<int>, reported);
    Selector* selector = makeSelector(1, 10, 5);
    QVERIFY(selector);
    QList<int> changes;
    connect(selector, &Selector::positionChanged, this, [&](int value) { changes << value; });

    if (movesTopEnd)
        selector->setTopEnd(newEnd);
    else
        selector->setBottomEnd(newEnd);

    QCOMPARE(selector->position(), expected);
    QCOMPARE(changes, reported);
}

void TestSelector::settingReportsInsideTheCall()
{
    Selector* selector = makeSelector(1, 10, 5);
    QVERIFY(selector);
    bool insideCall = false;
    // Each entry holds the value and whether a setter was still running when it was reported.
    QList<std::pair<int, bool>> reported;
    connect(selector, &Selector::positionChanged, this, [&](int value) {
        reported.append({value, insideCall});
    });

    insideCall = true;
    selector->setPosition(7);
    // None of the calls from here on may report: the value is 7 already, 7 lies within the new top
    // end 9, and the bottom end is 1 already.
    selector->setPosition(7);
    selector->setTopEnd(9);
    selector->setBottomEnd(1);
    insideCall = false;

    const QList<std::pair<int, bool>> expected{{7, true}};
    // A report put off until after the calls would be missing here or carry false, and either
    // would fail the comparison.
    QCOMPARE(reported, expected);
}

void TestSelector::thumbDragReportsEveryPosition()
{
    Selector* selector = makeSelector(1, 30, 1);
    QVERIFY(selector);
    QList<int> reported;
    connect(selector, &Selector::positionChanged, this, [&](int value) { reported << value; });
    // Begins with the start value, so the first sample is added only once the thumb has moved the
    // value.
    QList<int> seenWhileDragging{selector->position()};

    QVERIFY(dragThumb(selector, -120, [&] {
        if (seenWhileDragging.isEmpty() || seenWhileDragging.last() != selector->position())
            seenWhileDragging << selector->position();
    }));

    // Dragging up raises the value one by one, each reported as the thumb reaches it; the
    // release reports nothing more.
    QVERIFY2(reported.size() > 10, qPrintable(QString::number(reported.size())));
    // mid(1) leaves out the start value, which was set before the connection and so was not
    // reported.
    QCOMPARE(reported, seenWhileDragging.mid(1));
    // The start is 1, so the reports must run 2, 3, 4 and so on without a gap. An empty list would
    // pass this loop, which is why the size is checked above.
    for (int i = 0; i < reported.size(); ++i)
        QCOMPARE(reported[i], 2 + i);
}

void TestSelector::accessibleValue_data()
{
    QTest::addColumn<int>("bottomEnd");
    QTest::addColumn<int>("topEnd");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");

    QTest::newRow("indicator 3 of 7") << 1 << 7 << 3 << 1 << 7;
    QTest::newRow("fine tune") << 53 << 78 << 62 << 53 << 78;
    QTest::newRow("overview") << 0 << 4 << 0 << 0 << 4;
    // Minimum and maximum are given in numeric order even where the ends are reversed: top end 0
    // and bottom end 1 read as 0 to 1.
    QTest::newRow("smaller top end") << 1 << 0 << 1 << 0 << 1;
}

void TestSelector::accessibleValue()
{
    QFETCH(int, bottomEnd);
    QFETCH(int, topEnd);
    QFETCH(int, position);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    Selector* selector = makeSelector(bottomEnd, topEnd, position);
    QVERIFY(selector);
    // Qt owns and caches the interface, so the test does not delete it.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(selector);
    QVERIFY(accessible);
    QAccessibleValueInterface* value = accessible->valueInterface();
    QVERIFY(value);

    // What assistive technology reads is what the user sees.
    QCOMPARE(accessible->role(), QAccessible::ScrollBar);
    QCOMPARE(value->currentValue().toInt(), position);
    QCOMPARE(value->minimumValue().toInt(), minimum);
    QCOMPARE(value->maximumValue().toInt(), maximum);
    QCOMPARE(accessible->text(QAccessible::Value), QString::number(position));

    // A value it sets moves the selector as the user would, reported once.
    QList<int> changes;
    connect(selector, &Selector::positionChanged, this, [&](int moved) { changes << moved; });
    // Picks an end that differs from the current value, so that a change must be reported: 3 in 1
    // to 7 goes to 7, while 1 in 0 to 1 is the maximum already and goes to 0.
    const int other = position == maximum ? minimum : maximum;
    value->setCurrentValue(other);
    QCOMPARE(selector->position(), other);
    QCOMPARE(changes, QList<int>{other});
    QCOMPARE(value->currentValue().toInt(), other);
}

void TestSelector::focusFrame()
{
    // Made before the selector because Qt's default tab order is the order of creation: Tab from
    // this button must lead to the selector. It stands to the right of the selector, outside the
    // area grabbed below.
    auto* before = new QPushButton(QStringLiteral("Before"), m_host.get());
    before->setGeometry(50, 10, 40, 20);
    Selector* selector = makeSelector(1, 10, 5);
    QVERIFY(selector);
    // A widget has the keyboard focus only while its window is active, so the hasFocus checks
    // below depend on this.
    m_host->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_host.get()));
    const QColor highlight = selector->palette().color(QPalette::Highlight);
    // Pixels of the highlight colour along the selector's edges, as painted.
    auto framed = [&] {
        return edgePixelsOf(m_host->grab(selector->geometry()).toImage(), highlight);
    };
    // For 33 by 221 this is 508, with the corners counted twice. The frame check asks for more
    // than nine tenths, 457, so a few edge pixels may differ.
    const int edge = 2 * (selector->width() + selector->height());

    // makeSelector gave the selector the focus, so it is moved away first to see the edges without
    // a frame.
    before->setFocus();
    QTRY_VERIFY(before->hasFocus());
    QCOMPARE(framed(), 0);
    QTest::keyClick(before, Qt::Key_Tab);
    QTRY_VERIFY(selector->hasFocus());
    QVERIFY2(framed() > edge * 9 / 10, qPrintable(QString::number(framed())));
    QTest::keyClick(selector, Qt::Key_Tab);
    QTRY_VERIFY(!selector->hasFocus());
    QCOMPARE(framed(), 0);
}

// Supplies main() with the QApplication that widgets need.
QTEST_MAIN(TestSelector)
#include "tst_selector.moc"
