// SPDX-License-Identifier: GPL-3.0-or-later
// What the main window shows for a position: the indicator overview, a DOD without photos (the
// big-text panel), with one photo and with several; the texts word for word, the panels, the
// selector ranges and the arrow lines; and how often a change redraws. Each photo of the test
// catalogue has a colour of its own, so the photo on display is known from one pixel.

#include "TextBox.h"
#include "WindowHarness.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTextBlock>
#include <QtTest>

namespace {

// Base colour of the description box: it shows after opening, and again as soon as another
// indicator is selected. A fine-tune change replaces it with a tint.
const QColor lightYellow(255, 255, 192);
// These colours have to stay clearly apart from one another. If two photos shared one, a test
// could pass with the wrong photo on display.
const QColor overview1(40, 170, 60), overview2(200, 200, 40);
const QColor roof(40, 60, 200);
const QColor walls1(200, 60, 200), walls2(60, 200, 200), walls3(230, 130, 40);
const QColor total1(120, 120, 120), total2(90, 40, 20);

// Indicator 1: DOD 1 without photos, DOD 2 with one, DOD 3 with three, DOD 4 with two.
// Indicator 2: one DOD with one photo. Indicator 3: no DODs, no overview photo.
QList<IndicatorFixture> catalogue()
{
    // An indicator lists its name, short code, description lines, overview colour and DODs. A DOD
    // lists its text, expected value, lower bound, upper bound and photo colours, so 62, 53, 78
    // makes the fine tune start at 62 between 53 and 78. A default QColor stands for no overview
    // photo. The tests rely on the number of DODs and photos here, for example on the 4 DODs that
    // give sbDOD its top end.
    return {{QStringLiteral("Small barns, farm outbuildings"),
             QStringLiteral("SBO"),
             {QStringLiteral("Small barns and sheds of one storey."),
              QStringLiteral("Light wood or steel frame.")},
             overview1,
             {{QStringLiteral("Threshold of visible damage"), 62, 53, 78, {}},
              {QStringLiteral("Loss of roof panels"), 74, 61, 91, {roof}},
              {QStringLiteral("Collapse of walls"), 97, 81, 119, {walls1, walls2, walls3}},
              {QStringLiteral("Total destruction of building"), 112, 94, 131, {total1, total2}}}},
            {QStringLiteral("Board fence"),
             QStringLiteral("BF"),
             {},
             overview2,
             {{QStringLiteral("Boards blown out"), 75, 65, 90, {QColor(60, 120, 200)}}}},
            {QStringLiteral("Chimney"),
             QStringLiteral("CH"),
             {QStringLiteral("Free-standing brick chimney.")},
             QColor(),
             {}}};
}

// The overview text is the name followed by the description lines, with four spaces between the
// parts. An indicator without a description keeps the separator, which is why Board fence is
// expected with four trailing spaces.
const QString indicatorLine1 = QStringLiteral(
    "Small barns, farm outbuildings    Small barns and sheds of one storey.    Light wood or "
    "steel frame.");

// isHidden() reads the widget's own hidden flag, so the answer does not depend on whether the
// window or a parent is on screen. Names come back in the fixed order of the array, and expected
// lists must use that order to compare equal.
QStringList shownLines(const OpenedWindow& ui)
{
    QStringList names;
    for (const char* name :
         {"lineDIup", "lineDIdown", "lineDODup", "lineDODdown", "lineExampleUp", "lineExampleDown"})
        if (!ui.control(name)->isHidden())
            names << QString::fromLatin1(name);
    return names;
}

// Works like shownLines() for the four panels, again in array order. An empty list is the expected
// result on an indicator overview.
QStringList shownPanels(const OpenedWindow& ui)
{
    QStringList names;
    for (const char* name : {"txtBigText", "frameTune", "frameResult", "frameExamples"})
        if (!ui.control(name)->isHidden())
            names << QString::fromLatin1(name);
    return names;
}

// The lines of a text box as the user reads them.
QStringList paragraphs(const TextBox* box)
{
    // Going block by block keeps a blank line as an empty string, so the big-text panel of DOD 1
    // yields three entries with "" in the middle.
    QStringList lines;
    for (QTextBlock block = box->document()->begin(); block.isValid(); block = block.next())
        lines << block.text();
    return lines;
}

// Steps by real clicks in the window, so the whole path from mouse to display is exercised.
// Nothing here checks that a click had an effect; callers compare the DOD they reached.
void nextDOD(const OpenedWindow& ui, int times = 1)
{
    // The click points of these tests form three columns: x 126 steps the example, 378 the DOD and
    // 630 the indicator. A y of 100 or 120 goes forward, and 360 goes back.
    for (int i = 0; i < times; ++i)
        clickInWindow(ui.window.get(), QPoint(8 + 378, 12 + 100)); // upper middle field
}

} // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// plus _data. Every test builds its own window, so no position, tint or signal count carries over
// from one test or row to the next.
class TestViewRefresh : public QObject {
    Q_OBJECT

private slots:
    void indicatorOverview();
    void dodViews_data();
    void dodViews();
    void exampleSteps();
    void indicatorArrows_data();
    void indicatorArrows();
    void backToOverviewKeepsTheTint();
    void newDODStartsAtItsFirstExample_data();
    void newDODStartsAtItsFirstExample();
    void newIndicatorDrawsOnce_data();
    void newIndicatorDrawsOnce();
    void loadSelectsIndicatorOneOnce_data();
    void loadSelectsIndicatorOneOnce();
    void sameDODRunsNothing();
    void indicatorThumbDragDrawsEachIndicator();
};

void TestViewRefresh::indicatorOverview()
{
    OpenedWindow ui(catalogue());
    QVERIFY(ui.open());
    auto* description = ui.control<TextBox>("txtTxt");

    // Opening alone must lead to indicator 1 with DOD 0, where 0 stands for the indicator
    // overview. Other tests count their clicks from this state.
    QCOMPARE(ui.module.CurrentDI, 1);
    QCOMPARE(ui.module.CurrentDOD, 0);
    QVERIFY(sameColour(photoColour(ui.photoArea()), overview1));
    QCOMPARE(description->toPlainText(), indicatorLine1);
    // The overview is set in 8 points, a DOD text in 16, so the size also tells which of the two
    // was written last.
    QCOMPARE(description->font().pointSizeF(), 8.0);
    QCOMPARE(descriptionBackground(ui), lightYellow);
    QCOMPARE(shownPanels(ui), QStringList());
    QCOMPARE(shownLines(ui), (QStringList{"lineDIup", "lineDODup"}));
    Selector* dod = ui.selector("sbDOD");
    // The range begins at 0 rather than 1 because the overview takes a position of its own below
    // the 4 DODs.
    QCOMPARE(dod->bottomEnd(), 0);
    QCOMPARE(dod->topEnd(), 4);
    QCOMPARE(dod->position(), 0);
}

void TestViewRefresh::dodViews_data()
{
    QTest::addColumn<int>("dod");
    QTest::addColumn<QColor>("photo");
    QTest::addColumn<QStringList>("bigText");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QStringList>("panels");
    QTest::addColumn<QList<int>>("fineTune"); // top end, bottom end, value
    QTest::addColumn<QStringList>("lines");

    // A default QColor means that no photo is expected. This is the one row with a big text; the
    // others leave that list empty, which skips the text comparison but still checks through the
    // panel list that the panel is hidden.
    QTest::newRow("DOD without photos")
        << 1 << QColor() << QStringList{"SBO     DOD 1", "", "Threshold of visible damage"}
        << "SBO   DOD 1       Threshold of visible damage"
        << QStringList{"txtBigText", "frameTune", "frameResult"} << QList<int>{78, 53, 62}
        << QStringList{"lineDIup", "lineDODup", "lineDODdown"};
    QTest::newRow("DOD with one photo")
        << 2 << roof << QStringList() << "SBO   DOD 2       Loss of roof panels"
        << QStringList{"frameTune", "frameResult"} << QList<int>{91, 61, 74}
        << QStringList{"lineDIup", "lineDODup", "lineDODdown"};
    QTest::newRow("DOD with three photos")
        << 3 << walls1 << QStringList() << "SBO   DOD 3       Collapse of walls"
        << QStringList{"frameTune", "frameResult", "frameExamples"} << QList<int>{119, 81, 97}
        << QStringList{"lineDIup", "lineDODup", "lineDODdown", "lineExampleUp"};
    // DOD 4 is the end of the range, so lineDODup is missing here. lineExampleUp shows because a
    // second photo follows the first.
    QTest::newRow("last DOD, two photos")
        << 4 << total1 << QStringList() << "SBO   DOD 4       Total destruction of building"
        << QStringList{"frameTune", "frameResult", "frameExamples"} << QList<int>{131, 94, 112}
        << QStringList{"lineDIup", "lineDODdown", "lineExampleUp"};
}

void TestViewRefresh::dodViews()
{
    QFETCH(int, dod);
    QFETCH(QColor, photo);
    QFETCH(QStringList, bigText);
    QFETCH(QString, description);
    QFETCH(QStringList, panels);
    QFETCH(QList<int>, fineTune);
    QFETCH(QStringList, lines);
    OpenedWindow ui(catalogue());
    QVERIFY(ui.open());

    // The window opens at DOD 0, so the number of clicks equals the DOD reached.
    nextDOD(ui, dod);

    QCOMPARE(ui.module.CurrentDOD, dod);
    QVERIFY(sameColour(photoColour(ui.photoArea()), photo));
    if (!bigText.isEmpty())
        QCOMPARE(paragraphs(ui.control<TextBox>("txtBigText")), bigText);
    auto* box = ui.control<TextBox>("txtTxt");
    QCOMPARE(box->toPlainText(), description);
    QCOMPARE(box->font().pointSizeF(), 16.0);
    QCOMPARE(shownPanels(ui), panels);
    QCOMPARE(ui.control<QLabel>("lblUpper")->text(), QString::number(fineTune[0]));
    QCOMPARE(ui.control<QLabel>("lblLower")->text(), QString::number(fineTune[1]));
    Selector* tune = ui.selector("sbFineTune");
    // The order is top end, bottom end, value. For DOD 2 that is 91, 61, 74: the upper bound, the
    // lower bound and the expected value as the start.
    QCOMPARE((QList<int>{tune->topEnd(), tune->bottomEnd(), tune->position()}), fineTune);
    QCOMPARE(shownLines(ui), lines);
    // The example selector matters from two photos on. For DOD 3 its range is 1 to 3, and it
    // starts at 1 because examples, unlike DODs, have no position 0.
    if (panels.contains(u"frameExamples")) {
        Selector* examples = ui.selector("sbExample");
        QCOMPARE(examples->bottomEnd(), 1);
        QCOMPARE(examples->topEnd(), ui.module.database->degree(1, dod).ExampleCount);
        QCOMPARE(examples->position(), 1);
    }
}

void TestViewRefresh::exampleSteps()
{
    OpenedWindow ui(catalogue());
    QVERIFY(ui.open());
    nextDOD(ui, 3);
    // The spy starts after the three DOD steps, so their redraws do not enter the count below.
    QSignalSpy pictures(ui.photoArea(), &PhotoArea::pictureSet);
    const QPoint next(8 + 126, 12 + 120), previous(8 + 126, 12 + 360);
    struct Expected {
        QPoint click;
        int example;
        QColor photo;
        QStringList exampleLines;
    };
    // The walk goes 1, 2, 3, 2, 1 and so meets both ends and the middle from both directions. At
    // example 3 the up arrow is gone, at example 1 the down arrow, and at 2 both show.
    const Expected steps[] = {
        {next, 2, walls2, {"lineExampleUp", "lineExampleDown"}},
        {next, 3, walls3, {"lineExampleDown"}},
        {previous, 2, walls2, {"lineExampleUp", "lineExampleDown"}},
        {previous, 1, walls1, {"lineExampleUp"}},
    };

    for (const Expected& step : steps) {
        clickInWindow(ui.window.get(), step.click);
        QCOMPARE(ui.selector("sbExample")->position(), step.example);
        QVERIFY(sameColour(photoColour(ui.photoArea()), step.photo));
        // filter() keeps the names that contain the given text, here the two example arrows, so
        // the DI and DOD arrows cannot disturb the comparison.
        const QStringList exampleLines = shownLines(ui).filter(QStringLiteral("Example"));
        QCOMPARE(exampleLines, step.exampleLines);
    }
    // The example display touches nothing but the photo and its arrows.
    QCOMPARE(pictures.count(), 4);
    QCOMPARE(ui.control<TextBox>("txtTxt")->toPlainText(),
             QStringLiteral("SBO   DOD 3       Collapse of walls"));
    QCOMPARE(shownLines(ui).filter(QStringLiteral("DOD")),
             (QStringList{"lineDODup", "lineDODdown"}));
}

void TestViewRefresh::indicatorArrows_data()
{
    QTest::addColumn<int>("indicators");
    QTest::addColumn<int>("di");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("first of three") << 3 << 1 << QStringList{"lineDIup", "lineDODup"};
    QTest::newRow("second of three")
        << 3 << 2 << QStringList{"lineDIup", "lineDIdown", "lineDODup"};
    // An indicator without DODs still shows the next-DOD arrow on its overview.
    QTest::newRow("last of three") << 3 << 3 << QStringList{"lineDIdown", "lineDODup"};
    // With one indicator, it is first and last at once, so neither DI arrow shows.
    QTest::newRow("single indicator") << 1 << 1 << QStringList{"lineDODup"};
}

void TestViewRefresh::indicatorArrows()
{
    QFETCH(int, indicators);
    QFETCH(int, di);
    QFETCH(QStringList, lines);
    // mid() takes the first indicators of the catalogue: all three, or just the small barns.
    OpenedWindow ui(catalogue().mid(0, indicators));
    QVERIFY(ui.open());
    // The window already opens at indicator 1, DOD 0. Without this detour the row for the first of
    // three would check the state after opening instead of a return to it.
    ui.goTo(3, 2); // somewhere else first, where it exists
    ui.goTo(di, 0);

    QCOMPARE(shownLines(ui), lines);
    // This part needs an indicator with at least three DODs and a neighbour above it, which fits
    // indicator 1 of the full catalogue.
    if (di == 1 && indicators == 3) {
        // The DI arrows stay as they are while the DOD and the example change.
        nextDOD(ui, 3);
        QCOMPARE(shownLines(ui).filter(QStringLiteral("DI")), QStringList{"lineDIup"});
    }
}

void TestViewRefresh::backToOverviewKeepsTheTint()
{
    OpenedWindow ui(catalogue());
    QVERIFY(ui.open());
    nextDOD(ui);
    // A click on the page area above the thumb moves the fine tune of DOD 1 away from its start at
    // 62, and that recolours the description box.
    clickPart(ui.selector("sbFineTune"), QStyle::SC_ScrollBarSubPage);
    const QColor tint = descriptionBackground(ui);
    // Guards the test itself: if the click had left the base colour, the later comparison with the
    // tint would prove nothing.
    QVERIFY(tint != lightYellow);

    clickInWindow(ui.window.get(), QPoint(8 + 378, 12 + 360)); // previous DOD

    QCOMPARE(ui.module.CurrentDOD, 0);
    QVERIFY(sameColour(photoColour(ui.photoArea()), overview1));
    auto* box = ui.control<TextBox>("txtTxt");
    QCOMPARE(box->toPlainText(), indicatorLine1);
    QCOMPARE(box->font().pointSizeF(), 8.0);
    // Going back to DOD 0 resets the text, font size, panels and arrows, but the background stays
    // as the fine tune left it.
    QCOMPARE(descriptionBackground(ui), tint);
    QCOMPARE(shownPanels(ui), QStringList());
    QCOMPARE(shownLines(ui), (QStringList{"lineDIup", "lineDODup"}));

    // Selecting an indicator brings the base colour back.
    clickInWindow(ui.window.get(), QPoint(8 + 630, 12 + 120)); // next DI
    QCOMPARE(ui.module.CurrentDI, 2);
    QCOMPARE(descriptionBackground(ui), lightYellow);
}

void TestViewRefresh::newDODStartsAtItsFirstExample_data()
{
    QTest::addColumn<int>("dod");
    QTest::addColumn<int>("example");
    QTest::addColumn<int>("newDOD");
    QTest::addColumn<QColor>("photo");
    QTest::addColumn<int>("examples"); // top end of the example selector; 0: hidden

    QTest::newRow("from example 3 to two photos") << 3 << 3 << 4 << total1 << 2;
    QTest::newRow("from example 3 to one photo") << 3 << 3 << 2 << roof << 0;
    // This row goes backwards, from DOD 4 to DOD 3. Example 2 exists in both, so a position
    // carried over would be valid there and would show walls2 instead of walls1.
    QTest::newRow("from example 2 to three photos") << 4 << 2 << 3 << walls1 << 3;
}

void TestViewRefresh::newDODStartsAtItsFirstExample()
{
    QFETCH(int, dod);
    QFETCH(int, example);
    QFETCH(int, newDOD);
    QFETCH(QColor, photo);
    QFETCH(int, examples);
    OpenedWindow ui(catalogue());
    QVERIFY(ui.open());
    // The starting point is reached before the signal is connected, so the list holds just the
    // pictures of the DOD change.
    ui.goTo(1, dod, example);
    QList<QColor> drawn;
    // The colour is read at the moment of each signal. A brief display of a wrong example would
    // therefore be recorded, even if the right photo followed at once.
    connect(ui.photoArea(), &PhotoArea::pictureSet, this,
            [&] { drawn << photoColour(ui.photoArea()); });

    // In every row the new DOD is one step from the old, so a single click forward or back is
    // enough.
    if (newDOD > dod)
        nextDOD(ui);
    else
        clickInWindow(ui.window.get(), QPoint(8 + 378, 12 + 360));

    QCOMPARE(ui.module.CurrentDOD, newDOD);
    // The size is compared first because first() must not be called on an empty list; a failed
    // comparison leaves the test here.
    QCOMPARE(drawn.size(), 1);
    QVERIFY(sameColour(drawn.first(), photo));
    QCOMPARE(!ui.control("frameExamples")->isHidden(), examples > 0);
    if (examples > 0) {
        Selector* selector = ui.selector("sbExample");
        QCOMPARE(selector->position(), 1);
        QCOMPARE(selector->topEnd(), examples);
        QCOMPARE(shownLines(ui).filter(QStringLiteral("Example")), QStringList{"lineExampleUp"});
    } else {
        QCOMPARE(shownLines(ui).filter(QStringLiteral("Example")), QStringList());
    }
}

void TestViewRefresh::newIndicatorDrawsOnce_data()
{
    QTest::addColumn<int>("dod");
    QTest::addColumn<int>("example");
    QTest::addColumn<QList<int>>("dodChanges"); // what sbDOD reports on its way back to 0

    QTest::newRow("from the overview") << 0 << 0 << QList<int>{};
    QTest::newRow("from the big-text panel") << 1 << 0 << QList<int>{0};
    // Board fence has one DOD, so the range shrinks to 0 to 1. The position 3 is first pulled down
    // to 1 and then set to 0, which gives two reports. From DOD 1 the position still fits, so 0
    // alone is reported.
    QTest::newRow("from example 2 of DOD 3") << 3 << 2 << QList<int>{1, 0};
}

void TestViewRefresh::newIndicatorDrawsOnce()
{
    QFETCH(int, dod);
    QFETCH(int, example);
    QFETCH(QList<int>, dodChanges);
    OpenedWindow ui(catalogue());
    QVERIFY(ui.open());
    ui.goTo(1, dod, example);
    QSignalSpy pictures(ui.photoArea(), &PhotoArea::pictureSet);
    QList<int> reported;
    // Connected after goTo(), so the steps to the starting point are not recorded.
    connect(ui.selector("sbDOD"), &Selector::positionChanged, this,
            [&](int value) { reported << value; });

    clickInWindow(ui.window.get(), QPoint(8 + 630, 12 + 120)); // next DI

    QCOMPARE(ui.module.CurrentDI, 2);
    QCOMPARE(ui.module.CurrentDOD, 0);
    QCOMPARE(reported, dodChanges);
    // One picture is the limit even where sbDOD reports twice: the passing value 1 must not draw
    // the photo of DOD 1 on the way to the overview.
    QCOMPARE(pictures.count(), 1);
    QVERIFY(sameColour(photoColour(ui.photoArea()), overview2));
    QCOMPARE(ui.control<TextBox>("txtTxt")->toPlainText(), QStringLiteral("Board fence    "));
    QCOMPARE(ui.control<TextBox>("txtTxt")->font().pointSizeF(), 8.0);
    QCOMPARE(shownPanels(ui), QStringList());
    QCOMPARE(shownLines(ui), (QStringList{"lineDIup", "lineDIdown", "lineDODup"}));
    Selector* selector = ui.selector("sbDOD");
    QCOMPARE((QList<int>{selector->bottomEnd(), selector->topEnd()}), (QList<int>{0, 1}));
}

void TestViewRefresh::loadSelectsIndicatorOneOnce_data()
{
    QTest::addColumn<int>("indicators");
    QTest::addColumn<int>("afterTopArrow"); // sbDI's value after a click on its top arrow

    // With one indicator both ends are 1, so the arrow has nowhere to go. With thirty it moves
    // from 1 to 2.
    QTest::newRow("one indicator") << 1 << 1;
    QTest::newRow("thirty indicators") << 30 << 2;
    // The empty catalogue's sbDI has its top end 0 and its bottom end 1: the value 1 stands at
    // the bottom, and the top arrow moves it to the top end.
    QTest::newRow("empty catalogue") << 0 << 0;
}

// The window is put together by hand here, because the signals have to be connected before
// Form_Load() runs in order to catch what loading itself reports.
void TestViewRefresh::loadSelectsIndicatorOneOnce()
{
    QFETCH(int, indicators);
    QFETCH(int, afterTopArrow);
    CatalogueFixture fixture;
    // Indicator 1 ... Indicator n, without degrees of damage; only the first has an overview.
    QList<IndicatorFixture> numberedIndicators;
    for (int i = 1; i <= indicators; ++i)
        numberedIndicators.append({QStringLiteral("Indicator %1").arg(i),
                                   QStringLiteral("I%1").arg(i),
                                   {QStringLiteral("Described.")},
                                   i == 1 ? overview1 : QColor(),
                                   {}});
    writeCatalogue(fixture, numberedIndicators);
    MainModule module;
    // The window takes the module at construction and is declared after it, so it is destroyed
    // first.
    frmMain window(module);
    QStringList happened;
    // The loader notes its own call in the same list as the selector's reports. One comparison
    // then shows both the number of calls and their order.
    window.setConfigurationLoader([&] {
        happened << QStringLiteral("load");
        module.database = readConfiguration(fixture.folder(), PhotoAreaSize).database;
    });
    // findChild() returns null when no child has this name and type; the check that follows ends
    // the test before the pointer is used.
    auto* di = window.findChild<Selector*>(QStringLiteral("sbDI"));
    QVERIFY(di);
    connect(di, &Selector::positionChanged, this,
            [&](int value) { happened << QStringLiteral("sbDI %1").arg(value); });

    auto* area = window.findChild<PhotoArea*>(QStringLiteral("picPic"));
    QVERIFY(area);
    QSignalSpy pictures(area, &PhotoArea::pictureSet);

    window.Form_Load();

    // One run of sbDI's change handling: reported once, and indicator 1 drawn once.
    QCOMPARE(happened, (QStringList{"load", "sbDI 1"}));
    QCOMPARE(pictures.count(), 1);
    QCOMPARE(module.database->DICount, indicators);
    QCOMPARE(module.CurrentDI, 1);
    QCOMPARE(module.CurrentDOD, 0);
    QCOMPARE(di->bottomEnd(), 1);
    QCOMPARE(di->topEnd(), indicators);
    QCOMPARE(di->position(), 1);
    QVERIFY(!window.helpVisible());
    auto* box = window.findChild<TextBox*>(QStringLiteral("txtTxt"));
    QVERIFY(box);
    // The window has not been shown yet, so isVisible() would be false for every arrow; the hidden
    // flag already gives the right answer.
    QCOMPARE(!window.findChild<QWidget*>(QStringLiteral("lineDIup"))->isHidden(), indicators > 1);
    QCOMPARE(window.findChild<QWidget*>(QStringLiteral("lineDIdown"))->isHidden(), true);
    if (indicators == 0) {
        // Indicator slot 1 is empty: empty texts, no photo.
        QCOMPARE(box->toPlainText(), QStringLiteral("    "));
        QVERIFY(area->picture().isNull());
    } else {
        QCOMPARE(box->toPlainText(), QStringLiteral("Indicator 1    Described."));
        QVERIFY(sameColour(photoColour(area), overview1));
    }

    // The top arrow moves towards the top end.
    window.show();
    // The arrow is clicked with the mouse, so the window is first brought on screen and laid out.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Drops the entries from loading, so the list below holds the effect of the click alone.
    happened.clear();
    clickPart(di, QStyle::SC_ScrollBarSubLine);
    // No move means no report, hence the empty list for one indicator. The empty catalogue reports
    // 0, and CurrentDI follows to 0 as well.
    QCOMPARE(happened, afterTopArrow == 1
                           ? QStringList()
                           : QStringList{QStringLiteral("sbDI %1").arg(afterTopArrow)});
    QCOMPARE(module.CurrentDI, afterTopArrow);
}

void TestViewRefresh::sameDODRunsNothing()
{
    OpenedWindow ui(catalogue());
    QVERIFY(ui.open());
    Selector* dod = ui.selector("sbDOD");
    QSignalSpy changes(dod, &Selector::positionChanged);
    QSignalSpy pictures(ui.photoArea(), &PhotoArea::pictureSet);

    // Position 0 is already set after opening. Setting it again must neither emit positionChanged
    // nor redraw.
    dod->setPosition(0);

    QCOMPARE(changes.count(), 0);
    QCOMPARE(pictures.count(), 0);
    QCOMPARE(ui.module.CurrentDOD, 0);
    QCOMPARE(ui.control<TextBox>("txtTxt")->toPlainText(), indicatorLine1);
}

void TestViewRefresh::indicatorThumbDragDrawsEachIndicator()
{
    OpenedWindow ui(catalogue());
    QVERIFY(ui.open());
    QSignalSpy pictures(ui.photoArea(), &PhotoArea::pictureSet);
    QStringList seen;

    // The thumb goes up, towards the top end 3. The callback runs during the drag, and its first
    // entry still shows indicator 1.
    QVERIFY(dragThumb(ui.selector("sbDI"), -200, [&] {
        const QString now = QStringLiteral("%1: %2")
                                .arg(ui.module.CurrentDI)
                                .arg(ui.control<TextBox>("txtTxt")->toPlainText());
        // Several calls can find the same indicator, so a repeat of the last entry is dropped. An
        // indicator met again later would still be added, which keeps the order of the list
        // meaningful.
        if (seen.isEmpty() || seen.last() != now)
            seen << now;
    }));

    // Each indicator passed is drawn while the thumb is still held.
    QCOMPARE(seen, (QStringList{QStringLiteral("1: ") + indicatorLine1,
                                QStringLiteral("2: Board fence    "),
                                QStringLiteral("3: Chimney    Free-standing brick chimney.")}));
    // Indicators 2 and 3 account for the two pictures; indicator 1 was drawn before the spy
    // existed. Chimney has no overview photo, yet it counts, because its empty picture replaces
    // the previous one.
    QCOMPARE(pictures.count(), 2);
    QVERIFY(ui.photoArea()->picture().isNull());
}

// Supplies main() with a QApplication, which widgets need. The moc output is included below it
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestViewRefresh)
#include "tst_viewrefresh.moc"
