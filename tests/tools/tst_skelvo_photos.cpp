// SPDX-License-Identifier: GPL-3.0-or-later
// The skelvo-photos program run on temporary catalogues (the worked example: GS with two degrees
// of damage, BF with one): where added photos land and in which order Skelvo's own loader then
// shows them, what is refused without a change, the overview photo, and the listing.

#include "CatalogueFixture.h"
#include "CatalogueLoad.h"
#include "ConfigurationReader.h"
#include "PhotosArguments.h"
#include "PictureSamples.h"
#include "ProgramOutput.h"
#include "SkelvoVersion.h"
#include "TestPictures.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <memory>
#include <vector>

#ifndef Q_OS_WIN
#include <sys/resource.h>
#include <sys/stat.h>
#endif

namespace {

// The result of one run; the defaults stand for a failure. finished is false for a timeout, a
// failed start and an end by a signal alike, and interruptedAddLeavesNoPhoto() relies on the last
// of these.
struct PhotosRun {
    bool finished = false;
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Starts the tool and waits for it. An empty workingFolder leaves the test's own current
// directory, and an outputFile takes standard output away from the result, so that out is empty.
// inChild runs in the child process just before the tool is started in it: a umask or a resource
// limit set there holds for the tool and leaves the test itself alone.
PhotosRun runPhotos(const QStringList& arguments, const QString& workingFolder = QString(),
                    const QString& outputFile = QString(), int timeout = 60000,
                    const std::function<void()>& inChild = {})
{
    QProcess process;
#ifdef Q_OS_WIN
    // QProcess has no child process modifier on Windows. A caller that passes one has to skip its
    // test there, or its limit would silently not apply.
    Q_ASSERT(!inChild);
#else
    if (inChild)
        process.setChildProcessModifier(inChild);
#endif
    if (!workingFolder.isEmpty())
        process.setWorkingDirectory(workingFolder);
    if (!outputFile.isEmpty())
        process.setStandardOutputFile(outputFile);
    process.start(QStringLiteral(SKELVO_PHOTOS), arguments);
    PhotosRun run;
    // Worked out before the kill below, so a tool that hung counts as not finished even though it
    // has ended by the time this function returns.
    run.finished = process.waitForFinished(timeout) && process.exitStatus() == QProcess::NormalExit;
    // Reached with a process still running only after a timeout. It is ended and waited for here,
    // so that it no longer uses the temporary folders when the test removes them.
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished();
    }
    run.exitCode = process.exitCode();
    run.out = printedText(process.readAllStandardOutput());
    run.err = printedText(process.readAllStandardError());
    return run;
}

// Pictures to add, written in the format their extension names (.png as PNG, .jpeg and .JPG as
// JPEG), except "text.png", which holds text; each of its own size, so that it can be told apart.
class Sources {
public:
    // Returns the paths in the order of the names. Sizes follow the place within one call: the
    // first picture is 100 x 80, the second 101 x 80. A second call starts again at 100 x 80, so a
    // test that needs differing pictures has to ask for them in one call or write its own, as
    // simultaneousAdds() does.
    QStringList write(const QStringList& names)
    {
        QStringList paths;
        for (const QString& name : names) {
            const QString path = m_dir.filePath(name);
            if (name == QLatin1String("text.png")) {
                // Has the name of a PNG but not its content, so it is refused for what it holds
                // and not for its extension.
                QFile file(path);
                if (!file.open(QIODevice::WriteOnly) || file.write("not a picture\n") < 0)
                    qFatal("cannot write %s", qPrintable(path));
            } else {
                // Lower-cased so that "IMG_1234.JPG" and "b.jpeg" take the same way; whatever is
                // not png is written as JPEG.
                const QString suffix = QFileInfo(name).suffix().toLower();
                // The differing width keeps two pictures of one call from being the same photo,
                // which the tool would refuse to add twice to a degree.
                QImage image(QSize(100 + int(paths.size()), 80), QImage::Format_ARGB32);
                image.fill(QColor(30, 120, 200));
                if (!image.save(path, suffix == QLatin1String("png") ? "PNG" : "JPEG"))
                    qFatal("cannot write %s", qPrintable(path));
            }
            paths.append(path);
        }
        return paths;
    }

private:
    // Holds the pictures and removes them with the object, so a Sources object has to outlive the
    // runs that read its files.
    QTemporaryDir m_dir;
};

// The names in the degree's slots as Skelvo loads them.
QStringList shownExamples(const QString& folder, int di, int dod)
{
    // Goes through Skelvo's own loader and not through the tool's output, so the tests see what
    // the program would show. Indicators, degrees and examples all count from 1: di 1, dod 1 is
    // the first degree of GS. The folder must hold a catalogue with that indicator and degree, as
    // the indices are not checked here.
    const LoadedCatalogue loaded = readConfiguration(folder, PhotoAreaSize);
    const DegreeOfDamage& degree = loaded.database->DI[di].DOD[dod];
    QStringList names;
    // Slots 1 to ExampleCount are the filled ones; a degree without photos gives an empty list.
    for (int example = 1; example <= degree.ExampleCount; ++example)
        names.append(degree.ExamplePicture[example].fileName);
    return names;
}

// Gives an empty array for a file that cannot be opened. Two unreadable files would therefore
// compare as equal, which is why heicAddedUpright() checks the size first.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

#ifndef Q_OS_WIN
// A JPEG of noise, which compresses badly: about 1 MB; the write it makes is cut off.
QByteArray noiseJpeg()
{
    QImage image(1000, 750, QImage::Format_RGB32);
    // A fixed start value, so that each run of the test makes the same picture.
    quint32 state = 12345;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // A linear congruential generator; unsigned arithmetic wraps at 32 bits by definition,
            // which serves as its modulus. The low bits of such a generator repeat quickly, so the
            // pixel is taken from the upper 24 bits, enough for red, green and blue.
            state = state * 1664525u + 1013904223u;
            image.setPixel(x, y, state >> 8);
        }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The high quality keeps most of the noise and so the size up; interruptedAddLeavesNoPhoto()
    // needs more than 300 KiB.
    image.save(&buffer, "JPEG", 95);
    return bytes;
}
#endif

// Visible files alone, sorted by name: hidden files and subfolders are left out, and a folder that
// does not exist gives an empty list.
QStringList examplesEntries(const CatalogueFixture& catalogue)
{
    return QDir(catalogue.examplesFolder()).entryList(QDir::Files, QDir::Name);
}

// The stem holds %1 where the number goes: "GS_01_%1.jpg" with a count of 3 gives GS_01_01.jpg,
// GS_01_02.jpg and GS_01_03.jpg. The numbers have two digits, so the names sort in the order of
// their places.
QStringList numbered(const QString& stem, int count)
{
    QStringList names;
    for (int place = 1; place <= count; ++place)
        names.append(stem.arg(place, 2, 10, QLatin1Char('0')));
    return names;
}

} // namespace

// Each test builds its own catalogue in a temporary folder, runs the tool on it as a separate
// process and then looks at the files left and, where the order matters, at what the loader makes
// of them. Exit status 0 stands for done, 1 for refused or failed and 2 for a wrong command line.
class TestSkelvoPhotos : public QObject {
    Q_OBJECT

private slots:
    void addExamples_data();
    void addExamples();
    void takenBackWhenAnotherIndicatorClaimsThem();
    void overview_data();
    void overview();
    void listInShownOrder();
    void commandLine_data();
    void commandLine();
    void writeErrors_data();
    void writeErrors();
    void overviewLinkReplacedNotFollowed();
    void abbreviationWithPathRefused_data();
    void abbreviationWithPathRefused();
    void namedPipesNeverRead_data();
    void namedPipesNeverRead();
    void interruptedAddLeavesNoPhoto();
    void simultaneousAdds_data();
    void simultaneousAdds();
    void modesFromUmask_data();
    void modesFromUmask();
    void fittedToPhotoArea_data();
    void fittedToPhotoArea();
    void samePhotoNotAddedTwice();
    void heicAddedUpright();
    void unreadableSaysWhatWasTried();
    void sourceMessages_data();
    void sourceMessages();
};

void TestSkelvoPhotos::addExamples_data()
{
    QTest::addColumn<QStringList>("existing"); // photos of the catalogue before
    QTest::addColumn<bool>("brokenBFWindLine");
    QTest::addColumn<QStringList>("arguments"); // after "add --folder F"
    QTest::addColumn<QStringList>("sources");
    QTest::addColumn<int>("status");             // 0 added, 1 refused
    QTest::addColumn<QStringList>("shownAfter"); // GS DOD 1 as loaded afterwards; empty: unchanged

    // The abbreviation and the degree, as two arguments, shared by the rows that add to GS degree
    // 1.
    const QStringList gs1{QStringLiteral("GS"), QStringLiteral("1")};
    // A name is made of abbreviation, degree, place and the source's own name, whose spaces and
    // brackets give way to single hyphens: "holiday shot (2).png" as the third becomes
    // GS_01_03_holiday-shot-2.jpg. The places follow the order on the command line, and the
    // extension is .jpg whatever the source was.
    QTest::newRow("pictures of three formats into an empty degree")
        << QStringList{} << false << gs1
        << QStringList{"IMG_1234.JPG", "b.jpeg", "holiday shot (2).png"} << 0
        << QStringList{"GS_01_01_IMG_1234.jpg", "GS_01_02_b.jpg", "GS_01_03_holiday-shot-2.jpg"};
    // Upper-cased, "gs_01b" and "gs_01_02_b" sort before "GS_01_03"; in their own codes after.
    QTest::newRow("after names that sort otherwise without upper-casing")
        << QStringList{"GS_01.jpg", "gs_01b.jpg", "gs_01_02_b.jpg"} << false << gs1
        << QStringList{"z.png", "a.png"} << 0
        << QStringList{"GS_01.jpg", "gs_01b.jpg", "gs_01_02_b.jpg", "GS_01_04_z.jpg",
                       "GS_01_05_a.jpg"};
    // "GS_01_02_x" would sort before "GS_01_zz", so the new name is built on the last one there.
    // GS_01_zz_02_x.jpg comes after GS_01_zz.jpg, as '_' sorts after '.'.
    QTest::newRow("after a name that sorts after every place")
        << QStringList{"GS_01_zz.jpg"} << false << gs1 << QStringList{"x.jpeg"} << 0
        << QStringList{"GS_01_zz.jpg", "GS_01_zz_02_x.jpg"};
    // The file takes the abbreviation as Skelvo.cfg spells it, not as it was typed.
    QTest::newRow("abbreviation in another case")
        << QStringList{} << false << QStringList{"gs", "1"} << QStringList{"x.jpeg"} << 0
        << QStringList{"GS_01_01_x.jpg"};
    // A degree has room for 26 photos: with 25 there, the next one takes place 26 and the last
    // free slot.
    QTest::newRow("the 26th photo fills the degree")
        << numbered(QStringLiteral("GS_01_%1.jpg"), 25) << false << gs1 << QStringList{"x.jpeg"}
        << 0 << numbered(QStringLiteral("GS_01_%1.jpg"), 25) + QStringList{"GS_01_26_x.jpg"};
    // The command did its job: the catalogue's own problem is printed, the status is 0.
    QTest::newRow("an error elsewhere in the catalogue")
        << QStringList{} << true << gs1 << QStringList{"x.jpeg"} << 0
        << QStringList{"GS_01_01_x.jpg"};

    // --verify together with an error in BF's wind speeds: checking the whole catalogue must not
    // turn an error that was there before into a failed add.
    QTest::newRow("checked by loading the whole catalogue")
        << QStringList{"GS_01.jpg"} << true << QStringList{"--verify", "GS", "1"}
        << QStringList{"x.jpeg", "y.png"} << 0
        << QStringList{"GS_01.jpg", "GS_01_02_x.jpg", "GS_01_03_y.jpg"};

    QTest::newRow("a 27th photo is refused")
        << numbered(QStringLiteral("GS_01_%1.jpg"), 26) << false << gs1 << QStringList{"x.jpeg"}
        << 1 << QStringList{};
    // 24 and 3 make 27, one more than the 26 that fit. Two of the three would have room, but the
    // command is refused as a whole.
    QTest::newRow("one more than fits: none is added")
        << numbered(QStringLiteral("GS_01_%1.jpg"), 24) << false << gs1
        << QStringList{"x.jpeg", "y.jpeg", "z.jpeg"} << 1 << QStringList{};
    // The command line is well formed and it is the catalogue that has no such indicator, so the
    // status is 1 and not 2. The same goes for the two degrees below.
    QTest::newRow("unknown abbreviation") << QStringList{} << false << QStringList{"XX", "1"}
                                          << QStringList{"x.jpeg"} << 1 << QStringList{};
    // Degrees count from 1.
    QTest::newRow("DOD 0") << QStringList{} << false << QStringList{"GS", "0"}
                           << QStringList{"x.jpeg"} << 1 << QStringList{};
    // GS has two degrees, so 3 is the first number beyond them.
    QTest::newRow("DOD beyond the indicator's") << QStringList{} << false << QStringList{"GS", "3"}
                                                << QStringList{"x.jpeg"} << 1 << QStringList{};
    // The good picture comes first on the command line, so the tool has to look at all sources
    // before it writes one into the catalogue.
    QTest::newRow("a file that is no picture: none is added")
        << QStringList{} << false << gs1 << QStringList{"good.jpeg", "text.png"} << 1
        << QStringList{};
    QTest::newRow("a missing file: none is added")
        << QStringList{} << false << gs1 << QStringList{"good.jpeg", "missing.jpeg"} << 1
        << QStringList{};
}

void TestSkelvoPhotos::addExamples()
{
    QFETCH(QStringList, existing);
    QFETCH(bool, brokenBFWindLine);
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, sources);
    QFETCH(int, status);
    QFETCH(QStringList, shownAfter);

    CatalogueFixture catalogue;
    QStringList lines = CatalogueFixture::workedExample();
    if (brokenBFWindLine)
        lines[14] = QStringLiteral("75, 65");
    catalogue.writeConfiguration(lines);
    for (const QString& name : existing)
        catalogue.writePhoto(name);
    QDir().mkpath(catalogue.examplesFolder());
    // Taken after the existing photos are written and before the run, for the comparison in the
    // refused rows.
    const QStringList before = examplesEntries(catalogue);

    Sources files;
    QStringList paths = files.write(sources);
    // The file is written like the others and then removed, so that its path is one that could
    // exist. It has to be the last of the sources, as the last path is the one removed.
    if (sources.contains(QStringLiteral("missing.jpeg")))
        QFile::remove(paths.last());
    const PhotosRun run = runPhotos(
        QStringList{QStringLiteral("add"), QStringLiteral("--folder"), catalogue.folder()} +
        arguments + paths);
    QVERIFY(run.finished);
    // The run's own output is the failure message, as a bare wrong status would not say why.
    QVERIFY2(run.exitCode == status, run.out + run.err);

    // A refusal leaves the folder with the files it had, prints nothing on standard output and
    // says why on standard error.
    if (status == 1) {
        QCOMPARE(examplesEntries(catalogue), before);
        QVERIFY(run.out.isEmpty());
        QVERIFY2(run.err.startsWith("skelvo-photos: "), run.err.constData());
        return;
    }
    // A comparison of lists, so the order counts as well as the names.
    QCOMPARE(shownExamples(catalogue.folder(), 1, 1), shownAfter);
    // New photos come after all that were there, so what follows the first existing.size() names
    // are the added ones. Each must be a JPEG in content, even if its source was a PNG, and must
    // be named in the output.
    for (const QString& name : shownAfter.mid(existing.size())) {
        QCOMPARE(QImageReader(QDir(catalogue.examplesFolder()).filePath(name)).format(),
                 QByteArray("jpeg"));
        QVERIFY2(run.out.contains(name.toUtf8()), run.out.constData());
    }
    // Compared in both directions: the heading has to appear with the broken line and must not
    // appear without it.
    QCOMPARE(run.out.contains("Problems in the catalogue:"), brokenBFWindLine);
    QVERIFY(run.err.isEmpty());
}

// "GS_01" is also an indicator, whose degree 1 photos GS_01_01_*.jpg the loader gives to degree
// 1 of GS, read first: the photo would not show where it was meant to, so it is taken out again.
void TestSkelvoPhotos::takenBackWhenAnotherIndicatorClaimsThem()
{
    CatalogueFixture catalogue;
    // GS stands before GS_01 in the file. A name that starts with "GS_01_" fits both, as degree 1
    // of GS and as the abbreviation GS_01, and the indicator read first wins.
    catalogue.writeConfiguration({"Garden shed", "GS", "", "Door blown in", "70, 60, 85", "",
                                  "Shed number one", "GS_01", "", "Door blown in", "70, 60, 85", "",
                                  "===="});
    QDir().mkpath(catalogue.examplesFolder());
    Sources files;
    const PhotosRun run =
        runPhotos(QStringList{QStringLiteral("add"), QStringLiteral("--folder"), catalogue.folder(),
                              QStringLiteral("GS_01"), QStringLiteral("1")} +
                  files.write({QStringLiteral("x.jpeg")}));
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 1);
    // The message tells that the photo had been written and was removed after loading showed it in
    // the wrong place; a refusal before any writing would read differently.
    QVERIFY2(run.err.contains("taken out again"), run.err.constData());
    // The folder was empty before, so nothing at all may be left in it.
    QCOMPARE(examplesEntries(catalogue), QStringList());
}

// The width tells which picture is in the file: 64 is the one that was there, 126 the new one. The
// height of 80 times 757 / 481 gives 125.9, rounded to 126.
void TestSkelvoPhotos::overview_data()
{
    QTest::addColumn<QString>("existing"); // the overview photo before, or empty
    QTest::addColumn<bool>("replace");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("fileAfter"); // the only file in Examples afterwards
    QTest::addColumn<int>("widthAfter");    // of the picture in it

    // The new one, 100 x 80, is padded to the photo area's proportions: 126 x 80.
    QTest::newRow("added") << QString() << false << 0 << "GS.jpg" << 126;
    // Without --replace an overview photo that exists is kept. It is found although its name is
    // written "gs.JPG" and the tool would write "GS.jpg".
    QTest::newRow("there already") << "gs.JPG" << false << 1 << "gs.JPG" << 64;
    // The name in the folder stays "gs.JPG", so no second file differing in letter case alone can
    // come to lie beside it.
    QTest::newRow("replaced, keeping its name") << "gs.JPG" << true << 0 << "gs.JPG" << 126;
}

void TestSkelvoPhotos::overview()
{
    QFETCH(QString, existing);
    QFETCH(bool, replace);
    QFETCH(int, status);
    QFETCH(QString, fileAfter);
    QFETCH(int, widthAfter);

    CatalogueFixture catalogue;
    catalogue.writeConfiguration(CatalogueFixture::workedExample());
    QDir().mkpath(catalogue.examplesFolder());
    if (!existing.isEmpty())
        catalogue.writePhoto(existing, QSize(64, 48));

    Sources files;
    // --overview takes an abbreviation and a file but no degree, as the photo belongs to the whole
    // indicator.
    QStringList arguments{QStringLiteral("add"), QStringLiteral("--overview"), QStringLiteral("GS"),
                          files.write({QStringLiteral("new overview.png")}).first()};
    if (replace)
        arguments.append(QStringLiteral("--replace"));
    // Run inside the catalogue folder, the default.
    const PhotosRun run = runPhotos(arguments, catalogue.folder());
    QVERIFY(run.finished);
    QVERIFY2(run.exitCode == status, run.out + run.err);
    // One file and no more: this rules out a GS.jpg written next to gs.JPG as well as a leftover
    // of the replacement.
    QCOMPARE(examplesEntries(catalogue), QStringList{fileAfter});
    QCOMPARE(QImage(QDir(catalogue.examplesFolder()).filePath(fileAfter)).width(), widthAfter);
    if (status == 0) {
        const LoadedCatalogue loaded = readConfiguration(catalogue.folder(), PhotoAreaSize);
        // The file on disk is not enough; the loader has to take it for the indicator's overview
        // photo too.
        QCOMPARE(loaded.database->DI[1].DIPicture.fileName, fileAfter);
    }
}

// Indicators, degrees and photos as Skelvo shows them: photos in listing order, names compared
// after upper-casing ("gs_01b" before "GS_01_02_z", "GS_01.jpg" first).
void TestSkelvoPhotos::listInShownOrder()
{
    CatalogueFixture catalogue;
    catalogue.writeConfiguration(CatalogueFixture::workedExample());
    // Written in another order than the one expected, which has to come from the names alone.
    // IMG_1.JPG matches no indicator and is there for the last part of the listing.
    for (const char* name : {"GS_01_02_z.jpg", "gs_01b.jpg", "GS_01.jpg", "BF.jpg", "IMG_1.JPG"})
        catalogue.writePhoto(QString::fromLatin1(name));

    const PhotosRun run =
        runPhotos({QStringLiteral("list"), QStringLiteral("--folder"), catalogue.folder()});
    QVERIFY(run.finished);
    // Files that match nothing are listed but do not raise the status.
    QCOMPARE(run.exitCode, 0);
    // The whole output is compared. The order of the photos follows from the character that comes
    // after "GS_01" once upper-cased: '.' sorts before 'B', and 'B' before '_'. The unmatched file
    // is judged by the part before its underscore, "IMG".
    QCOMPARE(QString::fromUtf8(run.out), QStringLiteral("Indicator 1 GS: Garden shed\n"
                                                        "  Overview: none\n"
                                                        "  DOD 1: Door blown in\n"
                                                        "    1 GS_01.jpg\n"
                                                        "    2 gs_01b.jpg\n"
                                                        "    3 GS_01_02_z.jpg\n"
                                                        "  DOD 2: Shed rolled over\n"
                                                        "    no photos\n"
                                                        "Indicator 2 BF: Board fence\n"
                                                        "  Overview: BF.jpg\n"
                                                        "  DOD 1: Boards blown out\n"
                                                        "    no photos\n"
                                                        "\n"
                                                        "Files that match no indicator or DOD:\n"
                                                        "  IMG_1.JPG: no indicator has the "
                                                        "abbreviation \"IMG\"\n"));
    QVERIFY(run.err.isEmpty());
}

void TestSkelvoPhotos::commandLine_data()
{
    // output is the whole of standard output, empty where an error is expected. usageError is left
    // empty where the error line is not compared word for word.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<QByteArray>("usageError"); // what the one line on standard error names

    // Both texts come from the functions in the included headers, so a change of wording there
    // does not break the test.
    const QByteArray usage = photosUsage().toUtf8();
    const QByteArray version = versionAnswer(QStringLiteral("skelvo-photos")).toUtf8();
    QTest::newRow("--help") << QStringList{"--help"} << 0 << usage << QByteArray();
    QTest::newRow("--version") << QStringList{"--version"} << 0 << version << QByteArray();
    QTest::newRow("-V") << QStringList{"-V"} << 0 << version << QByteArray();
    QTest::newRow("-v is no option")
        << QStringList{"-v"} << 2 << QByteArray() << QByteArray("unknown option -v");
    QTest::newRow("no command") << QStringList{} << 2 << QByteArray()
                                << QByteArray("no command given");
    QTest::newRow("unknown command")
        << QStringList{"remove", "GS"} << 2 << QByteArray() << QByteArray("unknown command remove");
    QTest::newRow("unknown option")
        << QStringList{"list", "--all"} << 2 << QByteArray() << QByteArray("unknown option --all");
    QTest::newRow("--folder without a value")
        << QStringList{"list", "--folder"} << 2 << QByteArray()
        << QByteArray("--folder needs a value");
    QTest::newRow("add without files")
        << QStringList{"add", "GS", "1"} << 2 << QByteArray()
        << QByteArray("add takes an abbreviation, a DOD and at least one file");
    // No file x.jpg exists, and no catalogue either. Status 2 with this message shows that the
    // arguments are judged before any file is looked at.
    QTest::newRow("DOD not a number") << QStringList{"add", "GS", "one", "x.jpg"} << 2
                                      << QByteArray() << QByteArray("the DOD is a number, not one");
    QTest::newRow("overview with two files")
        << QStringList{"add", "--overview", "GS", "x.jpg", "y.jpg"} << 2 << QByteArray()
        << QByteArray("add --overview takes an abbreviation and one file");
    QTest::newRow("--replace without --overview")
        << QStringList{"add", "--replace", "GS", "1", "x.jpg"} << 2 << QByteArray()
        << QByteArray("--replace goes with --overview only");
    QTest::newRow("--abbreviations with add")
        << QStringList{"add", "--abbreviations", "GS", "1", "x.jpg"} << 2 << QByteArray()
        << QByteArray("--abbreviations goes with list only");
    QTest::newRow("list with arguments") << QStringList{"list", "GS"} << 2 << QByteArray()
                                         << QByteArray("list takes no arguments (GS)");
    // The command line is right and the folder is what fails, hence 1 and not 2. "{empty}" marks
    // where commandLine() puts the path of its empty folder.
    QTest::newRow("no Skelvo.cfg")
        << QStringList{"list", "--folder", "{empty}"} << 1 << QByteArray() << QByteArray();
}

// A wrong command line or an unreadable catalogue changes nothing, prints nothing on standard
// output, and says why on standard error; a wrong command line in one line that names what is
// wrong and points to --help.
void TestSkelvoPhotos::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QByteArray, output);
    QFETCH(QByteArray, usageError);

    // Used as the working folder for each row, so a command that got past its arguments would find
    // no catalogue and end with 1, not 2.
    QTemporaryDir empty;
    arguments.replaceInStrings(QStringLiteral("{empty}"), empty.path());
    const PhotosRun run = runPhotos(arguments, empty.path());
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, status);
    QCOMPARE(run.out, output);
    // Standard error begins with the tool's name exactly when the status is not 0; --help and
    // --version must not print such a line.
    QCOMPARE(run.err.startsWith("skelvo-photos: "), status != 0);
    if (!usageError.isEmpty())
        QCOMPARE(run.err,
                 "skelvo-photos: " + usageError + " (skelvo-photos --help shows the usage)\n");
    // The folder has to be as empty as before, also for the rows whose command is an add.
    QCOMPARE(QDir(empty.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

// Output that cannot be written is a failure, said on standard error, never status 0.
void TestSkelvoPhotos::writeErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    // list writes the most, but the two information requests have to notice a failed write just as
    // well.
    QTest::newRow("list") << QStringList{"list"};
    QTest::newRow("--version") << QStringList{"--version"};
    QTest::newRow("--help") << QStringList{"--help"};
}

void TestSkelvoPhotos::writeErrors()
{
    QFETCH(QStringList, arguments);
    // /dev/full is a Linux device that fails every write with "No space left on device"; where it
    // does not exist the test has nothing to write to.
    if (!QFile::exists(QStringLiteral("/dev/full")))
        QSKIP("needs /dev/full");
    CatalogueFixture catalogue;
    // list needs a readable catalogue to have something to print; otherwise its status 1 could
    // come from the catalogue and not from the output.
    catalogue.writeConfiguration(CatalogueFixture::workedExample());
    const PhotosRun run = runPhotos(arguments, catalogue.folder(), QStringLiteral("/dev/full"));
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err,
             QByteArray("skelvo-photos: cannot write the output: No space left on device\n"));
}

// An overview photo that is a link to the user's own photo elsewhere: --replace replaces the link
// in the catalogue, and the photo it led to stays as it was.
// The catalogue in a folder named beyond ASCII, as a surveyor names one.
void TestSkelvoPhotos::overviewLinkReplacedNotFollowed()
{
#ifdef Q_OS_WIN
    QSKIP("a Windows shortcut is a file of its own, not a link the file system follows");
#else
    CatalogueFixture root;
    const QString name = QStringLiteral("Scheune S\u00fcd");
    // The third argument is the path below the fixture's folder, so the catalogue lies one level
    // further down, in the folder with the "ü" in its name.
    root.writeConfiguration(CatalogueFixture::workedExample(), "\r\n",
                            name + QStringLiteral("/Skelvo.cfg"));
    const QString folder = root.folder() + u'/' + name;
    const QDir examples(folder + QStringLiteral("/Examples"));
    QVERIFY(QDir().mkpath(examples.path()));
    QTemporaryDir elsewhere;
    const QString own = elsewhere.filePath(QStringLiteral("own photo.jpg"));
    QImage(64, 48, QImage::Format_RGB32).save(own, "JPEG");
    // Kept to show after the run that the user's photo has not changed by a byte; a tool that
    // opened the link for writing would have overwritten it.
    const QByteArray ownBytes = fileBytes(own);
    const QString overview = examples.filePath(QStringLiteral("GS.jpg"));
    // A link under the exact name of GS's overview photo, so the tool finds it as the photo to
    // replace.
    QVERIFY(QFile::link(own, overview));

    Sources files;
    const PhotosRun run =
        runPhotos({QStringLiteral("add"), QStringLiteral("--folder"), folder,
                   QStringLiteral("--overview"), QStringLiteral("--replace"), QStringLiteral("GS"),
                   files.write({QStringLiteral("new.png")}).first()});
    QVERIFY(run.finished);
    QVERIFY2(run.exitCode == 0, run.err.constData());
    QCOMPARE(fileBytes(own), ownBytes);
    // The link itself has to be gone, with a regular file in its place.
    QVERIFY(!QFileInfo(overview).isSymLink());
    // 126 wide is the new 100 x 80 picture padded to the photo area's proportions; the user's own
    // photo is 64 wide.
    QCOMPARE(QImage(overview).width(), 126);
    // Hidden files and system entries, such as links that lead nowhere, are listed too, so a
    // temporary file left by the replacement would show.
    QCOMPARE(examples.entryList(QDir::Files | QDir::System | QDir::Hidden),
             QStringList{QStringLiteral("GS.jpg")});
#endif
}

void TestSkelvoPhotos::abbreviationWithPathRefused_data()
{
    QTest::addColumn<QString>("abbrev");
    QTest::addColumn<bool>("overview");
    QTest::addColumn<QByteArray>("why");
    // Put after a path in the picture folder, "../../escaped" climbs out of Examples and out of
    // the catalogue folder. The reason expected is the end of the sentence that
    // abbreviationWithPathRefused() looks for.
    QTest::newRow("up and out") << "../../escaped" << false << QByteArray("it holds a path");
    // One step up is enough to leave Examples, and overview photos get their names in another way
    // than examples, so both need the check.
    QTest::newRow("up and out, overview") << "../escaped" << true << QByteArray("it holds a path");
    QTest::newRow("hidden") << ".GS" << false
                            << QByteArray("it begins with a full stop, which makes a hidden file");
    // Refused on every system, as a catalogue may be carried from one to another.
    QTest::newRow("not allowed on Windows")
        << "G?S" << false << QByteArray("it holds ?, which Windows does not allow in a file name");
}

// Skelvo reads only names its picture folder lists, but a name made from such an abbreviation
// would be written outside it, or where Skelvo never looks: refused, nothing written.
void TestSkelvoPhotos::abbreviationWithPathRefused()
{
    QFETCH(QString, abbrev);
    QFETCH(bool, overview);
    QFETCH(QByteArray, why);

    QTemporaryDir root;
    // Two levels below the temporary folder, so that a name with "../../" would still land inside
    // it, in "survey", where the test looks afterwards.
    const QString folder = root.filePath(QStringLiteral("survey/catalogue"));
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/Examples")));
    QFile configuration(folder + QStringLiteral("/Skelvo.cfg"));
    QVERIFY(configuration.open(QIODevice::WriteOnly));
    // Written by hand in the layout the loader reads: name, abbreviation, an empty line, one
    // degree with its speeds, an empty line and the closing "====". With nothing else wrong in it,
    // the refusal has to be about the abbreviation.
    configuration.write("Garden shed\r\n" + abbrev.toUtf8() +
                        "\r\n\r\nDoor blown in\r\n70, 60, 85\r\n\r\n====\r\n");
    configuration.close();
    const QStringList before = QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    Sources files;
    QStringList arguments{QStringLiteral("add"), QStringLiteral("--folder"), folder};
    // An overview takes no degree, so the two forms of the command differ by one argument.
    if (overview)
        arguments << QStringLiteral("--overview") << abbrev;
    else
        arguments << abbrev << QStringLiteral("1");
    const PhotosRun run = runPhotos(arguments + files.write({QStringLiteral("good.jpeg")}));
    QVERIFY(run.finished);
    // The status of a refusal, as the command line itself is well formed.
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains("cannot begin a file name: " + why), run.err.constData());
    // The top of the temporary folder, the "survey" folder and Examples are each listed after the
    // run, as a name with dots in it could have landed in the first two.
    QCOMPARE(QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    QCOMPARE(QDir(root.filePath(QStringLiteral("survey")))
                 .entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("catalogue")});
    QCOMPARE(QDir(folder + QStringLiteral("/Examples"))
                 .entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList());
}

void TestSkelvoPhotos::namedPipesNeverRead_data()
{
    // Either the source or the photo to be replaced is the pipe. The first has to be refused, the
    // second replaced like any other file.
    QTest::addColumn<bool>("overviewIsPipe"); // else the source is
    QTest::newRow("a named pipe as the source") << false;
    QTest::newRow("an overview photo that is a named pipe, replaced") << true;
}

// Neither a source nor a file of the catalogue that is a named pipe is read: the tool would wait
// for a writer that never comes.
void TestSkelvoPhotos::namedPipesNeverRead()
{
#ifdef Q_OS_WIN
    QSKIP("Windows has no named pipes in the file system");
#else
    QFETCH(bool, overviewIsPipe);
    CatalogueFixture catalogue;
    catalogue.writeConfiguration(CatalogueFixture::workedExample());
    QDir().mkpath(catalogue.examplesFolder());
    QTemporaryDir elsewhere;
    Sources files;
    // A proper picture at first; it stays the source in the row where the overview photo is the
    // pipe.
    QString source = files.write({QStringLiteral("new.png")}).first();
    const QString overview = QDir(catalogue.examplesFolder()).filePath(QStringLiteral("GS.jpg"));
    if (overviewIsPipe) {
        // Opening a pipe for reading blocks until something opens it for writing, and nothing does
        // in this test.
        QVERIFY(mkfifo(QFile::encodeName(overview).constData(), 0600) == 0);
    } else {
        source = elsewhere.filePath(QStringLiteral("pipe.jpg"));
        QVERIFY(mkfifo(QFile::encodeName(source).constData(), 0600) == 0);
    }
    // Ten seconds instead of the usual sixty: a tool that reads the pipe hangs for good, and
    // runPhotos() then kills it and reports it as not finished.
    const PhotosRun run = runPhotos({QStringLiteral("add"), QStringLiteral("--folder"),
                                     catalogue.folder(), QStringLiteral("--overview"),
                                     QStringLiteral("--replace"), QStringLiteral("GS"), source},
                                    QString(), QString(), 10000);
    QVERIFY2(run.finished, "skelvo-photos did not end within 10 s");
    if (overviewIsPipe) {
        QVERIFY2(run.exitCode == 0, run.err.constData());
        // isFile() is false for a pipe, so this shows that a regular file has taken its place.
        QVERIFY(QFileInfo(overview).isFile());
        // 126 wide, the new picture after padding: the file is whole and not just present.
        QCOMPARE(QImage(overview).width(), 126);
    } else {
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.err,
                 "skelvo-photos: " + source.toUtf8() + ": not a regular file (a named pipe)\n");
        // A refused source must not leave an empty or partial overview photo behind.
        QVERIFY(!QFileInfo::exists(overview));
    }
#endif
}

// An add cut off while it writes (here by the file size limit, which kills the tool as a signal
// would) leaves no half-written photo under a name Skelvo loads.
void TestSkelvoPhotos::interruptedAddLeavesNoPhoto()
{
#ifdef Q_OS_WIN
    QSKIP("Windows has no file size limit to cut a write off with");
#else
    CatalogueFixture catalogue;
    catalogue.writeConfiguration(CatalogueFixture::workedExample());
    QDir().mkpath(catalogue.examplesFolder());
    QTemporaryDir elsewhere;
    const QString source = elsewhere.filePath(QStringLiteral("big.jpeg"));
    QFile file(source);
    QVERIFY(file.open(QIODevice::WriteOnly));
    const QByteArray bytes = noiseJpeg();
    // More than the limit of 256 KiB set below, with some margin. A smaller picture could be
    // written whole, and the test would then show nothing.
    QVERIFY(bytes.size() > 300 * 1024);
    file.write(bytes);
    file.close();

    const PhotosRun run =
        runPhotos({QStringLiteral("add"), QStringLiteral("--folder"), catalogue.folder(),
                   QStringLiteral("GS"), QStringLiteral("1"), source},
                  QString(), QString(), 60000, [] {
                      // Soft and hard limit are both 262144 bytes. The limit is set in the child
                      // alone, and going beyond it raises SIGXFSZ, which ends a process that has
                      // not asked for anything else.
                      const rlimit limit{256 * 1024, 256 * 1024};
                      ::setrlimit(RLIMIT_FSIZE, &limit);
                  });
    QVERIFY(!run.finished); // killed by SIGXFSZ
    // examplesEntries() leaves hidden files out, so what is checked is that no visible file was
    // left; the loader is asked as well in the next line.
    QCOMPARE(examplesEntries(catalogue), QStringList());
    QCOMPARE(shownExamples(catalogue.folder(), 1, 1), QStringList());
#endif
}

void TestSkelvoPhotos::simultaneousAdds_data()
{
    // With an overview the two commands write under different names, yet they still share the
    // catalogue and have to take turns.
    QTest::addColumn<bool>("overview"); // the second adds BF's overview photo, not GS's photos

    QTest::newRow("into one degree") << false;
    QTest::newRow("a degree and an overview") << true;
}

// Adds started at the same moment into one catalogue: each waits for the other, and all their
// photos are in place, each named once, as each said. Rounds, as the two need not meet in one.
void TestSkelvoPhotos::simultaneousAdds()
{
    QFETCH(bool, overview);
    Sources files;
    QStringList sources;
    for (int i = 0; i < 4; ++i) {
        // write() is called once for each name and would make each picture 100 x 80 in the same
        // colour. They are overwritten below with pictures that differ in width and colour, as the
        // tool refuses a photo that a degree already has.
        const QString path = files.write({QStringLiteral("photo %1.png").arg(i)}).first();
        // At 1600 x 1200 the pictures take longer to read and convert than the small ones, which
        // makes it likelier that the two adds overlap.
        QImage image(QSize(1600 + i, 1200), QImage::Format_RGB32);
        image.fill(QColor(20 * i, 90, 160));
        QVERIFY(image.save(path, "PNG"));
        sources.append(path);
    }
    for (int round = 0; round < 4; ++round) {
        // A new catalogue for each round, so the counts below start from nothing each time.
        CatalogueFixture catalogue;
        catalogue.writeConfiguration(CatalogueFixture::workedExample());
        QDir().mkpath(catalogue.examplesFolder());
        // The first command always adds two photos to GS degree 1. The second adds two more there
        // or one overview photo for BF, in which case sources[3] is not used.
        const QList<QStringList> commands{
            {QStringLiteral("add"), QStringLiteral("GS"), QStringLiteral("1"), sources[0],
             sources[1]},
            overview ? QStringList{QStringLiteral("add"), QStringLiteral("--overview"),
                                   QStringLiteral("BF"), sources[2]}
                     : QStringList{QStringLiteral("add"), QStringLiteral("GS"), QStringLiteral("1"),
                                   sources[2], sources[3]}};
        // A QProcess can be neither copied nor moved, so the vector holds pointers to them.
        std::vector<std::unique_ptr<QProcess>> processes;
        for (const QStringList& command : commands) {
            processes.push_back(std::make_unique<QProcess>());
            processes.back()->setWorkingDirectory(catalogue.folder());
            // start() returns at once, so the second process begins while the first is running.
            // runPhotos() would not do here, as it waits for the end.
            processes.back()->start(QStringLiteral(SKELVO_PHOTOS), command);
        }
        QByteArray said;
        // Waiting for them one after the other is no loss, since both are running already. The
        // time allowed is two minutes, as one of them also has to wait for the other.
        for (const auto& process : processes) {
            QVERIFY(process->waitForFinished(120000));
            const QByteArray out = process->readAllStandardOutput();
            const QByteArray err = process->readAllStandardError();
            QVERIFY2(process->exitCode() == 0, out + err);
            said += out;
        }
        // The tool prints a line beginning with "Added " for each photo: 2 and 1 make 3 with an
        // overview, 2 and 2 make 4 without.
        QCOMPARE(said.count("Added "), overview ? 3 : 4);
        const QStringList shown = shownExamples(catalogue.folder(), 1, 1);
        QCOMPARE(shown.size(), overview ? 2 : 4);
        // A set drops duplicates, so equal sizes mean that no name fills two slots.
        QCOMPARE(QSet<QString>(shown.begin(), shown.end()).size(), shown.size());
        // As many files as were announced. Had both adds chosen the same name, one photo would
        // have overwritten the other and the count would be lower.
        QCOMPARE(examplesEntries(catalogue).size(), overview ? 3 : 4);
        // Hidden entries are included, so a lock or a temporary file left in the catalogue folder
        // after the adds would fail the test.
        QCOMPARE(QDir(catalogue.folder())
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 (QStringList{QStringLiteral("Examples"), QStringLiteral("Skelvo.cfg")}));
        if (overview)
            QCOMPARE(readConfiguration(catalogue.folder(), PhotoAreaSize)
                         .database->DI[2]
                         .DIPicture.fileName,
                     QStringLiteral("BF.jpg"));
    }
}

void TestSkelvoPhotos::modesFromUmask_data()
{
    QTest::addColumn<int>("umask");
    QTest::addColumn<int>("oldMode"); // of the overview photo replaced
    QTest::addColumn<int>("newMode"); // of the photos added and the overview photo made

    // A new file asks for 0666 less the bits of the umask: 022 gives 0644, 002 gives 0664 and 077
    // gives 0600. The old mode differs from the new one in each row, so a replaced photo that took
    // the umask's mode instead of its own would be noticed.
    QTest::newRow("022") << 022 << 0600 << 0644;
    QTest::newRow("002") << 002 << 0640 << 0664;
    QTest::newRow("077, a shared photo replaced") << 077 << 0664 << 0600;
}

// Added photos and overview photos have the permissions cp would give them; a replaced overview
// photo keeps its own.
void TestSkelvoPhotos::modesFromUmask()
{
#ifdef Q_OS_WIN
    QSKIP("Windows files have no permission bits");
#else
    QFETCH(int, umask);
    QFETCH(int, oldMode);
    QFETCH(int, newMode);

    CatalogueFixture catalogue;
    catalogue.writeConfiguration(CatalogueFixture::workedExample());
    QDir().mkpath(catalogue.examplesFolder());
    // The photo to be replaced; its mode is set below with chmod, which the umask does not touch.
    catalogue.writePhoto(QStringLiteral("BF.jpg"));
    const QByteArray old =
        QFile::encodeName(QDir(catalogue.examplesFolder()).filePath(QStringLiteral("BF.jpg")));
    QVERIFY(::chmod(old.constData(), mode_t(oldMode)) == 0);
    Sources files;
    const QStringList sources =
        files.write({QStringLiteral("a.png"), QStringLiteral("b.jpeg"), QStringLiteral("c.png")});
    // The leading :: is needed because the fetched value is also called umask and hides the
    // function. It runs in the child, so the test's own umask stays as it is.
    const auto inChild = [umask] {
        ::umask(mode_t(umask));
    };
    // The three ways a photo gets into the catalogue: as an example, as a new overview photo and
    // in place of an old one. They run one after the other on the same catalogue.
    const QList<QStringList> commands{
        {QStringLiteral("add"), QStringLiteral("GS"), QStringLiteral("1"), sources[0], sources[1]},
        {QStringLiteral("add"), QStringLiteral("--overview"), QStringLiteral("GS"), sources[2]},
        {QStringLiteral("add"), QStringLiteral("--overview"), QStringLiteral("--replace"),
         QStringLiteral("BF"), sources[2]}};
    for (const QStringList& command : commands) {
        const PhotosRun run = runPhotos(command, catalogue.folder(), QString(), 60000, inChild);
        QVERIFY(run.finished);
        QVERIFY2(run.exitCode == 0, run.out + run.err);
    }

    // The mask keeps the permission bits, with setuid, setgid and sticky, and drops the file type.
    // A failed lstat gives -1, which matches no expected mode. lstat does not follow links, so a
    // link would be judged by its own mode.
    const auto modeOf = [&catalogue](const QString& name) {
        struct stat status;
        const QByteArray path = QFile::encodeName(QDir(catalogue.examplesFolder()).filePath(name));
        return ::lstat(path.constData(), &status) == 0 ? int(status.st_mode & 07777) : -1;
    };
    const QStringList names = examplesEntries(catalogue);
    // Two example photos, the new GS.jpg and the replaced BF.jpg.
    QCOMPARE(names.size(), 4);
    for (const QString& name : names)
        QCOMPARE(modeOf(name), name == QLatin1String("BF.jpg") ? oldMode : newMode);
    // Shows that BF.jpg has really been replaced, since an untouched file would have kept its mode
    // as well.
    QCOMPARE(QImage(QDir(catalogue.examplesFolder()).filePath(QStringLiteral("BF.jpg"))).width(),
             126);
#endif
}

void TestSkelvoPhotos::fittedToPhotoArea_data()
{
    // The size as stored, before any EXIF rotation; written is the size as shown, upright.
    QTest::addColumn<QSize>("stored");    // a grey picture with a white disc in the middle
    QTest::addColumn<int>("orientation"); // EXIF; 0 for none
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QSize>("written");
    QTest::addColumn<bool>("byteForByte");
    QTest::addColumn<QString>("done"); // the end of the line printed

    const QString padded = QStringLiteral("padded to the photo area's proportions with black "
                                          "borders");
    // The photo area is 757 x 481, about 1.574 to 1, and 4:3 is narrower. The height stays and the
    // width grows: 300 x 757 / 481 = 472.
    QTest::newRow("4:3, padded by default") << QSize(400, 300) << 0 << QByteArray("JPEG")
                                            << QStringList{} << QSize(472, 300) << false << padded;
    // Cropping keeps the width and takes from the height: 400 x 481 / 757 = 254.
    QTest::newRow("4:3, cropped") << QSize(400, 300) << 0 << QByteArray("JPEG")
                                  << QStringList{"--fit", "crop"} << QSize(400, 254) << false
                                  << "cropped to the photo area's proportions";
    // 1.574 divided by 1.333 is 1.18, the 18 % in the message. The file is copied byte for byte,
    // as nothing in it has to change.
    QTest::newRow("4:3, as it is")
        << QSize(400, 300) << 0 << QByteArray("JPEG") << QStringList{"--fit", "none"}
        << QSize(400, 300) << true << "copied as it is (Skelvo shows it 18 % wider than it is)";
    // Already the area's own proportions, so the file is copied and not compressed a second time.
    QTest::newRow("in the area's proportions")
        << QSize(757, 481) << 0 << QByteArray("JPEG") << QStringList{} << QSize(757, 481) << true
        << "copied as it is, in the photo area's proportions";
    // 762 / 481 is 1.584, about 0.7 % wider than the area. Within 1 % the file is copied as it is
    // instead of getting borders a few pixels wide.
    QTest::newRow("within 1 % of them")
        << QSize(762, 481) << 0 << QByteArray("JPEG") << QStringList{} << QSize(762, 481) << true
        << "copied as it is, in the photo area's proportions";
    // Orientation 6 turns 400 x 300 into 300 x 400. The padding comes after that: 400 x 757 / 481
    // = 630 wide. Padded before turning, it would have the wrong proportions.
    QTest::newRow("EXIF portrait, turned first")
        << QSize(400, 300) << 6 << QByteArray("JPEG") << QStringList{} << QSize(630, 400) << false
        << "turned upright by its EXIF orientation, " + padded;
    // The same size as the turned photo above, stored upright: it gets the same 630 x 400, and the
    // line speaks of the format instead of the rotation.
    QTest::newRow("upright PNG") << QSize(300, 400) << 0 << QByteArray("PNG") << QStringList{}
                                 << QSize(630, 400) << false
                                 << "converted from PNG to JPEG, " + padded;
    // Wider than the area, so it is the height that grows: 600 x 481 / 757 = 381, with borders
    // above and below.
    QTest::newRow("wide panorama, padded") << QSize(600, 200) << 0 << QByteArray("JPEG")
                                           << QStringList{} << QSize(600, 381) << false << padded;
}

// The photo area stretches every photo to 757 x 481: each photo is brought to those proportions
// first, upright, so that it shows undistorted, and the line says what was done. The source file
// is never changed.
void TestSkelvoPhotos::fittedToPhotoArea()
{
    QFETCH(QSize, stored);
    QFETCH(int, orientation);
    QFETCH(QByteArray, format);
    QFETCH(QStringList, options);
    QFETCH(QSize, written);
    QFETCH(bool, byteForByte);
    QFETCH(QString, done);

    const QImage picture =
        discPicture(stored, QColor(128, 128, 128), std::min(stored.width(), stored.height()) / 3);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(picture.save(&buffer, format.constData(), 95));
    // The orientation is a tag added to the finished JPEG; the pixels stay as they are stored.
    if (orientation != 0)
        bytes = withOrientation(bytes, orientation);
    QTemporaryDir elsewhere;
    // The extension follows the format, photo.jpeg or photo.png; the name in the catalogue is
    // GS_01_01_photo.jpg for both.
    const QString source =
        elsewhere.filePath(QStringLiteral("photo.") + QString::fromLatin1(format.toLower()));
    QFile file(source);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    file.close();

    CatalogueFixture catalogue;
    catalogue.writeConfiguration(CatalogueFixture::workedExample());
    const PhotosRun run = runPhotos(
        QStringList{QStringLiteral("add"), QStringLiteral("--folder"), catalogue.folder()} +
        options + QStringList{QStringLiteral("GS"), QStringLiteral("1"), source});
    QVERIFY(run.finished);
    QVERIFY2(run.exitCode == 0, run.err.constData());
    // The line has to end with this text, so a further remark after it would fail the test. The
    // degree's name in front ties the expected text to its beginning.
    QVERIFY2(run.out.endsWith("\"Door blown in\"; " + done.toUtf8() + '\n'), run.out.constData());
    // bytes holds what was written to the source before the run, the orientation tag included.
    QCOMPARE(fileBytes(source), bytes);

    const QString added =
        QDir(catalogue.examplesFolder()).filePath(QStringLiteral("GS_01_01_photo.jpg"));
    // Compared with the flag in both directions: a copied photo must equal its source, and a
    // fitted one must not.
    QCOMPARE(fileBytes(added) == bytes, byteForByte);
    QImageReader reader(added);
    // Applies any orientation tag still in the written file, as a viewer would. If the tool turned
    // the pixels and kept the tag as well, the photo would come out as 400 x 630 instead of 630 x
    // 400.
    reader.setAutoTransform(true);
    const QImage shown = reader.read();
    QCOMPARE(shown.size(), written);
    // Padded: black borders on the long sides, the picture's grey between them.
    if (written.width() * stored.height() != written.height() * stored.width() && !byteForByte &&
        done.endsWith(QStringLiteral("black borders"))) {
        // Whether the borders are at the left and right: 472 x 300 is wider in proportion than 400
        // x 300, so they are, while 600 x 381 is narrower than 600 x 200, so they are above and
        // below. A turned photo has stored sizes that no longer fit the comparison, and its
        // borders are at the sides here.
        const bool sides =
            double(written.width()) / written.height() > double(stored.width()) / stored.height() ||
            orientation != 0;
        // Two pixels in from the edge, at the middle of the side, which is well inside the border
        // in each padded row.
        const QPoint border =
            sides ? QPoint(2, written.height() / 2) : QPoint(written.width() / 2, 2);
        QVERIFY(qGray(shown.pixel(border)) < 16);
        // The middle of the photo lies in the white disc, so it has to be near 255. JPEG changes
        // values a little, hence the margin of 16 here and for the black border.
        QVERIFY(std::abs(qGray(shown.pixel(written.width() / 2, written.height() / 2)) - 255) < 16);
    }
}

// The same photo twice in a degree is a slip: refused unless --again, the others still added.
void TestSkelvoPhotos::samePhotoNotAddedTwice()
{
    CatalogueFixture catalogue;
    catalogue.writeConfiguration(CatalogueFixture::workedExample());
    Sources files;
    const QStringList paths = files.write({QStringLiteral("a.png"), QStringLiteral("b.png")});
    // The first three arguments are the command and its folder, the last two the degree; the run
    // with --again below takes the list apart there.
    const QStringList add{QStringLiteral("add"), QStringLiteral("--folder"), catalogue.folder(),
                          QStringLiteral("GS"), QStringLiteral("1")};
    // Puts a.png into the catalogue as GS_01_01_a.jpg, padded and as JPEG. The tool has to
    // recognise the photo by other means than equal bytes, since the stored file differs from the
    // source.
    QCOMPARE(runPhotos(add + QStringList{paths.at(0)}).exitCode, 0);

    // Both photos are given: the first is a duplicate, the second is new. The status is 1 for the
    // one refused, yet the other is added, unlike with an unreadable source, where none is.
    const PhotosRun twice = runPhotos(add + paths);
    QVERIFY(twice.finished);
    QCOMPARE(twice.exitCode, 1);
    // The whole of standard error, so b.png must not be mentioned. The path in the message has the
    // system's own separators.
    QCOMPARE(twice.err,
             "skelvo-photos: " + paths.at(0).toUtf8() + ": not added: " +
                 QDir::toNativeSeparators(QStringLiteral("Examples/GS_01_01_a.jpg")).toUtf8() +
                 " of DOD 1 of GS is the same photo; --again adds it all the same\n");
    // b.png takes place 2: the refused photo uses up no place.
    QCOMPARE(shownExamples(catalogue.folder(), 1, 1),
             (QStringList{"GS_01_01_a.jpg", "GS_01_02_b.jpg"}));

    // mid(0, 3) is the command with its folder, after which the option is put in. The third copy
    // gets the next place, 3, under the same name part "a".
    const PhotosRun again =
        runPhotos(QStringList{add.mid(0, 3)} + QStringList{"--again", "GS", "1", paths.at(0)});
    QVERIFY2(again.exitCode == 0, again.err.constData());
    QCOMPARE(shownExamples(catalogue.folder(), 1, 1),
             (QStringList{"GS_01_01_a.jpg", "GS_01_02_b.jpg", "GS_01_03_a.jpg"}));
}

// An iPhone's HEIC photo, stored landscape and turned upright by the file's rotation: read with
// libheif, upright, padded and written as the JPEG Skelvo reads. The photo, 400 x 300, red with
// a blue quarter on the left, is made by make_heic_fixture (beside this test).
void TestSkelvoPhotos::heicAddedUpright()
{
#ifdef SKELVO_HEIF
    const QString source = QStringLiteral(HEIC_FIXTURE);
    const QByteArray heic = fileBytes(source);
    // fileBytes() gives an empty array for a file it cannot read; without this check the
    // comparison after the run could hold between two empty arrays.
    QVERIFY(heic.size() > 100);

    CatalogueFixture catalogue;
    catalogue.writeConfiguration(CatalogueFixture::workedExample());
    const PhotosRun run =
        runPhotos({QStringLiteral("add"), QStringLiteral("--folder"), catalogue.folder(),
                   QStringLiteral("GS"), QStringLiteral("1"), source});
    QVERIFY(run.finished);
    QVERIFY2(run.exitCode == 0, run.err.constData());
    // The line names the conversion and the padding but no turning, as the rotation is part of how
    // the file is read and not an EXIF orientation handled by the tool.
    QVERIFY2(run.out.endsWith("; converted from HEIC to JPEG, padded to the photo area's "
                              "proportions with black borders\n"),
             run.out.constData());
    QCOMPARE(fileBytes(source), heic);
    QCOMPARE(shownExamples(catalogue.folder(), 1, 1), QStringList{"GS_01_01_IMG_1400.jpg"});
    const QImage added(QDir(catalogue.examplesFolder()).filePath("GS_01_01_IMG_1400.jpg"));
    // 400 x 300 turned upright is 300 x 400, and padding widens it to 400 x 757 / 481 = 630.
    QCOMPARE(added.size(), QSize(630, 400));
    // Turned clockwise, the blue left edge is at the top, between the black borders.
    const QRgb top = added.pixel(315, 20);
    // Blue and red are told apart by wide margins, as JPEG compression shifts the colours.
    QVERIFY2(qBlue(top) > 150 && qRed(top) < 100, qPrintable(QString::number(top, 16)));
    // The same column, x = 315 in the middle of the width, 20 pixels above the lower edge: red
    // here and blue at the top rule out a photo turned the wrong way.
    const QRgb bottom = added.pixel(315, 380);
    QVERIFY2(qRed(bottom) > 150 && qBlue(bottom) < 100, qPrintable(QString::number(bottom, 16)));
    // The picture is 300 of the 630 pixels wide and lies between x = 165 and x = 465, so x = 5 is
    // in the left border.
    QVERIFY(qGray(added.pixel(5, 200)) < 16);
#else
    QSKIP("built without libheif");
#endif
}

// A file no reader knows is refused with what was tried and what to do, nothing added.
void TestSkelvoPhotos::unreadableSaysWhatWasTried()
{
    CatalogueFixture catalogue;
    catalogue.writeConfiguration(CatalogueFixture::workedExample());
    Sources files;
    // Text under the name of a PNG: the extension promises a picture, and the content decides.
    const QString source = files.write({QStringLiteral("text.png")}).first();
    const PhotosRun run =
        runPhotos({QStringLiteral("add"), QStringLiteral("--folder"), catalogue.folder(),
                   QStringLiteral("GS"), QStringLiteral("1"), source});
#ifdef SKELVO_HEIF
    // The beginning of the list of formats. The check uses startsWith, so a build that reads
    // further formats may name them after these.
    const QByteArray tried = "JPEG, PNG, BMP, GIF, HEIC";
#else
    const QByteArray tried = "JPEG, PNG, BMP, GIF";
#endif
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.startsWith("skelvo-photos: " + source.toUtf8() +
                                ": not a picture skelvo-photos can read (it tried " + tried),
             run.err.constData());
    // The closing bracket ends the list of formats tried; the advice follows it directly.
    QVERIFY2(run.err.contains("); convert it to JPEG"), run.err.constData());
}

void TestSkelvoPhotos::sourceMessages_data()
{
    // Written with a doubled backslash, so the array holds the escape itself, such as \351, and
    // the shell's printf turns it into the byte. That byte, 0xE9, is no valid UTF-8 where it
    // stands.
    QTest::addColumn<QByteArray>("source"); // its name in printf's escapes
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<qint64>("fileSizeLimit"); // 0: none
    QTest::addColumn<QString>("out");          // "{source}" and "{examples}" stand for their paths
    QTest::addColumn<QString>("err");

    // A small photo that is sound in itself, so that in the rows using it the name is what
    // matters.
    const QByteArray photo = jpegBytes(QSize(64, 48));
    QTest::newRow("a name that is not UTF-8")
        << QByteArray("caf\\351.jpg") << photo << qint64(0) << QString()
        << "skelvo-photos: {source}: its name is not valid UTF-8, so it cannot be opened by it; "
           "rename it\n";
    QTest::newRow("a name with a tab and a line break")
        << QByteArray("roof\\tnorth\\nside.jpg") << photo << qint64(0)
        << "Added Examples/GS_01_01_roof-north-side.jpg from {source}: photo 1 of GS DOD 1 \"Door "
           "blown in\"; padded to the photo area's proportions with black borders\n"
        << QString();
    // Refused from its header, before a pixel of it is decoded.
    QTest::newRow("a picture larger than Skelvo shows")
        << QByteArray("large.png") << blackPng(QSize(20000, 12000)) << qint64(0) << QString()
        << "skelvo-photos: {source}: declares 20000 x 12000 pixels, more than the 200-megapixel "
           "limit\n";
    // Drawings are no photos, whatever Qt's plug-ins could render: refused as Skelvo refuses them.
    QTest::newRow("an SVG drawing")
        << QByteArray("drawing.svg")
        << QByteArray("<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
                      "width=\"64\" height=\"48\"><rect width=\"64\" height=\"48\" "
                      "fill=\"red\"/></svg>\n")
        << qint64(0) << QString()
        << "skelvo-photos: {source}: its content is SVG, not a photo skelvo-photos reads (it reads "
           "{formats}); convert it to JPEG\n";
    // The compressed form is known by its content as gzip, not as SVG, so the message names what
    // the file is on the outside.
    QTest::newRow("a compressed SVG drawing")
        << QByteArray("drawing.svgz") << compressedSvgBytes() << qint64(0) << QString()
        << "skelvo-photos: {source}: its content is gzip-compressed, not a photo skelvo-photos "
           "reads (it reads {formats}); convert it to JPEG\n";
#ifdef Q_OS_LINUX
    // libpng prints its errors itself, past Qt's logging: the reason is the source's message.
    QTest::newRow("a PNG short of rows")
        << QByteArray("short.png") << blackPngShortOfRows(QSize(320, 240)) << qint64(0) << QString()
        << "skelvo-photos: {source}: not added: cannot be decoded (Not enough image data)\n";
#endif
    // A file size limit fails the write as a full disk does; its signal is ignored, as a full
    // disk sends none.
    QTest::newRow("a write that fails")
        << QByteArray("roof.jpg") << detailedJpegBytes(QSize(640, 480)) << qint64(4096) << QString()
        << "skelvo-photos: {source}: not added: cannot write {examples}/GS_01_01_roof.jpg: file "
           "too large\n";
}

// What went wrong with a source, in the system's or the program's words, with no line of Qt's
// own, and the source's name escaped as skelvo-check escapes names.
void TestSkelvoPhotos::sourceMessages()
{
#ifdef Q_OS_WIN
    QSKIP("needs a POSIX shell and a file size limit, and Windows names files in UTF-16");
#else
    QFETCH(QByteArray, source);
    QFETCH(QByteArray, content);
    QFETCH(qint64, fileSizeLimit);
    QFETCH(QString, out);
    QFETCH(QString, err);
    CatalogueFixture catalogue;
    catalogue.writeConfiguration(CatalogueFixture::workedExample());
    QDir().mkpath(catalogue.examplesFolder());
    QTemporaryDir sources;
    // Written under a plain name first; the shell moves it to the name under test, which Qt could
    // not always form.
    const QString contentFile = sources.filePath(QStringLiteral("content"));
    QFile file(contentFile);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(content) == content.size());
    file.close();

    // The source is named by the shell, which hands its bytes on as they are: a QString argument
    // cannot hold a name that is not UTF-8.
    QProcess process;
    // Both settings survive exec, so they pass from the shell to the tool it turns into. With
    // SIGXFSZ ignored, a write beyond the limit fails with "File too large" instead of ending the
    // process, which is the difference from interruptedAddLeavesNoPhoto(). The move in the shell
    // is a rename within one folder and writes no data, so the limit does not affect it.
    process.setChildProcessModifier([fileSizeLimit] {
        if (fileSizeLimit == 0)
            return;
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{rlim_t(fileSizeLimit), rlim_t(fileSizeLimit)};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    });
    // The arguments after the script become $0 to $3: the tool, the catalogue folder, the sources
    // folder and the content file. exec replaces the shell with the tool, so what is read below
    // comes from the tool itself. The command substitution drops line breaks at the end of a name,
    // but the one in the test lies in the middle.
    process.start(QStringLiteral("/bin/sh"),
                  {QStringLiteral("-c"),
                   QStringLiteral("source=\"$2/$(printf '%1')\"; mv \"$3\" \"$source\" && "
                                  "exec \"$0\" add --folder \"$1\" GS 1 \"$source\"")
                       .arg(QString::fromLatin1(source)),
                   QStringLiteral(SKELVO_PHOTOS), catalogue.folder(), sources.path(), contentFile});
    QVERIFY(process.waitForFinished(60000));
    // The source's path as it reads in the tool's output: a tab appears as \x09, a line break as
    // \x0a, and the byte that is no UTF-8 as the replacement character. The replacements work on
    // the escapes in the row, not on the bytes they stand for.
    const QString shownSource =
        sources.path() + u'/' +
        QString::fromUtf8(source)
            .replace(QStringLiteral("\\351"), QChar(QChar::ReplacementCharacter))
            .replace(QStringLiteral("\\t"), QStringLiteral("\\x09"))
            .replace(QStringLiteral("\\n"), QStringLiteral("\\x0a"));
    // The formats this build reads, as docs/tools.md lists them.
    const QList<QByteArray> readers = QImageReader::supportedImageFormats();
    QString formats = QStringLiteral("JPEG, PNG, BMP, GIF");
#ifdef SKELVO_HEIF
    formats += QStringLiteral(", HEIC");
#endif
    // WebP and TIFF come from Qt's image plug-ins, so they depend on the installation. They are
    // expected in the message when both are there, and neither is when one is absent.
    if (readers.contains("webp") && readers.contains("tiff"))
        formats += QStringLiteral(", WebP, TIFF");
    // Fills the row's marks with the paths and formats of this run. The text is taken by value, so
    // the fetched row stays as it was.
    const auto expected = [&](QString text) {
        return text.replace(QStringLiteral("{source}"), shownSource)
            .replace(QStringLiteral("{examples}"), catalogue.examplesFolder())
            .replace(QStringLiteral("{formats}"), formats);
    };
    // Both streams are compared whole, so a warning printed by Qt or by an image library would
    // fail the test. An empty text in the row means that nothing at all may be printed there.
    QCOMPARE(QString::fromUtf8(process.readAllStandardError()), expected(err));
    QCOMPARE(QString::fromUtf8(process.readAllStandardOutput()), expected(out));
    // QTemporaryDir cannot remove what it cannot name.
    QProcess::execute(QStringLiteral("/bin/sh"),
                      {QStringLiteral("-c"), QStringLiteral("rm -rf \"$0\"/*"), sources.path()});
#endif
}

// QImage and its readers work with a plain QCoreApplication, so the test needs no display. The
// .moc file follows because the class with Q_OBJECT is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestSkelvoPhotos)
#include "tst_skelvo_photos.moc"
