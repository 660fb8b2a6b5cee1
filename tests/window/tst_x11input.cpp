// SPDX-License-Identifier: GPL-3.0-or-later
// The text boxes under real X11 input, on the xcb platform against an X server of the test's own:
// pointer events are made by the X server itself (xdotool's XTest requests), so they take the
// paths Qt takes on a desktop, the primary-selection paste on the middle button and the
// drag-and-drop loop of a press on selected text included. A middle click pastes nothing and
// makes its step on the big-text panel; a drag of selected text moves no text and its release
// makes the step of the place where it happens.

#include "RealInput.h"
#include "TextBox.h"
#include "WindowHarness.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Indicator 1: DOD 1 without photos, DOD 2 with one. Indicator 2: one DOD without photos.
QList<IndicatorFixture> catalogue()
{
    return {{QStringLiteral("Anchor post"),
             QStringLiteral("AA"),
             {QStringLiteral("A post set in concrete.")},
             QColor(200, 200, 40),
             {{QStringLiteral("Post leaning"), 70, 60, 85, {}},
              {QStringLiteral("Post down"), 90, 75, 105, {QColor(40, 60, 200)}}}},
            {QStringLiteral("Barn"),
             QStringLiteral("BB"),
             {QStringLiteral("A wooden barn.")},
             QColor(40, 170, 60),
             {{QStringLiteral("Roof lost"), 62, 53, 78, {}}}}};
}

// Presses the left button at from, moves in small steps to to and releases there.
QStringList dragArguments(QPoint from, QPoint to)
{
    QStringList arguments = at(from);
    arguments << QStringLiteral("mousedown") << QStringLiteral("1");
    const int steps = 12;
    for (int i = 1; i <= steps; ++i)
        arguments << at(from + (to - from) * i / steps);
    arguments << QStringLiteral("mouseup") << QStringLiteral("1");
    return arguments;
}

QList<int> position(const OpenedWindow& ui)
{
    return {ui.module.CurrentDI, ui.module.CurrentDOD};
}

// The texts of the named boxes.
QStringList texts(const OpenedWindow& ui, const QStringList& boxes)
{
    QStringList shown;
    for (const QString& box : boxes) {
        QWidget* control = ui.control(box.toLatin1().constData());
        if (auto* text = qobject_cast<TextBox*>(control))
            shown << text->toPlainText();
        else
            shown << qobject_cast<QLineEdit*>(control)->text();
    }
    return shown;
}

void selectAll(TextBox* box)
{
    QTextCursor cursor = box->textCursor();
    cursor.select(QTextCursor::Document);
    box->setTextCursor(cursor);
}

} // namespace

class TestX11Input : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void middleButton_data();
    void middleButton();
    void textDrag_data();
    void textDrag();
};

void TestX11Input::initTestCase()
{
    if (QGuiApplication::platformName() != u"xcb")
        QSKIP("real X input needs the xcb platform (scripts/test-xcb runs this test)");
    QVERIFY2(xdotool({QStringLiteral("getmouselocation")}), "xdotool runs against the X server");
}

void TestX11Input::middleButton_data()
{
    QTest::addColumn<QList<int>>("start");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QPoint>("where");        // in the window
    QTest::addColumn<bool>("selectionOwned"); // some text is on offer as the primary selection
    QTest::addColumn<QList<int>>("expected");
    QTest::addColumn<QStringList>("untouched"); // boxes whose text must stay as it was

    const QStringList both{QStringLiteral("txtTxt"), QStringLiteral("txtBigText")};
    const QStringList bigText{QStringLiteral("txtBigText")};
    const QPoint description(200, 520);
    for (bool owned : {false, true}) {
        const char* const owner = owned ? "selection owned" : "nobody owns the selection";
        QTest::addRow("description, overview, %s", owner)
            << QList<int>{1, 0} << "txtTxt" << description << owned << QList<int>{1, 0} << both;
        QTest::addRow("description, DOD with a photo, %s", owner)
            << QList<int>{1, 2} << "txtTxt" << description << owned << QList<int>{1, 2} << both;
        QTest::addRow("description, DOD without photos, %s", owner)
            << QList<int>{1, 1} << "txtTxt" << description << owned << QList<int>{1, 1} << both;
        QTest::addRow("big text, upper right: next DI, %s", owner)
            << QList<int>{1, 1} << "txtBigText" << photoField(2, 0) << owned << QList<int>{2, 0}
            << bigText;
        QTest::addRow("big text, lower middle: previous DOD, %s", owner)
            << QList<int>{1, 1} << "txtBigText" << photoField(1, 1) << owned << QList<int>{1, 0}
            << bigText;
        QTest::addRow("big text, upper middle: next DOD, %s", owner)
            << QList<int>{1, 1} << "txtBigText" << photoField(1, 0) << owned << QList<int>{1, 2}
            << bigText;
    }
}

void TestX11Input::middleButton()
{
    QFETCH(QList<int>, start);
    QFETCH(QString, box);
    QFETCH(QPoint, where);
    QFETCH(bool, selectionOwned);
    QFETCH(QList<int>, expected);
    QFETCH(QStringList, untouched);
    OpenedWindow ui(catalogue());
    QVERIFY(ui.open());
    ui.goTo(start[0], start[1]);
    auto* clicked = ui.control<TextBox>(box.toLatin1().constData());
    QVERIFY(!clicked->isHidden());
    QCOMPARE(ui.window->childAt(where)->parentWidget(), clicked);

    QClipboard* clipboard = QGuiApplication::clipboard();
    QVERIFY(clipboard->supportsSelection());
    if (selectionOwned) {
        clipboard->setText(QStringLiteral("PASTED"), QClipboard::Selection);
        QTRY_VERIFY(clipboard->ownsSelection());
    } else {
        clipboard->clear(QClipboard::Selection);
        QTRY_VERIFY(!clipboard->ownsSelection());
    }
    const QStringList before = texts(ui, untouched);
    QSignalSpy releases(clicked, &TextBox::mouseUp);
    QSignalSpy leftClicks(clicked, &TextBox::clicked);

    QVERIFY(xdotool(at(ui.window->mapToGlobal(where))
                    << QStringLiteral("click") << QStringLiteral("2")));

    QTRY_COMPARE(releases.count(), 1);
    QCOMPARE(position(ui), expected);
    QCOMPARE(leftClicks.count(), 0);
    QCOMPARE(texts(ui, untouched), before);
}

void TestX11Input::textDrag_data()
{
    QTest::addColumn<QList<int>>("start");
    QTest::addColumn<QString>("box"); // all of its text is selected, and the drag begins on it
    QTest::addColumn<QPoint>("from"); // in the window
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QList<int>>("expected");
    QTest::addColumn<QStringList>("untouched"); // boxes whose text must stay as it was

    const QStringList all{QStringLiteral("txtTxt"), QStringLiteral("txtBigText"),
                          QStringLiteral("txtWind"), QStringLiteral("txtEF")};
    const QStringList bigText{QStringLiteral("txtBigText")};

    // The big text's first line, "AA     DOD 1", starts at the top left of the panel.
    const QPoint onBigText(30, 30);
    QTest::newRow("big text to the upper right: next DI")
        << QList<int>{1, 1} << "txtBigText" << onBigText << photoField(2, 0) << QList<int>{2, 0}
        << bigText;
    QTest::newRow("big text to the lower middle: previous DOD")
        << QList<int>{1, 1} << "txtBigText" << onBigText << photoField(1, 1) << QList<int>{1, 0}
        << bigText;
    QTest::newRow("big text within its field: nothing")
        << QList<int>{1, 1} << "txtBigText" << onBigText << photoField(0, 1) << QList<int>{1, 1}
        << all;
    // Below the panel the row is the lower one: over the middle of the description box, the
    // release steps back.
    QTest::newRow("big text onto the description box: previous DOD")
        << QList<int>{1, 1} << "txtBigText" << onBigText << QPoint(380, 530) << QList<int>{1, 0}
        << bigText;

    const QPoint onDescription(20, 512);
    QTest::newRow("description within itself") << QList<int>{1, 1} << "txtTxt" << onDescription
                                               << QPoint(500, 530) << QList<int>{1, 1} << all;
    QTest::newRow("description onto the big text") << QList<int>{1, 1} << "txtTxt" << onDescription
                                                   << photoField(1, 0) << QList<int>{1, 1} << all;
    QTest::newRow("description over a photo onto the result panel")
        << QList<int>{1, 2} << "txtTxt" << onDescription << QPoint(900, 480) << QList<int>{1, 2}
        << all;
}

void TestX11Input::textDrag()
{
    QFETCH(QList<int>, start);
    QFETCH(QString, box);
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(QList<int>, expected);
    QFETCH(QStringList, untouched);
    OpenedWindow ui(catalogue());
    QVERIFY(ui.open());
    ui.goTo(start[0], start[1]);
    auto* dragged = ui.control<TextBox>(box.toLatin1().constData());
    QVERIFY(!dragged->isHidden());
    QCOMPARE(ui.window->childAt(from)->parentWidget(), dragged);
    selectAll(dragged);
    const QStringList before = texts(ui, untouched);
    QSignalSpy releases(dragged, &TextBox::mouseUp);

    QVERIFY(xdotool(dragArguments(ui.window->mapToGlobal(from), ui.window->mapToGlobal(to))));

    // The release reaches the box the drag began on, wherever it happens.
    QTRY_COMPARE(releases.count(), 1);
    QCOMPARE(position(ui), expected);
    QCOMPARE(texts(ui, untouched), before);
}

QTEST_MAIN(TestX11Input)
#include "tst_x11input.moc"
