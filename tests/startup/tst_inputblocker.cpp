// SPDX-License-Identifier: GPL-3.0-or-later
// While loading, the program handles no user input but still what the window system says of
// its windows: a UserInputBlocker drops every kind of input event for every object and lets the
// others through, a close asked by the window manager included.

#include "UserInputBlocker.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QWheelEvent>
#include <QWidget>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// Counts the events a window receives, by type.
class Counting : public QWidget {
public:
    // Types in order of arrival. It grows until the test clears it, so a check after a second send
    // has to empty it first.
    QList<QEvent::Type> received;

protected:
    // Notes the type before the base class handles the event, so an entry means the event got past
    // the application's event filters, whatever the widget then did with it.
    bool event(QEvent* event) override
    {
        received << event->type();
        return QWidget::event(event);
    }
};

using MakeEvent = std::function<std::unique_ptr<QEvent>(QWidget*)>;

} // namespace

// Lets the function type travel in a QVariant, as test data columns do. The macro specialises a Qt
// template and so has to stand outside the namespace.
Q_DECLARE_METATYPE(MakeEvent)

class TestInputBlocker : public QObject {
    Q_OBJECT

private slots:
    void events_data();
    void events();
};

void TestInputBlocker::events_data()
{
    // Each row holds a function rather than an event, because events() needs two fresh events per
    // row and the paint event needs the window's rectangle.
    QTest::addColumn<MakeEvent>("make");
    QTest::addColumn<bool>("delivered");
    const QPointF at(10, 10);

    // The lambda is wrapped in MakeEvent since the value's type has to match the column's exactly;
    // a bare lambda would have a type of its own.
    QTest::newRow("mouse press") << MakeEvent([at](QWidget*) {
        return std::make_unique<QMouseEvent>(QEvent::MouseButtonPress, at, at, Qt::LeftButton,
                                             Qt::LeftButton, Qt::NoModifier);
    }) << false;
    QTest::newRow("mouse release") << MakeEvent([at](QWidget*) {
        return std::make_unique<QMouseEvent>(QEvent::MouseButtonRelease, at, at, Qt::LeftButton,
                                             Qt::NoButton, Qt::NoModifier);
    }) << false;
    QTest::newRow("key press") << MakeEvent([](QWidget*) {
        return std::make_unique<QKeyEvent>(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier,
                                           QStringLiteral(" "));
    }) << false;
    // Qt sends this type ahead of a key press so that a widget can claim the key before shortcuts
    // do. Dropping KeyPress alone would let it through.
    QTest::newRow("shortcut override") << MakeEvent([](QWidget*) {
        return std::make_unique<QKeyEvent>(QEvent::ShortcutOverride, Qt::Key_F4, Qt::AltModifier);
    }) << false;
    QTest::newRow("wheel") << MakeEvent([at](QWidget*) {
        return std::make_unique<QWheelEvent>(at, at, QPoint(), QPoint(0, 120), Qt::NoButton,
                                             Qt::NoModifier, Qt::NoScrollPhase, false);
    }) << false;
    QTest::newRow("context menu") << MakeEvent([](QWidget*) {
        return std::make_unique<QContextMenuEvent>(QContextMenuEvent::Mouse, QPoint(10, 10));
    }) << false;
    QTest::newRow("close") << MakeEvent([](QWidget*) { return std::make_unique<QCloseEvent>(); })
                           << true;
    QTest::newRow("resize") << MakeEvent([](QWidget*) {
        return std::make_unique<QResizeEvent>(QSize(200, 100), QSize(100, 100));
    }) << true;
    QTest::newRow("paint") << MakeEvent([](QWidget* window) {
        return std::make_unique<QPaintEvent>(window->rect());
    }) << true;
}

void TestInputBlocker::events()
{
    QFETCH(MakeEvent, make);
    QFETCH(bool, delivered);
    Counting window;
    window.resize(100, 100);
    const std::unique_ptr<QEvent> event = make(&window);
    const QEvent::Type type = event->type();
    {
        // The blocker lives only in this block, so its destructor has run before the second send.
        const UserInputBlocker blocker;
        QCoreApplication::sendEvent(&window, event.get());
    }
    QCOMPARE(window.received.contains(type), delivered);

    // Without the blocker, everything arrives again.
    const std::unique_ptr<QEvent> again = make(&window);
    // For a row such as "close" the first send already left the type here; without clearing, the
    // last check would pass even if nothing arrived.
    window.received.clear();
    QCoreApplication::sendEvent(&window, again.get());
    QVERIFY(window.received.contains(type));
}

QTEST_MAIN(TestInputBlocker)
#include "tst_inputblocker.moc"
