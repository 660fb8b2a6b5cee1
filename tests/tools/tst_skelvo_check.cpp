// SPDX-License-Identifier: GPL-3.0-or-later
// The skelvo-check program run on catalogue folders: its exit status, its JSON document and its
// text summary.

#include "CatalogueFixture.h"
#include "CheckArguments.h"
#include "ProgramOutput.h"
#include "SkelvoVersion.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {

// Marks the place of the catalogue folder in an argument list. The _data functions run before a
// test makes its CatalogueFixture, so they cannot know the path; runCheck() puts it in, and
// usageErrors() does the same for the expected message.
const QString FolderArgument = QStringLiteral("{folder}");

// What one run left behind. The defaults describe a failed run, so a result that was not filled in
// passes no check for status 0, 1 or 2. Check finished before exitCode: after a crash or a timeout
// the exit code means nothing.
struct CheckRun {
    bool finished = false;
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs skelvo-check with arguments in workingFolder; its standard output goes to outputFile when
// one is given.
CheckRun runCheckIn(const QString& workingFolder, const QStringList& arguments,
                    const QString& outputFile = {})
{
    QProcess process;
    process.setWorkingDirectory(workingFolder);
    // With a file set here, the program's standard output bypasses the pipe, so run.out stays
    // empty and only the status and standard error are left to check.
    if (!outputFile.isEmpty())
        process.setStandardOutputFile(outputFile);
    // start() does not wait, and it reports nothing here if the program cannot be started; that
    // shows as waitForFinished() returning false below.
    process.start(QStringLiteral(SKELVO_CHECK), arguments);
    CheckRun run;
    // False after 60 seconds, after a failed start and after a crash, since a program ended by a
    // signal reports CrashExit. Without the exitStatus() part a crash would pass for an ordinary
    // end.
    run.finished = process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit;
    run.exitCode = process.exitCode();
    run.out = printedText(process.readAllStandardOutput());
    run.err = printedText(process.readAllStandardError());
    return run;
}

// Runs skelvo-check with arguments, "{folder}" standing for the catalogue folder. Without a
// folder argument it runs inside the catalogue folder, otherwise in an empty folder of its own.
CheckRun runCheck(const CatalogueFixture& catalogue, QStringList arguments,
                  const QString& outputFile = {})
{
    // Must live until runCheckIn() has returned, because its destructor removes the folder the
    // program runs in.
    QTemporaryDir elsewhere;
    // Asked before the replacement below, which takes the marker out of the list. It looks for a
    // whole argument equal to "{folder}", not for one that merely contains it.
    const bool folderGiven = arguments.contains(FolderArgument);
    arguments.replaceInStrings(FolderArgument, catalogue.folder());
    // With a folder argument the working folder is an empty one, so a program that ignored the
    // argument and looked in its current directory would find no Skelvo.cfg and the test would
    // notice.
    return runCheckIn(folderGiven ? elsewhere.path() : catalogue.folder(), arguments, outputFile);
}

// The worked example with a large overview photo, one example photo, a photo whose DOD number
// has one digit, and no overview photo for BF.
void writeWorkedExample(CatalogueFixture& catalogue, const QString& windLine7 = {})
{
    QStringList lines = CatalogueFixture::workedExample();
    if (!windLine7.isNull())
        lines[6] = windLine7;
    catalogue.writeConfiguration(lines);
    // Far larger than the photo area: jsonOfWorkedExample() expects it reported as 757 x 481,
    // while the 640 x 480 example photo below keeps its size.
    catalogue.writePhoto(QStringLiteral("GS.jpg"), QSize(4032, 3024));
    catalogue.writePhoto(QStringLiteral("GS_01.jpg"), QSize(640, 480));
    // One digit after "GS_", so it belongs to no degree and has to turn up among the unmatched
    // files, with GS_01a.jpg as the suggested name.
    catalogue.writePhoto(QStringLiteral("GS_1a.jpg"));
}

// The JSON form of a loaded photo. Objects compare by key and value, so the order in which the
// keys are written here does not matter.
QJsonObject photo(const QString& file, int width, int height)
{
    return {{QStringLiteral("file"), file},
            {QStringLiteral("width"), width},
            {QStringLiteral("height"), height}};
}

// The JSON form of a degree of damage. It carries no number of its own: a degree's number is its
// place in the "dods" array, counted from 1. A degree without photos has an empty "examples"
// array, not a missing key.
QJsonObject degree(const QString& description, int expected, int lower, int upper,
                   const QJsonArray& examples)
{
    return {{QStringLiteral("description"), description},
            {QStringLiteral("expected"), expected},
            {QStringLiteral("lower"), lower},
            {QStringLiteral("upper"), upper},
            {QStringLiteral("examples"), examples}};
}

// Output that is not JSON gives a warning with the raw text and a null document. Its object() is
// then empty, so the lookups that follow find nothing and the caller's own checks fail, with the
// warning above them to explain why.
QJsonDocument parsedJson(const CheckRun& run)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(run.out, &error);
    if (error.error != QJsonParseError::NoError)
        qWarning("not JSON: %s\n%s", qPrintable(error.errorString()), run.out.constData());
    return document;
}

// An indicator as "SBO: Small barns, farm outbuildings", a degree of damage as
// "SBO 1: Threshold of visible damage: 62, 53, 78".
QString indicatorLine(const QString& abbrev, const QString& name)
{
    // The table and the program's JSON both pass through this function and degreeLine(), so two
    // lines differ only if the data behind them differ.
    return QStringLiteral("%1: %2").arg(abbrev, name);
}

// The figures come in the order expected, lower, upper, the order of the table's last three
// columns: GS degree 1 of the worked example gives "GS 1: Door blown in: 70, 60, 85".
QString degreeLine(const QString& abbrev, int dod, const QString& description, int expected,
                   int lower, int upper)
{
    return QStringLiteral("%1 %2: %3: %4, %5, %6")
        .arg(abbrev)
        .arg(dod)
        .arg(description)
        .arg(expected)
        .arg(lower)
        .arg(upper);
}

// The EF-scale table the shipped catalogue is written from: "di abbrev indicator dod description
// exp lb ub", TAB-separated, in UTF-8, '#' starting a comment; read as indicator and degree
// lines in the table's order. A malformed line, or one out of the scale's order (indicators 1, 2,
// 3 ... with none left out), is an error that names it.
QStringList indicatorTable(const QString& path, QString* error)
{
    // On failure *error is set and the list returned is empty; on success *error is left alone, so
    // the caller has to pass in an empty string to be able to tell the two apart.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return {};
    }
    QStringList table;
    // The last indicator and degree read, both carried from row to row; the order checks below
    // compare each row with them.
    int lastDI = 0;
    int lastDOD = 0;
    // Empty lines are kept by the split, so an index plus one is the line's number in the file, as
    // the error messages give it. The line break at the end of the file yields one empty last
    // line, which the loop skips.
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    for (int number = 1; number <= lines.size(); ++number) {
        const QString& line = lines.at(number - 1);
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList fields = line.split(u'\t');
        const QString where = QStringLiteral("%1:%2: ").arg(path).arg(number);
        if (fields.size() != 8) {
            *error = where + QStringLiteral("expected 8 TAB-separated fields");
            return {};
        }
        const int di = fields[0].toInt();
        // A row may go on with the same indicator or start the next one. After a row of indicator
        // 1, a row of indicator 3 is refused, and so is a row of indicator 1 once 2 has begun.
        if (di != lastDI && di != lastDI + 1) {
            *error = where + QStringLiteral("indicator %1 after %2").arg(fields[0]).arg(lastDI);
            return {};
        }
        // The indicator's name stands in each of its rows but goes into the result once, ahead of
        // its degrees. Setting lastDOD back to 0 makes the new indicator's first row count from
        // degree 1.
        if (di != lastDI) {
            table.append(indicatorLine(fields[1], fields[2]));
            lastDI = di;
            lastDOD = 0;
        }
        // Raises lastDOD to the number this row must have, which the message and the line appended
        // below then use. After degree 2, a row with degree 4 fails with "expected degree of
        // damage 3"; a repeated degree 2 fails in the same way.
        if (fields[3].toInt() != ++lastDOD) {
            *error = where + QStringLiteral("expected degree of damage %1").arg(lastDOD);
            return {};
        }
        table.append(degreeLine(fields[1], lastDOD, fields[4], fields[5].toInt(), fields[6].toInt(),
                                fields[7].toInt()));
    }
    return table;
}

} // namespace

// Qt Test runs the private slots in the order of their declaration, and calls a slot once for each
// row of the function with its name plus "_data". The tests that write a catalogue make it inside
// the function, so no row sees the files of another.
class TestSkelvoCheck : public QObject {
    Q_OBJECT

private slots:
    void exitStatus_data();
    void exitStatus();
    void usageErrors_data();
    void usageErrors();
    void noSuchFolder_data();
    void noSuchFolder();
    void writeErrors_data();
    void writeErrors();
    void informationRequests_data();
    void informationRequests();
    void jsonOfWorkedExample();
    void summaryOfWorkedExample();
    void malformedWindLine_data();
    void malformedWindLine();
    void shippedCatalogueIsClean();
    void shippedCatalogueMatchesTable();
};

// The statuses told apart here are 0 for a catalogue with nothing worse than notices and 2 for a
// folder without Skelvo.cfg. Status 1, for errors in the catalogue, is covered by
// malformedWindLine().
void TestSkelvoCheck::exitStatus_data()
{
    // The column names and types have to match the QFETCH lines of exitStatus(); Qt Test looks
    // them up by name when the test runs.
    QTest::addColumn<bool>("writeConfiguration");
    QTest::addColumn<QStringList>("photos");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("expected");

    // An overview photo for each of the two indicators and an example photo for each of the three
    // degrees of damage.
    const QStringList allPhotos{QStringLiteral("GS.jpg"), QStringLiteral("GS_01.jpg"),
                                QStringLiteral("GS_02.jpg"), QStringLiteral("BF.jpg"),
                                QStringLiteral("BF_01.jpg")};
    // Lacks the photos GS_02.jpg and BF_01.jpg as well, so degrees without an example photo do not
    // raise the status either.
    const QStringList noBFOverview{QStringLiteral("GS.jpg"), QStringLiteral("GS_01.jpg")};
    const QStringList json{QStringLiteral("--json"), FolderArgument};

    QTest::newRow("every photo present") << true << allPhotos << QStringList{FolderArgument} << 0;
    QTest::newRow("every photo present, json") << true << allPhotos << json << 0;
    // With no folder argument runCheck() starts the program inside the catalogue folder.
    QTest::newRow("current directory") << true << allPhotos << QStringList{} << 0;
    QTest::newRow("missing overview photo is a notice")
        << true << noBFOverview << QStringList{FolderArgument} << 0;
    // As a Windows camera and file manager name them; the decode threads once crashed on them.
    QTest::newRow("photos named in other letter cases")
        << true
        << QStringList{QStringLiteral("gs.JPG"), QStringLiteral("gs_01.JPG"),
                       QStringLiteral("Gs_02.jpg"), QStringLiteral("bf.JPG"),
                       QStringLiteral("BF_01.Jpg")}
        << QStringList{FolderArgument} << 0;
    // Photos alone make no catalogue: the status is 2, whatever the folder holds besides.
    QTest::newRow("no Skelvo.cfg") << false << allPhotos << QStringList{FolderArgument} << 2;
    QTest::newRow("no Skelvo.cfg, json") << false << allPhotos << json << 2;
    QTest::newRow("no Skelvo.cfg in the current directory")
        << false << QStringList{} << QStringList{} << 2;
}

void TestSkelvoCheck::exitStatus()
{
    QFETCH(bool, writeConfiguration);
    QFETCH(QStringList, photos);
    QFETCH(QStringList, arguments);
    QFETCH(int, expected);

    CatalogueFixture catalogue;
    if (writeConfiguration)
        catalogue.writeConfiguration(CatalogueFixture::workedExample());
    for (const QString& name : photos)
        catalogue.writePhoto(name);

    const CheckRun run = runCheck(catalogue, arguments);
    QVERIFY(run.finished);
    QVERIFY2(run.exitCode == expected, run.out.constData());
    // The JSON document is printed even when Skelvo.cfg could not be opened; configurationOpened
    // is what tells a reader so, next to status 2.
    if (arguments.contains(QStringLiteral("--json"))) {
        const QJsonValue opened =
            parsedJson(run).object().value(QStringLiteral("configurationOpened"));
        // Needed before toBool(), which gives false for a key that is absent and would so pass the
        // rows without a configuration.
        QVERIFY(opened.isBool());
        QCOMPARE(opened.toBool(), writeConfiguration);
    }
}

void TestSkelvoCheck::usageErrors_data()
{
    // The middle part of the one line expected on standard error; usageErrors() adds the program's
    // name before it and the pointer to --help after it.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("what");

    QTest::newRow("unknown option") << QStringList{QStringLiteral("--frobnicate"), FolderArgument}
                                    << QByteArray("unknown option --frobnicate");
    // The message names the option without its value. The row has no folder argument, so the
    // program runs inside the catalogue folder.
    QTest::newRow("unknown option with a value") << QStringList{QStringLiteral("--frobnicate=1")}
                                                 << QByteArray("unknown option --frobnicate");
    // The short form of --version is the capital -V, as informationRequests_data() has it.
    QTest::newRow("-v is no option")
        << QStringList{QStringLiteral("-v"), FolderArgument} << QByteArray("unknown option -v");
    // Both folders are named in the order typed, the first as the full path put in for "{folder}".
    QTest::newRow("two folders") << QStringList{FolderArgument, QStringLiteral("other")}
                                 << QByteArray("more than one folder given ({folder} other)");
    QTest::newRow("a value for --json") << QStringList{QStringLiteral("--json=yes"), FolderArgument}
                                        << QByteArray("--json takes no value");
}

// One line that names what is wrong as it was typed, and where the usage is; not the usage.
void TestSkelvoCheck::usageErrors()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, what);

    CatalogueFixture catalogue;
    // A catalogue that can be read, so that status 2 below is not the one a folder without
    // Skelvo.cfg gives.
    catalogue.writeConfiguration(CatalogueFixture::workedExample());

    const CheckRun run = runCheck(catalogue, arguments);
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 2);
    QVERIFY(run.out.isEmpty());
    // runCheck() replaces the marker in its own copy of the arguments; the expected text needs the
    // same path put in here.
    what.replace("{folder}", catalogue.folder().toUtf8());
    QCOMPARE(run.err, "skelvo-check: " + what + " (skelvo-check --help shows the usage)\n");
}

// No folder means no catalogue to report on: no report, an error and status 2.
void TestSkelvoCheck::noSuchFolder_data()
{
    QTest::addColumn<QString>("folder"); // in the catalogue folder
    QTest::addColumn<QByteArray>("what");
    QTest::newRow("missing") << QStringLiteral("nowhere") << QByteArray("does not exist");
    // The configuration itself serves as the file that is no folder; noSuchFolder() writes it
    // first.
    QTest::newRow("a file") << QStringLiteral("Skelvo.cfg") << QByteArray("is not a folder");
}

void TestSkelvoCheck::noSuchFolder()
{
    QFETCH(QString, folder);
    QFETCH(QByteArray, what);
    CatalogueFixture catalogue;
    catalogue.writeConfiguration(CatalogueFixture::workedExample());
    // With --json no document is printed either, unlike for a folder that exists without
    // Skelvo.cfg. runCheckIn() is called directly, inside the catalogue folder, so the relative
    // names are resolved there and the message repeats them as typed.
    for (const QStringList& arguments : {QStringList{folder}, QStringList{"--json", folder}}) {
        const CheckRun run = runCheckIn(catalogue.folder(), arguments);
        QVERIFY(run.finished);
        QCOMPARE(run.exitCode, 2);
        QCOMPARE(run.out, QByteArray());
        QCOMPARE(run.err, "skelvo-check: " + folder.toUtf8() + ' ' + what + '\n');
    }
}

// Output that cannot be written is a failure, said on standard error, never status 0.
void TestSkelvoCheck::writeErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("summary") << QStringList{FolderArgument};
    QTest::newRow("json") << QStringList{QStringLiteral("--json"), FolderArgument};
    QTest::newRow("--version") << QStringList{QStringLiteral("--version")};
    QTest::newRow("--help") << QStringList{QStringLiteral("--help")};
}

void TestSkelvoCheck::writeErrors()
{
    QFETCH(QStringList, arguments);
    // Linux's /dev/full accepts being opened and fails every write with "No space left on device".
    // Systems without it have no such simple way to a full disk, so the test is skipped there.
    if (!QFile::exists(QStringLiteral("/dev/full")))
        QSKIP("needs /dev/full");
    CatalogueFixture catalogue;
    // Without the write error this catalogue would give status 0, so status 2 has to come from the
    // output.
    catalogue.writeConfiguration(CatalogueFixture::workedExample());
    const CheckRun run = runCheck(catalogue, arguments, QStringLiteral("/dev/full"));
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.err,
             QByteArray("skelvo-check: cannot write the output: No space left on device\n"));
}

void TestSkelvoCheck::informationRequests_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("output");

    const QByteArray usage = checkUsage().toUtf8();
    // The expected text is taken from checkUsage() itself, so the comparison alone would accept
    // any wording; this ties its first line to a fixed text.
    QVERIFY(usage.startsWith("Usage: skelvo-check [--json] [FOLDER]\n"));
    const QByteArray version = versionAnswer(QStringLiteral("skelvo-check")).toUtf8();
    QTest::newRow("--help") << QStringList{QStringLiteral("--help")} << usage;
    QTest::newRow("-h") << QStringList{QStringLiteral("-h")} << usage;
    // --help wins over --json: the answer is the plain usage, not a JSON document.
    QTest::newRow("--help with --json")
        << QStringList{QStringLiteral("--json"), QStringLiteral("--help")} << usage;
    QTest::newRow("--version") << QStringList{QStringLiteral("--version")} << version;
    QTest::newRow("-V with a folder")
        << QStringList{QStringLiteral("-V"), FolderArgument} << version;
}

// Answered on standard output with exit status 0, whether or not the folder holds a catalogue.
void TestSkelvoCheck::informationRequests()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, output);

    // No configuration is written, so a program that went on to check the folder would end with
    // status 2 instead of answering.
    CatalogueFixture catalogue;
    const CheckRun run = runCheck(catalogue, arguments);
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, output);
    QVERIFY(run.err.isEmpty());
}

void TestSkelvoCheck::jsonOfWorkedExample()
{
    CatalogueFixture catalogue;
    writeWorkedExample(catalogue);

    const CheckRun run = runCheck(catalogue, {QStringLiteral("--json"), FolderArgument});
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 0);
    const QJsonObject document = parsedJson(run).object();

    // GS.jpg, stored as 4032 x 3024, is reported at the photo area's 757 x 481, while GS_01.jpg
    // stays 640 x 480. "description" keeps its line break as \r\n and "descriptionLine" has four
    // spaces in its place. BF has no overview photo, which is a null "picture", and no
    // description, which is an empty string; neither key is left out.
    const QJsonArray indicators{
        QJsonObject{
            {QStringLiteral("name"), QStringLiteral("Garden shed")},
            {QStringLiteral("abbrev"), QStringLiteral("GS")},
            {QStringLiteral("description"),
             QStringLiteral("Small shed of wood or sheet metal,\r\nset on a concrete slab.")},
            {QStringLiteral("descriptionLine"),
             QStringLiteral("Small shed of wood or sheet metal,    set on a concrete slab.")},
            {QStringLiteral("picture"), photo(QStringLiteral("GS.jpg"), 757, 481)},
            {QStringLiteral("dods"),
             QJsonArray{degree(QStringLiteral("Door blown in"), 70, 60, 85,
                               {photo(QStringLiteral("GS_01.jpg"), 640, 480)}),
                        degree(QStringLiteral("Shed rolled over"), 90, 75, 105, {})}}},
        QJsonObject{{QStringLiteral("name"), QStringLiteral("Board fence")},
                    {QStringLiteral("abbrev"), QStringLiteral("BF")},
                    {QStringLiteral("description"), QString()},
                    {QStringLiteral("descriptionLine"), QString()},
                    {QStringLiteral("picture"), QJsonValue::Null},
                    {QStringLiteral("dods"),
                     QJsonArray{degree(QStringLiteral("Boards blown out"), 75, 65, 90, {})}}}};
    // Compared as text so that a difference shows where it is.
    QCOMPARE(QJsonDocument(document.value(QStringLiteral("indicators")).toArray()).toJson(),
             QJsonDocument(indicators).toJson());

    const QJsonObject unmatched{
        {QStringLiteral("file"), QStringLiteral("GS_1a.jpg")},
        {QStringLiteral("reason"), QStringLiteral("DOD numbers take two digits: GS_01a.jpg")}};
    // The whole array is compared, so a second unmatched file would fail the test too.
    QCOMPARE(document.value(QStringLiteral("unmatched")).toArray(), QJsonArray{unmatched});

    // Only notices, one of them for the missing overview photo of BF.
    const QJsonArray problems = document.value(QStringLiteral("problems")).toArray();
    bool overviewNoticed = false;
    for (const QJsonValue& value : problems) {
        const QJsonObject problem = value.toObject();
        QCOMPARE(problem.value(QStringLiteral("severity")), QJsonValue(QStringLiteral("notice")));
        QVERIFY(problem.value(QStringLiteral("file")).isString());
        // The line is null for a problem that belongs to no line, otherwise a number from 1 up. A
        // document without the key fails, since a missing value is undefined, not null.
        const QJsonValue line = problem.value(QStringLiteral("line"));
        QVERIFY(line.isNull() || (line.isDouble() && line.toInt() > 0));
        QVERIFY(!problem.value(QStringLiteral("message")).toString().isEmpty());
        // The two texts are joined because the photo's name may stand in either of them; the test
        // does not fix which.
        overviewNoticed |= (problem.value(QStringLiteral("file")).toString() +
                            problem.value(QStringLiteral("message")).toString())
                               .contains(QStringLiteral("BF.jpg"));
    }
    QVERIFY2(overviewNoticed, run.out.constData());
}

void TestSkelvoCheck::summaryOfWorkedExample()
{
    CatalogueFixture catalogue;
    writeWorkedExample(catalogue);

    const CheckRun run = runCheck(catalogue, {FolderArgument});
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 0);
    // Split into lines so that the texts below must match whole lines, indentation included, and
    // not just part of one.
    const QList<QByteArray> lines = run.out.split('\n');
    // Follows from writeWorkedExample(): two degrees of GS and one of BF make 3, and the unmatched
    // GS_1a.jpg counts neither as example nor as overview photo. The words follow the counts: "1
    // DOD", "2 DODs", "0 example photos". GS 2 and BF 1 are listed as the degrees without an
    // example photo.
    for (const char* expected :
         {"Catalogue: 2 indicators, 3 degrees of damage, 1 example photo, 1 overview photo",
          "  1 GS Garden shed: 2 DODs, 1 example photo, overview photo",
          "  2 BF Board fence: 1 DOD, 0 example photos, no overview photo",
          "  GS 2: Shed rolled over", "  BF 1: Boards blown out",
          "  GS_1a.jpg: DOD numbers take two digits: GS_01a.jpg"})
        QVERIFY2(lines.contains(expected),
                 qPrintable(QStringLiteral("no line \"%1\" in\n%2")
                                .arg(QLatin1String(expected), QString::fromUtf8(run.out))));
    // GS degree 1 has GS_01.jpg, so it must not stand among the degrees without an example photo.
    QVERIFY(!lines.contains("  GS 1: Door blown in"));
}

void TestSkelvoCheck::malformedWindLine_data()
{
    QTest::addColumn<QString>("windLine");

    QTest::newRow("two numbers") << QStringLiteral("70, 60");
    QTest::newRow("text after the third number") << QStringLiteral("70, 60, 85 mph");
    QTest::newRow("a word for a number") << QStringLiteral("seventy, 60, 85");
    // 40000 is a well-formed number but above 32767, the largest that a signed 16-bit integer
    // holds.
    QTest::newRow("beyond 16 bits") << QStringLiteral("70, 60, 40000");
    // Empty but not null: writeWorkedExample() would take a null string as "no change" and write
    // the correct line.
    QTest::newRow("empty") << QString(QStringLiteral(""));
}

void TestSkelvoCheck::malformedWindLine()
{
    QFETCH(QString, windLine);

    CatalogueFixture catalogue;
    writeWorkedExample(catalogue, windLine);

    const CheckRun json = runCheck(catalogue, {QStringLiteral("--json"), FolderArgument});
    QVERIFY(json.finished);
    QCOMPARE(json.exitCode, 1);
    const QJsonObject expected{{QStringLiteral("severity"), QStringLiteral("error")},
                               {QStringLiteral("file"), QStringLiteral("Skelvo.cfg")},
                               {QStringLiteral("line"), 7}};
    bool found = false;
    for (const QJsonValue& value :
         parsedJson(json).object().value(QStringLiteral("problems")).toArray()) {
        QJsonObject problem = value.toObject();
        // With the message gone the objects are compared whole, so file, line and severity must
        // all belong to one and the same problem.
        problem.remove(QStringLiteral("message"));
        found |= problem == expected;
    }
    QVERIFY2(found, json.out.constData());

    const CheckRun text = runCheck(catalogue, {FolderArgument});
    QVERIFY(text.finished);
    // The same catalogue without --json: both forms of the report have to give status 1.
    QCOMPARE(text.exitCode, 1);
    // The line break in front makes sure that the location begins its line, as tools that jump to
    // "file:line:" expect.
    QVERIFY2(text.out.contains("\nSkelvo.cfg:7: error: "), text.out.constData());
}

// The catalogue shipped with Skelvo: every indicator and degree loads, nothing is wrong with it
// but the photos a user still has to add, and the figures keep their order.
void TestSkelvoCheck::shippedCatalogueIsClean()
{
    // The folder is given as the working folder and not as an argument, so the program checks its
    // current directory.
    const CheckRun run = runCheckIn(QStringLiteral(SHIPPED_CATALOGUE), {QStringLiteral("--json")});
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 0);

    const QJsonObject document = QJsonDocument::fromJson(run.out).object();
    const QJsonArray indicators = document.value(QStringLiteral("indicators")).toArray();
    QCOMPARE(indicators.size(), 28);
    int degrees = 0;
    for (const QJsonValue& indicator : indicators) {
        const QJsonObject fields = indicator.toObject();
        // Each indicator has a description of more than one line; a description cut to its first
        // line would have no line break.
        QVERIFY(fields.value(QStringLiteral("description")).toString().contains(u'\n'));
        for (const QJsonValue& dod : fields.value(QStringLiteral("dods")).toArray()) {
            const QJsonObject speeds = dod.toObject();
            const int expected = speeds.value(QStringLiteral("expected")).toInt();
            // lower <= expected <= upper holds for each degree; equal figures are accepted.
            QVERIFY(speeds.value(QStringLiteral("lower")).toInt() <= expected);
            QVERIFY(expected <= speeds.value(QStringLiteral("upper")).toInt());
            ++degrees;
        }
    }
    // The total over all 28 indicators. A degree lost while loading would change it even if the
    // indicator count stayed right.
    QCOMPARE(degrees, 222);
    // The last degree of the second indicator, since the array counts from 0. Its exact figures,
    // 165 <= 200 <= 220, catch a mix-up that the order check above would let through.
    const QJsonObject lastOfFR12 =
        indicators.at(1).toObject().value(QStringLiteral("dods")).toArray().last().toObject();
    QCOMPARE(lastOfFR12.value(QStringLiteral("expected")).toInt(), 200);
    QCOMPARE(lastOfFR12.value(QStringLiteral("lower")).toInt(), 165);
    QCOMPARE(lastOfFR12.value(QStringLiteral("upper")).toInt(), 220);
    for (const QJsonValue& problem : document.value(QStringLiteral("problems")).toArray())
        QCOMPARE(problem.toObject().value(QStringLiteral("severity")).toString(),
                 QStringLiteral("notice"));
}

// The shipped catalogue holds the indicators of the EF-scale table, in its order, with every
// name, degree of damage and figure as the table gives them (the table is UTF-8, Skelvo.cfg is
// Windows-1252, so a description with "ç" also checks how the catalogue is written and read).
void TestSkelvoCheck::shippedCatalogueMatchesTable()
{
    const QString tablePath = QStringLiteral(INDICATOR_TABLE);
    // Checked apart from indicatorTable() so that an absent table is reported as such.
    QVERIFY2(QFile::exists(tablePath),
             qPrintable(QStringLiteral("the EF-scale table %1 is missing").arg(tablePath)));
    QString error;
    const QStringList table = indicatorTable(tablePath, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // A table of comments and empty lines gives no error and no lines, which would leave nothing
    // to compare.
    QVERIFY(!table.isEmpty());

    const CheckRun run = runCheckIn(QStringLiteral(SHIPPED_CATALOGUE), {QStringLiteral("--json")});
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 0);
    QStringList shipped;
    for (const QJsonValue& value :
         parsedJson(run).object().value(QStringLiteral("indicators")).toArray()) {
        const QJsonObject indicator = value.toObject();
        const QString abbrev = indicator.value(QStringLiteral("abbrev")).toString();
        shipped.append(indicatorLine(abbrev, indicator.value(QStringLiteral("name")).toString()));
        // The JSON gives degrees no numbers, so they are counted by position, from 1 for each
        // indicator, as the table's numbers run.
        int number = 0;
        for (const QJsonValue& dod : indicator.value(QStringLiteral("dods")).toArray()) {
            const QJsonObject figures = dod.toObject();
            shipped.append(degreeLine(abbrev, ++number,
                                      figures.value(QStringLiteral("description")).toString(),
                                      figures.value(QStringLiteral("expected")).toInt(),
                                      figures.value(QStringLiteral("lower")).toInt(),
                                      figures.value(QStringLiteral("upper")).toInt()));
        }
    }
    // Line by line, so that a failure shows the first indicator or degree that differs.
    for (qsizetype i = 0; i < std::min(shipped.size(), table.size()); ++i)
        QCOMPARE(shipped.at(i), table.at(i));
    // The loop above ends with the shorter list, so lines left over in the longer one show only
    // here. With the 28 indicators and 222 degrees that shippedCatalogueIsClean() expects, both
    // lists have 250 lines. Compared last, because a differing line says more than a differing
    // count.
    QCOMPARE(shipped.size(), table.size());
}

// Makes a main() with a QCoreApplication, so the test needs no display. The .moc file is included
// after it because a class with Q_OBJECT is declared in this .cpp file and not in a header.
QTEST_GUILESS_MAIN(TestSkelvoCheck)
#include "tst_skelvo_check.moc"
