// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up order: the main window is made hidden, the catalogue loads while the splash
// window is on screen alone and has painted, sbDI's change handling draws indicator 1 exactly
// once, and only then is the main window shown, with the focus in the description box. An
// application event filter watches the two windows while StartUp::run() is inside the loading.

#include "CatalogueFixture.h"
#include "PhotoArea.h"
#include "Selector.h"
#include "StartUp.h"
#include "TextBox.h"
#include "frmMain.h"

#include <QApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

QWidget* topLevel(const QString& name)
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == name)
            return widget;
    return nullptr;
}

bool visibleTopLevel(const QString& name)
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == name && widget->isVisible())
            return true;
    return false;
}

// A catalogue of count indicators "Indicator N" (abbreviation "IN"), each with one degree of
// damage; only indicator 1 has an overview photo, a red one.
QStringList indicators(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("Indicator %1").arg(i) << QStringLiteral("I%1").arg(i)
              << QStringLiteral("Description of indicator %1").arg(i) << QString()
              << QStringLiteral("Roof covering damaged") << QStringLiteral("80, 70, 95")
              << QString();
    lines << QStringLiteral("====");
    return lines;
}

// Sees what happens to frmSpash and frmMain while StartUp::run() loads. The spies on the main
// window are installed when the splash window shows, which is inside the load handling and so
// before sbDI's range is set.
class StartUpWatch : public QObject {
public:
    explicit StartUpWatch(const StartUp& startUp)
        : m_startUp(startUp)
    {
        qApp->installEventFilter(this);
    }
    ~StartUpWatch() override { qApp->removeEventFilter(this); }

    int splashShows = 0;
    int splashPaints = 0;
    int paintsWhenSplashHid = -1;
    int indicatorsAtFirstPaint = -1;
    int indicatorsWhenSplashHid = -1;
    bool mainVisibleWithSplash = false;
    bool splashVisibleWithMain = false;
    bool splashHadOwner = false;
    bool splashModal = false;
    int mainShows = 0;
    int sbDIRunsWhenMainShown = -1;
    QPointer<QWidget> splash;
    std::unique_ptr<QSignalSpy> sbDIChanges;
    std::unique_ptr<QSignalSpy> picturesSet;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->objectName() == QLatin1String("frmSpash"))
            splashEvent(widget, event->type());
        else if (widget->objectName() == QLatin1String("frmMain") && widget->isWindow() &&
                 event->type() == QEvent::Show)
            mainShown();
        return false;
    }

private:
    void splashEvent(QWidget* window, QEvent::Type type)
    {
        switch (type) {
        case QEvent::Show:
            ++splashShows;
            splash = window;
            splashHadOwner = window->parentWidget() != nullptr;
            splashModal = window->isModal();
            installSpies();
            break;
        case QEvent::Paint:
            if (splashPaints++ == 0)
                indicatorsAtFirstPaint = m_startUp.module().database->DICount;
            break;
        case QEvent::Hide:
            paintsWhenSplashHid = splashPaints;
            indicatorsWhenSplashHid = m_startUp.module().database->DICount;
            break;
        default:
            return;
        }
        mainVisibleWithSplash = mainVisibleWithSplash || visibleTopLevel("frmMain");
    }

    void mainShown()
    {
        ++mainShows;
        splashVisibleWithMain = splashVisibleWithMain || visibleTopLevel("frmSpash");
        sbDIRunsWhenMainShown = sbDIChanges ? int(sbDIChanges->count()) : -1;
    }

    void installSpies()
    {
        QWidget* main = topLevel("frmMain");
        if (!main || sbDIChanges)
            return;
        if (auto* sbDI = main->findChild<Selector*>("sbDI"))
            sbDIChanges = std::make_unique<QSignalSpy>(sbDI, &Selector::positionChanged);
        if (auto* picPic = main->findChild<PhotoArea*>("picPic"))
            picturesSet = std::make_unique<QSignalSpy>(picPic, &PhotoArea::pictureSet);
    }

    const StartUp& m_startUp;
};

} // namespace

class TestStartUp : public QObject {
    Q_OBJECT

private slots:
    void cleanup();

    void order_data();
    void order();
    void splashIsDiscarded();

private:
    std::unique_ptr<CatalogueFixture> m_catalogue;
    std::unique_ptr<StartUp> m_startUp;
};

void TestStartUp::cleanup()
{
    m_startUp.reset();
    m_catalogue.reset();
}

void TestStartUp::order_data()
{
    QTest::addColumn<int>("count");

    QTest::newRow("one indicator") << 1;
    QTest::newRow("thirty indicators") << 30;
    QTest::newRow("no indicators") << 0;
}

void TestStartUp::order()
{
    QFETCH(int, count);

    m_catalogue = std::make_unique<CatalogueFixture>();
    m_catalogue->writeConfiguration(indicators(count));
    if (count > 0)
        m_catalogue->writePhoto(QStringLiteral("I1.jpg"), QSize(64, 48), Qt::red);
    m_startUp = std::make_unique<StartUp>(m_catalogue->folder());

    StartUpWatch watch(*m_startUp);
    QCOMPARE(m_startUp->run(), 0);
    QVERIFY2(m_startUp->report().configurationOpened,
             qPrintable(problemSummary(m_startUp->report())));

    // The splash window alone, painted before the catalogue was read.
    QCOMPARE(watch.splashShows, 1);
    QVERIFY(!watch.splashHadOwner);
    QVERIFY(!watch.splashModal);
    QVERIFY(watch.paintsWhenSplashHid > 0);
    QCOMPARE(watch.indicatorsAtFirstPaint, 0);
    QCOMPARE(watch.indicatorsWhenSplashHid, count);
    QVERIFY(!watch.mainVisibleWithSplash);
    QVERIFY(!watch.splashVisibleWithMain);

    // sbDI's change handling ran once, with 1, before the main window was shown.
    QVERIFY(watch.sbDIChanges && watch.picturesSet);
    QCOMPARE(watch.mainShows, 1);
    QCOMPARE(watch.sbDIRunsWhenMainShown, 1);
    QCOMPARE(watch.sbDIChanges->count(), 1);
    QCOMPARE(watch.sbDIChanges->first().first().toInt(), 1);
    QCOMPARE(watch.picturesSet->count(), 1);

    frmMain* main = m_startUp->mainWindow();
    QVERIFY(main);
    QVERIFY(main->isVisible());
    QVERIFY(!main->helpVisible());
    QCOMPARE(m_startUp->module().CurrentDI, 1);
    QCOMPARE(m_startUp->module().CurrentDOD, 0);

    auto* sbDI = main->findChild<Selector*>("sbDI");
    QVERIFY(sbDI);
    QCOMPARE(sbDI->bottomEnd(), 1);
    QCOMPARE(sbDI->topEnd(), count);
    QCOMPARE(sbDI->position(), 1);

    // Indicator 1 on display: its line in the description box and its overview photo.
    const QString line = count > 0 ? QStringLiteral("Indicator 1    Description of indicator 1")
                                   : QStringLiteral("    ");
    QCOMPARE(main->descriptionText(), line);
    const QImage photo = main->findChild<PhotoArea*>("picPic")->picture();
    QCOMPARE(photo.isNull(), count == 0);
    if (count > 0) {
        const QColor centre = photo.pixelColor(photo.width() / 2, photo.height() / 2);
        QVERIFY2(centre.red() > 200 && centre.green() < 60 && centre.blue() < 60,
                 qPrintable(centre.name()));
    }

    // No box for a clean catalogue; the description box holds the focus.
    QVERIFY(!m_startUp->problemBox());
    QVERIFY(QTest::qWaitForWindowActive(main));
    QCOMPARE(QApplication::focusWidget(), main->findChild<TextBox*>("txtTxt"));
}

void TestStartUp::splashIsDiscarded()
{
    m_catalogue = std::make_unique<CatalogueFixture>();
    m_catalogue->writeConfiguration(CatalogueFixture::workedExample());
    m_startUp = std::make_unique<StartUp>(m_catalogue->folder());

    StartUpWatch watch(*m_startUp);
    QCOMPARE(m_startUp->run(), 0);
    // Gone when start-up returns, before any event is handled: a deferred delete posted before
    // the program's event loop runs is not sure to be carried out there.
    QCOMPARE(watch.splashShows, 1);
    QVERIFY(watch.splash.isNull());
    QVERIFY(!topLevel("frmSpash"));
}

QTEST_MAIN(TestStartUp)
#include "tst_startup.moc"
