// The exit status and the JSON form of problems that skelvo-check derives from a loader report.

#include "CheckReport.h"

#include <QJsonArray>
#include <QTest>

#include <memory>

using Severity = LoadProblem::Severity;

class TestCheckReport : public QObject {
    Q_OBJECT

private slots:
    void status_data();
    void status();
    void problemJson_data();
    void problemJson();
};

void TestCheckReport::status_data()
{
    QTest::addColumn<bool>("opened");
    QTest::addColumn<QList<Severity>>("severities");
    QTest::addColumn<int>("expected");

    QTest::newRow("nothing found") << true << QList<Severity>{} << int(CheckClean);
    QTest::newRow("notices only") << true << QList<Severity>{Severity::Notice, Severity::Notice}
                                  << int(CheckClean);
    QTest::newRow("a warning") << true << QList<Severity>{Severity::Notice, Severity::Warning}
                               << int(CheckProblems);
    QTest::newRow("an error") << true << QList<Severity>{Severity::Error} << int(CheckProblems);
    QTest::newRow("unreadable, nothing else") << false << QList<Severity>{} << int(CheckUnreadable);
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
    for (Severity severity : severities)
        report.add(severity, QStringLiteral("Skelvo.cfg"), 3, QStringLiteral("something"));
    QCOMPARE(int(checkStatus(report)), expected);
}

void TestCheckReport::problemJson_data()
{
    QTest::addColumn<Severity>("severity");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("severityText");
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
    QCOMPARE(problems.size(), 1);
    const QJsonObject expected{{QStringLiteral("severity"), severityText},
                               {QStringLiteral("file"), QStringLiteral("GS_01.jpg")},
                               {QStringLiteral("line"), lineValue},
                               {QStringLiteral("message"), QStringLiteral("cannot be decoded")}};
    QCOMPARE(problems.at(0).toObject(), expected);
}

QTEST_GUILESS_MAIN(TestCheckReport)
#include "tst_check_report.moc"
