// SPDX-License-Identifier: GPL-3.0-or-later
// Closing the splash window while photos decode ends start-up within half a second: the decodes
// in progress break off (libjpeg's progress monitor, a failed read for Qt's readers), those not
// started are dropped, and the main window never shows. Two decode threads, each decoding photos
// that take most of a second, so that a close always lands inside two decodes.

#include "CatalogueFixture.h"
#include "PictureSamples.h"
#include "StartUp.h"
#include "frmSpash.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace {

// The bound on the time from the close to the end; AddressSanitizer's own work when the decodes
// give back their hundreds of megabytes takes several times as long, so there it is a hang guard.
#ifdef __SANITIZE_ADDRESS__
constexpr qint64 MostMs = 2000;
#else
constexpr qint64 MostMs = 500;
#endif

} // namespace

class TestCloseWhileLoading : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void endsAtOnce_data();
    void endsAtOnce();
};

void TestCloseWhileLoading::initTestCase()
{
    qputenv("SKELVO_DECODE_THREADS", "2");
}

void TestCloseWhileLoading::endsAtOnce_data()
{
    QTest::addColumn<QByteArray>("photo");

    QTest::newRow("progressive JPEGs") << flatProgressiveJpeg(QSize(16000, 12500));
    QTest::newRow("PNGs") << flatRgbPng(QSize(8000, 8000));
}

void TestCloseWhileLoading::endsAtOnce()
{
    QFETCH(QByteArray, photo);
    CatalogueFixture catalogue;
    catalogue.writeConfiguration({"Slow shed", "SS", "A shed whose photos take long to decode.", "",
                                  "Door blown in", "70, 60, 85", "Roof gone", "90, 75, 105", "",
                                  "===="});
    for (int dod = 1; dod <= 2; ++dod)
        for (int slot = 0; slot < 26; ++slot)
            catalogue.writeFile(QStringLiteral("Examples/SS_%1_%2.jpg")
                                    .arg(dod, 2, 10, QLatin1Char('0'))
                                    .arg(slot, 2, 10, QLatin1Char('0')),
                                photo);

    // A second into the load, as a close of the window would: it goes, and says so.
    QElapsedTimer sinceClose;
    QTimer::singleShot(1000, qApp, [&] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* splash = qobject_cast<frmSpash*>(window); splash && splash->isVisible()) {
                sinceClose.start();
                splash->close();
                emit splash->closedByUser();
            }
    });
    StartUp startUp(catalogue.folder());
    const int status = startUp.run();
    const qint64 closedMs = sinceClose.isValid() ? sinceClose.elapsed() : -1;

    qInfo("start-up ended %lld ms after the close", closedMs);
    QCOMPARE(status, 0);
    QVERIFY(startUp.closedWhileLoading());
    QVERIFY(!startUp.mainWindow());
    QVERIFY2(closedMs >= 0 && closedMs < MostMs, qPrintable(QString::number(closedMs)));
}

QTEST_MAIN(TestCloseWhileLoading)
#include "tst_closewhileloading.moc"
