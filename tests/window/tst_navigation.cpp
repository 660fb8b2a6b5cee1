// SPDX-License-Identifier: GPL-3.0-or-later
// Stepping through the catalogue: the six steps and their guards, triggered by a help caption or
// by a mouse release in the fields of the photo area and of the big-text panel; where the
// fields meet; releases outside the control; and the Help button's overlay.

#include "ClickableLabel.h"
#include "NavigationZone.h"
#include "WindowHarness.h"

#include <QSignalSpy>
#include <QtTest>

// Makes the step usable in a test column, where values are kept in a QVariant. The macro has to
// stand at file scope, so it comes before the unnamed namespace.
Q_DECLARE_METATYPE(NavigationStep)

namespace {

// Caption is a click on a label of the help overlay, Release a click in a field of the photo area
// or of the panel over it.
enum class Trigger { Caption, Release };

// Indicator 1 has one DOD, without photos. Indicator 2 has three: none, three and one photo.
// Indicator 3 has none.
QList<IndicatorFixture> catalogue()
{
    // The catalogue gives each guard an edge to meet: a first and a last indicator, one without
    // DODs, and in indicator 2 a first DOD without photos, a middle one with several and a last
    // one with a single photo, for which no example selector shows.
    return {{QStringLiteral("Anchor post"),
             QStringLiteral("AA"),
             {QStringLiteral("A post set in concrete.")},
             QColor(200, 200, 40),
             {{QStringLiteral("Post leaning"), 70, 60, 85, {}}}},
            {QStringLiteral("Barn"),
             QStringLiteral("BB"),
             {QStringLiteral("A wooden barn.")},
             QColor(40, 170, 60),
             {{QStringLiteral("Threshold of visible damage"), 62, 53, 78, {}},
              {QStringLiteral("Roof lost"),
               90,
               75,
               105,
               {QColor(40, 60, 200), QColor(200, 60, 200), QColor(60, 200, 200)}},
              {QStringLiteral("Walls down"), 100, 80, 130, {QColor(120, 120, 120)}}}},
            {QStringLiteral("Chimney"), QStringLiteral("CC"), {}, QColor(90, 60, 30), {}}};
}

// The field of a step on a 757 x 481 photo area, as the help captions name them.
const char* const captionOf[] = {nullptr,    "lblHelp5", "lblHelp6", "lblHelp3",
                                 "lblHelp4", "lblHelp1", "lblHelp2"};

// Gives the middle of a field in window coordinates: the photo area starts at (8, 12) and is cut
// into three columns and two rows. Multiplying before dividing keeps the rounding small. The
// columns come to x 134, 386 and 638, the rows to y 132 and 372.
QPoint fieldCentre(int column, int row)
{
    return QPoint(8 + (2 * column + 1) * 757 / 6, 12 + (2 * row + 1) * 481 / 4);
}

// Examples are on the left, DODs in the middle and indicators on the right, with next in the upper
// row and previous in the lower one.
QPoint fieldOf(NavigationStep step)
{
    switch (step) {
    case NavigationStep::NextExample:
        return fieldCentre(0, 0);
    case NavigationStep::PreviousExample:
        return fieldCentre(0, 1);
    case NavigationStep::NextDOD:
        return fieldCentre(1, 0);
    case NavigationStep::PreviousDOD:
        return fieldCentre(1, 1);
    case NavigationStep::NextDI:
        return fieldCentre(2, 0);
    case NavigationStep::PreviousDI:
        return fieldCentre(2, 1);
    // There is no default label, so a compiler can warn when a new step has no field. None yields
    // (0, 0), which lies outside the photo area.
    case NavigationStep::None:
        break;
    }
    return QPoint();
}

// Indicator, DOD and example on display; the example is 0 while no example selector shows.
QList<int> shown(const OpenedWindow& ui)
{
    // The selector keeps its last position while its frame is hidden, so that value is reported as
    // 0 and not as a stale number.
    const bool examples = !ui.control("frameExamples")->isHidden();
    return {ui.module.CurrentDI, ui.module.CurrentDOD,
            examples ? ui.selector("sbExample")->position() : 0};
}

// Every change any selector reports.
class Changes {
public:
    // Records from its construction on, so a test makes it after reaching its start position. An
    // entry looks like "sbDI 2".
    explicit Changes(const OpenedWindow& ui)
    {
        // m_context is the receiver, so the connections end with this object and the lambda's
        // pointer to it cannot outlive it. It also makes the class impossible to copy, which would
        // leave that pointer on the wrong object.
        for (const char* name : {"sbDI", "sbDOD", "sbExample", "sbFineTune"})
            QObject::connect(ui.selector(name), &Selector::positionChanged, &m_context,
                             [this, name](int value) {
                                 m_seen << QStringLiteral("%1 %2").arg(name).arg(value);
                             });
    }
    QStringList seen() const { return m_seen; }

private:
    QObject m_context;
    QStringList m_seen;
};

} // namespace

// The tests work at two levels. zoneStep checks the function that turns a point into a step, with
// exact fractions; the others send real mouse events to an opened window and read the result with
// shown(). A position is a list of indicator, DOD and example, counted from 1, where DOD 0 is the
// overview and example 0 means that no example selector shows.
class TestNavigation : public QObject {
    Q_OBJECT

private slots:
    void steps_data();
    void steps();
    void fields_data();
    void fields();
    void boundaries_data();
    void boundaries();
    void zoneStep_data();
    void zoneStep();
    void releaseOutside_data();
    void releaseOutside();
    void helpButton();
};

void TestNavigation::steps_data()
{
    QTest::addColumn<Trigger>("trigger");
    QTest::addColumn<QList<int>>("earlier"); // a position visited before the start, if any
    QTest::addColumn<QList<int>>("start");
    QTest::addColumn<NavigationStep>("step");
    QTest::addColumn<QList<int>>("expected");

    using S = NavigationStep;
    // The start may leave out the example, but expected has all three numbers because it is
    // compared with what shown() returns. A case whose expected position equals its start
    // describes a step that a guard blocks.
    struct Case {
        const char* name;
        QList<int> earlier, start;
        S step;
        QList<int> expected;
    };
    const Case cases[] = {
        {"next DI", {}, {1, 0}, S::NextDI, {2, 0, 0}},
        {"next DI on the last", {}, {3, 0}, S::NextDI, {3, 0, 0}},
        {"previous DI", {}, {2, 0}, S::PreviousDI, {1, 0, 0}},
        {"previous DI on the first", {}, {1, 0}, S::PreviousDI, {1, 0, 0}},
        {"previous DI from a DOD", {}, {2, 2}, S::PreviousDI, {1, 0, 0}},
        {"next DOD", {}, {2, 0}, S::NextDOD, {2, 1, 0}},
        {"next DOD on the last", {}, {2, 3}, S::NextDOD, {2, 3, 0}},
        {"next DOD without DODs", {}, {3, 0}, S::NextDOD, {3, 0, 0}},
        {"previous DOD", {}, {2, 2}, S::PreviousDOD, {2, 1, 0}},
        {"previous DOD on the overview", {}, {2, 0}, S::PreviousDOD, {2, 0, 0}},
        {"next example", {}, {2, 2, 1}, S::NextExample, {2, 2, 2}},
        {"next example on the last", {}, {2, 2, 3}, S::NextExample, {2, 2, 3}},
        {"previous example", {}, {2, 2, 2}, S::PreviousExample, {2, 2, 1}},
        {"previous example on the first", {}, {2, 2, 1}, S::PreviousExample, {2, 2, 1}},
        // The example selector keeps its range while hidden, but no step may use it.
        {"next example with one photo", {2, 2, 1}, {2, 3}, S::NextExample, {2, 3, 0}},
        {"previous example without photos", {2, 2, 3}, {2, 1}, S::PreviousExample, {2, 1, 0}},
    };
    // The 16 cases run once for each trigger, 32 rows in all, so captions and fields are held to
    // the same guards.
    for (Trigger trigger : {Trigger::Caption, Trigger::Release})
        for (const Case& c : cases)
            QTest::addRow("%s: %s", trigger == Trigger::Caption ? "caption" : "release", c.name)
                << trigger << c.earlier << c.start << c.step << c.expected;
}

void TestNavigation::steps()
{
    QFETCH(Trigger, trigger);
    QFETCH(QList<int>, earlier);
    QFETCH(QList<int>, start);
    QFETCH(NavigationStep, step);
    QFETCH(QList<int>, expected);
    OpenedWindow ui(catalogue());
    QVERIFY(ui.open());
    if (!earlier.isEmpty())
        ui.goTo(earlier[0], earlier[1], earlier[2]);
    // value(2) gives 0 for a start of two numbers, where start[2] would read past the end of the
    // list.
    ui.goTo(start[0], start[1], start.value(2));
    // The captions can be clicked only while the overlay shows. It is opened before the recorders
    // below exist, so they see the effects of the step alone.
    if (trigger == Trigger::Caption)
        QTest::mouseClick(ui.control("btnHelp"), Qt::LeftButton);
    const QList<int> before = shown(ui);
    // Kept apart from shown(), which reports 0 for a hidden selector and so could not reveal that
    // a step had moved it.
    const int exampleBefore = ui.selector("sbExample")->position();
    Changes changes(ui);
    QSignalSpy pictures(ui.photoArea(), &PhotoArea::pictureSet);

    // captionOf is indexed by the number of the step, so its entries must stay in the order of the
    // enumerators. Entry 0 is null, and no case uses None.
    if (trigger == Trigger::Caption)
        QTest::mouseClick(ui.control(captionOf[int(step)]), Qt::LeftButton);
    else
        clickInWindow(ui.window.get(), fieldOf(step));

    QCOMPARE(shown(ui), expected);
    QCOMPARE(ui.selector("sbDI")->position(), expected[0]);
    QCOMPARE(ui.selector("sbDOD")->position(), expected[1]);
    // A blocked step must leave no trace: no selector reports a change, no picture is set again,
    // and the example selector stays put even while hidden. From indicator 2's DOD 3, for
    // instance, shown() is {2, 3, 0} before and after a next-example step, and only the last
    // comparison would notice a move behind the scenes.
    if (expected == before) {
        QCOMPARE(changes.seen(), QStringList());
        QCOMPARE(pictures.count(), 0);
        QCOMPARE(ui.selector("sbExample")->position(), exampleBefore);
    } else {
        QVERIFY(!changes.seen().isEmpty());
        // One step sets the picture once, even when it moves more than one selector, as going from
        // DOD 2 of one indicator to the overview of another does.
        QCOMPARE(pictures.count(), 1);
    }
}

void TestNavigation::fields_data()
{
    QTest::addColumn<QList<int>>("start");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("row");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QList<int>>("expected");

    // On the photo of example 2 of indicator 2's DOD 2, every step is open.
    const QList<int> photo{2, 2, 2};
    const QList<QList<int>> fromPhoto{{2, 2, 3}, {2, 2, 1}, {2, 3, 0},
                                      {2, 1, 0}, {3, 0, 0}, {1, 0, 0}};
    // On the big-text panel of DOD 1 there is no example selector: the left column is dead.
    const QList<int> bigText{2, 1, 1};
    // From DOD 1, next DOD leads to {2, 2, 1}, because a DOD with several photos opens on its
    // first example.
    const QList<QList<int>> fromBigText{{2, 1, 0}, {2, 1, 0}, {2, 2, 1},
                                        {2, 0, 0}, {3, 0, 0}, {1, 0, 0}};
    const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};
    const char* const fieldNames[] = {"upper left",   "lower left",  "upper middle",
                                      "lower middle", "upper right", "lower right"};
    for (int field = 0; field < 6; ++field) {
        // Fields are numbered down each column: 0 and 1 on the left, 2 and 3 in the middle, 4 and
        // 5 on the right. The names and both lists of expected positions follow this order.
        const int column = field / 2, row = field % 2;
        QTest::addRow("photo, %s", fieldNames[field])
            << photo << column << row << Qt::LeftButton << Qt::KeyboardModifiers()
            << fromPhoto[field];
        QTest::addRow("big text, %s", fieldNames[field])
            << bigText << column << row << Qt::LeftButton << Qt::KeyboardModifiers()
            << fromBigText[field];
        // Upper fields get the right button and lower fields the middle one; fields 0 and 3 are
        // clicked with Shift and the rest with Control. The expected positions are those of the
        // plain left click, so neither button nor modifier may matter.
        const Qt::MouseButton other = buttons[1 + field % 2];
        const Qt::KeyboardModifiers modifiers(field % 3 == 0 ? Qt::ShiftModifier
                                                             : Qt::ControlModifier);
        QTest::addRow("photo, %s, other button", fieldNames[field])
            << photo << column << row << other << modifiers << fromPhoto[field];
        QTest::addRow("big text, %s, other button", fieldNames[field])
            << bigText << column << row << other << modifiers << fromBigText[field];
    }
    QTest::newRow("big text, right button with Alt")
        << bigText << 2 << 0 << Qt::RightButton << Qt::KeyboardModifiers(Qt::AltModifier)
        << fromBigText[4];
}

void TestNavigation::fields()
{
    QFETCH(QList<int>, start);
    QFETCH(int, column);
    QFETCH(int, row);
    QFETCH(Qt::MouseButton, button);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QList<int>, expected);
    OpenedWindow ui(catalogue());
    QVERIFY(ui.open());
    ui.goTo(start[0], start[1], start[2]);
    // Read before the click, because the step can replace the panel with a photo.
    const bool bigText = !ui.control("txtBigText")->isHidden();

    QWidget* target = clickInWindow(ui.window.get(), fieldCentre(column, row), button, modifiers);

    // Makes sure the click reached the control that the row is about. In the panel the mouse lands
    // on the text box's viewport, so the name is found on its parent.
    QVERIFY(bigText ? target->parentWidget()->objectName() == u"txtBigText"
                    : target->objectName() == u"picPic");
    QCOMPARE(shown(ui), expected);
}

void TestNavigation::boundaries_data()
{
    QTest::addColumn<QPoint>("at"); // in the photo area
    QTest::addColumn<bool>("help");
    QTest::addColumn<QList<int>>("expected");

    // From example 2 of indicator 2's DOD 2, on a photo area of 757 x 481 pixels.
    const QList<int> nextExample{2, 2, 3}, nextDOD{2, 3, 0}, previousDOD{2, 1, 0}, nextDI{3, 0, 0};
    // A third of 757 is 252.33 and two thirds are 504.67, so pixel 252 is still on the left, 253
    // and 504 are in the middle and 505 is on the right. Half of 481 is 240.5, which puts row 240
    // in the upper field and row 241 in the lower one.
    QTest::newRow("last pixel of the left column") << QPoint(252, 100) << false << nextExample;
    QTest::newRow("first pixel of the middle column") << QPoint(253, 100) << false << nextDOD;
    QTest::newRow("last pixel of the middle column") << QPoint(504, 100) << false << nextDOD;
    QTest::newRow("first pixel of the right column") << QPoint(505, 100) << false << nextDI;
    // LineHelp1 is at 524 - 8 = 516 in the photo area, 12 pixels past the real border at 504.67,
    // so both sides of it belong to the right column. A click on a line must act like a click on
    // the photo beneath it.
    QTest::newRow("just left of LineHelp1") << QPoint(515, 100) << false << nextDI;
    QTest::newRow("just left of LineHelp1, help shown") << QPoint(515, 100) << true << nextDI;
    QTest::newRow("on LineHelp1, help shown") << QPoint(516, 100) << true << nextDI;
    QTest::newRow("on LineHelp2, help shown") << QPoint(252, 100) << true << nextExample;
    QTest::newRow("last pixel of the upper row") << QPoint(400, 240) << false << nextDOD;
    QTest::newRow("first pixel of the lower row") << QPoint(400, 241) << false << previousDOD;
    QTest::newRow("on LineHelp3, help shown") << QPoint(400, 240) << true << nextDOD;
}

void TestNavigation::boundaries()
{
    QFETCH(QPoint, at);
    QFETCH(bool, help);
    QFETCH(QList<int>, expected);
    OpenedWindow ui(catalogue());
    QVERIFY(ui.open());
    ui.goTo(2, 2, 2);
    if (help)
        QTest::mouseClick(ui.control("btnHelp"), Qt::LeftButton);
    // The points in the table are right only for this size, so a changed layout fails here first.
    QCOMPARE(ui.photoArea()->size(), QSize(757, 481));

    clickInWindow(ui.window.get(), at + ui.photoArea()->pos());

    QCOMPARE(shown(ui), expected);
}

void TestNavigation::zoneStep_data()
{
    QTest::addColumn<QPointF>("position");
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<bool>("examplesShown");
    QTest::addColumn<NavigationStep>("step");

    using S = NavigationStep;
    // 999 divides evenly by three and 400 by two, so the borders 333, 666 and 200 can be hit
    // exactly. A point on a border belongs to the field to the right or below.
    const QSizeF even(999, 400);
    QTest::newRow("exactly one third") << QPointF(333, 0) << even << true << S::NextDOD;
    QTest::newRow("just before one third") << QPointF(332.999, 0) << even << true << S::NextExample;
    QTest::newRow("exactly two thirds") << QPointF(666, 0) << even << true << S::NextDI;
    QTest::newRow("just before two thirds") << QPointF(665.999, 0) << even << true << S::NextDOD;
    QTest::newRow("exactly half way down") << QPointF(500, 200) << even << true << S::PreviousDOD;
    QTest::newRow("just above half way") << QPointF(500, 199.999) << even << true << S::NextDOD;
    QTest::newRow("half of an odd height")
        << QPointF(700, 240.5) << QSizeF(757, 481) << true << S::PreviousDI;
    QTest::newRow("left column, no examples") << QPointF(10, 10) << even << false << S::None;
    QTest::newRow("lower left, no examples") << QPointF(10, 390) << even << false << S::None;
    QTest::newRow("lower left") << QPointF(10, 390) << even << true << S::PreviousExample;
    // The two directions differ outside the area. Left of 0 or from the full width on there is no
    // step, but a point above or below still counts for its column, and always as the lower field:
    // (900, -1) gives PreviousDI.
    QTest::newRow("left of the area") << QPointF(-0.5, 10) << even << true << S::None;
    QTest::newRow("right edge") << QPointF(999, 10) << even << true << S::None;
    QTest::newRow("above the right column") << QPointF(900, -1) << even << true << S::PreviousDI;
    QTest::newRow("below the middle column") << QPointF(500, 450) << even << true << S::PreviousDOD;
}

void TestNavigation::zoneStep()
{
    QFETCH(QPointF, position);
    QFETCH(QSizeF, size);
    QFETCH(bool, examplesShown);
    QFETCH(NavigationStep, step);

    // The leading colons are needed because the test method has the same name and would otherwise
    // hide the function under test.
    QCOMPARE(::zoneStep(position, size, examplesShown), step);
}

void TestNavigation::releaseOutside_data()
{
    QTest::addColumn<int>("dod"); // of indicator 2: 1 shows the big-text panel, 2 a photo
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<QPoint>("release");
    QTest::addColumn<QList<int>>("expected");

    // Points count from the corner of the photo area. With x 800 beyond the width of 757 nothing
    // happens, and DOD 2 stays on its first example.
    QTest::newRow("photo, right of it")
        << 2 << QPoint(600, 100) << QPoint(800, 100) << QList<int>{2, 2, 1};
    QTest::newRow("photo, far left of it")
        << 2 << QPoint(100, 100) << QPoint(-50, 100) << QList<int>{2, 2, 1};
    // A release above the area is not in the upper half, so it means previous: x 600 is in the
    // right column, and indicator 2 gives way to the overview of indicator 1.
    QTest::newRow("photo, above the right third")
        << 2 << QPoint(600, 100) << QPoint(600, -20) << QList<int>{1, 0, 0};
    QTest::newRow("photo, below the middle third")
        << 2 << QPoint(400, 100) << QPoint(400, 520) << QList<int>{2, 1, 0};
    QTest::newRow("big text, above the right third")
        << 1 << QPoint(600, 100) << QPoint(600, -5) << QList<int>{1, 0, 0};
    QTest::newRow("big text, right of it")
        << 1 << QPoint(600, 300) << QPoint(760, 300) << QList<int>{2, 1, 0};
}

void TestNavigation::releaseOutside()
{
    QFETCH(int, dod);
    QFETCH(QPoint, press);
    QFETCH(QPoint, release);
    QFETCH(QList<int>, expected);
    OpenedWindow ui(catalogue());
    QVERIFY(ui.open());
    ui.goTo(2, dod);
    // The control pressed keeps the mouse: the release goes to it, wherever it happens.
    QWidget* pressed = ui.window->childAt(press + ui.photoArea()->pos());
    QVERIFY(pressed);

    QTest::mousePress(pressed, Qt::LeftButton, {}, press);
    QTest::mouseRelease(pressed, Qt::LeftButton, {}, release);

    QCOMPARE(shown(ui), expected);
}

void TestNavigation::helpButton()
{
    OpenedWindow ui(catalogue());
    QVERIFY(ui.open());
    ui.goTo(2, 2, 2);
    const char* const overlay[] = {"LineHelp1", "LineHelp2", "LineHelp3", "lblHelp1", "lblHelp2",
                                   "lblHelp3",  "lblHelp4",  "lblHelp5",  "lblHelp6"};
    // Lists the state of each part in the order of overlay, so a failed comparison shows by its
    // index which part differs.
    auto overlayShown = [&] {
        QList<bool> states;
        for (const char* name : overlay)
            states << !ui.control(name)->isHidden();
        return states;
    };
    // Both lists need as many entries as overlay, three lines and six captions.
    const QList<bool> none(9, false), all(9, true);
    QCOMPARE(overlayShown(), none);
    Changes changes(ui);
    QWidget* button = ui.control("btnHelp");

    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(overlayShown(), all);
    QVERIFY(ui.window->helpVisible());
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(overlayShown(), none);
    QVERIFY(!ui.window->helpVisible());
    // The third click proves that the overlay can be opened again after it was closed, and leaves
    // it open for the checks below.
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(overlayShown(), all);

    // The overlay moves nothing.
    QCOMPARE(shown(ui), (QList<int>{2, 2, 2}));
    QCOMPARE(changes.seen(), QStringList());
}

QTEST_MAIN(TestNavigation)
#include "tst_navigation.moc"
