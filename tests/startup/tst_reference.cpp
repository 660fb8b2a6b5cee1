// SPDX-License-Identifier: GPL-3.0-or-later
// The Reference button hands the fixed address of the EF-scale reference document to the
// system, once per click, and changes nothing in the main window. The system's handler for web
// addresses is replaced by a receiver here (OpenedAddresses), so no browser is started; on
// Windows that handler is the one the shell's ShellExecuteA starts.

#include "CatalogueFixture.h"
#include "OpenedAddresses.h"
#include "ReferenceDocument.h"
#include "Selector.h"
#include "StartUp.h"
#include "frmMain.h"

#include <QPushButton>
#include <QTest>
#include <QUrl>

#include <memory>

namespace {

// What the main window shows, in the parts a click could change.
struct View {
    QPoint position;
    QSize size;
    bool help = false;
    qint16 di = 0;
    qint16 dod = 0;
    QString description;
    QList<bool> visible;

    bool operator==(const View&) const = default;
};

View viewOf(const frmMain& main)
{
    View view{main.pos(),
              main.size(),
              main.helpVisible(),
              main.module().CurrentDI,
              main.module().CurrentDOD,
              main.descriptionText(),
              {}};
    for (const char* name : {"frameTune", "frameResult", "frameExamples", "txtBigText", "lblHelp1",
                             "LineHelp1", "lineDODdown", "lineDIup"})
        view.visible << main.findChild<QWidget*>(name)->isVisible();
    return view;
}

} // namespace

class TestReference : public QObject {
    Q_OBJECT

private slots:
    void cleanup();

    void address();
    void click_data();
    void click();

private:
    std::unique_ptr<CatalogueFixture> m_catalogue;
    std::unique_ptr<StartUp> m_startUp;
};

void TestReference::cleanup()
{
    m_startUp.reset();
    m_catalogue.reset();
}

void TestReference::address()
{
    QCOMPARE(referenceAddress(), QStringLiteral(SKELVO_REFERENCE_SERVER "/EFScale.pdf"));
    const QUrl url(referenceAddress(), QUrl::StrictMode);
    QVERIFY2(url.isValid(), qPrintable(url.errorString()));
    QCOMPARE(url.path(), QStringLiteral("/EFScale.pdf"));
    QVERIFY(!url.hasQuery());
    QVERIFY(!url.hasFragment());
    for (QChar c : referenceAddress())
        QVERIFY(c.unicode() > 32 && c.unicode() < 127);
}

void TestReference::click_data()
{
    QTest::addColumn<int>("dod");
    QTest::addColumn<bool>("help");

    QTest::newRow("overview") << 0 << false;
    QTest::newRow("DOD with help overlay") << 1 << true;
}

void TestReference::click()
{
    QFETCH(int, dod);
    QFETCH(bool, help);

    const OpenedAddresses opened;
    if (!opened.unavailable().isEmpty())
        QSKIP(qPrintable(opened.unavailable()));
    m_catalogue = std::make_unique<CatalogueFixture>();
    m_catalogue->writeConfiguration(CatalogueFixture::workedExample());
    m_startUp = std::make_unique<StartUp>(m_catalogue->folder());
    QCOMPARE(m_startUp->run(), 0);
    frmMain* main = m_startUp->mainWindow();
    QVERIFY(QTest::qWaitForWindowExposed(main));
    main->move(90, 60);
    main->findChild<Selector*>("sbDOD")->setPosition(dod);
    if (help)
        QTest::mouseClick(main->findChild<QPushButton*>("btnHelp"), Qt::LeftButton);
    QCOMPARE(main->helpVisible(), help);
    const View before = viewOf(*main);

    auto* button = main->findChild<QPushButton*>("btnReference");
    QVERIFY(button);
    for (int clicks = 1; clicks <= 3; ++clicks) {
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_COMPARE(opened.addresses().size(), clicks);
        QCOMPARE(opened.addresses().last(), referenceAddress());
        QVERIFY(viewOf(*main) == before);
    }
    QCOMPARE(opened.addresses().first(), QStringLiteral(SKELVO_REFERENCE_SERVER "/EFScale.pdf"));
}

QTEST_MAIN(TestReference)
#include "tst_reference.moc"
