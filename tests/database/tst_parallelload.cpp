// SPDX-License-Identifier: GPL-3.0-or-later
// Photos decoded on worker threads: whatever the number of threads, the loader fills the same
// slots in the same order with the same pixels and reports the same problems in the same order.
// A stop asked while loading (the user closed the splash window) ends it without decoding more.

#include "CatalogueFixture.h"
#include "CatalogueLoad.h"
#include "ProgramOutput.h"

#include <QtTest>

namespace {

// Every photo slot of the catalogue with its file name and pixels, in catalogue order.
struct HeldPhoto {
    QString place;
    QImage image;
};

QList<HeldPhoto> heldPhotos(const DamageDatabase& db)
{
    QList<HeldPhoto> photos;
    for (int di = 1; di <= db.DICount; ++di) {
        const DamageIndicator& indicator = db.DI[di];
        photos << HeldPhoto{QStringLiteral("%1.0 %2").arg(di).arg(indicator.DIPicture.fileName),
                            indicator.DIPicture.image};
        for (int dod = 1; dod <= indicator.DODCount; ++dod)
            for (int slot = 1; slot <= DegreeOfDamage::MaxExamples; ++slot) {
                const Picture& picture = indicator.DOD[dod].ExamplePicture[slot];
                photos << HeldPhoto{
                    QStringLiteral("%1.%2.%3 %4").arg(di).arg(dod).arg(slot).arg(picture.fileName),
                    picture.image};
            }
    }
    return photos;
}

QStringList problemLines(const LoadReport& report)
{
    QStringList lines;
    for (const LoadProblem& problem : report.problems)
        lines << problem.toText();
    return lines;
}

} // namespace

class TestParallelLoad : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void sameCatalogueWhateverTheThreads_data();
    void sameCatalogueWhateverTheThreads();
    void stopped_data();
    void stopped();
    void sameCatalogueWhenMemoryIsShort_data();
    void sameCatalogueWhenMemoryIsShort();
    void headersNameTheSamePhotos_data();
    void headersNameTheSamePhotos();

private:
    CatalogueFixture m_fixture;
};

// GS: an overview larger than it is held, DOD 1 with 30 files of which 2 do not decode and one
// is a JPEG cut short (so 26 are held and 2 that decode are left out), DOD 2 with a photo
// declaring 30000 x 30000 pixels, DOD 3 with none. BF: no overview photo, one photo.
void TestParallelLoad::initTestCase()
{
    m_fixture.writeConfiguration({"Garden shed", "GS", "", "Door blown in", "70, 60, 85",
                                  "Shed rolled over", "90, 75, 105", "Shed gone", "110, 95, 130",
                                  "", "Board fence", "BF", "", "Boards blown out", "75, 65, 90", "",
                                  "===="});
    m_fixture.writeFile(QStringLiteral("Examples/GS.jpg"), detailedJpegBytes(QSize(1600, 1200)));
    for (int k = 0; k < 30; ++k) {
        const QString name =
            QStringLiteral("Examples/GS_01_%1.jpg").arg(k, 2, 10, QLatin1Char('0'));
        if (k == 3)
            m_fixture.writeFile(name, QByteArray());
        else if (k == 11)
            m_fixture.writeFile(name, "not a photo");
        else if (k == 7)
            m_fixture.writeFile(name, cutShort(detailedJpegBytes(QSize(320, 240), k)));
        else
            m_fixture.writeFile(name, detailedJpegBytes(QSize(96 + k, 64), k));
    }
    m_fixture.writeFile(QStringLiteral("Examples/GS_02.jpg"),
                        withDeclaredSize(detailedJpegBytes(QSize(64, 48)), QSize(30000, 30000)));
    m_fixture.writeFile(QStringLiteral("Examples/BF_01.jpg"), detailedJpegBytes(QSize(80, 60)));
}

void TestParallelLoad::sameCatalogueWhateverTheThreads_data()
{
    QTest::addColumn<int>("threads");

    QTest::newRow("2 threads") << 2;
    QTest::newRow("4 threads") << 4;
    QTest::newRow("as many as the machine runs") << 0;
}

void TestParallelLoad::sameCatalogueWhateverTheThreads()
{
    QFETCH(int, threads);

    const LoadedCatalogue sequential = loadCatalogue(m_fixture, PhotoAreaSize, 1);
    const LoadedCatalogue parallel = loadCatalogue(m_fixture, PhotoAreaSize, threads);

    // The catalogue the sequential loader gives is the one described above.
    QStringList held;
    for (int k = 0; k < 30; ++k)
        if (k != 3 && k != 11 && held.size() < 26)
            held << QStringLiteral("1.1.%1 GS_01_%2.jpg")
                        .arg(held.size() + 1)
                        .arg(k, 2, 10, QLatin1Char('0'));
    held << QStringLiteral("2.1.1 BF_01.jpg");
    QCOMPARE(describeExamples(*sequential.database), held);
    QCOMPARE(describeOverviews(*sequential.database), (QStringList{"GS.jpg", "-"}));
    QCOMPARE(sequential.database->DI[1].DIPicture.image.size(), QSize(757, 481));
    const QStringList problems = problemLines(sequential.report);
    QCOMPARE(problems.size(), 6);
    QVERIFY2(problems[0].startsWith(
                 problemLine(QStringLiteral("Examples/GS_01_03.jpg: warning: empty file"))),
             qPrintable(problems.join(u'\n')));
    QVERIFY2(problems[1].startsWith(
                 problemLine(QStringLiteral("Examples/GS_01_07.jpg: warning: damaged"))),
             qPrintable(problems.join(u'\n')));
    QVERIFY2(problems[2].startsWith(
                 problemLine(QStringLiteral("Examples/GS_01_11.jpg: warning: not a picture"))),
             qPrintable(problems.join(u'\n')));
    QCOMPARE(problems[3], QStringLiteral("Examples: warning: more than 26 example photos for "
                                         "degree of damage 1 of \"Garden shed\"; 2 left out: "
                                         "GS_01_28.jpg, GS_01_29.jpg"));
    QVERIFY2(problems[4].startsWith(problemLine(
                 QStringLiteral("Examples/GS_02.jpg: warning: declares 30000 x 30000 pixels"))),
             qPrintable(problems.join(u'\n')));
    QCOMPARE(problems[5],
             problemLine(QStringLiteral("Examples/BF.jpg: notice: no overview photo for indicator "
                                        "2 \"Board fence\"")));

    // The parallel loader gives the very same.
    QCOMPARE(describeTexts(*parallel.database), describeTexts(*sequential.database));
    QCOMPARE(problemLines(parallel.report), problems);
    QCOMPARE(parallel.report.unmatchedNames(), sequential.report.unmatchedNames());
    const QList<HeldPhoto> expected = heldPhotos(*sequential.database);
    const QList<HeldPhoto> actual = heldPhotos(*parallel.database);
    QCOMPARE(actual.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        QCOMPARE(actual[i].place, expected[i].place);
        QVERIFY2(actual[i].image == expected[i].image, qPrintable(expected[i].place));
    }
}

void TestParallelLoad::stopped_data()
{
    QTest::addColumn<int>("threads");
    QTest::newRow("one thread") << 1;
    QTest::newRow("4 threads") << 4;
}

// Asked before reading begins, a stop leaves every photo undecoded and the file unread.
void TestParallelLoad::stopped()
{
    QFETCH(int, threads);
    std::stop_source stop;
    stop.request_stop();

    const LoadedCatalogue loaded =
        readConfiguration(m_fixture.folder(), PhotoAreaSize, threads, stop.get_token());

    QVERIFY(loaded.report.configurationOpened);
    QCOMPARE(loaded.database->DICount, 0);
    QCOMPARE(describeExamples(*loaded.database), QStringList());

    // Without the stop, the same call reads it all.
    const LoadedCatalogue whole = readConfiguration(m_fixture.folder(), PhotoAreaSize, threads);
    QCOMPARE(whole.database->DICount, 2);
}

void TestParallelLoad::sameCatalogueWhenMemoryIsShort_data()
{
    QTest::addColumn<int>("threads");

    QTest::newRow("2 threads") << 2;
    QTest::newRow("4 threads") << 4;
    QTest::newRow("16 threads") << 16;
}

void TestParallelLoad::sameCatalogueWhenMemoryIsShort()
{
    // 40 photos held at 757 x 481, 1.4 MB each, where the photos held may take 32 MB: those
    // before the first that does not fit are held, in file order, whatever the threads.
    QFETCH(int, threads);
    CatalogueFixture fixture;
    fixture.writeConfiguration({"Garden shed", "GS", "", "Door blown in", "70, 60, 85",
                                "Shed rolled over", "90, 75, 105", "", "===="});
    const QByteArray photo = detailedJpegBytes(QSize(1600, 1200));
    for (int k = 0; k < 40; ++k)
        fixture.writeFile(QStringLiteral("Examples/GS_%1_%2.jpg")
                              .arg(k < 20 ? 1 : 2, 2, 10, QLatin1Char('0'))
                              .arg(k, 2, 10, QLatin1Char('0')),
                          photo);
    LoadOptions options;
    options.memory = LoadMemory::of(64 << 20);
    options.decodeThreads = 1;
    const LoadedCatalogue sequential = readConfiguration(fixture.folder(), PhotoAreaSize, options);
    options.decodeThreads = threads;
    const LoadedCatalogue parallel = readConfiguration(fixture.folder(), PhotoAreaSize, options);

    const qsizetype held = describeExamples(*sequential.database).size();
    QVERIFY2(held > 10 && held < 40, qPrintable(QString::number(held)));
    QVERIFY(qint64(held) * 757 * 481 * 4 <= options.memory->heldBytes);
    QCOMPARE(problemLines(sequential.report).last(),
             QStringLiteral("Examples: error: out of memory after %1 photos; Examples/GS_02_%2.jpg "
                            "and later photos are not loaded")
                 .arg(held)
                 .arg(held, 2, 10, QLatin1Char('0')));
    QCOMPARE(describeExamples(*parallel.database), describeExamples(*sequential.database));
    QCOMPARE(problemLines(parallel.report), problemLines(sequential.report));
}

void TestParallelLoad::headersNameTheSamePhotos_data()
{
    sameCatalogueWhateverTheThreads_data();
    QTest::newRow("1 thread") << 1;
}

// Read from the headers alone, the same photos take the same slots and the same refusals are
// reported, with no image held and no pixel decoded: the JPEG cut short within its pixels is
// named, and only the warning of its damage is missing. Progress counts every photo once.
void TestParallelLoad::headersNameTheSamePhotos()
{
    QFETCH(int, threads);
    const LoadedCatalogue decoded = loadCatalogue(m_fixture, PhotoAreaSize, 1);
    QList<std::pair<qsizetype, qsizetype>> steps;
    LoadOptions options;
    options.decodeThreads = threads;
    options.reading = PhotoReading::HeadersOnly;
    options.progress = [&steps](qsizetype done, qsizetype total) {
        steps.append({done, total});
    };
    const LoadedCatalogue named = readConfiguration(m_fixture.folder(), PhotoAreaSize, options);

    const QList<HeldPhoto> expected = heldPhotos(*decoded.database);
    const QList<HeldPhoto> actual = heldPhotos(*named.database);
    QCOMPARE(actual.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        QCOMPARE(actual[i].place, expected[i].place);
        QVERIFY2(actual[i].image.isNull(), qPrintable(actual[i].place));
    }
    QStringList expectedProblems = problemLines(decoded.report);
    expectedProblems.removeAt(1); // GS_01_07.jpg: damaged
    QCOMPARE(problemLines(named.report), expectedProblems);

    QCOMPARE(steps.size(), 33); // GS.jpg, GS_01_00 to GS_01_29, GS_02, BF_01
    for (qsizetype i = 0; i < steps.size(); ++i)
        QCOMPARE(steps[i], (std::pair<qsizetype, qsizetype>(i + 1, 33)));
}

QTEST_GUILESS_MAIN(TestParallelLoad)
#include "tst_parallelload.moc"
