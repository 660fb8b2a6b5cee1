// SPDX-License-Identifier: GPL-3.0-or-later
// A catalogue of hostile photos beside 25 ordinary ones: a scan bomb, a coefficient bomb, a photo
// that no DCT scale shrinks, a sparse file of a terabyte, an SVG bomb and a GIF whose screen of
// 0 x 0 hides a frame of 8000 x 8000. Each is left out with a
// warning that says why, none costs another photo, and the catalogue is the same on any number
// of threads. And a catalogue of nothing but scan bombs, refused at once.

#include "CatalogueFixture.h"
#include "CatalogueLoad.h"
#include "PictureSamples.h"

#include <QtTest>

namespace {

constexpr int OrdinaryPhotos = 25;

// The ordinary photos are GS_01_00 to GS_01_24; the hostile ones sort between them.
QString ordinaryName(int photo)
{
    return QStringLiteral("GS_01_%1.jpg").arg(photo, 2, 10, QLatin1Char('0'));
}

} // namespace

class TestHostilePhotos : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void eachLeftOutAlone_data();
    void eachLeftOutAlone();
    void scanBombsRefusedAtOnce();

private:
    CatalogueFixture m_fixture;
};

void TestHostilePhotos::initTestCase()
{
    m_fixture.writeConfiguration(
        {"Garden shed", "GS", "", "Door blown in", "70, 60, 85", "", "===="});
    for (int photo = 0; photo < OrdinaryPhotos; ++photo)
        m_fixture.writeFile(QStringLiteral("Examples/") + ordinaryName(photo),
                            detailedJpegBytes(QSize(1600, 1200), photo));
    m_fixture.writeFile("Examples/GS_01_00 scans.jpg",
                        progressiveScanBomb(QSize(14000, 14000), 2000));
    m_fixture.writeFile("Examples/GS_01_05 coefficients.jpg",
                        coefficientBomb(QSize(14000, 14000), 3));
    m_fixture.writeFile("Examples/GS_01_10 narrow.jpg", flatBaselineJpeg(QSize(1729, 65500)));
    m_fixture.writeFile("Examples/GS_01_15 drawing.jpg", svgBomb(qint64(3) << 30));
    m_fixture.writeFile("Examples/GS_01_17 screen.jpg",
                        gifOfFrame(QSize(0, 0), QRect(0, 0, 8000, 8000)));
    QFile sparse(QDir(m_fixture.examplesFolder()).filePath("GS_01_20 terabyte.jpg"));
    QVERIFY(sparse.open(QIODevice::WriteOnly) && sparse.resize(qint64(1) << 40));
}

void TestHostilePhotos::eachLeftOutAlone_data()
{
    QTest::addColumn<int>("threads");

    QTest::newRow("1 thread") << 1;
    QTest::newRow("4 threads") << 4;
    QTest::newRow("16 threads") << 16;
}

void TestHostilePhotos::eachLeftOutAlone()
{
    QFETCH(int, threads);

    // A decode budget of 256 MB.
    LoadOptions options;
    options.decodeThreads = threads;
    options.memory = LoadMemory::of(qint64(1) << 30);
    const LoadedCatalogue loaded = readConfiguration(m_fixture.folder(), PhotoAreaSize, options);

    QStringList held;
    for (int photo = 0; photo < OrdinaryPhotos; ++photo)
        held << QStringLiteral("1.1.%1 %2").arg(photo + 1).arg(ordinaryName(photo));
    QCOMPARE(describeExamples(*loaded.database), held);
    const QStringList warnings = placesOf(loaded.report, LoadProblem::Severity::Warning);
    QCOMPARE(warnings,
             (QStringList{"Examples/GS_01_00 scans.jpg", "Examples/GS_01_05 coefficients.jpg",
                          "Examples/GS_01_10 narrow.jpg", "Examples/GS_01_15 drawing.jpg",
                          "Examples/GS_01_17 screen.jpg", "Examples/GS_01_20 terabyte.jpg"}));
    const QList<LoadProblem> problems = problemsOf(loaded.report, LoadProblem::Severity::Warning);
    const QStringList starts{
        "it has 2000 scans",           "decoding it would take 1.1 GB",
        "decoding it would take 436.", "not a picture Skelvo reads (gzip",
        "decoding it would take 736.", "it is 1024.0 GB",
    };
    for (qsizetype i = 0; i < starts.size(); ++i)
        QVERIFY2(problems[i].message.startsWith(starts[i]), qPrintable(problems[i].message));
    QCOMPARE(problemsOf(loaded.report, LoadProblem::Severity::Error).size(), 0);
}

// Two degrees full of scan bombs of a few hundred bytes, each 200 megapixels in 59 scans that code
// nothing: decoded, they took 42 s and 6.1 GB; refused from their markers, milliseconds.
void TestHostilePhotos::scanBombsRefusedAtOnce()
{
    CatalogueFixture fixture;
    fixture.writeConfiguration({"Garden shed", "GS", "", "Door blown in", "70, 60, 85",
                                "Shed rolled over", "90, 75, 105", "", "===="});
    const QByteArray bomb = emptyScanBomb(QSize(16000, 12500), 3, 59);
    QVERIFY(bomb.size() < 1000);
    for (int dod = 1; dod <= 2; ++dod)
        for (int photo = 0; photo < DegreeOfDamage::MaxExamples; ++photo)
            fixture.writeFile(QStringLiteral("Examples/GS_%1_%2.jpg")
                                  .arg(dod, 2, 10, QLatin1Char('0'))
                                  .arg(photo, 2, 10, QLatin1Char('0')),
                              bomb);

    QElapsedTimer timer;
    timer.start();
    const LoadedCatalogue loaded = loadCatalogue(fixture);
    const qint64 elapsed = timer.elapsed();

    qInfo("%d scan bombs refused in %lld ms", 2 * DegreeOfDamage::MaxExamples, elapsed);
    QCOMPARE(describeExamples(*loaded.database), QStringList());
    const QList<LoadProblem> warnings = problemsOf(loaded.report, LoadProblem::Severity::Warning);
    QCOMPARE(warnings.size(), 2 * DegreeOfDamage::MaxExamples);
    for (const LoadProblem& warning : warnings)
        QVERIFY2(warning.message.startsWith(QLatin1String("its 59 scans pass over")),
                 qPrintable(warning.message));
    // A hang guard: decoding even one of them takes longer.
    QVERIFY2(elapsed < 2000, qPrintable(QString::number(elapsed)));
}

QTEST_GUILESS_MAIN(TestHostilePhotos)
#include "tst_hostilephotos.moc"
