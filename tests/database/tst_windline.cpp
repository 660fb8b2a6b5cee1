// SPDX-License-Identifier: GPL-3.0-or-later
// The wind line of a degree of damage: which lines are three whole numbers, what they hold, and
// what the problem says of the others.

#include "WindLine.h"

#include <QTest>

// Checks parseWindLine from both sides: the value it returns, and the problem text it fills in
// when it returns nothing.
class TestWindLine : public QObject {
    Q_OBJECT

private slots:
    void shapes_data();
    void shapes();
};

void TestWindLine::shapes_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("read");
    QTest::addColumn<QList<int>>("speeds"); // expected, lower, upper when read

    // The order is expected, lower, upper, so the middle value of the three comes first: 70 lies
    // between 60 and 85.
    const QList<int> worked{70, 60, 85};
    QTest::newRow("worked example") << "70, 60, 85" << true << worked;
    QTest::newRow("no blanks") << "70,60,85" << true << worked;
    // Blanks and tabs are accepted before a number and after the last one, but not before a comma,
    // as the first rejected row shows.
    QTest::newRow("blanks and tabs before each number, after the last")
        << " \t70,\t60,  85 \t" << true << worked;
    // Only the shape of the line is judged. The expected speed of 70 lies above the upper bound of
    // 0, and the line is still read.
    QTest::newRow("signs") << "+70,-60,+0" << true << QList<int>{70, -60, 0};
    QTest::newRow("leading zeros") << "070,0060,85" << true << worked;
    // Both ends of the 16-bit range have to come through unchanged.
    QTest::newRow("16-bit ends") << "-32768,32767,0" << true << QList<int>{-32768, 32767, 0};

    // From here on the lines are rejected; their speeds stay empty because shapes() does not look
    // at them.
    QTest::newRow("a blank before a comma") << "70 ,60,85" << false << QList<int>();
    QTest::newRow("two numbers") << "70, 60" << false << QList<int>();
    QTest::newRow("four numbers") << "70, 60, 85, 90" << false << QList<int>();
    QTest::newRow("a comma at the end") << "70, 60, 85," << false << QList<int>();
    QTest::newRow("an empty field") << "70,,85" << false << QList<int>();
    QTest::newRow("text after the third") << "70, 60, 85 mph" << false << QList<int>();
    QTest::newRow("a word") << "seventy, 60, 85" << false << QList<int>();
    QTest::newRow("a sign alone") << "+, 60, 85" << false << QList<int>();
    QTest::newRow("two signs") << "+-70, 60, 85" << false << QList<int>();
    QTest::newRow("a decimal point") << "70.5, 60, 85" << false << QList<int>();
    QTest::newRow("semicolons") << "70; 60; 85" << false << QList<int>();
    // The escape takes exactly four hex digits, so the field is U+00A0 followed by 60. That
    // character does not count as a blank.
    QTest::newRow("a non-breaking space") << "70,\u00a060, 85" << false << QList<int>();
    QTest::newRow("empty") << "" << false << QList<int>();
}

void TestWindLine::shapes()
{
    QFETCH(QString, line);
    QFETCH(bool, read);
    QFETCH(QList<int>, speeds);

    QString problem;
    const std::optional<WindSpeeds> wind = parseWindLine(line, &problem);
    QCOMPARE(wind.has_value(), read);
    // The optional may only be dereferenced when it holds a value, which the comparison above has
    // just established for these rows.
    if (read) {
        QCOMPARE((QList<int>{wind->expected, wind->lower, wind->upper}), speeds);
        // A line that is read must leave the problem text untouched.
        QVERIFY(problem.isEmpty());
    } else {
        // Only the fixed beginning is compared; what follows "found " is left open.
        QVERIFY2(problem.startsWith(QStringLiteral("expected three whole numbers separated by "
                                                   "commas (expected speed, lower bound, upper "
                                                   "bound in mph), found ")),
                 qPrintable(problem));
    }
}

QTEST_GUILESS_MAIN(TestWindLine)
#include "tst_windline.moc"
