// SPDX-License-Identifier: GPL-3.0-or-later
// The problem box under a window manager (openbox, metacity), as the user meets it: it opens
// centred on its own main window, also when another Skelvo's window stands elsewhere, and within
// the screen's available area; its OK button is on the screen, at every scale (the test also runs
// with QT_SCALE_FACTOR 1.5 and 2); it takes the keyboard as it opens, so that the X keys Enter and
// Escape close it, and the main window has the keyboard again.

#include "CatalogueFixture.h"
#include "ProblemBox.h"
#include "RealInput.h"
#include "RectText.h"
#include "StartUp.h"
#include "frmMain.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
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

// What an X tool prints, or nothing.
QString printed(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(10000) || process.exitCode() != 0)
        return QString();
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

QList<int> numbersAfter(const QString& text, const QString& label)
{
    QList<int> numbers;
    const qsizetype at = text.indexOf(label);
    if (at < 0)
        return numbers;
    const QString line = text.mid(at + label.size()).section(u'\n', 0, 0);
    static const QRegularExpression number(QStringLiteral("-?\\d+"));
    for (const QRegularExpressionMatch& match : number.globalMatch(line))
        numbers << match.captured().toInt();
    return numbers;
}

// The window's frame in the X server's own pixels, as the window manager drew it: Qt's
// geometry at a fractional scale is rounded, and so hides a pixel over the edge.
QRect framePixels(QWidget* window)
{
    const QString id = QString::number(window->winId());
    const QString info = printed(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id});
    const QList<int> extents =
        numbersAfter(printed(QStringLiteral("xprop"),
                             {QStringLiteral("-id"), id, QStringLiteral("_NET_FRAME_EXTENTS")}),
                     QStringLiteral("="));
    const QList<int> left = numbersAfter(info, QStringLiteral("Absolute upper-left X:"));
    const QList<int> top = numbersAfter(info, QStringLiteral("Absolute upper-left Y:"));
    const QList<int> width = numbersAfter(info, QStringLiteral("Width:"));
    const QList<int> height = numbersAfter(info, QStringLiteral("Height:"));
    if (extents.size() != 4 || left.isEmpty() || top.isEmpty() || width.isEmpty() ||
        height.isEmpty())
        return QRect();
    return QRect(left[0], top[0], width[0], height[0])
        .adjusted(-extents[0], -extents[2], extents[1], extents[3]);
}

// The screen's work area in the X server's pixels, as the window manager tells it.
QRect workAreaPixels()
{
    const QList<int> area =
        numbersAfter(printed(QStringLiteral("xprop"),
                             {QStringLiteral("-root"), QStringLiteral("_NET_WORKAREA")}),
                     QStringLiteral("="));
    return area.size() >= 4 ? QRect(area[0], area[1], area[2], area[3]) : QRect();
}

} // namespace

class TestProblemBox : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void overItsMainWindow();
    void fitsTheScreen();
    void keyCloses_data();
    void keyCloses();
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
             qPrintable(rectText(box->frameGeometry()) + QStringLiteral(" over ") +
                        rectText(main->frameGeometry())));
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
        qPrintable(rectText(box->frameGeometry()) + QStringLiteral(" on ") + rectText(area)));
    QAbstractButton* ok = box->okButton();
    QVERIFY(area.contains(QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size())));
    // And in the screen's own pixels.
    const QRect pixels = workAreaPixels();
    QVERIFY(pixels.isValid());
    QTRY_VERIFY2(
        pixels.contains(framePixels(box)),
        qPrintable(rectText(framePixels(box)) + QStringLiteral(" on ") + rectText(pixels)));
    // It can be made larger and smaller.
    QVERIFY(box->minimumSize() != box->maximumSize());
}

void TestProblemBox::keyCloses_data()
{
    QTest::addColumn<QString>("key");
    QTest::newRow("Escape") << QStringLiteral("Escape");
    QTest::newRow("Enter") << QStringLiteral("Return");
}

void TestProblemBox::keyCloses()
{
    QFETCH(QString, key);
    const auto catalogue = catalogueWithProblems(3);
    StartUp startUp(catalogue->folder());
    QCOMPARE(startUp.run(), 0);
    frmMain* main = startUp.mainWindow();
    QPointer<ProblemBox> box = startUp.problemBox();
    QVERIFY(box);
    QVERIFY(QTest::qWaitForWindowExposed(box));
    const QString description = main->descriptionText();

    QTRY_VERIFY(box->isActiveWindow());
    QCOMPARE(QApplication::focusWidget(), box->okButton());
    QVERIFY(pressKey(key));
    QTRY_VERIFY(!box);
    QTRY_VERIFY(main->isActiveWindow());
    QCOMPARE(main->descriptionText(), description);
    // The keys go to the main window again.
    QVERIFY(pressKey(QStringLiteral("Tab")));
    QTRY_COMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("sbDI"));
}

QTEST_MAIN(TestProblemBox)
#include "tst_problembox.moc"
