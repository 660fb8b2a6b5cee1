// SPDX-License-Identifier: GPL-3.0-or-later
// The photos of the Examples folder: which files belong to an indicator or a degree of damage,
// in which order, what happens to files that cannot be used, and the size photos are held at.

#include "CatalogueFixture.h"
#include "CatalogueLoad.h"
#include "ProgramOutput.h"

#include <QtTest>

namespace {

// One indicator with the given abbreviation and DODs 1..dodCount, each "Degree N".
QStringList catalogueOf(const QString& abbrev, int dodCount)
{
    // The layout is name, abbreviation, blank line, two lines per degree, blank line and "====".
    // With dodCount 2 that makes 3 + 4 + 2 = 9 lines. "====" has to stay the last entry, because
    // hiddenFilesAndFoldersAreNotPhotos removes it with removeLast() to append a second indicator.
    QStringList lines{QStringLiteral("Test indicator"), abbrev, QString()};
    for (int n = 1; n <= dodCount; ++n)
        lines << QStringLiteral("Degree %1").arg(n) << QStringLiteral("70, 60, 85");
    lines << QString() << QStringLiteral("====");
    return lines;
}

// Works on its own copy, so the caller's list keeps its order. namingRules uses it on both sides
// where only the set of names matters.
QStringList sorted(QStringList names)
{
    names.sort();
    return names;
}

// The centre and the four corners of a solid-colour photo all show that colour.
bool showsColour(const QImage& image, const QColor& colour)
{
    // A null image has width and height 0, which would put the corners at -1, so it is turned away
    // before any pixel is read.
    if (image.isNull())
        return false;
    // Last valid coordinates, not sizes: a 64 x 48 image gives 63 and 47, with the centre at (31,
    // 23).
    const int right = image.width() - 1;
    const int bottom = image.height() - 1;
    // JPEG is lossy, so pixels are compared through closeTo and not for equality. The corners
    // catch an image that is filled only in part, which the centre alone would miss.
    for (QPoint p : {QPoint(right / 2, bottom / 2), QPoint(0, 0), QPoint(right, 0),
                     QPoint(0, bottom), QPoint(right, bottom)})
        if (!closeTo(image.pixel(p), colour))
            return false;
    return true;
}

// Searches the problem's text for the name as a substring. "GS.jpg" does not occur in
// "GS_01b.jpg", so the overview and the examples can be told apart. An empty list gives false.
bool someProblemNames(const QList<LoadProblem>& problems, const QString& fileName)
{
    for (const LoadProblem& problem : problems)
        if (problem.toText().contains(fileName))
            return true;
    return false;
}

} // namespace

// Each test fills a CatalogueFixture of its own with a configuration and photos, loads it once and
// compares the database and the report with what it wrote. The files must be written before
// loadCatalogue is called, and the LoadedCatalogue must outlive the references taken into its
// database. Indicators, degrees and example slots are all counted from 1.
class TestPictureFolder : public QObject {
    Q_OBJECT

private slots:
    void workedExamplePhotos();
    // Qt Test pairs a slot with its rows by the suffix "_data" and runs the test once per row, so
    // the two names have to change together.
    void namingRules_data();
    void namingRules();
    void hiddenFilesAndFoldersAreNotPhotos();
    void folderNameIgnoresCase_data();
    void folderNameIgnoresCase();
    void exampleOrder();
    void exampleCapacity_data();
    void exampleCapacity();
    void undecodablePhotos();
    void undecodablePhotoTakesNoPlace_data();
    void undecodablePhotoTakesNoPlace();
    void missingOverviewIsANotice();
    void decodedSize_data();
    void decodedSize();
};

// Loads two indicators, with a colour of its own for each photo, so that a photo put in the wrong
// place shows even if its file name is right.
void TestPictureFolder::workedExamplePhotos()
{
    // The colour checks below use positions in this list: 0 is the overview of GS, 1 to 3 are its
    // examples, 4 is the overview of BF. Reordering the entries breaks them.
    const QList<std::pair<QString, QColor>> photos{
        {"GS.jpg", QColor(200, 30, 30)},     {"GS_01.jpg", QColor(30, 200, 30)},
        {"GS_01a.jpg", QColor(30, 30, 200)}, {"GS_02 roof.jpg", QColor(220, 220, 40)},
        {"BF.jpg", QColor(40, 200, 200)},
    };
    CatalogueFixture fixture;
    fixture.writeConfiguration(CatalogueFixture::workedExample());
    for (const auto& [name, colour] : photos)
        fixture.writePhoto(name, QSize(64, 48), colour);

    const LoadedCatalogue loaded = loadCatalogue(fixture);
    const DamageDatabase& db = *loaded.database;

    // Even notices are excluded here, which works because both indicators have their overview
    // photo. That BF has no example photos is not reported as a problem.
    QVERIFY2(loaded.report.problems.isEmpty(), qPrintable(problemsText(loaded.report)));
    QVERIFY2(loaded.report.unmatchedFiles.isEmpty(),
             qPrintable(loaded.report.unmatchedNames().join(u' ')));
    QCOMPARE(describeOverviews(db), (QStringList{"GS.jpg", "BF.jpg"}));
    // Each entry reads indicator.degree.slot and file name: "1.1.2 GS_01a.jpg" is the second
    // example of degree 1 of indicator 1. It follows GS_01.jpg because '.' sorts before 'A'.
    QCOMPARE(describeExamples(db),
             (QStringList{"1.1.1 GS_01.jpg", "1.1.2 GS_01a.jpg", "1.2.1 GS_02 roof.jpg"}));
    QVERIFY(showsColour(db.DI[1].DIPicture.image, photos[0].second));
    QVERIFY(showsColour(db.DI[1].DOD[1].ExamplePicture[1].image, photos[1].second));
    QVERIFY(showsColour(db.DI[1].DOD[1].ExamplePicture[2].image, photos[2].second));
    QVERIFY(showsColour(db.DI[1].DOD[2].ExamplePicture[1].image, photos[3].second));
    QVERIFY(showsColour(db.DI[2].DIPicture.image, photos[4].second));
    // A photo this small is held at its own size; decodedSize covers the larger ones.
    QCOMPARE(db.DI[1].DIPicture.image.size(), QSize(64, 48));

    // A DOD without photos, slot 0 and the slot past a count hold no picture.
    QCOMPARE(db.DI[2].DOD[1].ExampleCount, 0);
    // Degree 1 of GS holds two examples, so slot 3 is the first free one. DI[0] and DI[3] lie on
    // either side of the two indicators loaded.
    for (const Picture* empty :
         {&db.DI[2].DOD[1].ExamplePicture[1], &db.DI[1].DOD[1].ExamplePicture[0],
          &db.DI[1].DOD[1].ExamplePicture[3], &db.DI[0].DIPicture, &db.DI[3].DIPicture}) {
        QVERIFY(empty->isEmpty());
        QVERIFY(empty->fileName.isEmpty());
    }
}

// The overview column holds "-" for an indicator without an overview photo. The examples are
// listed by degree and slot, while the unmatched names may stand in any order, since the test
// sorts them.
void TestPictureFolder::namingRules_data()
{
    QTest::addColumn<QString>("abbrev");
    QTest::addColumn<int>("dodCount");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("overview");
    QTest::addColumn<QStringList>("examples");
    QTest::addColumn<QStringList>("unmatched");

    // The indicator does have a degree 1, so these names stay unmatched only because two digits
    // are required.
    QTest::newRow("one digit is no DOD number")
        << "GS" << 1 << QStringList{"GS_1a.jpg", "GS_1.jpg"} << "-" << QStringList{}
        << QStringList{"GS_1.jpg", "GS_1a.jpg"};
    QTest::newRow("the overview photo is no example")
        << "GS" << 1 << QStringList{"GS.jpg"} << "GS.jpg" << QStringList{} << QStringList{};
    // GS_03.jpg goes to degree 3 although degrees 1 and 2 have no photos: the number is not a rank
    // among the files present.
    QTest::newRow("the number is the DOD's index")
        << "GS" << 3 << QStringList{"GS_03.jpg"} << "-" << QStringList{"1.3.1 GS_03.jpg"}
        << QStringList{};
    // With three degrees, 00 lies just below the range and 04 just above it. 21 would land on
    // degree 2 or 1 if only one of its digits were read.
    QTest::newRow("files of unlisted DODs")
        << "GS" << 3 << QStringList{"GS_00.jpg", "GS_04.jpg", "GS_21.jpg"} << "-" << QStringList{}
        << QStringList{"GS_00.jpg", "GS_04.jpg", "GS_21.jpg"};
    // GS_010.jpg is read as "01" followed by "0", so it belongs to degree 1 and not to degree 10.
    // The last two files have a good number but do not end in .jpg.
    QTest::newRow("two digits, then any characters")
        << "GS" << 10 << QStringList{"GS_10.jpg", "GS_010.jpg", "GS_01.jpg.bak", "GS_01.jpeg"}
        << "-" << QStringList{"1.1.1 GS_010.jpg", "1.10.1 GS_10.jpg"}
        << QStringList{"GS_01.jpeg", "GS_01.jpg.bak"};
    // The abbreviation has to match in full up to the underscore: GSX is longer than GS, and G is
    // shorter.
    QTest::newRow("other files") << "GS" << 1 << QStringList{"notes.txt", "GSX_01.jpg", "G_01.jpg"}
                                 << "-" << QStringList{}
                                 << QStringList{"GSX_01.jpg", "G_01.jpg", "notes.txt"};
    // Case is ignored when matching, but the name is kept as the folder spells it, hence "gs.JPG"
    // in the results.
    QTest::newRow("letter case of the file names")
        << "GS" << 2 << QStringList{"gs.JPG", "gs_01.JPG", "Gs_02a.Jpg"} << "gs.JPG"
        << QStringList{"1.1.1 gs_01.JPG", "1.2.1 Gs_02a.Jpg"} << QStringList{};
    QTest::newRow("letter case of the abbreviation")
        << "Gs" << 1 << QStringList{"GS.jpg", "GS_01.jpg"} << "GS.jpg"
        << QStringList{"1.1.1 GS_01.jpg"} << QStringList{};
    // Used as a pattern, "GS[1]" would match "GS1", and GS1.jpg would become the overview. Both
    // GS1 files are there to catch that.
    QTest::newRow("brackets in the abbreviation are plain characters")
        << "GS[1]" << 1 << QStringList{"GS[1].jpg", "GS[1]_01.jpg", "GS1.jpg", "GS1_01.jpg"}
        << "GS[1].jpg" << QStringList{"1.1.1 GS[1]_01.jpg"} << QStringList{"GS1.jpg", "GS1_01.jpg"};
    // A later QString::arg call would replace the "%1" inside this abbreviation. G01_01.jpg, with
    // digits in place of the percent sign, must therefore stay unmatched.
    QTest::newRow("a percent sign in the abbreviation is a plain character")
        << "G%1" << 1 << QStringList{"G%1.jpg", "G%1_01.jpg", "G01_01.jpg"} << "G%1.jpg"
        << QStringList{"1.1.1 G%1_01.jpg"} << QStringList{"G01_01.jpg"};
}

void TestPictureFolder::namingRules()
{
    // The names and types fetched here must equal those of the columns in namingRules_data.
    QFETCH(QString, abbrev);
    QFETCH(int, dodCount);
    QFETCH(QStringList, files);
    QFETCH(QString, overview);
    QFETCH(QStringList, examples);
    QFETCH(QStringList, unmatched);
    CatalogueFixture fixture;
    fixture.writeConfiguration(catalogueOf(abbrev, dodCount));
    for (const QString& name : files)
        fixture.writePhoto(name);

    const LoadedCatalogue loaded = loadCatalogue(fixture);

    // Confirms that the configuration was read with all its degrees, so that a failure further
    // down is about the photos.
    QCOMPARE(loaded.database->DI[1].DODCount, dodCount);
    QCOMPARE(describeOverviews(*loaded.database), QStringList{overview});
    QCOMPARE(describeExamples(*loaded.database), examples);
    QCOMPARE(sorted(loaded.report.unmatchedNames()), sorted(unmatched));
    // Notices are allowed, since the rows with "-" have no overview photo and a missing one gives
    // a notice.
    QVERIFY2(!loaded.report.hasErrorsOrWarnings(), qPrintable(problemsText(loaded.report)));
}

// The second indicator's abbreviation is ".GS", so the two hidden files fit its naming rules
// exactly. If they are not taken, it is because they are hidden and not because their names fail
// to match.
void TestPictureFolder::hiddenFilesAndFoldersAreNotPhotos()
{
    CatalogueFixture fixture;
    QStringList lines = catalogueOf(QStringLiteral("GS"), 1);
    // Without this the added lines would come after the end mark.
    lines.removeLast(); // "====": a second indicator follows
    lines << QStringLiteral("Hidden indicator") << QStringLiteral(".GS") << QString()
          << QStringLiteral("Degree 1") << QStringLiteral("70, 60, 85") << QString()
          << QStringLiteral("====");
    fixture.writeConfiguration(lines);
    fixture.writePhoto(QStringLiteral("GS_01.jpg"));
    // The folder's own name fits degree 1, and so does the file inside it. The single example
    // expected below shows that neither is taken.
    fixture.writeFile(QStringLiteral("Examples/GS_01x.jpg/GS_01y.jpg"), jpegBytes()); // a folder
    fixture.writePhoto(QStringLiteral(".GS.jpg"));
    fixture.writePhoto(QStringLiteral(".GS_01.jpg"));

    const LoadedCatalogue loaded = loadCatalogue(fixture);

    QCOMPARE(loaded.database->DICount, 2);
    // The second "-" is the indicator .GS, whose would-be overview .GS.jpg is passed over.
    QCOMPARE(describeOverviews(*loaded.database), (QStringList{"-", "-"}));
    QCOMPARE(describeExamples(*loaded.database), QStringList{"1.1.1 GS_01.jpg"});
    QVERIFY2(!loaded.report.hasErrorsOrWarnings(), qPrintable(problemsText(loaded.report)));
}

void TestPictureFolder::folderNameIgnoresCase_data()
{
    QTest::addColumn<QString>("folderName");

    QTest::newRow("small letters") << QStringLiteral("examples");
    QTest::newRow("capitals") << QStringLiteral("EXAMPLES");
}

// On a case-sensitive file system the folder cannot be opened simply as "Examples"; it has to be
// found by comparing names without regard to case.
void TestPictureFolder::folderNameIgnoresCase()
{
    QFETCH(QString, folderName);
    CatalogueFixture fixture;
    fixture.writeConfiguration(catalogueOf(QStringLiteral("GS"), 1));
    // writePhoto takes no folder, so the photos are written through writeFile with the folder's
    // name in the path.
    fixture.writeFile(folderName + QStringLiteral("/GS.jpg"), jpegBytes());
    fixture.writeFile(folderName + QStringLiteral("/GS_01.jpg"), jpegBytes());

    const LoadedCatalogue loaded = loadCatalogue(fixture);

    QCOMPARE(describeOverviews(*loaded.database), QStringList{"GS.jpg"});
    QCOMPARE(describeExamples(*loaded.database), QStringList{"1.1.1 GS_01.jpg"});
    QVERIFY2(loaded.report.problems.isEmpty(), qPrintable(problemsText(loaded.report)));
}

// The names cover three wrong orders. A numeric sort would put GS_012 before GS_0110, a
// case-sensitive one would move both gs_ names to the end, and one on lower-cased names would put
// GS_01_B before gs_01a, because '_' comes before 'a' but after 'Z'.
void TestPictureFolder::exampleOrder()
{
    // Upper-cased and compared code unit by code unit: ' ' < '.' < '1' < '2' < 'A' < 'Z' < '_'.
    const QStringList expected{"GS_01 roof.jpg", "GS_01.jpg",  "GS_0110.jpg", "GS_012.jpg",
                               "gs_01a.jpg",     "gs_01B.jpg", "GS_01Z.jpg",  "GS_01_B.jpg"};
    // Eight names give the hues 0, 45 and so on up to 315. A ninth would need 360, which is
    // outside the range of fromHsv, so a longer list needs a smaller step.
    const auto colourOf = [](qsizetype i) {
        return QColor::fromHsv(int(i) * 45, 255, 230);
    };
    CatalogueFixture fixture;
    fixture.writeConfiguration(catalogueOf(QStringLiteral("GS"), 1));
    // Written last name first, so that the order of creation cannot pass for the sorted order.
    for (qsizetype i = expected.size() - 1; i >= 0; --i)
        fixture.writePhoto(expected[i], QSize(32, 32), colourOf(i));

    const LoadedCatalogue loaded = loadCatalogue(fixture);
    const DegreeOfDamage& dod = loaded.database->DI[1].DOD[1];

    QStringList names;
    for (int slot = 1; slot <= dod.ExampleCount; ++slot)
        names << dod.ExamplePicture[slot].fileName;
    // Comparing the names first also fixes the count at eight; with an empty table the colour loop
    // below would check nothing.
    QCOMPARE(names, expected);
    // Slots start at 1 and colours at 0, hence slot - 1. This shows that each image stayed with
    // its own name during sorting.
    for (int slot = 1; slot <= dod.ExampleCount; ++slot)
        QVERIFY2(showsColour(dod.ExamplePicture[slot].image, colourOf(slot - 1)),
                 qPrintable(dod.ExamplePicture[slot].fileName));
}

// 26 files fill the table without a warning. 28 files leave two out, and the expected count is
// still 1 because both share one warning.
void TestPictureFolder::exampleCapacity_data()
{
    QTest::addColumn<int>("files");
    QTest::addColumn<int>("warnings");

    QTest::newRow("a full table") << 26 << 0;
    QTest::newRow("two files too many") << 28 << 1;
}

void TestPictureFolder::exampleCapacity()
{
    QFETCH(int, files);
    QFETCH(int, warnings);
    // Names in mixed letter case; those past the 26th in name order are left out.
    QStringList names;
    // Even numbers get "gs_01", odd ones "GS_01": gs_01_00.jpg, GS_01_01.jpg and so on. The
    // padding to two digits makes name order equal number order. A case-sensitive sort would put
    // the 14 GS names of the longer row first and hold the wrong 26.
    for (int k = 0; k < files; ++k)
        names << QStringLiteral("%1_%2.jpg")
                     .arg(k % 2 ? QStringLiteral("GS_01") : QStringLiteral("gs_01"))
                     .arg(k, 2, 10, QLatin1Char('0'));
    CatalogueFixture fixture;
    fixture.writeConfiguration(catalogueOf(QStringLiteral("GS"), 1));
    for (qsizetype k = names.size() - 1; k >= 0; --k)
        fixture.writePhoto(names[k], QSize(8, 8));

    const LoadedCatalogue loaded = loadCatalogue(fixture);
    const DegreeOfDamage& dod = loaded.database->DI[1].DOD[1];

    QCOMPARE(dod.ExampleCount, 26);
    QStringList held;
    // Reads the table to its full capacity and not just to ExampleCount, so the comparison also
    // fails if MaxExamples is no longer 26.
    for (int slot = 1; slot <= DegreeOfDamage::MaxExamples; ++slot)
        held << dod.ExamplePicture[slot].fileName;
    // first(26) needs at least 26 names, so no row may have fewer files than that.
    QCOMPARE(held, names.first(26));
    QCOMPARE(loaded.report.count(LoadProblem::Severity::Error), 0);
    // One warning names every file left out, and no file that is held.
    QVERIFY2(loaded.report.count(LoadProblem::Severity::Warning) == warnings,
             qPrintable(problemsText(loaded.report)));
    const QString text = problemsText(loaded.report);
    // With 26 files this loop has nothing to check; with 28 it looks for the names numbered 26 and
    // 27.
    for (qsizetype k = 26; k < names.size(); ++k)
        QVERIFY2(text.contains(names[k]), qPrintable(text));
    // Number 25 is the last file held, the one an off-by-one error in the list of left-out files
    // would name.
    QVERIFY2(!text.contains(names[25]), qPrintable(text));
}

void TestPictureFolder::undecodablePhotos()
{
    const QColor red(200, 30, 30);
    const QColor blue(30, 30, 200);
    CatalogueFixture fixture;
    fixture.writeConfiguration(catalogueOf(QStringLiteral("GS"), 1));
    fixture.writeFile(QStringLiteral("Examples/GS.jpg"), "not a photo");
    fixture.writePhoto(QStringLiteral("GS_01a.jpg"), QSize(16, 16), red);
    fixture.writeFile(QStringLiteral("Examples/GS_01b.jpg"), "not a photo either");
    // An empty file is a separate case from one with the wrong content, and both are expected to
    // give a warning.
    fixture.writeFile(QStringLiteral("Examples/GS_01c.jpg"), QByteArray());
    fixture.writePhoto(QStringLiteral("GS_01d.jpg"), QSize(16, 16), blue);

    const LoadedCatalogue loaded = loadCatalogue(fixture);
    const DamageDatabase& db = *loaded.database;

    QVERIFY(db.DI[1].DIPicture.isEmpty());
    QCOMPARE(describeExamples(db), (QStringList{"1.1.1 GS_01a.jpg", "1.1.2 GS_01d.jpg"}));
    QVERIFY(showsColour(db.DI[1].DOD[1].ExamplePicture[1].image, red));
    QVERIFY(showsColour(db.DI[1].DOD[1].ExamplePicture[2].image, blue));
    QVERIFY(db.DI[1].DOD[1].ExamplePicture[3].isEmpty());

    QCOMPARE(loaded.report.count(LoadProblem::Severity::Error), 0);
    // GS.jpg exists but cannot be decoded. That gives its warning alone, without the notice for a
    // missing overview on top.
    QCOMPARE(loaded.report.count(LoadProblem::Severity::Notice), 0);
    const QList<LoadProblem> warnings = problemsOf(loaded.report, LoadProblem::Severity::Warning);
    QVERIFY2(warnings.size() == 3, qPrintable(problemsText(loaded.report)));
    for (const char* name : {"GS.jpg", "GS_01b.jpg", "GS_01c.jpg"})
        QVERIFY2(someProblemNames(warnings, QString::fromLatin1(name)),
                 qPrintable(problemsText(loaded.report)));
}

// The capacity of 26 counts photos that can be decoded, not files that match by name.
void TestPictureFolder::undecodablePhotoTakesNoPlace_data()
{
    QTest::addColumn<int>("files");
    QTest::addColumn<QList<int>>("empty"); // numbers of the files that are empty
    QTest::addColumn<QStringList>("leftOut");

    // 27 files less one empty file are exactly 26, so nothing is left out although there are more
    // files than slots.
    QTest::newRow("27 files, one of them empty") << 27 << QList<int>{5} << QStringList{};
    // 27 usable files are one too many. As number 0 is the empty one, the slots hold numbers 1 to
    // 26 and number 27 is left out.
    QTest::newRow("28 files, one of them empty")
        << 28 << QList<int>{0} << QStringList{"GS_01_27.jpg"};
    // The 26 usable files already fill the table when the empty ones come up. Both are still
    // reported as empty, and neither counts as left out.
    QTest::newRow("28 files, the last two empty") << 28 << QList<int>{26, 27} << QStringList{};
}

void TestPictureFolder::undecodablePhotoTakesNoPlace()
{
    QFETCH(int, files);
    QFETCH(QList<int>, empty);
    QFETCH(QStringList, leftOut);
    CatalogueFixture fixture;
    fixture.writeConfiguration(catalogueOf(QStringLiteral("GS"), 1));
    // Works out the expected table alongside the writing: the first 26 names that are not empty
    // files.
    QStringList held;
    for (int k = 0; k < files; ++k) {
        const QString name = QStringLiteral("GS_01_%1.jpg").arg(k, 2, 10, QLatin1Char('0'));
        if (empty.contains(k)) {
            fixture.writeFile(QStringLiteral("Examples/") + name, QByteArray());
            continue;
        }
        fixture.writePhoto(name, QSize(8, 8));
        // A good file past the 26th is still written to the folder; it is just not expected in the
        // table.
        if (held.size() < 26)
            held << name;
    }

    const LoadedCatalogue loaded = loadCatalogue(fixture);
    const DegreeOfDamage& dod = loaded.database->DI[1].DOD[1];

    QCOMPARE(dod.ExampleCount, 26);
    QStringList names;
    for (int slot = 1; slot <= DegreeOfDamage::MaxExamples; ++slot)
        names << dod.ExamplePicture[slot].fileName;
    QCOMPARE(names, held);
    // The order matters, because the lists are compared entry by entry: first a warning for each
    // empty file, in number order, then the one for too many photos.
    QStringList expected;
    for (const int k : empty)
        expected << QStringLiteral("Examples/GS_01_%1.jpg: warning: empty file; the photo is left "
                                   "out")
                        .arg(k, 2, 10, QLatin1Char('0'));
    // For the second row this ends in "1 left out: GS_01_27.jpg". Rows without left-out files
    // expect no such line at all.
    if (!leftOut.isEmpty())
        expected << QStringLiteral("Examples: warning: more than 26 example photos for degree of "
                                   "damage 1 of \"Test indicator\"; %1 left out: ")
                            .arg(leftOut.size()) +
                        leftOut.join(QStringLiteral(", "));
    const QList<LoadProblem> warnings = problemsOf(loaded.report, LoadProblem::Severity::Warning);
    QStringList actual;
    for (const LoadProblem& warning : warnings)
        actual << warning.toText();
    // The loop variable is a reference, so each expected text is replaced by what problemLine
    // makes of it before it is compared with toText().
    for (QString& line : expected)
        line = problemLine(line);
    QCOMPARE(actual, expected);
}

// An indicator without an overview photo is still usable, so the report gets a notice for it and
// no warning. Both indicators lack theirs here, which makes two notices.
void TestPictureFolder::missingOverviewIsANotice()
{
    CatalogueFixture fixture;
    fixture.writeConfiguration(CatalogueFixture::workedExample());
    fixture.writePhoto(QStringLiteral("GS_01.jpg"));

    const LoadedCatalogue loaded = loadCatalogue(fixture);

    QCOMPARE(describeOverviews(*loaded.database), (QStringList{"-", "-"}));
    QCOMPARE(describeExamples(*loaded.database), QStringList{"1.1.1 GS_01.jpg"});
    QVERIFY2(!loaded.report.hasErrorsOrWarnings(), qPrintable(problemsText(loaded.report)));
    const QList<LoadProblem> notices = problemsOf(loaded.report, LoadProblem::Severity::Notice);
    QVERIFY2(notices.size() == 2, qPrintable(problemsText(loaded.report)));
    // The example's name GS_01.jpg does not contain "GS.jpg", so a text that mentions only the
    // example cannot satisfy this check.
    QVERIFY2(someProblemNames(notices, QStringLiteral("GS.jpg")),
             qPrintable(problemsText(loaded.report)));
    QVERIFY2(someProblemNames(notices, QStringLiteral("BF.jpg")),
             qPrintable(problemsText(loaded.report)));
}

// "largest" is the limit passed to the loader and "held" the size expected in memory. Each side is
// limited by itself and never enlarged, so proportions may change: 1000 x 300 with a limit of 757
// x 481 becomes 757 x 300.
void TestPictureFolder::decodedSize_data()
{
    QTest::addColumn<QSize>("photo");
    QTest::addColumn<QSize>("largest");
    QTest::addColumn<QSize>("held");

    // PhotoAreaSize is 757 x 481, as the row for a photo of 4032 x 3024 shows, so twice that is
    // the 1514 x 962 expected for the same photo below.
    const QSize twice = PhotoAreaSize * 2;
    QTest::newRow("large photo") << QSize(4032, 3024) << PhotoAreaSize << QSize(757, 481);
    QTest::newRow("small photo") << QSize(640, 480) << PhotoAreaSize << QSize(640, 480);
    QTest::newRow("wide photo") << QSize(1000, 300) << PhotoAreaSize << QSize(757, 300);
    QTest::newRow("tall photo") << QSize(300, 1000) << PhotoAreaSize << QSize(300, 481);
    QTest::newRow("photo of the area's size") << PhotoAreaSize << PhotoAreaSize << PhotoAreaSize;
    QTest::newRow("large photo, high-dpi screen") << QSize(4032, 3024) << twice << QSize(1514, 962);
    QTest::newRow("small photo, high-dpi screen") << QSize(640, 480) << twice << QSize(640, 480);
}

// Uses one size for an overview and an example, so both kinds of photo are held to the same limit.
void TestPictureFolder::decodedSize()
{
    QFETCH(QSize, photo);
    QFETCH(QSize, largest);
    QFETCH(QSize, held);
    const QColor overviewColour(210, 120, 40);
    const QColor exampleColour(40, 90, 180);
    CatalogueFixture fixture;
    fixture.writeConfiguration(catalogueOf(QStringLiteral("GS"), 1));
    fixture.writePhoto(QStringLiteral("GS.jpg"), photo, overviewColour);
    fixture.writePhoto(QStringLiteral("GS_01.jpg"), photo, exampleColour);

    const LoadedCatalogue loaded = loadCatalogue(fixture, largest);
    const DamageIndicator& indicator = loaded.database->DI[1];

    // Reducing a photo is normal and must not be reported, not even as a notice.
    QVERIFY2(loaded.report.problems.isEmpty(), qPrintable(problemsText(loaded.report)));
    QCOMPARE(indicator.DIPicture.image.size(), held);
    QCOMPARE(indicator.DOD[1].ExamplePicture[1].image.size(), held);
    // The size alone would also be right for a blank image, so the colour is checked at the centre
    // and out to the corners.
    QVERIFY(showsColour(indicator.DIPicture.image, overviewColour));
    QVERIFY(showsColour(indicator.DOD[1].ExamplePicture[1].image, exampleColour));
}

// Runs with a QCoreApplication, so no display is needed; QImage works without one.
QTEST_GUILESS_MAIN(TestPictureFolder)
#include "tst_picturefolder.moc"
