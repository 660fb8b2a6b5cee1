// SPDX-License-Identifier: GPL-3.0-or-later
// What loading reports: a missing configuration file, a file that ends early, tables that
// overflow, and how a problem is written as text.

#include "CatalogueFixture.h"
#include "CatalogueLoad.h"

#include <QtTest>

#include <atomic>
#include <thread>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

// Loads small catalogues that are broken in one particular way and compares the whole outcome: the
// database that was filled, the problems in the LoadReport, and the line each problem points at.
// Most tests write a configuration and some photos through a CatalogueFixture, load its folder and
// then check both halves of the LoadedCatalogue, so that a reported fault is also shown to have
// cost nothing else. One test calls the listing and reading steps itself in order to change the
// folder between them, and the last two build a LoadReport by hand. A slot ending in _data fills
// the rows for the slot of the same name, which runs once for each row; the severity is declared a
// metatype because it is a column there.
Q_DECLARE_METATYPE(LoadProblem::Severity)

class TestLoadProblems : public QObject {
    Q_OBJECT

private slots:
    void missingConfiguration_data();
    void missingConfiguration();
    void configurationReplacedAfterListing();
    void catalogueFolderIsAFile();
    void catalogueFolderNameNotUtf8();
    void configurationNameIgnoresCase_data();
    void configurationNameIgnoresCase();
    void earlyEndOfFile_data();
    void earlyEndOfFile();
    void indicatorCapacity_data();
    void indicatorCapacity();
    void degreeCapacity_data();
    void degreeCapacity();
    void problemLineCountsEveryLineEnd_data();
    void problemLineCountsEveryLineEnd();
    void problemText_data();
    void problemText();
    void reportCounts();
};

// The empty subfolder stands for the fixture's own folder, which exists; "nowhere" is never
// created, so the folder itself is missing.
void TestLoadProblems::missingConfiguration_data()
{
    QTest::addColumn<QString>("subfolder");

    QTest::newRow("folder without the file") << QString();
    QTest::newRow("folder that does not exist") << QStringLiteral("nowhere");
}

// Both rows must end the same way: one error without a line number, an empty database, and a
// message that names the folder asked for.
void TestLoadProblems::missingConfiguration()
{
    QFETCH(QString, subfolder);
    CatalogueFixture fixture;
    // A complete, valid configuration under a name that only begins like the right one. Were it
    // accepted, DICount would be 2 instead of 0.
    fixture.writeConfiguration(CatalogueFixture::workedExample(), "\r\n",
                               QStringLiteral("Skelvo.cfg.bak"));
    fixture.writePhoto(QStringLiteral("GS.jpg"));
    const QString folder =
        subfolder.isEmpty() ? fixture.folder() : QDir(fixture.folder()).filePath(subfolder);

    const LoadedCatalogue loaded = loadCatalogue(folder);

    QVERIFY(!loaded.report.configurationOpened);
    QCOMPARE(loaded.database->DICount, 0);
    // The photo GS.jpg is in the folder in the first row, but with no configuration read there is
    // no indicator for it to belong to. DI[1] can be looked at even though DICount is 0.
    QVERIFY(loaded.database->DI[1].DIPicture.isEmpty());
    QVERIFY2(loaded.report.problems.size() == 1, qPrintable(problemsText(loaded.report)));
    const LoadProblem& problem = loaded.report.problems.first();
    QCOMPARE(problem.severity, LoadProblem::Severity::Error);
    QCOMPARE(problem.line, 0);
    const QString start = QStringLiteral("Skelvo.cfg could not be opened in %1: ")
                              .arg(QDir::toNativeSeparators(folder));
    QVERIFY2(problem.message.startsWith(start), qPrintable(problem.message));
    // The message must go on after the colon with a reason. Its wording is left open here, as the
    // two rows fail for different causes.
    QVERIFY2(problem.message.size() > start.size(), qPrintable(problem.message));
}

// Runs the reading in a second thread, so that a blocked open shows as a failed check after five
// seconds and not as a test that hangs.
void TestLoadProblems::configurationReplacedAfterListing()
{
#ifdef Q_OS_WIN
    QSKIP("Windows has no named pipes in the file system");
#else
    // Listed as a regular file, then swapped for a named pipe before it is opened: opening it
    // must not wait for a writer that never comes.
    CatalogueFixture fixture;
    fixture.writeConfiguration(CatalogueFixture::workedExample());
    // Taken before the swap: the reader is handed a listing that no longer agrees with the folder.
    const FolderListing listing = listFolder(fixture.folder());
    const QByteArray path = QFile::encodeName(QDir(fixture.folder()).filePath("Skelvo.cfg"));
    // The regular file has to go first, because mkfifo fails when the name already exists.
    QVERIFY(::unlink(path.constData()) == 0);
    QVERIFY(::mkfifo(path.constData(), 0600) == 0);

    // The main thread polls this flag while the reader runs, so it is atomic. The result in read
    // is a plain object, and is looked at only after join().
    std::atomic<bool> done = false;
    ConfigurationFile read;
    std::thread reader([&] {
        read = readConfigurationFile(fixture.folder(), listing);
        done = true;
    });
    const bool inTime = QTest::qWaitFor([&] { return done.load(); }, 5000);
    // Opening a pipe for reading blocks until someone opens it for writing, so without this step
    // the join() below would never return. With O_NONBLOCK the writer's open does not block
    // either: it fails if no reader is there, hence the check of the descriptor.
    if (!inTime) {
        // A writer that opens and closes at once lets the blocked reader go on.
        const int writer = ::open(path.constData(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0)
            ::close(writer);
    }
    // Joined before any check, because a failing QVERIFY2 returns from the function, and
    // destroying a thread that is still joinable ends the whole program.
    reader.join();

    QVERIFY2(inTime, "opening Skelvo.cfg waited for a writer");
    // The reason names a pipe although the listing saw a regular file, so the kind of file has to
    // be found out anew when it is read.
    QCOMPARE(read.failure, QStringLiteral("it is not a regular file (a named pipe)"));
#endif
}

// Gives the path of the configuration file itself as the catalogue folder.
void TestLoadProblems::catalogueFolderIsAFile()
{
    CatalogueFixture fixture;
    fixture.writeConfiguration(CatalogueFixture::workedExample());
    const QString file = QDir(fixture.folder()).filePath("Skelvo.cfg");

    const LoadedCatalogue loaded = loadCatalogue(file);

    QVERIFY(!loaded.report.configurationOpened);
    // Comparing the whole text, not just its start, also shows that this is the only problem and
    // that it carries no line number.
    QCOMPARE(problemsText(loaded.report),
             QStringLiteral("Skelvo.cfg: error: Skelvo.cfg could not be opened in %1: it is a "
                            "file, not a folder")
                 .arg(QDir::toNativeSeparators(file)));
}

void TestLoadProblems::catalogueFolderNameNotUtf8()
{
    // The current directory, named by bytes that are not UTF-8: read as ".", and named in
    // messages with those bytes escaped.
#ifdef Q_OS_WIN
    QSKIP("Windows names files in UTF-16: every name has a Unicode spelling");
#else
    CatalogueFixture fixture;
    // The byte E9 opens a sequence of three bytes in UTF-8, and nothing follows it here, so the
    // name cannot be decoded. The path is therefore kept as bytes and handed to the system calls
    // directly, never turned into a QString.
    const QByteArray folder = QFile::encodeName(fixture.folder()) + "/caf\xe9";
    QVERIFY(::mkdir(folder.constData(), 0700) == 0);
    const QByteArray configuration = CatalogueFixture::workedExample().join("\r\n").toLatin1();
    writeFileByBytes(folder + "/Skelvo.cfg", configuration);
    QVERIFY(::mkdir((folder + "/empty").constData(), 0700) == 0);
    const QString before = QDir::currentPath();
    // From inside the folder the catalogues can be asked for as "." and "empty", names that a
    // QString can hold.
    QVERIFY(::chdir(folder.constData()) == 0);

    const LoadedCatalogue loaded = loadCatalogue(QStringLiteral("."));
    const LoadedCatalogue empty = loadCatalogue(QStringLiteral("empty"));
    // The old directory is restored, and the folders removed, before the results are checked: a
    // failing check returns at once and would leave later tests running in this folder.
    QVERIFY(QDir::setCurrent(before));
    // QTemporaryDir cannot remove what it cannot name.
    ::rmdir((folder + "/empty").constData());
    ::unlink((folder + "/Skelvo.cfg").constData());
    ::rmdir(folder.constData());

    QVERIFY2(loaded.report.configurationOpened, qPrintable(problemsText(loaded.report)));
    QCOMPARE(loaded.database->DICount, 2);
    QCOMPARE(problemsText(empty.report),
             QStringLiteral("Skelvo.cfg: error: Skelvo.cfg could not be opened in %1/caf\\xe9/"
                            "empty: there is no such file")
                 .arg(fixture.folder()));
#endif
}

void TestLoadProblems::configurationNameIgnoresCase_data()
{
    QTest::addColumn<QString>("fileName");

    QTest::newRow("capitals") << QStringLiteral("SKELVO.CFG");
    QTest::newRow("small letters") << QStringLiteral("skelvo.cfg");
}

// The configuration is written under the row's spelling only, so on a file system that tells
// capitals from small letters the exact name is not there to be found.
void TestLoadProblems::configurationNameIgnoresCase()
{
    QFETCH(QString, fileName);
    CatalogueFixture fixture;
    fixture.writeConfiguration(CatalogueFixture::workedExample(), "\r\n", fileName);

    const LoadedCatalogue loaded = loadCatalogue(fixture);

    QVERIFY2(loaded.report.configurationOpened, qPrintable(problemsText(loaded.report)));
    // The other spelling is accepted silently, without even a warning.
    QVERIFY2(!loaded.report.hasErrorsOrWarnings(), qPrintable(problemsText(loaded.report)));
    QCOMPARE(loaded.database->DICount, 2);
    QCOMPARE(loaded.database->DI[2].DIName, QStringLiteral("Board fence"));
}

// Each row cuts the worked example after lineCount lines and lists what must survive: the texts,
// the indicators' own photos and the degrees' photos. An indicator counts once its abbreviation is
// read, a degree once its wind line is.
void TestLoadProblems::earlyEndOfFile_data()
{
    QTest::addColumn<int>("lineCount"); // first lines of the worked example that are written
    // Whether the last line written has a line end of its own.
    QTest::addColumn<bool>("lastEnded");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("overviews");
    QTest::addColumn<QStringList>("examples");

    // The description appears twice: first with its line ends, shown as <CRLF>, then on a single
    // line with four spaces in place of each.
    const QString gs = QStringLiteral("DI [Garden shed] [GS] [%1] [%2]");
    const QString line3 = QStringLiteral("Small shed of wood or sheet metal,");
    const QString both = line3 + QStringLiteral("<CRLF>set on a concrete slab.");
    const QString bothLine = line3 + QStringLiteral("    set on a concrete slab.");
    const QStringList fullGS{"DICount 1", gs.arg(both, bothLine), "DODCount 2",
                             "DOD [Door blown in] 70,60,85", "DOD [Shed rolled over] 90,75,105"};
    const QStringList gsExamples{"1.1.1 GS_01.jpg", "1.2.1 GS_02.jpg"};

    QTest::newRow("empty file") << 0 << true << QStringList{"DICount 0"} << QStringList{}
                                << QStringList{};
    // A title alone makes no indicator: the count stays 0 and GS.jpg finds no owner.
    QTest::newRow("after the first title")
        << 1 << true << QStringList{"DICount 0"} << QStringList{} << QStringList{};
    QTest::newRow("after the abbreviation")
        << 2 << true << QStringList{"DICount 1", gs.arg("", ""), "DODCount 0"}
        << QStringList{"GS.jpg"} << QStringList{};
    // The part of the description that was read is kept, although the empty line that closes it
    // never came.
    QTest::newRow("inside the description")
        << 3 << true << QStringList{"DICount 1", gs.arg(line3, line3), "DODCount 0"}
        << QStringList{"GS.jpg"} << QStringList{};
    QTest::newRow("after the description")
        << 5 << true << QStringList{"DICount 1", gs.arg(both, bothLine), "DODCount 0"}
        << QStringList{"GS.jpg"} << QStringList{};
    QTest::newRow("after a DOD description")
        << 6 << true << QStringList{"DICount 1", gs.arg(both, bothLine), "DODCount 0"}
        << QStringList{"GS.jpg"} << QStringList{};
    QTest::newRow("after a wind line") << 7 << true
                                       << QStringList{"DICount 1", gs.arg(both, bothLine),
                                                      "DODCount 1", "DOD [Door blown in] 70,60,85"}
                                       << QStringList{"GS.jpg"} << QStringList{"1.1.1 GS_01.jpg"};
    // Same result as the row before: the end of the file ends the wind line as well as a line end
    // does.
    QTest::newRow("wind line without a line end")
        << 7 << false
        << QStringList{"DICount 1", gs.arg(both, bothLine), "DODCount 1",
                       "DOD [Door blown in] 70,60,85"}
        << QStringList{"GS.jpg"} << QStringList{"1.1.1 GS_01.jpg"};
    // The first indicator is complete here, yet the file still has to warn, since it stops without
    // the closing "====".
    QTest::newRow("after the DOD list")
        << 10 << true << fullGS << QStringList{"GS.jpg"} << gsExamples;
    QTest::newRow("after the second title")
        << 11 << true << fullGS << QStringList{"GS.jpg"} << gsExamples;
    // The second indicator counts with an empty description and no degrees, and that is enough for
    // BF.jpg to be matched.
    QTest::newRow("after the second abbreviation")
        << 12 << true
        << QStringList{"DICount 2",
                       gs.arg(both, bothLine),
                       "DODCount 2",
                       "DOD [Door blown in] 70,60,85",
                       "DOD [Shed rolled over] 90,75,105",
                       "DI [Board fence] [BF] [] []",
                       "DODCount 0"}
        << QStringList{"GS.jpg", "BF.jpg"} << gsExamples;
}

// Whatever the cut, the load succeeds with what it has: no error, and exactly one warning.
void TestLoadProblems::earlyEndOfFile()
{
    QFETCH(int, lineCount);
    QFETCH(bool, lastEnded);
    QFETCH(QStringList, texts);
    QFETCH(QStringList, overviews);
    QFETCH(QStringList, examples);
    CatalogueFixture fixture;
    // join() puts line ends only between lines, so the last one is added separately. With no lines
    // nothing is added, which keeps the empty file at zero bytes.
    QByteArray bytes = CatalogueFixture::workedExample().first(lineCount).join("\r\n").toLatin1();
    if (lineCount > 0 && lastEnded)
        bytes += "\r\n";
    fixture.writeConfigurationBytes(bytes);
    // Every row gets the same four photos, so a difference in the matches comes only from how much
    // of the configuration was read.
    for (const char* name : {"GS.jpg", "GS_01.jpg", "GS_02.jpg", "BF.jpg"})
        fixture.writePhoto(QString::fromLatin1(name));

    const LoadedCatalogue loaded = loadCatalogue(fixture);

    QCOMPARE(describeTexts(*loaded.database), texts);
    QCOMPARE(describeOverviews(*loaded.database), overviews);
    QCOMPARE(describeExamples(*loaded.database), examples);
    QVERIFY(loaded.report.configurationOpened);
    QCOMPARE(loaded.report.count(LoadProblem::Severity::Error), 0);
    const QList<LoadProblem> warnings = problemsOf(loaded.report, LoadProblem::Severity::Warning);
    // Photos left without an owner must not add warnings: in the row of the empty file all four
    // are unmatched, and the count is still 1.
    QVERIFY2(warnings.size() == 1, qPrintable(problemsText(loaded.report)));
    QCOMPARE(warnings.first().file, QStringLiteral("Skelvo.cfg"));
}

void TestLoadProblems::indicatorCapacity_data()
{
    QTest::addColumn<int>("blocks");
    QTest::addColumn<QStringList>("warnings"); // where each warning points

    QTest::newRow("a full table") << 30 << QStringList{};
    // The warning points at the 31st title, after 30 blocks of four lines.
    QTest::newRow("one indicator too many") << 31 << QStringList{"Skelvo.cfg:121"};
    // A second indicator that does not fit adds no warning; the one at the first title left out
    // speaks for both.
    QTest::newRow("two indicators too many") << 32 << QStringList{"Skelvo.cfg:121"};
}

void TestLoadProblems::indicatorCapacity()
{
    QFETCH(int, blocks);
    QFETCH(QStringList, warnings);
    // Indicators of four lines each: title, abbreviation, end of description, end of list.
    QStringList lines;
    for (int n = 1; n <= blocks; ++n)
        lines << QStringLiteral("Indicator %1").arg(n) << QStringLiteral("I%1").arg(n) << QString()
              << QString();
    // The regular end of the file. Without it the full table would get a warning for ending early,
    // and the first row expects none.
    lines << QStringLiteral("====");
    CatalogueFixture fixture;
    fixture.writeConfiguration(lines);

    const LoadedCatalogue loaded = loadCatalogue(fixture);

    QCOMPARE(loaded.database->DICount, 30);
    // The table counts from 1, so this is its last place; the name shows that the indicators past
    // it did not overwrite it.
    QCOMPARE(loaded.database->DI[30].DIName, QStringLiteral("Indicator 30"));
    QCOMPARE(loaded.report.count(LoadProblem::Severity::Error), 0);
    QCOMPARE(placesOf(loaded.report, LoadProblem::Severity::Warning), warnings);
}

void TestLoadProblems::degreeCapacity_data()
{
    QTest::addColumn<int>("entries");
    QTest::addColumn<QStringList>("warnings"); // where each warning points

    QTest::newRow("a full table") << 20 << QStringList{};
    // The warning points at the 21st DOD's description, after the three lines of the indicator
    // and 20 entries of two lines.
    QTest::newRow("one DOD too many") << 21 << QStringList{"Skelvo.cfg:44"};
    QTest::newRow("two DODs too many") << 22 << QStringList{"Skelvo.cfg:44"};
}

// Overfills the degrees of one indicator and puts a second indicator behind it, to show that the
// reader finds its place again after skipping.
void TestLoadProblems::degreeCapacity()
{
    QFETCH(int, entries);
    QFETCH(QStringList, warnings);
    // The entries past 20 are skipped, and the next indicator is read as usual.
    QStringList lines{QStringLiteral("Garden shed"), QStringLiteral("GS"), QString()};
    // The first number of the wind line is the expected speed. Setting it to n makes each entry
    // recognisable, so entry 20 must come back with 20.
    for (int n = 1; n <= entries; ++n)
        lines << QStringLiteral("Degree %1").arg(n) << QStringLiteral("%1, 1, 100").arg(n);
    lines << QString() << QStringLiteral("Board fence") << QStringLiteral("BF") << QString()
          << QStringLiteral("Boards blown out") << QStringLiteral("75, 65, 90") << QString()
          << QStringLiteral("====");
    CatalogueFixture fixture;
    fixture.writeConfiguration(lines);
    // One photo for the last degree that fits, one for the first that does not, and one for the
    // indicator after them.
    fixture.writePhoto(QStringLiteral("GS_20.jpg"));
    fixture.writePhoto(QStringLiteral("GS_21.jpg"));
    fixture.writePhoto(QStringLiteral("BF_01.jpg"));

    const LoadedCatalogue loaded = loadCatalogue(fixture);
    const DamageDatabase& db = *loaded.database;

    QCOMPARE(db.DICount, 2);
    QCOMPARE(db.DI[1].DODCount, 20);
    QCOMPARE(db.DI[1].DOD[20].DODDescription, QStringLiteral("Degree 20"));
    QCOMPARE(db.DI[1].DOD[20].DODExpected, 20);
    QCOMPARE(db.DI[2].DIName, QStringLiteral("Board fence"));
    QCOMPARE(db.DI[2].DODCount, 1);
    QCOMPARE(db.DI[2].DOD[1].DODDescription, QStringLiteral("Boards blown out"));
    QCOMPARE(describeExamples(db), (QStringList{"1.20.1 GS_20.jpg", "2.1.1 BF_01.jpg"}));
    // Degree 21 is in no row's table, so its photo is reported as unmatched and not given to a
    // neighbouring degree.
    QCOMPARE(loaded.report.unmatchedNames(), QStringList{"GS_21.jpg"});

    QCOMPARE(loaded.report.count(LoadProblem::Severity::Error), 0);
    QCOMPARE(placesOf(loaded.report, LoadProblem::Severity::Warning), warnings);
}

void TestLoadProblems::problemLineCountsEveryLineEnd_data()
{
    QTest::addColumn<QByteArray>("lineEnd");

    QTest::newRow("CR LF") << QByteArray("\r\n");
    QTest::newRow("LF alone") << QByteArray("\n");
    QTest::newRow("CR alone") << QByteArray("\r");
}

// Puts one faulty line deep in the file and expects the same number for it with each kind of line
// end. Counting CR LF as two ends would give 29, and not counting a lone CR would give 1.
void TestLoadProblems::problemLineCountsEveryLineEnd()
{
    QFETCH(QByteArray, lineEnd);
    QStringList lines = CatalogueFixture::workedExample();
    lines[14] = QStringLiteral("75; 65; 90"); // line 15, the wind line of the second indicator
    CatalogueFixture fixture;
    fixture.writeConfiguration(lines, lineEnd);

    const LoadedCatalogue loaded = loadCatalogue(fixture);

    const QList<LoadProblem> errors = problemsOf(loaded.report, LoadProblem::Severity::Error);
    QVERIFY2(errors.size() == 1, qPrintable(problemsText(loaded.report)));
    QCOMPARE(errors.first().line, 15);
    QCOMPARE(loaded.database->DICount, 2);
    // Semicolons make the wind line unreadable, which costs this degree only: the indicator itself
    // stays in the database.
    QCOMPARE(loaded.database->DI[2].DODCount, 0);
}

void TestLoadProblems::problemText_data()
{
    QTest::addColumn<LoadProblem::Severity>("severity");
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("text");

    QTest::newRow("error with a line")
        << LoadProblem::Severity::Error << "Skelvo.cfg" << 8 << "Skelvo.cfg:8: error: what";
    QTest::newRow("warning with a line")
        << LoadProblem::Severity::Warning << "Skelvo.cfg" << 121 << "Skelvo.cfg:121: warning: what";
    QTest::newRow("notice without a line")
        << LoadProblem::Severity::Notice << "GS.jpg" << 0 << "GS.jpg: notice: what";
}

// Goes through add() instead of filling in a LoadProblem, so it covers how the report stores a
// problem as well as how toText() writes it.
void TestLoadProblems::problemText()
{
    QFETCH(LoadProblem::Severity, severity);
    QFETCH(QString, file);
    QFETCH(int, line);
    QFETCH(QString, text);
    LoadReport report;

    report.add(severity, file, line, QStringLiteral("what"));

    QCOMPARE(report.problems.size(), 1);
    QCOMPARE(report.problems.first().severity, severity);
    QCOMPARE(report.problems.first().toText(), text);
}

// Notices are counted but do not make hasErrorsOrWarnings() true; a single warning or a single
// error does.
void TestLoadProblems::reportCounts()
{
    LoadReport report;
    report.add(LoadProblem::Severity::Notice, QStringLiteral("GS.jpg"), 0, QStringLiteral("a"));
    report.add(LoadProblem::Severity::Notice, QStringLiteral("BF.jpg"), 0, QStringLiteral("b"));
    QCOMPARE(report.count(LoadProblem::Severity::Notice), 2);
    QVERIFY(!report.hasErrorsOrWarnings());

    report.add(LoadProblem::Severity::Warning, QStringLiteral("Skelvo.cfg"), 3,
               QStringLiteral("c"));
    QCOMPARE(report.count(LoadProblem::Severity::Warning), 1);
    QCOMPARE(report.count(LoadProblem::Severity::Error), 0);
    QVERIFY(report.hasErrorsOrWarnings());

    // A fresh report, because the first one already holds a warning and could not show that an
    // error suffices alone.
    LoadReport onlyError;
    onlyError.add(LoadProblem::Severity::Error, QStringLiteral("Skelvo.cfg"), 0,
                  QStringLiteral("d"));
    QVERIFY(onlyError.hasErrorsOrWarnings());
}

// Makes a main() with a QCoreApplication, so the tests need no display. The .moc file is included
// below because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestLoadProblems)
#include "tst_loadproblems.moc"
