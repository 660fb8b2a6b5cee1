// SPDX-License-Identifier: GPL-3.0-or-later
// skelvo-check on a catalogue that does not fit in memory, run under address-space limits: loading
// holds the photos before the first that does not fit, the same ones on any number of threads
// and in every run, reads the rest of Skelvo.cfg on and says so once, and never crashes. A hostile
// photo larger than the decode budget is left out and costs no other photo.

#include "CatalogueFixture.h"
#include "PictureSamples.h"

#include <QDir>
#include <QFile>
#include <QLinearGradient>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

namespace {

// 30 indicators of 20 DODs with a 12-megapixel photo each: 600 photos held at 757 x 481, about
// 870 MB, each of them a 12 MB image when decoded.
constexpr int Indicators = 30;
constexpr int Degrees = 20;
constexpr qint64 Megabyte = 1024 * 1024;
constexpr qint64 AddressSpaceLimit = 1024 * Megabyte;

} // namespace

class TestLowMemory : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void sameCatalogueOnEveryThreadCount_data();
    void sameCatalogueOnEveryThreadCount();
    void hostilePhotoCostsNoOther();
    void pngTextCostsOnlyItsPixels();

private:
    CatalogueFixture m_catalogue;
    QString m_prlimit;
};

void TestLowMemory::initTestCase()
{
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("AddressSanitizer needs more address space than the limit leaves");
#elif defined(Q_OS_WIN)
    QSKIP("the limits are POSIX resource limits (prlimit), which Windows does not have");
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
    QImage photo(4032, 3024, QImage::Format_RGB32);
    QLinearGradient gradient(0, 0, photo.width(), photo.height());
    gradient.setColorAt(0, QColor(90, 140, 60));
    gradient.setColorAt(1, QColor(200, 180, 120));
    QPainter(&photo).fillRect(photo.rect(), gradient);
    QDir().mkpath(m_catalogue.examplesFolder());
    const QDir examples(m_catalogue.examplesFolder());
    QVERIFY(photo.save(examples.filePath(QStringLiteral("photo.jpeg")), "JPEG", 90));
    for (int di = 1; di <= Indicators; ++di)
        for (int dod = 1; dod <= Degrees; ++dod)
            QVERIFY(QFile::link(
                QStringLiteral("photo.jpeg"),
                examples.filePath(
                    QStringLiteral("I%1_%2.jpg").arg(di).arg(dod, 2, 10, QLatin1Char('0')))));
}

void TestLowMemory::sameCatalogueOnEveryThreadCount_data()
{
    QTest::addColumn<int>("megabytes");

    QTest::newRow("400 MB") << 400;
    QTest::newRow("800 MB") << 800;
}

void TestLowMemory::sameCatalogueOnEveryThreadCount()
{
    QFETCH(int, megabytes);

    QList<int> held;
    for (const int threads : {1, 2, 8, 16}) {
        for (int run = 1; run <= 2; ++run) {
            const QString which = QStringLiteral("%1 threads, run %2").arg(threads).arg(run);
            QProcess process;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("SKELVO_DECODE_THREADS"), QString::number(threads));
            process.setProcessEnvironment(environment);
            process.start(m_prlimit, {QStringLiteral("--as=%1").arg(megabytes * Megabyte),
                                      QStringLiteral(SKELVO_CHECK), m_catalogue.folder()});
            QVERIFY2(process.waitForFinished(120000), qPrintable(which));
            const QString out = QString::fromUtf8(process.readAllStandardOutput());
            const QString failure =
                which + u'\n' + out.right(2000) + QString::fromUtf8(process.readAllStandardError());
            QVERIFY2(process.exitStatus() == QProcess::NormalExit, qPrintable(failure));
            QVERIFY2(process.exitCode() == 1, qPrintable(failure));

            // Every indicator and degree is read; some photos are held, and the rest are not
            // loaded.
            const QRegularExpressionMatch catalogue =
                QRegularExpression(QStringLiteral("^Catalogue: 30 indicators, 600 degrees of "
                                                  "damage, (\\d+) example photos, 0 overview "
                                                  "photos$"),
                                   QRegularExpression::MultilineOption)
                    .match(out);
            QVERIFY2(catalogue.hasMatch(), qPrintable(failure));
            held << catalogue.captured(1).toInt();
            QVERIFY2(held.last() > 0 && held.last() < Indicators * Degrees, qPrintable(failure));

            // One error says so, naming the first photo not loaded; no photo gets a problem of
            // its own.
            const QRegularExpression outOfMemory(
                QStringLiteral("^Examples: error: out of memory after %1 photos; "
                               "Examples/I\\d+_\\d\\d\\.jpg and later photos are not loaded$")
                    .arg(held.last()),
                QRegularExpression::MultilineOption);
            QVERIFY2(outOfMemory.match(out).hasMatch(), qPrintable(failure));
            QVERIFY2(out.count(QStringLiteral("memory")) == 1, qPrintable(failure));
            QVERIFY2(out.contains(QStringLiteral("\nProblems: 1 error, 0 warnings, 30 notices\n")),
                     qPrintable(failure));
            // The same photos whatever the threads, in every run.
            QVERIFY2(held.last() == held.first(),
                     qPrintable(QStringLiteral("%1: %2 photos held, against %3 on one thread")
                                    .arg(which)
                                    .arg(held.last())
                                    .arg(held.first())));
        }
    }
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

void TestLowMemory::pngTextCostsOnlyItsPixels()
{
    // A PNG of 100 x 100 with 1,000 zTXt chunks, each 7.9 MB of text in 7.7 KB: 7.7 MB on disk,
    // which libpng would inflate chunk by chunk and Qt's reader keep with the image as text,
    // tens of gigabytes. Its side data is taken out before it is decoded, so under the limit it
    // is held as any picture of its size, beside the photo after it.
    CatalogueFixture catalogue;
    catalogue.writeConfiguration(
        {"Garden shed", "GS", "", "Door blown in", "70, 60, 85", "", "===="});
    const QByteArray chunk = compressedTextChunk(7'900'000);
    QByteArray chunks;
    chunks.reserve(1000 * chunk.size());
    for (int copy = 0; copy < 1000; ++copy)
        chunks += chunk;
    catalogue.writeFile("Examples/GS_01a.jpg", withPngChunks(blackPng(QSize(100, 100)), chunks));
    catalogue.writePhoto(QStringLiteral("GS_01b.jpg"), QSize(1600, 1200));

    QProcess process;
    process.start(m_prlimit, {QStringLiteral("--as=%1").arg(AddressSpaceLimit),
                              QStringLiteral(SKELVO_CHECK), catalogue.folder()});
    QVERIFY(process.waitForFinished(60000));
    const QString out = QString::fromUtf8(process.readAllStandardOutput()) +
                        QString::fromUtf8(process.readAllStandardError());

    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QVERIFY2(process.exitCode() == 0, qPrintable(out));
    QVERIFY2(out.contains(QStringLiteral("Catalogue: 1 indicator, 1 degree of damage, 2 example "
                                         "photos, 0 overview photos\n")),
             qPrintable(out));
}

QTEST_GUILESS_MAIN(TestLowMemory)
#include "tst_low_memory.moc"
