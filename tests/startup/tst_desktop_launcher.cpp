// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop launcher skelvo-desktop, installed beside a program in a temporary prefix with the
// shipped catalogue and run with a temporary home folder. In place of skelvo the prefix holds
// skelvo-check, which needs no display and prints the catalogue of the folder it was started in
// (or was given), so each run shows which catalogue the launcher started on. And the menu entry
// that runs it: a folder opened with it from a file manager reaches the launcher.

#include "CatalogueFixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

namespace {

enum class Home {
    Empty,               // no ~/Skelvo
    EmptyFolder,         // ~/Skelvo without anything in it
    OwnCatalogue,        // ~/Skelvo with the user's catalogue, its file name in another case
    OtherFiles,          // ~/Skelvo with files of something else, no Skelvo.cfg
    LinkedFolder,        // ~/Skelvo a symbolic link to the user's catalogue elsewhere
    LinkedConfiguration, // ~/Skelvo/Skelvo.cfg a symbolic link to the user's file elsewhere
};

struct LauncherRun {
    bool finished = false;
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class LauncherFixture {
public:
    LauncherFixture()
    {
        m_root.writeFile(QStringLiteral("prefix/share/skelvo/catalogue/Skelvo.cfg"), shipped());
        QDir().mkpath(m_root.folder() + QStringLiteral("/home"));
        const QString bin = m_root.folder() + QStringLiteral("/prefix/bin");
        QDir().mkpath(bin);
        QFile::copy(QStringLiteral(SKELVO_DESKTOP), bin + QStringLiteral("/skelvo-desktop"));
        QFile::setPermissions(bin + QStringLiteral("/skelvo-desktop"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::link(QStringLiteral(SKELVO_CHECK), bin + QStringLiteral("/skelvo"));
    }

    static QByteArray shipped()
    {
        return fileBytes(QStringLiteral(SHIPPED_CATALOGUE) + QStringLiteral("/Skelvo.cfg"));
    }

    QString userCatalogue() const { return m_root.folder() + QStringLiteral("/home/Skelvo"); }
    void writeHomeFile(const QString& relativePath, const QByteArray& bytes)
    {
        m_root.writeFile(QStringLiteral("home/") + relativePath, bytes);
    }

    QString elsewhere() const { return m_root.folder() + QStringLiteral("/elsewhere"); }
    QString home() const { return m_root.folder() + QStringLiteral("/home"); }

    // Runs the launcher with ARGUMENTS and HOME, or with no HOME at all when HOME is null, in
    // the folder given (else the fixture's own).
    LauncherRun run(const QStringList& arguments = {}, const QString& homeFolder = {},
                    const QString& workingFolder = {}) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (homeFolder.isNull())
            environment.remove(QStringLiteral("HOME"));
        else
            environment.insert(QStringLiteral("HOME"), homeFolder);
        // No desktop to notify: the line on standard error is what is checked.
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(workingFolder.isEmpty() ? m_root.folder() : workingFolder);
        process.start(m_root.folder() + QStringLiteral("/prefix/bin/skelvo-desktop"), arguments);
        LauncherRun result;
        result.finished =
            process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit;
        result.exitCode = process.exitCode();
        result.out = process.readAllStandardOutput();
        result.err = process.readAllStandardError();
        return result;
    }

private:
    CatalogueFixture m_root;
};

} // namespace

class TestDesktopLauncher : public QObject {
    Q_OBJECT

private slots:
    void catalogueFolder_data();
    void catalogueFolder();
    void answersWithoutMakingAnything_data();
    void answersWithoutMakingAnything();
    void refusesWithoutHome_data();
    void refusesWithoutHome();
    void refusesUnknownOptions_data();
    void refusesUnknownOptions();
    void startsOnFolderGiven_data();
    void startsOnFolderGiven();
    void menuEntryOpensFolders();
};

void TestDesktopLauncher::catalogueFolder_data()
{
    QTest::addColumn<Home>("home");
    QTest::addColumn<QByteArray>("catalogueStarted");
    QTest::addColumn<bool>("inShippedFolder");
    QTest::addColumn<bool>("copyMade");
    QTest::addColumn<QByteArray>("firstMessage");
    QTest::addColumn<QByteArray>("laterMessage");

    const QByteArray shipped("Catalogue: 28 indicators");
    const QByteArray own("Catalogue: 2 indicators");
    const QByteArray made("skelvo-desktop: your catalogue folder is ");
    const QByteArray leftAlone("holds no Skelvo.cfg; starting on the shipped catalogue\n");

    QTest::newRow("first start") << Home::Empty << shipped << false << true << made << QByteArray();
    QTest::newRow("empty ~/Skelvo")
        << Home::EmptyFolder << shipped << false << true << made << QByteArray();
    QTest::newRow("own catalogue")
        << Home::OwnCatalogue << own << false << false << QByteArray() << QByteArray();
    QTest::newRow("~/Skelvo of something else")
        << Home::OtherFiles << shipped << true << false << leftAlone << leftAlone;
    QTest::newRow("~/Skelvo a link to the catalogue")
        << Home::LinkedFolder << own << false << false << QByteArray() << QByteArray();
    QTest::newRow("Skelvo.cfg a link")
        << Home::LinkedConfiguration << own << false << false << QByteArray() << QByteArray();
}

// Each case is started twice: the first start makes the user's folder where there is none and
// says so once; the second start finds it.
void TestDesktopLauncher::catalogueFolder()
{
    QFETCH(Home, home);
    QFETCH(QByteArray, catalogueStarted);
    QFETCH(bool, inShippedFolder);
    QFETCH(bool, copyMade);
    QFETCH(QByteArray, firstMessage);
    QFETCH(QByteArray, laterMessage);

    LauncherFixture fixture;
    const QByteArray ownCatalogue =
        CatalogueFixture::workedExample().join(QStringLiteral("\r\n")).toLatin1() + "\r\n";
    if (home == Home::EmptyFolder)
        QVERIFY(QDir().mkpath(fixture.userCatalogue()));
    if (home == Home::OwnCatalogue) {
        fixture.writeHomeFile(QStringLiteral("Skelvo/skelvo.CFG"), ownCatalogue);
        QVERIFY(QDir().mkpath(fixture.userCatalogue() + QStringLiteral("/Examples")));
    }
    if (home == Home::OtherFiles)
        fixture.writeHomeFile(QStringLiteral("Skelvo/notes.txt"), "not a catalogue\n");
    if (home == Home::LinkedFolder) {
        QVERIFY(QDir().mkpath(fixture.elsewhere() + QStringLiteral("/Examples")));
        QFile own(fixture.elsewhere() + QStringLiteral("/Skelvo.cfg"));
        QVERIFY(own.open(QIODevice::WriteOnly) && own.write(ownCatalogue) == ownCatalogue.size());
        own.close();
        QVERIFY(QFile::link(fixture.elsewhere(), fixture.userCatalogue()));
    }
    if (home == Home::LinkedConfiguration) {
        QVERIFY(QDir().mkpath(fixture.elsewhere()));
        QFile own(fixture.elsewhere() + QStringLiteral("/survey.cfg"));
        QVERIFY(own.open(QIODevice::WriteOnly) && own.write(ownCatalogue) == ownCatalogue.size());
        own.close();
        QVERIFY(QDir().mkpath(fixture.userCatalogue() + QStringLiteral("/Examples")));
        QVERIFY(
            QFile::link(own.fileName(), fixture.userCatalogue() + QStringLiteral("/Skelvo.cfg")));
    }
    const QStringList before = QDir(fixture.userCatalogue()).entryList(QDir::AllEntries);

    for (const QByteArray& message : {firstMessage, laterMessage}) {
        const LauncherRun run = fixture.run({}, fixture.home());
        QVERIFY(run.finished);
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.out.startsWith(catalogueStarted), run.out.constData());
        // The installed catalogue has no Examples folder, and skelvo-check notes that.
        QCOMPARE(run.out.contains("there is no picture folder Examples"), inShippedFolder);
        if (message.isEmpty())
            QCOMPARE(run.err, QByteArray());
        else
            QVERIFY2(run.err.contains(message), run.err.constData());

        const QDir user(fixture.userCatalogue());
        if (copyMade) {
            QCOMPARE(fileBytes(user.filePath(QStringLiteral("Skelvo.cfg"))),
                     LauncherFixture::shipped());
            QVERIFY(user.exists(QStringLiteral("Examples")));
            QCOMPARE(QDir(user.filePath(QStringLiteral("Examples")))
                         .entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                     QStringList());
        } else {
            QCOMPARE(user.entryList(QDir::AllEntries), before);
        }
    }
}

// Skelvo answers --help and --version itself; the launcher makes no catalogue folder for them.
void TestDesktopLauncher::answersWithoutMakingAnything_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QByteArray>("answer");
    QTest::newRow("--help") << QStringLiteral("--help") << QByteArray("Usage: skelvo-check");
    QTest::newRow("--version") << QStringLiteral("--version") << QByteArray("skelvo-check ");
}

void TestDesktopLauncher::answersWithoutMakingAnything()
{
    QFETCH(QString, option);
    QFETCH(QByteArray, answer);
    LauncherFixture fixture;
    const LauncherRun run = fixture.run({option}, fixture.home());
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.out.startsWith(answer), run.out.constData());
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(QDir(fixture.home()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList());
}

void TestDesktopLauncher::refusesWithoutHome_data()
{
    QTest::addColumn<QString>("home"); // below the fixture's folder; null: HOME not set
    QTest::addColumn<QByteArray>("message");

    QTest::newRow("HOME not set") << QString() << QByteArray("skelvo-desktop: HOME is not set");
    QTest::newRow("HOME missing") << QStringLiteral("gone/home")
                                  << QByteArray("skelvo-desktop: the home folder ");
    QTest::newRow("HOME a file") << QStringLiteral("home/file")
                                 << QByteArray("skelvo-desktop: the home folder ");
}

// Without a home folder there is no ~/Skelvo: the launcher says so and starts nothing, rather
// than making a folder Skelvo at the top of the file system or a home folder of its own.
void TestDesktopLauncher::refusesWithoutHome()
{
    QFETCH(QString, home);
    QFETCH(QByteArray, message);

    LauncherFixture fixture;
    fixture.writeHomeFile(QStringLiteral("file"), "not a folder");
    const QString homeFolder =
        home.isNull() ? QString() : QDir(fixture.home() + QStringLiteral("/..")).filePath(home);
    const LauncherRun run = fixture.run({}, homeFolder);
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out, QByteArray());
    QVERIFY2(run.err.startsWith(message), run.err.constData());
    QCOMPARE(QDir(fixture.home() + QStringLiteral("/.."))
                 .entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             (QStringList{QStringLiteral("home"), QStringLiteral("prefix")}));
    QCOMPARE(QDir(fixture.home()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("file")});
}

// Refused in one line that names the option as typed, before any folder is made; Qt's own
// options are Skelvo's, and -V, not -v, is --version.
void TestDesktopLauncher::refusesUnknownOptions_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("option");
    QTest::newRow("--bogus") << QStringList{"--bogus"} << QByteArray("--bogus");
    QTest::newRow("-v") << QStringList{"-v"} << QByteArray("-v");
    QTest::newRow("after a Qt option")
        << QStringList{"-style", "fusion", "--bogus=1"} << QByteArray("--bogus=1");
}

void TestDesktopLauncher::refusesUnknownOptions()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, option);
    LauncherFixture fixture;
    const LauncherRun run = fixture.run(arguments, fixture.home());
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(run.err, "skelvo-desktop: unknown option " + option +
                          " (skelvo-desktop --help shows the usage)\n");
    QCOMPARE(QDir(fixture.home()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList());
}

// A folder given, as a file manager gives it or typed in a terminal, is the catalogue Skelvo
// starts on, a relative name taken from where the launcher was started; ~/Skelvo is neither
// entered nor made.
void TestDesktopLauncher::startsOnFolderGiven_data()
{
    QTest::addColumn<QStringList>("arguments"); // FOLDER stands for the survey folder's path
    QTest::addColumn<bool>("withHome");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("out");

    const QByteArray survey("Catalogue: 2 indicators");
    QTest::newRow("relative") << QStringList{"Surveys/greenfield"} << true << 0 << survey;
    QTest::newRow("absolute") << QStringList{"FOLDER"} << true << 0 << survey;
    QTest::newRow("after --") << QStringList{"--", "Surveys/greenfield"} << true << 0 << survey;
    QTest::newRow("without HOME") << QStringList{"Surveys/greenfield"} << false << 0 << survey;
    QTest::newRow("no such folder")
        << QStringList{"Surveys/elsewhere"} << true << 2 << QByteArray();
}

void TestDesktopLauncher::startsOnFolderGiven()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, withHome);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, out);
    LauncherFixture fixture;
    // Started in the home folder, the survey below it, as "cd ~ && skelvo-desktop
    // Surveys/greenfield" does.
    const QString survey = fixture.home() + QStringLiteral("/Surveys/greenfield");
    fixture.writeHomeFile(
        QStringLiteral("Surveys/greenfield/Skelvo.cfg"),
        CatalogueFixture::workedExample().join(QStringLiteral("\r\n")).toLatin1() + "\r\n");
    QVERIFY(QDir().mkpath(survey + QStringLiteral("/Examples")));
    arguments.replaceInStrings(QStringLiteral("FOLDER"), survey);

    const LauncherRun run =
        fixture.run(arguments, withHome ? fixture.home() : QString(), fixture.home());
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(run.out.startsWith(out), run.out.constData());
    QVERIFY2(!run.err.contains("skelvo-desktop"), run.err.constData());
    QVERIFY(!QDir(fixture.userCatalogue()).exists());
}

// The menu entry passes a folder to the launcher (%f), is offered for folders, and names the
// window class Skelvo's windows carry on X11 (WM_CLASS "skelvo", "Skelvo"), so that a dock
// groups the window with its launcher.
void TestDesktopLauncher::menuEntryOpensFolders()
{
    const QStringList lines =
        QString::fromUtf8(fileBytes(QStringLiteral(DESKTOP_ENTRY))).split(u'\n');
    QVERIFY(lines.contains(QStringLiteral("Exec=skelvo-desktop %f")));
    QVERIFY(lines.contains(QStringLiteral("MimeType=inode/directory;")));
    QVERIFY(lines.contains(QStringLiteral("StartupWMClass=Skelvo")));
}

QTEST_GUILESS_MAIN(TestDesktopLauncher)
#include "tst_desktop_launcher.moc"
