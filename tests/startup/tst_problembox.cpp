// SPDX-License-Identifier: GPL-3.0-or-later
// The problem box under a window manager (openbox), as the user meets it: it opens centred on its
// own main window, also when another Skelvo's window stands elsewhere, and within the screen's
// available area; its OK button is on the screen, at every scale (the test also runs with
// QT_SCALE_FACTOR 1.5 and 2).

#include "CatalogueFixture.h"
#include "ProblemBox.h"
#include "StartUp.h"
#include "frmMain.h"

#include <QAbstractButton>
#include <QScreen>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

// The worked example with photos whose long names do not decode: a problem each.
std::unique_ptr<CatalogueFixture> catalogueWithProblems(int problems)
{
    auto catalogue = std::make_unique<CatalogueFixture>();
    catalogue->writeConfiguration(CatalogueFixture::workedExample());
    for (int i = 0; i < problems; ++i)
        catalogue->writeFile(QStringLiteral("Examples/GS_01_%1_%2.jpg")
                                 .arg(i, 2, 10, QLatin1Char('0'))
                                 .arg(QString(120, u'n')),
                             "not a JPEG photo");
    return catalogue;
}

// Where a window of the frame's size stands centred on within, moved into area as little as
// needed.
QPoint centredWithin(QSize frame, const QRect& within, const QRect& area)
{
    QRect placed(QPoint(0, 0), frame);
    placed.moveCenter(within.center());
    placed.moveLeft(std::clamp(placed.left(), area.left(), area.right() - frame.width() + 1));
    placed.moveTop(std::clamp(placed.top(), area.top(), area.bottom() - frame.height() + 1));
    return placed.topLeft();
}

QString describe(const QRect& rect)
{
    return QStringLiteral("%1,%2 %3 x %4")
        .arg(rect.x())
        .arg(rect.y())
        .arg(rect.width())
        .arg(rect.height());
}

} // namespace

class TestProblemBox : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void overItsMainWindow();
    void fitsTheScreen();
};

void TestProblemBox::initTestCase()
{
    if (QGuiApplication::platformName() != u"xcb")
        QSKIP("needs a window manager on the xcb platform (scripts/test-xcb runs this test)");
}

void TestProblemBox::overItsMainWindow()
{
    const auto first = catalogueWithProblems(3);
    const auto second = catalogueWithProblems(3);
    StartUp one(first->folder());
    QCOMPARE(one.run(), 0);
    QVERIFY(QTest::qWaitForWindowExposed(one.mainWindow()));
    QVERIFY(one.problemBox());
    QVERIFY(QTest::qWaitForWindowExposed(one.problemBox()));
    one.problemBox()->close();

    // The second main window stands elsewhere: openbox places it where it covers least of the
    // first (on a screen of 1280 x 1024 at scale 1, lower down).
    StartUp two(second->folder());
    QCOMPARE(two.run(), 0);
    frmMain* main = two.mainWindow();
    QVERIFY(QTest::qWaitForWindowExposed(main));
    ProblemBox* box = two.problemBox();
    QVERIFY(box);
    QVERIFY(QTest::qWaitForWindowExposed(box));
    const bool elsewhere = QTest::qWaitFor([&] {
        return main->frameGeometry().topLeft() != one.mainWindow()->frameGeometry().topLeft();
    });
    if (!elsewhere && qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
        QSKIP("scaled up, the screen has no room for the second main window beside the first");
    QVERIFY(elsewhere);

    const QRect area = box->screen()->availableGeometry();
    QTRY_COMPARE(box->frameGeometry().topLeft(),
                 centredWithin(box->frameGeometry().size(), main->frameGeometry(), area));
    QVERIFY2(main->frameGeometry().contains(box->frameGeometry().center()),
             qPrintable(describe(box->frameGeometry()) + QStringLiteral(" over ") +
                        describe(main->frameGeometry())));
}

void TestProblemBox::fitsTheScreen()
{
    const auto catalogue = catalogueWithProblems(29);
    StartUp startUp(catalogue->folder());
    QCOMPARE(startUp.run(), 0);
    ProblemBox* box = startUp.problemBox();
    QVERIFY(box);
    QVERIFY(QTest::qWaitForWindowExposed(box));
    QCOMPARE(box->problems().split(u'\n').size(), 21);

    const QRect area = box->screen()->availableGeometry();
    QTRY_VERIFY2(
        area.contains(box->frameGeometry()),
        qPrintable(describe(box->frameGeometry()) + QStringLiteral(" on ") + describe(area)));
    QAbstractButton* ok = box->okButton();
    QVERIFY(area.contains(QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size())));
    // It can be made larger and smaller.
    QVERIFY(box->minimumSize() != box->maximumSize());
}

QTEST_MAIN(TestProblemBox)
#include "tst_problembox.moc"
