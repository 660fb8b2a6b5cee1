// The skelvo program's --help and --version: answered on standard output with exit status 0,
// before any window system is touched. The program is run with the xcb platform and no display,
// where making a QApplication would abort.

#include "SkelvoVersion.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    void answeredWithoutDisplay_data();
    void answeredWithoutDisplay();
};

void TestCommandLine::answeredWithoutDisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("outputStart");
    QTest::addColumn<bool>("wholeOutput");

    const QByteArray version = QByteArray("Skelvo ") + SkelvoVersion.data() + '\n';
    const QByteArray usage("Usage: skelvo [--help | --version]\n\n");
    QTest::newRow("--version") << QStringList{QStringLiteral("--version")} << version << true;
    QTest::newRow("-v") << QStringList{QStringLiteral("-v")} << version << true;
    QTest::newRow("--version after a Qt option")
        << QStringList{QStringLiteral("-platform"), QStringLiteral("xcb"),
                       QStringLiteral("--version")}
        << version << true;
    QTest::newRow("--help") << QStringList{QStringLiteral("--help")} << usage << false;
    QTest::newRow("-h") << QStringList{QStringLiteral("-h")} << usage << false;
}

void TestCommandLine::answeredWithoutDisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, outputStart);
    QFETCH(bool, wholeOutput);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));

    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(SKELVO), arguments);
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);
    const QByteArray out = process.readAllStandardOutput();
    QVERIFY2(out.startsWith(outputStart), out.constData());
    if (wholeOutput)
        QCOMPARE(out, outputStart);
    QCOMPARE(process.readAllStandardError(), QByteArray());
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
