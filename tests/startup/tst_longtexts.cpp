// SPDX-License-Identifier: GPL-3.0-or-later
// Texts of a megabyte in the catalogue: the windows show each line cut to the longest line shown,
// with an ellipsis (the description box for the indicator and the degree of damage, the big-text
// panel, the zoom window), while the catalogue keeps every text as it was read.

#include "CatalogueFixture.h"
#include "Selector.h"
#include "StartUp.h"
#include "TextBox.h"
#include "TextLimits.h"
#include "frmMain.h"

#include <QApplication>
#include <QTest>

namespace {

const QString ellipsis(QChar(0x2026));

// Words of exactly size characters, so that the text wraps as a real one would.
QString words(qsizetype size)
{
    QString text = QStringLiteral("Barn roof ").repeated(size / 10 + 1);
    text.truncate(size);
    return text;
}

QString cut(const QString& line)
{
    return line.left(LongestShownLine - 1) + ellipsis;
}

QWidget* zoomWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == QLatin1String("frmZoom") && window->isVisible())
            return window;
    return nullptr;
}

} // namespace

class TestLongTexts : public QObject {
    Q_OBJECT

private slots:
    void shownCut();
};

void TestLongTexts::shownCut()
{
    const QString title = words(1024 * 1024);
    const QString longLine = words(LongestShownLine + 1);
    const QString degree = words(1024 * 1024);
    CatalogueFixture catalogue;
    catalogue.writeConfiguration({title, QStringLiteral("LT"), QStringLiteral("A barn."), longLine,
                                  QString(), degree, QStringLiteral("80, 70, 95"), QString(),
                                  QStringLiteral("====")});

    StartUp startUp(catalogue.folder());
    QCOMPARE(startUp.run(), 0);
    frmMain* main = startUp.mainWindow();
    QVERIFY(QTest::qWaitForWindowExposed(main));
    auto* txtTxt = main->findChild<TextBox*>(QStringLiteral("txtTxt"));
    auto* txtBigText = main->findChild<TextBox*>(QStringLiteral("txtBigText"));
    QVERIFY(txtTxt && txtBigText);

    // Stored as read.
    const DamageIndicator& indicator = startUp.module().database->DI[1];
    QCOMPARE(indicator.DIName, title);
    QCOMPARE(indicator.DIDescription, QStringLiteral("A barn.\r\n") + longLine);
    QCOMPARE(indicator.DOD[1].DODDescription, degree);

    // The overview: the indicator line is cut after the title's first characters.
    QCOMPARE(main->descriptionText(), cut(title));

    // The zoom window cuts each line alone.
    QTest::mouseClick(txtTxt->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
    QWidget* zoom = zoomWindow();
    QVERIFY(zoom);
    QVERIFY(QTest::qWaitForWindowExposed(zoom));
    auto* txtZoom = zoom->findChild<TextBox*>(QStringLiteral("txtZoom"));
    QVERIFY(txtZoom);
    QCOMPARE(txtZoom->toPlainText(), cut(title) + QStringLiteral("\nA barn.\n") + cut(longLine));
    zoom->close();

    // The degree of damage without photos: its line and the big text.
    main->findChild<Selector*>(QStringLiteral("sbDOD"))->setPosition(1);
    QCOMPARE(main->descriptionText(), cut(QStringLiteral("LT   DOD 1       ") + degree));
    QVERIFY(txtBigText->isVisible());
    QCOMPARE(txtBigText->toPlainText(), QStringLiteral("LT     DOD 1\n\n") + cut(degree));
}

QTEST_MAIN(TestLongTexts)
#include "tst_longtexts.moc"
