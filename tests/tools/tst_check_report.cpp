// SPDX-License-Identifier: GPL-3.0-or-later
// The exit status and the JSON form of problems that skelvo-check derives from a loader report.

#include "CheckReport.h"

#include <QJsonArray>
#include <QTest>

#include <memory>

using Severity = LoadProblem::Severity;

// Checks what a loader report turns into: an exit status, a JSON object per problem and lines of a
// summary text. Qt Test runs each test once per row of the _data slot that bears its name, and
// QFETCH reads the row's columns back by name. The tests fill a LoadReport, and where needed a
// DamageDatabase, by hand, so no catalogue is read from disk. Rows share nothing, as each run
// builds its own objects.
class TestCheckReport : public QObject {
    Q_OBJECT

private slots:
    void status_data();
    void status();
    void problemJson_data();
    void problemJson();
    void summaryListsTexts_data();
    void summaryListsTexts();
};

void TestCheckReport::status_data()
{
    QTest::addColumn<bool>("opened");
    QTest::addColumn<QList<Severity>>("severities");
    QTest::addColumn<int>("expected");

    QTest::newRow("nothing found") << true << QList<Severity>{} << int(CheckClean);
    // Notices leave the status as it is with an empty report, however many there are; one warning
    // among them is enough to change it, as the next row shows.
    QTest::newRow("notices only") << true << QList<Severity>{Severity::Notice, Severity::Notice}
                                  << int(CheckClean);
    QTest::newRow("a warning") << true << QList<Severity>{Severity::Notice, Severity::Warning}
                               << int(CheckProblems);
    QTest::newRow("an error") << true << QList<Severity>{Severity::Error} << int(CheckProblems);
    QTest::newRow("unreadable, nothing else") << false << QList<Severity>{} << int(CheckUnreadable);
    // With both conditions present, the configuration that did not open decides the status, not
    // the error.
    QTest::newRow("unreadable beats an error")
        << false << QList<Severity>{Severity::Error} << int(CheckUnreadable);
}

void TestCheckReport::status()
{
    QFETCH(bool, opened);
    QFETCH(QList<Severity>, severities);
    QFETCH(int, expected);

    LoadReport report;
    report.configurationOpened = opened;
    // File, line and message stay the same for each problem, so within a row only the severities
    // and the opened flag can decide the status.
    for (Severity severity : severities)
        report.add(severity, QStringLiteral("Skelvo.cfg"), 3, QStringLiteral("something"));
    QCOMPARE(int(checkStatus(report)), expected);
}

void TestCheckReport::problemJson_data()
{
    QTest::addColumn<Severity>("severity");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("severityText");
    // A QJsonValue column can hold a number in one row and null in another.
    QTest::addColumn<QJsonValue>("lineValue");

    QTest::newRow("error on a line")
        << Severity::Error << 7 << QStringLiteral("error") << QJsonValue(7);
    QTest::newRow("warning on a line")
        << Severity::Warning << 1 << QStringLiteral("warning") << QJsonValue(1);
    QTest::newRow("notice without a line")
        << Severity::Notice << 0 << QStringLiteral("notice") << QJsonValue(QJsonValue::Null);
}

void TestCheckReport::problemJson()
{
    QFETCH(Severity, severity);
    QFETCH(int, line);
    QFETCH(QString, severityText);
    QFETCH(QJsonValue, lineValue);

    LoadReport report;
    report.configurationOpened = true;
    report.add(severity, QStringLiteral("GS_01.jpg"), line, QStringLiteral("cannot be decoded"));
    const auto database = std::make_unique<DamageDatabase>();

    const QJsonArray problems =
        checkJson(*database, report).value(QStringLiteral("problems")).toArray();
    // A failed QCOMPARE leaves the function, so at(0) below is not reached with an empty array.
    QCOMPARE(problems.size(), 1);
    // Whole objects are compared, so a missing key or an additional one fails the test too.
    const QJsonObject expected{{QStringLiteral("severity"), severityText},
                               {QStringLiteral("file"), QStringLiteral("GS_01.jpg")},
                               {QStringLiteral("line"), lineValue},
                               {QStringLiteral("message"), QStringLiteral("cannot be decoded")}};
    QCOMPARE(problems.at(0).toObject(), expected);
}

void TestCheckReport::summaryListsTexts_data()
{
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("listed");

    // As long as the longest DOD description of the shipped catalogue.
    const QString real = QStringLiteral("Uplift of roof deck and loss of significant roof covering "
                                        "material (>20%); collapse of chimney; garage doors "
                                        "collapse inward or outward; failure of porch or carport");
    QTest::newRow("a real description whole") << real << real;
    // Of 5000 characters the first 240 stay, followed by an ellipsis and the full length.
    QTest::newRow("a runaway text cut")
        << QString(5000, u'x') << QString(240, u'x') + QStringLiteral("… (5000 characters)");
    QTest::newRow("control characters escaped")
        << QStringLiteral("Door\x1b[2J blown in") << QStringLiteral("Door\\x1b[2J blown in");
}

// The summary's list of degrees without photos shows each description as written, escaped, and
// cut only when it runs away.
void TestCheckReport::summaryListsTexts()
{
    QFETCH(QString, description);
    QFETCH(QString, listed);
    auto database = std::make_unique<DamageDatabase>();
    // Indicators and degrees count from 1, so the single entry of each is at index 1.
    database->DICount = 1;
    database->DI[1].DIName = QStringLiteral("Garden shed");
    database->DI[1].DIAbbrev = QStringLiteral("GS");
    database->DI[1].DODCount = 1;
    database->DI[1].DOD[1].DODDescription = description;
    LoadReport report;
    report.configurationOpened = true;

    const QString summary = checkSummary(*database, report);

    // The closing newline makes sure that nothing follows the expected text, such as the rest of a
    // description that should have been cut.
    const QString line = QStringLiteral("  GS 1: ") + listed + u'\n';
    QVERIFY2(summary.contains(line), qPrintable(summary.left(2000)));
}

QTEST_GUILESS_MAIN(TestCheckReport)
#include "tst_check_report.moc"
