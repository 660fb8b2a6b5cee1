// SPDX-License-Identifier: GPL-3.0-or-later
// The fine-tune panel: moving sbFineTune shows the speed, its EF rating (with "+" on an
// indicator's last DOD whose upper bound is at most 200 mph) and the closeness shade of the
// description box, read from the painted pixels; arrows step 1 mph, the track 5, never past the
// bounds; a drag updates at every position; typed text lasts until the next change.

#include "TextBox.h"
#include "WindowHarness.h"

#include <QLineEdit>
#include <QtTest>

namespace {

// Indicator 1: DOD 1 expected 100 between 80 and 130; DOD 2, its last, up to 200 mph.
// Indicator 2: DOD 1 up to 200 mph but not the last; DOD 2, the last, up to 201 mph.
QList<IndicatorFixture> catalogue()
{
    return {{QStringLiteral("Metal building"),
             QStringLiteral("MBS"),
             {QStringLiteral("Metal building system.")},
             QColor(40, 170, 60),
             {{QStringLiteral("Roof deck lifted"), 100, 80, 130, {QColor(40, 60, 200)}},
              {QStringLiteral("Total destruction"), 150, 60, 200, {}}}},
            {QStringLiteral("Tower"),
             QStringLiteral("TWR"),
             {},
             QColor(200, 200, 40),
             {{QStringLiteral("Tower bent"), 150, 60, 200, {}},
              {QStringLiteral("Tower collapsed"), 180, 150, 201, {}}}}};
}

struct Shown {
    QString wind, rating;
    QColor shade;
};

Shown shown(const OpenedWindow& ui)
{
    return {ui.control<QLineEdit>("txtWind")->text(), ui.control<QLineEdit>("txtEF")->text(),
            descriptionBackground(ui)};
}

} // namespace

class TestFineTune : public QObject {
    Q_OBJECT

private slots:
    void clicks_data();
    void clicks();
    void plusMark_data();
    void plusMark();
    void dragUpdatesEveryPosition();
    void typedTextIsOverwritten();
    void newDegreeAtTheSameSpeed_data();
    void newDegreeAtTheSameSpeed();
};

void TestFineTune::clicks_data()
{
    QTest::addColumn<int>("topArrow");
    QTest::addColumn<int>("bottomArrow");
    QTest::addColumn<int>("trackAbove");
    QTest::addColumn<int>("trackBelow");
    QTest::addColumn<QString>("wind");
    QTest::addColumn<QString>("rating");
    QTest::addColumn<QColor>("shade");

    // Expected 100, lower 80, upper 130, not the indicator's last DOD.
    QTest::newRow("expected speed") << 0 << 0 << 0 << 0 << "100"
                                    << "EF1" << QColor(255, 255, 192);
    QTest::newRow("top arrow") << 1 << 0 << 0 << 0 << "101"
                               << "EF1" << QColor(255, 248, 187);
    QTest::newRow("bottom arrow") << 0 << 1 << 0 << 0 << "99"
                                  << "EF1" << QColor(255, 248, 187);
    QTest::newRow("track above") << 0 << 0 << 1 << 0 << "105"
                                 << "EF1" << QColor(255, 221, 166);
    QTest::newRow("track below twice") << 0 << 0 << 0 << 2 << "90"
                                       << "EF1" << QColor(255, 187, 141);
    QTest::newRow("track up to the top end") << 0 << 0 << 6 << 0 << "130"
                                             << "EF2" << QColor(255, 51, 38);
    QTest::newRow("track past the top end") << 0 << 0 << 8 << 0 << "130"
                                            << "EF2" << QColor(255, 51, 38);
    QTest::newRow("arrow past the top end") << 31 << 0 << 0 << 0 << "130"
                                            << "EF2" << QColor(255, 51, 38);
    QTest::newRow("track down to the bottom end") << 0 << 0 << 0 << 4 << "80"
                                                  << "EF0" << QColor(255, 119, 90);
    QTest::newRow("track past the bottom end") << 0 << 0 << 0 << 6 << "80"
                                               << "EF0" << QColor(255, 119, 90);
    QTest::newRow("track and arrow") << 1 << 0 << 0 << 3 << "86"
                                     << "EF1" << QColor(255, 160, 120);
    QTest::newRow("into EF0 by one") << 0 << 1 << 0 << 3 << "84"
                                     << "EF0" << QColor(255, 146, 110);
}

void TestFineTune::clicks()
{
    QFETCH(int, topArrow);
    QFETCH(int, bottomArrow);
    QFETCH(int, trackAbove);
    QFETCH(int, trackBelow);
    QFETCH(QString, wind);
    QFETCH(QString, rating);
    QFETCH(QColor, shade);
    OpenedWindow ui(catalogue());
    QVERIFY(ui.open());
    ui.goTo(1, 1);
    Selector* bar = ui.selector("sbFineTune");

    clickPart(bar, QStyle::SC_ScrollBarSubPage, trackAbove);
    clickPart(bar, QStyle::SC_ScrollBarAddPage, trackBelow);
    clickPart(bar, QStyle::SC_ScrollBarSubLine, topArrow);
    clickPart(bar, QStyle::SC_ScrollBarAddLine, bottomArrow);

    QCOMPARE(bar->position(), wind.toInt());
    const Shown now = shown(ui);
    QCOMPARE(now.wind, wind);
    QCOMPARE(now.rating, rating);
    QCOMPARE(now.shade, shade);
}

void TestFineTune::plusMark_data()
{
    QTest::addColumn<int>("di");
    QTest::addColumn<int>("dod");
    QTest::addColumn<bool>("plus");
    QTest::addColumn<QStringList>("ratings"); // at speeds 200, 150, 64, 60 or the bottom end

    QTest::newRow("last DOD, upper bound 200")
        << 1 << 2 << true << QStringList{"EF4+", "EF3+", "N/A+", "N/A+"};
    QTest::newRow("not the last DOD, upper bound 200")
        << 2 << 1 << false << QStringList{"EF4", "EF3", "N/A", "N/A"};
    QTest::newRow("last DOD, upper bound 201") << 2 << 2 << false << QStringList{"EF4", "EF3"};
}

void TestFineTune::plusMark()
{
    QFETCH(int, di);
    QFETCH(int, dod);
    QFETCH(bool, plus);
    QFETCH(QStringList, ratings);
    OpenedWindow ui(catalogue());
    QVERIFY(ui.open());
    ui.goTo(di, dod);
    Selector* bar = ui.selector("sbFineTune");
    bar->setFocus();

    // Every position, from the top end to the bottom end, key by key.
    QTest::keyClick(bar, Qt::Key_Home);
    QMap<int, QString> seen;
    for (int guard = 0; guard < 400; ++guard) {
        const Shown now = shown(ui);
        QCOMPARE(now.wind, QString::number(bar->position()));
        QVERIFY2(now.rating.endsWith(u'+') == plus, qPrintable(now.wind + u' ' + now.rating));
        seen[bar->position()] = now.rating;
        if (bar->position() == bar->bottomEnd())
            break;
        QTest::keyClick(bar, Qt::Key_Down);
    }
    const auto& degree = ui.module.database->degree(di, dod);
    QCOMPARE(seen.size(), degree.DODUpper - degree.DODLower + 1);
    QCOMPARE(seen.lastKey(), int(degree.DODUpper));
    const int speeds[] = {200, 150, 64, 60};
    for (int i = 0; i < ratings.size(); ++i)
        QCOMPARE(seen.value(speeds[i]), ratings[i]);
    if (degree.DODUpper == 201)
        QCOMPARE(seen.value(201), QStringLiteral("EF5"));
}

void TestFineTune::dragUpdatesEveryPosition()
{
    OpenedWindow ui(catalogue());
    QVERIFY(ui.open());
    ui.goTo(1, 1);
    Selector* bar = ui.selector("sbFineTune");
    QList<int> positions{bar->position()};
    QString mismatch;

    QVERIFY(dragThumb(bar, -100, [&] {
        const Shown now = shown(ui);
        const int speed = bar->position();
        if (positions.last() != speed)
            positions << speed;
        if (now.wind != QString::number(speed) && mismatch.isEmpty())
            mismatch = now.wind + QStringLiteral(" shown at ") + QString::number(speed);
        if (speed == 130 && now.shade != QColor(255, 51, 38) && mismatch.isEmpty())
            mismatch = QStringLiteral("shade at the top end");
    }));

    QCOMPARE(mismatch, QString());
    // Up from 100 to the top end, passing every speed on the way.
    QCOMPARE(positions.first(), 100);
    QCOMPARE(positions.last(), 130);
    QCOMPARE(positions.size(), 31);
    QCOMPARE(shown(ui).rating, QStringLiteral("EF2"));
}

void TestFineTune::typedTextIsOverwritten()
{
    OpenedWindow ui(catalogue());
    QVERIFY(ui.open());
    ui.goTo(1, 1);
    auto* wind = ui.control<QLineEdit>("txtWind");
    auto* rating = ui.control<QLineEdit>("txtEF");
    const QColor shade = descriptionBackground(ui);

    QTest::mouseClick(wind, Qt::LeftButton);
    QTest::keyClick(wind, Qt::Key_End);
    QTest::keyClicks(wind, "7");
    QTest::mouseClick(rating, Qt::LeftButton);
    QTest::keyClick(rating, Qt::Key_End);
    QTest::keyClicks(rating, "x");

    QCOMPARE(wind->text(), QStringLiteral("1007"));
    QCOMPARE(rating->text(), QStringLiteral("EF1x"));
    QCOMPARE(ui.selector("sbFineTune")->position(), 100);
    QCOMPARE(descriptionBackground(ui), shade);

    clickPart(ui.selector("sbFineTune"), QStyle::SC_ScrollBarSubLine);
    QCOMPARE(wind->text(), QStringLiteral("101"));
    QCOMPARE(rating->text(), QStringLiteral("EF1"));
}

// Each pair of degrees of damage shares an expected speed, so the bar does not move from one to
// the other: indicator 1's DOD 1 is not its last and DOD 2 is (up to 150 mph, so with "+");
// indicator 2's DOD 1, up to 130 mph, and DOD 2 are not its last.
QList<IndicatorFixture> sameSpeedCatalogue()
{
    return {{QStringLiteral("Shed"),
             QStringLiteral("SH"),
             {QStringLiteral("A garden shed.")},
             QColor(40, 170, 60),
             {{QStringLiteral("Door blown in"), 105, 80, 130, {}},
              {QStringLiteral("Shed gone"), 105, 60, 150, {}}}},
            {QStringLiteral("Barn"),
             QStringLiteral("BN"),
             {QStringLiteral("A wooden barn.")},
             QColor(200, 200, 40),
             {{QStringLiteral("Doors lost"), 100, 80, 130, {}},
              {QStringLiteral("Roof lost"), 105, 90, 120, {}},
              {QStringLiteral("Walls down"), 140, 120, 170, {}}}}};
}

void TestFineTune::newDegreeAtTheSameSpeed_data()
{
    QTest::addColumn<int>("di");
    QTest::addColumn<int>("from");    // the DOD on display first
    QTest::addColumn<int>("trackUp"); // clicks in the track above the thumb there
    QTest::addColumn<int>("to");      // the DOD then stepped to
    QTest::addColumn<QString>("rating");

    QTest::newRow("last DOD after a non-last one") << 1 << 1 << 0 << 2 << "EF1+";
    QTest::newRow("non-last DOD after the last one") << 1 << 2 << 0 << 1 << "EF1";
    // 105 mph on DOD 1 of indicator 2 has the shade 255, 221, 166; 105 is DOD 2's expected speed.
    QTest::newRow("tint of the DOD before") << 2 << 1 << 1 << 2 << "EF1";
}

// The new degree's rating, "+" and base background show, although the bar stays where it was.
void TestFineTune::newDegreeAtTheSameSpeed()
{
    QFETCH(int, di);
    QFETCH(int, from);
    QFETCH(int, trackUp);
    QFETCH(int, to);
    QFETCH(QString, rating);
    OpenedWindow ui(sameSpeedCatalogue());
    QVERIFY(ui.open());
    ui.goTo(di, from);
    Selector* bar = ui.selector("sbFineTune");
    clickPart(bar, QStyle::SC_ScrollBarSubPage, trackUp);
    QCOMPARE(bar->position(), 105);
    if (trackUp > 0)
        QCOMPARE(shown(ui).shade, QColor(255, 221, 166));

    ui.selector("sbDOD")->setPosition(to);

    QCOMPARE(bar->position(), 105);
    const Shown now = shown(ui);
    QCOMPARE(now.wind, QStringLiteral("105"));
    QCOMPARE(now.rating, rating);
    QCOMPARE(now.shade, QColor(255, 255, 192));
}

QTEST_MAIN(TestFineTune)
#include "tst_finetune.moc"
