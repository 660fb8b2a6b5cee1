// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader that keeps what it was told (as libatspi caches every object's name and
// description) hears as the user moves through the window: each step tells every selector's new
// description, once, after the whole step; the fine-tune bar tells the speed with its rating and
// its distance from the expected speed; the lines drawn over the photo are in no list.

#include "LineShape.h"
#include "WindowHarness.h"

#include <QAccessible>
#include <QLineEdit>
#include <QProcess>
#include <QtTest>

namespace {

// Indicator 1 has two degrees of damage, the last rated with "+"; indicator 2 has one, with a
// photo; indicator 3 two again.
QList<IndicatorFixture> catalogue()
{
    return {{QStringLiteral("Garden shed"),
             QStringLiteral("GS"),
             {QStringLiteral("Small shed of wood.")},
             QColor(40, 170, 60),
             {{QStringLiteral("Door blown in"), 70, 60, 85, {}},
              {QStringLiteral("Shed rolled over"), 90, 75, 105, {}}}},
            {QStringLiteral("Board fence"),
             QStringLiteral("BF"),
             {},
             QColor(),
             {{QStringLiteral("Boards blown out"), 75, 65, 90, {QColor(40, 60, 200)}}}},
            {QStringLiteral("Carport"),
             QStringLiteral("CP"),
             {},
             QColor(),
             {{QStringLiteral("Roof panels lost"), 80, 65, 95, {}},
              {QStringLiteral("Posts bent"), 100, 85, 115, {}}}}};
}

// What assistive technology was told, as "object: description" and "object: name" lines, and
// how many value changes each object told.
struct Told {
    QStringList texts;
    QStringList boxTexts; // the result boxes' texts, as "box: text"
    QHash<QString, int> valueChanges;
};

Told& told()
{
    static Told record;
    return record;
}

void recordEvent(QAccessibleEvent* event)
{
    QAccessibleInterface* accessible = event->accessibleInterface();
    const QString object = event->object() ? event->object()->objectName() : QString();
    if (!accessible)
        return;
    if (event->type() == QAccessible::DescriptionChanged)
        told().texts << object + QStringLiteral(": ") + accessible->text(QAccessible::Description);
    else if (event->type() == QAccessible::NameChanged)
        told().texts << object + QStringLiteral(" named ") + accessible->text(QAccessible::Name);
    else if ((event->type() == QAccessible::TextUpdated ||
              event->type() == QAccessible::TextInserted) &&
             qobject_cast<QLineEdit*>(event->object()))
        told().boxTexts << object + QStringLiteral(": ") + accessible->text(QAccessible::Value);
    else if (event->type() == QAccessible::ValueChanged)
        ++told().valueChanges[object];
}

void walk(QAccessibleInterface* accessible, QList<QAccessibleInterface*>& all)
{
    all << accessible;
    for (int index = 0; index < accessible->childCount(); ++index)
        if (QAccessibleInterface* child = accessible->child(index))
            walk(child, all);
}

} // namespace

class TestAccessibleEvents : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void stepTellsEachNewTextOnce_data();
    void stepTellsEachNewTextOnce();
    void noLineInTheTree();
};

void TestAccessibleEvents::initTestCase()
{
#ifdef Q_OS_WIN
    QSKIP("Qt's Windows accessibility is on only while a UI Automation client asks, and none "
          "runs under Wine; the events are checked on X11");
#endif
    QAccessible::installUpdateHandler(&recordEvent);
    // The events are made only while assistive technology is on: on X11 through the AT-SPI
    // bridge, which QT_LINUX_ACCESSIBILITY_ALWAYS_ON turns on.
    QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 20000);
}

void TestAccessibleEvents::stepTellsEachNewTextOnce_data()
{
    QTest::addColumn<QList<int>>("from"); // indicator, degree of damage, fine-tune speed (0: none)
    QTest::addColumn<QString>("selector");
    QTest::addColumn<int>("position");
    QTest::addColumn<QStringList>("texts");

    QTest::newRow("next indicator")
        << QList<int>{1, 0, 0} << "sbDI" << 2
        << QStringList{"picPic named Board fence: no overview photo",
                       "sbDOD: 0 of 1: overview of the indicator", "sbDI: 2 of 3: Board fence"};
    QTest::newRow("next indicator, same count of degrees")
        << QList<int>{2, 0, 0} << "sbDI" << 3
        << QStringList{"picPic named Carport: no overview photo",
                       "sbDOD: 0 of 2: overview of the indicator", "sbDI: 3 of 3: Carport"};
    QTest::newRow("next indicator from a degree")
        << QList<int>{1, 2, 0} << "sbDI" << 2
        << QStringList{"picPic named Board fence: no overview photo",
                       "sbDOD: 0 of 1: overview of the indicator", "sbDI: 2 of 3: Board fence"};
    QTest::newRow("first degree") << QList<int>{1, 0, 0} << "sbDOD" << 1
                                  << QStringList{"picPic named Garden shed, DOD 1: no photo",
                                                 "lblUpper named 85", "lblLower named 60",
                                                 "sbFineTune: 70 mph, EF0, the expected speed",
                                                 "sbDOD: 1 of 2: Door blown in"};
    QTest::newRow("last degree, with +")
        << QList<int>{1, 1, 0} << "sbDOD" << 2
        << QStringList{"picPic named Garden shed, DOD 2: no photo", "lblUpper named 105",
                       "lblLower named 75", "sbFineTune: 90 mph, EF1+, the expected speed",
                       "sbDOD: 2 of 2: Shed rolled over"};
    QTest::newRow("degree with a photo")
        << QList<int>{2, 0, 0} << "sbDOD" << 1
        << QStringList{"picPic named Board fence, DOD 1: example 1 of 1", "lblUpper named 90",
                       "lblLower named 65", "sbFineTune: 75 mph, EF0+, the expected speed",
                       "sbDOD: 1 of 1: Boards blown out"};
    QTest::newRow("back to the overview")
        << QList<int>{1, 1, 0} << "sbDOD" << 0
        << QStringList{"picPic named Garden shed: overview photo",
                       "sbDOD: 0 of 2: overview of the indicator"};
    QTest::newRow("fine-tune step up")
        << QList<int>{1, 2, 0} << "sbFineTune" << 91
        << QStringList{"sbFineTune: 91 mph, EF1+, 1 mph above the expected 90 mph"};
    QTest::newRow("fine-tune to the lower bound")
        << QList<int>{1, 1, 0} << "sbFineTune" << 60
        << QStringList{"sbFineTune: 60 mph, N/A, 10 mph below the expected 70 mph"};
    QTest::newRow("fine-tune back to the expected speed")
        << QList<int>{1, 1, 80} << "sbFineTune" << 70
        << QStringList{"sbFineTune: 70 mph, EF0, the expected speed"};
}

void TestAccessibleEvents::stepTellsEachNewTextOnce()
{
    QFETCH(QList<int>, from);
    QFETCH(QString, selector);
    QFETCH(int, position);
    QFETCH(QStringList, texts);
    OpenedWindow ui(catalogue());
    QVERIFY(ui.open());
    ui.goTo(from[0], from[1]);
    if (from[2] != 0)
        ui.selector("sbFineTune")->setPosition(from[2]);

    const QHash<QString, QString> before{{"txtWind", ui.control<QLineEdit>("txtWind")->text()},
                                         {"txtEF", ui.control<QLineEdit>("txtEF")->text()}};
    told() = Told();
    Selector* moved = ui.selector(selector.toLatin1().constData());
    moved->setPosition(position);

    QCOMPARE(told().texts, texts);
    QCOMPARE(told().valueChanges.value(selector), 1);
    // Each result box tells its new text; a step of the fine-tune bar, once, and only where it
    // changed (the rating stays for most steps).
    for (const char* name : {"txtWind", "txtEF"}) {
        const auto* box = ui.control<QLineEdit>(name);
        const QString boxName = QString::fromLatin1(name) + QStringLiteral(": ");
        const QStringList ofBox = told().boxTexts.filter(boxName);
        if (selector == u"sbFineTune")
            QCOMPARE(ofBox, QStringList{boxName + box->text()}.mid(0, before[name] != box->text()));
        else if (!ofBox.isEmpty())
            QCOMPARE(ofBox.last(), boxName + box->text());
    }
    // What the reader then reads is what it was told.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(moved);
    QCOMPARE(selector + QStringLiteral(": ") + accessible->text(QAccessible::Description),
             texts.last());
    QCOMPARE(accessible->text(QAccessible::Value), accessible->text(QAccessible::Description));
}

void TestAccessibleEvents::noLineInTheTree()
{
    OpenedWindow ui(catalogue());
    QVERIFY(ui.open());
    ui.goTo(1, 1);
    QVERIFY(!ui.window->findChildren<LineShape*>().isEmpty());

    QList<QAccessibleInterface*> all;
    walk(QAccessible::queryAccessibleInterface(ui.window.get()), all);
    QStringList graphics;
    for (QAccessibleInterface* accessible : all) {
        QVERIFY2(!qobject_cast<LineShape*>(accessible->object()),
                 qPrintable(accessible->object()->objectName()));
        if (accessible->role() == QAccessible::Graphic)
            graphics << accessible->object()->objectName();
        // Every control listed knows its place among its parent's.
        if (QAccessibleInterface* parent = accessible->parent(); parent && accessible != all[0])
            QVERIFY(parent->indexOfChild(accessible) >= 0);
    }
    QCOMPARE(graphics, QStringList{"picPic"});
    QVERIFY(all.size() > 20);
}

int main(int argc, char** argv)
{
    qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    // The accessibility bus starts when a client first asks for it; Qt only waits for it.
    QProcess::execute(QStringLiteral("dbus-send"),
                      {QStringLiteral("--session"), QStringLiteral("--print-reply"),
                       QStringLiteral("--dest=org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                       QStringLiteral("org.a11y.Bus.GetAddress")});
    QApplication application(argc, argv);
    TestAccessibleEvents test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_accessibleevents.moc"
