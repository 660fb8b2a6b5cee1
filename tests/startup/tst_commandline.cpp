// SPDX-License-Identifier: GPL-3.0-or-later
// The skelvo program's command line. --help and --version are answered on standard output with
// exit status 0 before any window system is touched: they are run with the xcb platform and no
// display, where making a QApplication would abort. Without a display Skelvo says so in one line;
// a wrong command line is refused in one line with status 2; a folder given is the catalogue
// read.

#include "CatalogueFixture.h"
#include "ProgramOutput.h"
#include "SkelvoVersion.h"

#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Skelvo's environment on PLATFORM, with DISPLAY set to DISPLAY (unset when empty).
QProcessEnvironment skelvoEnvironment(const QString& platform, const QString& display = {})
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    if (!display.isEmpty())
        environment.insert(QStringLiteral("DISPLAY"), display);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    // Qt's notes about the runtime folder are not the program's.
    static const QTemporaryDir runtimeFolder;
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder.path());
    return environment;
}

// Runs skelvo to its end; its standard output goes to outputFile when one is given.
ProgramRun runSkelvo(const QStringList& arguments, const QString& platform,
                     const QString& display = {}, const QString& outputFile = {})
{
    QProcess process;
    process.setProcessEnvironment(skelvoEnvironment(platform, display));
    if (!outputFile.isEmpty())
        process.setStandardOutputFile(outputFile);
    process.start(QStringLiteral(SKELVO), arguments);
    return finishedRun(process);
}

} // namespace

class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    void answeredWithoutDisplay_data();
    void answeredWithoutDisplay();
    void answerNotWritten_data();
    void answerNotWritten();
    void noDisplay_data();
    void noDisplay();
    void wrongCommandLine_data();
    void wrongCommandLine();
    void folderGivenIsRead();
    void folderNameNotUtf8_data();
    void folderNameNotUtf8();
};

void TestCommandLine::answeredWithoutDisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("outputStart");
    QTest::addColumn<bool>("wholeOutput");

    const QByteArray version = versionAnswer(QStringLiteral("Skelvo")).toUtf8();
    const QByteArray usage("Usage: skelvo [FOLDER]\n       skelvo --help | --version\n\n");
    QTest::newRow("--version") << QStringList{QStringLiteral("--version")} << version << true;
    QTest::newRow("-V") << QStringList{QStringLiteral("-V")} << version << true;
    QTest::newRow("--version after a Qt option")
        << QStringList{QStringLiteral("-platform"), QStringLiteral("xcb"),
                       QStringLiteral("--version")}
        << version << true;
    // An h in the word of a Qt option is not -h.
    QTest::newRow("--version after a Qt option with an h")
        << QStringList{QStringLiteral("-stylesheet"), QStringLiteral("none.qss"),
                       QStringLiteral("--version")}
        << version << true;
    QTest::newRow("--help") << QStringList{QStringLiteral("--help")} << usage << false;
    QTest::newRow("-h") << QStringList{QStringLiteral("-h")} << usage << false;
    QTest::newRow("--help after a folder")
        << QStringList{QStringLiteral("/nowhere"), QStringLiteral("--help")} << usage << false;
}

void TestCommandLine::answeredWithoutDisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, outputStart);
    QFETCH(bool, wholeOutput);

    const ProgramRun run = runSkelvo(arguments, QStringLiteral("xcb"));
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.out.startsWith(outputStart), run.out.constData());
    if (wholeOutput)
        QCOMPARE(run.out, outputStart);
    QCOMPARE(run.err, QByteArray());
}

// An answer lost to a full disk is a failure, said on standard error.
void TestCommandLine::answerNotWritten_data()
{
    QTest::addColumn<QString>("option");
    QTest::newRow("--help") << QStringLiteral("--help");
    QTest::newRow("--version") << QStringLiteral("--version");
}

void TestCommandLine::answerNotWritten()
{
    QFETCH(QString, option);
    if (!QFile::exists(QStringLiteral("/dev/full")))
        QSKIP("needs /dev/full");
    const ProgramRun run =
        runSkelvo({option}, QStringLiteral("xcb"), {}, QStringLiteral("/dev/full"));
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err, QByteArray("skelvo: cannot write the output: No space left on device\n"));
}

// Qt would abort (status 134) with several lines about platform plug-ins.
void TestCommandLine::noDisplay_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QByteArray>("message");
    QTest::newRow("DISPLAY not set")
        << QStringLiteral("xcb") << QString()
        << QByteArray("skelvo: cannot show its windows: there is no display (DISPLAY is not set); "
                      "start it on a desktop\n");
    QTest::newRow("no X server at DISPLAY")
        << QStringLiteral("xcb") << QStringLiteral(":4093")
        << QByteArray("skelvo: cannot show its windows: could not connect to the display :4093\n");
    QTest::newRow("a plug-in not installed")
        << QStringLiteral("nosuchplatform") << QString()
        << QByteArray("skelvo: cannot show its windows: Qt's platform plug-in nosuchplatform is "
                      "not installed\n");
    if (QFile::exists(QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                      QStringLiteral("/platforms/libqwayland-generic.so")))
        QTest::newRow("no Wayland compositor")
            << QStringLiteral("wayland") << QString()
            << QByteArray("skelvo: cannot show its windows: there is no Wayland compositor "
                          "(WAYLAND_DISPLAY is not set); start it on a desktop\n");
    else
        QTest::newRow("Wayland without its plug-in")
            << QStringLiteral("wayland") << QString()
            << QByteArray("skelvo: cannot show its windows: Qt's platform plug-in for Wayland is "
                          "not installed: install the package qt6-wayland, or start Skelvo "
                          "through XWayland (QT_QPA_PLATFORM=xcb)\n");
}

void TestCommandLine::noDisplay()
{
#ifdef Q_OS_WIN
    QSKIP("Windows has no display to connect to: its window system is always there");
#endif
    QFETCH(QString, platform);
    QFETCH(QString, display);
    QFETCH(QByteArray, message);
    const ProgramRun run = runSkelvo({}, platform, display);
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err, message);
    QCOMPARE(run.out, QByteArray());
}

void TestCommandLine::wrongCommandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("message");
    const QByteArray hint(" (skelvo --help shows the usage)\n");
    QTest::newRow("unknown option") << QStringList{QStringLiteral("--bogus")}
                                    << QByteArray("skelvo: unknown option --bogus") + hint;
    QTest::newRow("-v is no option")
        << QStringList{QStringLiteral("-v")} << QByteArray("skelvo: unknown option -v") + hint;
    // Single-dash words are options of their own, as Qt's are: never read letter by letter.
    QTest::newRow("-hV is no option")
        << QStringList{QStringLiteral("-hV")} << QByteArray("skelvo: unknown option -hV") + hint;
    QTest::newRow("a word of its own") << QStringList{QStringLiteral("-bogus")}
                                       << QByteArray("skelvo: unknown option -bogus") + hint;
    QTest::newRow("two folders") << QStringList{QStringLiteral("a"), QStringLiteral("b")}
                                 << QByteArray(
                                        "skelvo: one catalogue folder at most, not a and b") +
                                        hint;
    // Named with the platform's own separators, as every message names a path.
    QTest::newRow("no such folder")
        << QStringList{QStringLiteral("/nowhere/at all")}
        << "skelvo: " + QDir::toNativeSeparators(QStringLiteral("/nowhere/at all")).toUtf8() +
               " is no folder to start in\n";
}

// Refused on the offscreen platform, where the window system is there: Qt's own options have
// been taken out by then, and only Skelvo's are left to check.
void TestCommandLine::wrongCommandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, message);
    const ProgramRun run =
        runSkelvo(arguments + QStringList{QStringLiteral("-style"), QStringLiteral("fusion")},
                  QStringLiteral("offscreen"));
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.err, message);
    QCOMPARE(run.out, QByteArray());
}

// skelvo FOLDER reads FOLDER's catalogue, as if started there: here one whose only problem is a
// warning, printed on standard error once the catalogue is read.
void TestCommandLine::folderGivenIsRead()
{
    CatalogueFixture catalogue;
    QStringList lines = CatalogueFixture::workedExample();
    const qsizetype wind = lines.indexOf(QStringLiteral("70, 60, 85"));
    QVERIFY(wind > 0);
    lines[wind] = QStringLiteral("70, 85, 60");
    catalogue.writeConfiguration(lines);
    const QTemporaryDir elsewhere;

    QProcess process;
    process.setProcessEnvironment(skelvoEnvironment(QStringLiteral("offscreen")));
    process.setWorkingDirectory(elsewhere.path());
    process.start(QStringLiteral(SKELVO), {catalogue.folder()});
    QByteArray err;
    QTRY_VERIFY_WITH_TIMEOUT((err += process.readAllStandardError()).contains('\n'), 60000);
    process.kill();
    process.waitForFinished();
    QVERIFY2(err.startsWith("Skelvo.cfg:"), err.constData());
    QVERIFY2(err.contains("the lower bound is above the upper bound"), err.constData());
}

void TestCommandLine::folderNameNotUtf8_data()
{
    QTest::addColumn<QString>("command"); // $0 skelvo, $1 the catalogue folder

    QTest::newRow("started in it") << QStringLiteral("cd \"$1\" && exec \"$0\"");
    QTest::newRow("given it") << QStringLiteral("exec \"$0\" \"$1\"");
}

// A catalogue folder whose name is not UTF-8 ("caf\xe9" in Latin-1) is read as any other, whether
// Skelvo is started in it or given it.
void TestCommandLine::folderNameNotUtf8()
{
#ifdef Q_OS_WIN
    QSKIP("Windows names files in UTF-16: every name has a Unicode spelling");
#else
    QFETCH(QString, command);
    const QTemporaryDir base;
    const QByteArray folder = QFile::encodeName(base.path()) + "/caf\xe9";
    QVERIFY(QDir().mkpath(base.path()));
    QVERIFY(::mkdir(folder.constData(), 0700) == 0);
    QStringList lines = CatalogueFixture::workedExample();
    lines[lines.indexOf(QStringLiteral("70, 60, 85"))] = QStringLiteral("70, 85, 60");
    const QByteArray configuration = lines.join(QStringLiteral("\r\n")).toLatin1() + "\r\n";
    writeFileByBytes(folder + "/Skelvo.cfg", configuration);

    // Through the shell, which hands the bytes on as they are; a QString argument cannot hold them.
    QProcess process;
    process.setProcessEnvironment(skelvoEnvironment(QStringLiteral("offscreen")));
    process.start(QStringLiteral("/bin/sh"),
                  {QStringLiteral("-c"),
                   QStringLiteral("set -- \"$1/$(printf 'caf\\351')\"; ") + command,
                   QStringLiteral(SKELVO), base.path()});
    QByteArray err;
    QTRY_VERIFY_WITH_TIMEOUT((err += process.readAllStandardError()).contains('\n'), 60000);
    process.kill();
    process.waitForFinished();
    // QTemporaryDir cannot remove what it cannot name.
    ::unlink((folder + "/Skelvo.cfg").constData());
    ::rmdir(folder.constData());
    QVERIFY2(err.startsWith("Skelvo.cfg:"), err.constData());
    QVERIFY2(err.contains("the lower bound is above the upper bound"), err.constData());
#endif
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
