// skelvo-check on a catalogue that does not fit in memory, run under an address-space limit:
// loading stops decoding when memory runs out, keeps the photos it holds, reads the rest of
// Skelvo.cfg on and says so once, instead of aborting.

#include "CatalogueFixture.h"
#include "PictureSamples.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

namespace {

// 30 indicators of 20 DODs with two photos each: 1,200 photos of 757 x 481, about 1.7 GB held.
constexpr int Indicators = 30;
constexpr int Degrees = 20;
constexpr int PhotosPerDegree = 2;
constexpr qint64 AddressSpaceLimit = 1024LL * 1024 * 1024;

} // namespace

class TestLowMemory : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void outOfMemoryIsReportedOnce_data();
    void outOfMemoryIsReportedOnce();
    void hostilePhotoCostsNoOther();

private:
    CatalogueFixture m_catalogue;
    QString m_prlimit;
};

void TestLowMemory::initTestCase()
{
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("AddressSanitizer needs more address space than the limit leaves");
#endif
    m_prlimit = QStandardPaths::findExecutable(QStringLiteral("prlimit"));
    if (m_prlimit.isEmpty())
        QSKIP("prlimit (util-linux) is not installed");

    QStringList lines;
    for (int di = 1; di <= Indicators; ++di) {
        lines << QStringLiteral("Indicator %1").arg(di) << QStringLiteral("I%1").arg(di)
              << QString();
        for (int dod = 1; dod <= Degrees; ++dod)
            lines << QStringLiteral("Degree %1").arg(dod) << QStringLiteral("70, 60, 85");
        lines << QString();
    }
    lines << QStringLiteral("====");
    m_catalogue.writeConfiguration(lines);
    // One photo, linked under every name: the catalogue is quick to make and takes no disk.
    m_catalogue.writePhoto(QStringLiteral("photo.jpeg"), QSize(757, 481), QColor(90, 140, 60));
    const QDir examples(m_catalogue.examplesFolder());
    for (int di = 1; di <= Indicators; ++di)
        for (int dod = 1; dod <= Degrees; ++dod)
            for (int k = 0; k < PhotosPerDegree; ++k)
                QVERIFY(QFile::link(QStringLiteral("photo.jpeg"),
                                    examples.filePath(QStringLiteral("I%1_%2%3.jpg")
                                                          .arg(di)
                                                          .arg(dod, 2, 10, QLatin1Char('0'))
                                                          .arg(QChar(u'a' + k)))));
}

void TestLowMemory::outOfMemoryIsReportedOnce_data()
{
    QTest::addColumn<int>("threads");

    QTest::newRow("one thread") << 1;
    QTest::newRow("two threads") << 2;
}

void TestLowMemory::outOfMemoryIsReportedOnce()
{
    QFETCH(int, threads);

    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("SKELVO_DECODE_THREADS"), QString::number(threads));
    process.setProcessEnvironment(environment);
    process.start(m_prlimit, {QStringLiteral("--as=%1").arg(AddressSpaceLimit),
                              QStringLiteral(SKELVO_CHECK), m_catalogue.folder()});
    QVERIFY(process.waitForFinished(120000));
    const QString out = QString::fromUtf8(process.readAllStandardOutput());
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QVERIFY2(process.exitCode() == 1, qPrintable(out + process.readAllStandardError()));

    // Every indicator and degree is read; some photos are held, and the rest are not loaded.
    const QRegularExpressionMatch catalogue =
        QRegularExpression(QStringLiteral("^Catalogue: 30 indicators, 600 degrees of damage, "
                                          "(\\d+) example photos, 0 overview photos$"),
                           QRegularExpression::MultilineOption)
            .match(out);
    QVERIFY2(catalogue.hasMatch(), qPrintable(out.left(2000)));
    const int held = catalogue.captured(1).toInt();
    QVERIFY2(held > 0 && held < Indicators * Degrees * PhotosPerDegree, qPrintable(out.left(200)));

    // One error says so, naming the first photo not loaded; no photo gets a problem of its own.
    const QRegularExpression outOfMemory(
        QStringLiteral("^Examples: error: out of memory after %1 photos; Examples/I\\d+_\\d\\d[ab]"
                       "\\.jpg and later photos are not loaded$")
            .arg(held),
        QRegularExpression::MultilineOption);
    QVERIFY2(outOfMemory.match(out).hasMatch(), qPrintable(out.right(3000)));
    QCOMPARE(out.count(QStringLiteral("memory")), 1);
    QVERIFY2(out.contains(QStringLiteral("\nProblems: 1 error, 0 warnings, 30 notices\n")),
             qPrintable(out.right(3000)));
}

void TestLowMemory::hostilePhotoCostsNoOther()
{
    // A progressive frame of 14000 x 14000 in a few hundred bytes, whose coefficients take 1.2 GB:
    // more than the decode budget under the limit, so it is left out before anything is
    // allocated, and the photos after it load.
    CatalogueFixture catalogue;
    catalogue.writeConfiguration(
        {"Garden shed", "GS", "", "Door blown in", "70, 60, 85", "", "===="});
    catalogue.writeFile("Examples/GS.jpg", coefficientBomb(QSize(14000, 14000), 3));
    for (const char* name : {"GS_01a.jpg", "GS_01b.jpg", "GS_01c.jpg"})
        catalogue.writePhoto(QString::fromLatin1(name), QSize(1600, 1200));

    QProcess process;
    process.start(m_prlimit, {QStringLiteral("--as=%1").arg(AddressSpaceLimit),
                              QStringLiteral(SKELVO_CHECK), catalogue.folder()});
    QVERIFY(process.waitForFinished(60000));
    const QString out = QString::fromUtf8(process.readAllStandardOutput());

    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QVERIFY2(process.exitCode() == 1, qPrintable(out));
    QVERIFY2(out.contains(QStringLiteral("Catalogue: 1 indicator, 1 degree of damage, 3 example "
                                         "photos, 0 overview photos\n")),
             qPrintable(out));
    QVERIFY2(QRegularExpression(QStringLiteral("^Examples/GS.jpg: warning: decoding it would take "
                                               "1.1 GB \\(\\d+ bytes\\), more than the .* that "
                                               "decoding may take at once"),
                                QRegularExpression::MultilineOption)
                 .match(out)
                 .hasMatch(),
             qPrintable(out));
    QVERIFY2(!out.contains(QStringLiteral("memory after")), qPrintable(out));
}

QTEST_GUILESS_MAIN(TestLowMemory)
#include "tst_low_memory.moc"
