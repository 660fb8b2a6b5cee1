// SPDX-License-Identifier: GPL-3.0-or-later
// What start-up tells about load problems: without a readable Skelvo.cfg one message box names
// the file, the folder and the reason, and the main window never shows; other errors and
// warnings go to standard error and into one box over the main window once it is shown, cut
// after 20 lines, each line shown whole in a list that wraps and scrolls, the box within the
// screen; notices are not shown.

#include "CatalogueFixture.h"
#include "LoadReport.h"
#include "ProblemBox.h"
#include "StartUp.h"
#include "frmMain.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryFile>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

Q_DECLARE_METATYPE(LoadProblem::Severity)

namespace {

using Severity = LoadProblem::Severity;

#ifdef _WIN32
int duplicate(int fd)
{
    return _dup(fd);
}
int redirect(int from, int to)
{
    return _dup2(from, to);
}
int release(int fd)
{
    return _close(fd);
}
int errorDescriptor()
{
    return _fileno(stderr);
}
#else
int duplicate(int fd)
{
    return ::dup(fd);
}
int redirect(int from, int to)
{
    return ::dup2(from, to);
}
int release(int fd)
{
    return ::close(fd);
}
int errorDescriptor()
{
    return fileno(stderr);
}
#endif

// Standard error of this process, taken into a file while the capture lives.
class ErrorCapture {
public:
    ErrorCapture()
    {
        if (!m_file.open())
            qFatal("cannot make a file for standard error");
        std::fflush(stderr);
        m_saved = duplicate(errorDescriptor());
        redirect(m_file.handle(), errorDescriptor());
    }
    ~ErrorCapture() { restore(); }

    QString text()
    {
        restore();
        m_file.seek(0);
        return QString::fromUtf8(m_file.readAll());
    }

private:
    void restore()
    {
        if (m_saved < 0)
            return;
        std::fflush(stderr);
        redirect(m_saved, errorDescriptor());
        release(m_saved);
        m_saved = -1;
    }

    QTemporaryFile m_file;
    int m_saved = -1;
};

// Counts the message boxes and main windows that show, and whether the main window was visible
// when a box showed.
class ShowWatch : public QObject {
public:
    ShowWatch() { qApp->installEventFilter(this); }
    ~ShowWatch() override { qApp->removeEventFilter(this); }

    QStringList boxesShown;
    int mainShows = 0;
    bool mainVisibleAtBox = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show || !watched->isWidgetType())
            return false;
        if (qobject_cast<QMessageBox*>(watched) || qobject_cast<ProblemBox*>(watched)) {
            auto* box = static_cast<QWidget*>(watched);
            boxesShown << box->objectName();
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (widget->objectName() == QLatin1String("frmMain") && widget->isVisible())
                    mainVisibleAtBox = true;
        } else if (watched->objectName() == QLatin1String("frmMain") &&
                   static_cast<QWidget*>(watched)->isWindow()) {
            ++mainShows;
        }
        return false;
    }
};

// Whether the box's caption is drawn as the text it holds, not read as markup.
bool showsPlainly(const QMessageBox& box)
{
    const QList<QLabel*> labels = box.findChildren<QLabel*>();
    const auto caption = std::find_if(labels.cbegin(), labels.cend(), [&box](const QLabel* label) {
        return label->text() == box.text();
    });
    return caption != labels.cend() &&
           ((*caption)->textFormat() == Qt::PlainText || !Qt::mightBeRichText((*caption)->text()));
}

// Whether the problem box's list shows the text it holds: a plain-text list reads no markup.
bool showsPlainly(const ProblemBox& box)
{
    const auto* list = box.findChild<QPlainTextEdit*>(QStringLiteral("txtProblems"));
    return list && list->toPlainText() == box.problems();
}

LoadReport reportOf(const QList<Severity>& severities)
{
    LoadReport report;
    for (qsizetype i = 0; i < severities.size(); ++i)
        report.add(severities.at(i), QStringLiteral("Skelvo.cfg"), int(i + 1),
                   QStringLiteral("problem %1").arg(i + 1));
    return report;
}

QList<Severity> repeated(int count, Severity severity)
{
    return QList<Severity>(count, severity);
}

// "Skelvo.cfg:N: SEVERITY: problem N" for each listed line number.
QStringList lines(const QList<int>& numbers, const LoadReport& report)
{
    QStringList texts;
    for (int number : numbers)
        texts << report.problems.at(number - 1).toText();
    return texts;
}

} // namespace

class TestLoadMessages : public QObject {
    Q_OBJECT

private slots:
    void cleanup();

    void summary_data();
    void summary();
    void summaryCutsLongLines_data();
    void summaryCutsLongLines();

    void noConfiguration_data();
    void noConfiguration();

    void problemBox_data();
    void problemBox();
    void problemBoxWithinScreen_data();
    void problemBoxWithinScreen();
    void loosePhotosNoticed_data();
    void loosePhotosNoticed();

private:
    std::unique_ptr<StartUp> m_startUp;
};

void TestLoadMessages::cleanup()
{
    m_startUp.reset();
}

void TestLoadMessages::summary_data()
{
    QTest::addColumn<QList<Severity>>("severities");
    // Line numbers of the problems listed, in order, and the count after "and".
    QTest::addColumn<QList<int>>("listed");
    QTest::addColumn<int>("more");

    QTest::newRow("nothing") << QList<Severity>{} << QList<int>{} << 0;
    QTest::newRow("notices only") << repeated(3, Severity::Notice) << QList<int>{} << 0;
    QTest::newRow("errors and warnings between notices")
        << QList<Severity>{Severity::Notice, Severity::Error, Severity::Notice, Severity::Warning,
                           Severity::Error}
        << QList<int>{2, 4, 5} << 0;

    QList<int> first20;
    for (int i = 1; i <= 20; ++i)
        first20 << i;
    QTest::newRow("exactly 20") << repeated(20, Severity::Warning) << first20 << 0;
    QTest::newRow("21") << repeated(21, Severity::Warning) << first20 << 1;
    QTest::newRow("45") << repeated(45, Severity::Error) << first20 << 25;

    // Notices neither fill the 20 lines nor count among the rest.
    QList<Severity> mixed = repeated(5, Severity::Notice) + repeated(22, Severity::Warning) +
                            repeated(4, Severity::Notice);
    QList<int> warnings20;
    for (int i = 6; i <= 25; ++i)
        warnings20 << i;
    QTest::newRow("22 warnings among notices") << mixed << warnings20 << 2;
}

void TestLoadMessages::summary()
{
    QFETCH(QList<Severity>, severities);
    QFETCH(QList<int>, listed);
    QFETCH(int, more);

    const LoadReport report = reportOf(severities);
    QStringList expected = lines(listed, report);
    if (more > 0)
        expected << QStringLiteral("and %1 more; for the whole list, run skelvo-check in %2%3")
                        .arg(QString::number(more), QDir::toNativeSeparators(QDir::currentPath()),
#ifdef Q_OS_WIN
                             QStringLiteral(" from the Start menu's Skelvo command prompt"));
#else
                             QString());
#endif
    QCOMPARE(problemSummary(report).split(u'\n', Qt::SkipEmptyParts), expected);
    QCOMPARE(problemSummary(report), expected.join(u'\n'));
}

// A line longer than the box shows keeps its point: a list of files is cut after a whole name,
// with how many it lists and where the whole list is; a long folder keeps its end.
namespace {

// The end of the advice to run skelvo-check in folder, as the box gives it on this platform.
QString advised(const QString& folder)
{
#ifdef Q_OS_WIN
    return QDir::toNativeSeparators(folder) +
           QStringLiteral(" from the Start menu's Skelvo command prompt");
#else
    return folder;
#endif
}

} // namespace

void TestLoadMessages::summaryCutsLongLines_data()
{
    QTest::addColumn<QString>("message"); // of the first problem, a warning
    QTest::addColumn<int>("problems");    // how many problems in all (the rest are short)
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("begins"); // the first line's beginning
    QTest::addColumn<QString>("ends");   // the first line's end ("FOLDER" for the folder)

    QStringList names;
    for (int i = 27; i <= 86; ++i)
        names
            << QStringLiteral("GS_01_%1 roof and walls of the shed seen from the north.jpg").arg(i);
    const QString list = QStringLiteral("more than 26 example photos for degree of damage 1 of "
                                        "\"Garden shed\"; 60 left out: ") +
                         names.join(QStringLiteral(", "));
    const QString folder = QStringLiteral("/surveys");
    QTest::newRow("a list of photos")
        << list << 1 << folder
        << QStringLiteral("Examples: warning: more than 26 example photos "
                          "for degree of damage 1 of \"Garden shed\"; 60 "
                          "left out: GS_01_27 roof")
        << QStringLiteral(".jpg, … (in full: run skelvo-check in %1)").arg(advised(folder));
    QTest::newRow("a long text")
        << QStringLiteral("title \"%1\"").arg(QString(300 * 1024, u'x')) << 1 << folder
        << QStringLiteral("Examples: warning: title \"xxx")
        << QStringLiteral("xxx… (in full: run skelvo-check in %1)").arg(advised(folder));
    const QString deep = QStringLiteral("/surveys") + QStringLiteral("/storm").repeated(300) +
                         QStringLiteral("/2027-greenfield");
    QTest::newRow("a list in a long folder")
        << list << 1 << deep << QStringLiteral("Examples: warning: more than 26")
        << advised(QStringLiteral("/storm/storm/2027-greenfield")) + u')';
    QTest::newRow("and more, in a long folder")
        << QStringLiteral("short") << 22 << deep << QStringLiteral("Examples: warning: short")
        << QString();
}

void TestLoadMessages::summaryCutsLongLines()
{
    QFETCH(QString, message);
    QFETCH(int, problems);
    QFETCH(QString, folder);
    QFETCH(QString, begins);
    QFETCH(QString, ends);
    LoadReport report;
    report.add(Severity::Warning, QStringLiteral("Examples"), 0, message);
    for (int i = 1; i < problems; ++i)
        report.add(Severity::Error, QStringLiteral("Skelvo.cfg"), i, QStringLiteral("short"));

    const QStringList lines = problemSummary(report, folder).split(u'\n');
    for (const QString& line : lines)
        QVERIFY2(line.size() <= LongestProblemLine, qPrintable(line.left(200)));
    QVERIFY2(lines[0].startsWith(begins), qPrintable(lines[0].left(200)));
    QVERIFY2(lines[0].endsWith(ends), qPrintable(lines[0].right(200)));
    if (problems > 20) {
        QVERIFY2(lines.last().startsWith(QStringLiteral("and 2 more; for the whole list, run "
                                                        "skelvo-check in ")),
                 qPrintable(lines.last().left(200)));
        QVERIFY(lines.last().endsWith(advised(QStringLiteral("/storm/storm/2027-greenfield"))));
    }
    // A folder too long for the line is cut at its start.
    for (const QString& line : lines)
        if (line.contains(QStringLiteral("skelvo-check in ")))
            QCOMPARE(line.contains(QStringLiteral("skelvo-check in …")), folder.size() > 500);
}

void TestLoadMessages::noConfiguration_data()
{
    QTest::addColumn<QString>("folderName"); // empty: the catalogue folder itself
    QTest::addColumn<QString>("reason");

    QTest::newRow("no file") << ""
                             << "there is no such file";
    QTest::newRow("no folder") << "missing"
                               << "the folder does not exist";
    QTest::newRow("no folder, named like markup") << "<b>gone"
                                                  << "the folder does not exist";
}

void TestLoadMessages::noConfiguration()
{
    QFETCH(QString, folderName);
    QFETCH(QString, reason);

    CatalogueFixture catalogue;
    catalogue.writePhoto(QStringLiteral("GS.jpg"));
    const QString folder =
        folderName.isEmpty() ? catalogue.folder() : catalogue.folder() + u'/' + folderName;
    m_startUp = std::make_unique<StartUp>(folder);

    // The box is modal: it is answered from a timer that waits for it to come up.
    QString boxName;
    QString boxText;
    bool plain = false;
    QTimer answer;
    answer.setInterval(10);
    connect(&answer, &QTimer::timeout, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        answer.stop();
        boxName = box->objectName();
        boxText = box->text() + u'\n' + box->informativeText();
        plain = showsPlainly(*box);
        box->button(QMessageBox::Ok)->click();
    });
    answer.start();
    QTimer giveUp;
    giveUp.setSingleShot(true);
    connect(&giveUp, &QTimer::timeout, this, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    giveUp.start(10000);

    ShowWatch watch;
    ErrorCapture errors;
    QCOMPARE(m_startUp->run(), 1);
    const QString printed = errors.text();

    QCOMPARE(watch.boxesShown, QStringList{QStringLiteral("msgNoConfiguration")});
    QCOMPARE(boxName, QStringLiteral("msgNoConfiguration"));
    QVERIFY2(boxText.contains(QStringLiteral("Skelvo.cfg")), qPrintable(boxText));
    QVERIFY2(boxText.contains(QDir::toNativeSeparators(folder)), qPrintable(boxText));
    QVERIFY2(boxText.contains(reason), qPrintable(boxText));
    QVERIFY(plain);
    QVERIFY2(printed.contains(reason), qPrintable(printed));

    QCOMPARE(watch.mainShows, 0);
    QVERIFY(!m_startUp->mainWindow());
    QVERIFY(!m_startUp->problemBox());
}

void TestLoadMessages::problemBox_data()
{
    QTest::addColumn<QStringList>("configuration");
    QTest::addColumn<bool>("brokenPhoto");
    QTest::addColumn<bool>("boxShown");

    // Without any photo the missing overviews and picture folder are notices only.
    QTest::newRow("notices only") << CatalogueFixture::workedExample() << false << false;
    QStringList shortWindLine = CatalogueFixture::workedExample();
    shortWindLine[14] = QStringLiteral("75, 65"); // BF's wind line lacks its upper bound
    QTest::newRow("a broken photo and a short wind line") << shortWindLine << true << true;
    // The file ends inside the block, and the warning quotes the title.
    QTest::newRow("a title that looks like markup")
        << QStringList{QStringLiteral("<b>Barn</b> &amp; shed"), QStringLiteral("BN"),
                       QStringLiteral("Barn with <i>doors</i>"), QString(),
                       QStringLiteral("Doors blown in"),         QStringLiteral("80, 70, 95")}
        << false << true;
}

void TestLoadMessages::problemBox()
{
    QFETCH(QStringList, configuration);
    QFETCH(bool, brokenPhoto);
    QFETCH(bool, boxShown);

    CatalogueFixture catalogue;
    catalogue.writeConfiguration(configuration);
    if (brokenPhoto)
        catalogue.writeFile(QStringLiteral("Examples/GS.jpg"), "not a JPEG photo");
    m_startUp = std::make_unique<StartUp>(catalogue.folder());

    ShowWatch watch;
    ErrorCapture errors;
    QCOMPARE(m_startUp->run(), 0);
    const QString printed = errors.text();
    const LoadReport& report = m_startUp->report();
    QVERIFY(report.configurationOpened);
    QVERIFY(report.count(Severity::Notice) > 0);
    QCOMPARE(report.hasErrorsOrWarnings(), boxShown);

    // Every error and warning is printed, each on a line of its own.
    const QStringList printedLines = printed.split(u'\n');
    for (const LoadProblem& problem : report.problems)
        if (problem.severity != Severity::Notice)
            QVERIFY2(printedLines.contains(problem.toText()), qPrintable(printed));

    QCOMPARE(watch.mainShows, 1);
    ProblemBox* box = m_startUp->problemBox();
    QCOMPARE(box != nullptr, boxShown);
    QCOMPARE(watch.boxesShown,
             boxShown ? QStringList{QStringLiteral("msgLoadProblems")} : QStringList{});
    if (!boxShown)
        return;

    QCOMPARE(box->objectName(), QStringLiteral("msgLoadProblems"));
    QVERIFY(watch.mainVisibleAtBox);
    QVERIFY(box->isVisible());
    QCOMPARE(box->parentWidget(), m_startUp->mainWindow());
    QCOMPARE(ProblemBox::caption(), QStringLiteral("Problems were found in the catalogue:"));
    QCOMPARE(box->problems(), problemSummary(report));
    QVERIFY(!box->problems().contains(QStringLiteral(": notice: ")));

    // The lines show as they are written, also when they look like markup.
    QVERIFY2(showsPlainly(*box), qPrintable(box->problems()));

    // The box is in nobody's way: while it is up, the main window takes the user's clicks.
    QCOMPARE(box->windowModality(), Qt::NonModal);
    QVERIFY(!QApplication::activeModalWidget());
    frmMain* main = m_startUp->mainWindow();
    const QRect help = main->findChild<QWidget*>(QStringLiteral("btnHelp"))->geometry();
    QTest::mouseClick(main->windowHandle(), Qt::LeftButton, {}, help.center());
    QVERIFY(main->helpVisible());
    QVERIFY(box->isVisible());

    // Answering it leaves the main window open.
    QPointer<ProblemBox> answered = box;
    box->okButton()->click();
    QTRY_VERIFY(answered.isNull());
    QVERIFY(m_startUp->mainWindow()->isVisible());
}

void TestLoadMessages::problemBoxWithinScreen_data()
{
    QTest::addColumn<int>("indicators"); // each titled with 300 KB
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("longNames"); // photos with names of 240 characters that do not decode

    QTest::newRow("long titles in words") << 21 << QStringLiteral("Barn ") << 0;
    QTest::newRow("long titles of one word") << 21 << QStringLiteral("Barn") << 0;
    QTest::newRow("29 problems with long file names") << 1 << QStringLiteral("Barn ") << 29;
}

// Indicators titled with 300 KB each, each with more degrees of damage than a table holds, whose
// warnings quote the titles; and photos whose long names the warnings carry.
void TestLoadMessages::problemBoxWithinScreen()
{
    QFETCH(int, indicators);
    QFETCH(QString, word);
    QFETCH(int, longNames);
    QStringList configuration;
    for (int di = 1; di <= indicators; ++di) {
        configuration << QString::number(di) + word.repeated(300 * 1024 / word.size())
                      << QStringLiteral("B%1").arg(di) << QString();
        for (int dod = 1; dod <= DamageIndicator::MaxDODs + 1; ++dod)
            configuration << QStringLiteral("Roof damaged") << QStringLiteral("80, 70, 95");
        configuration << QString();
    }
    configuration << QStringLiteral("====");
    CatalogueFixture catalogue;
    catalogue.writeConfiguration(configuration);
    for (int i = 0; i < longNames; ++i)
        catalogue.writeFile(QStringLiteral("Examples/B1_01_%1_%2.jpg")
                                .arg(i, 2, 10, QLatin1Char('0'))
                                .arg(QString(240, u'n')),
                            "not a JPEG photo");
    m_startUp = std::make_unique<StartUp>(catalogue.folder());

    ErrorCapture errors;
    QCOMPARE(m_startUp->run(), 0);
    const QString printed = errors.text();
    const LoadReport& report = m_startUp->report();
    QVERIFY(report.count(Severity::Warning) >= 21);
    ProblemBox* box = m_startUp->problemBox();
    QVERIFY(box);
    QVERIFY(QTest::qWaitForWindowExposed(box));

    // Every line whole, as printed.
    QCOMPARE(box->problems(), problemSummary(report, catalogue.folder()));
    const QStringList listed = box->problems().split(u'\n');
    QCOMPARE(listed.size(), 21);
    for (qsizetype i = 0; i < 20; ++i) {
        QVERIFY2(printed.contains(listed[i]), qPrintable(listed[i].left(100)));
        QVERIFY2(!listed[i].endsWith(u'…'), qPrintable(listed[i].left(100)));
    }
    QVERIFY(listed.constLast().startsWith(QStringLiteral("and ")));

    // The box, its OK button and the end of the list are on the screen.
    const QRect screen = box->screen()->availableGeometry();
    QTRY_VERIFY2(screen.contains(box->frameGeometry()),
                 qPrintable(QStringLiteral("box %1,%2 %3 x %4 on a screen of %5 x %6")
                                .arg(box->frameGeometry().x())
                                .arg(box->frameGeometry().y())
                                .arg(box->frameGeometry().width())
                                .arg(box->frameGeometry().height())
                                .arg(screen.width())
                                .arg(screen.height())));
    QAbstractButton* ok = box->okButton();
    QVERIFY(ok->isVisible());
    QVERIFY(screen.contains(QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size())));
    auto* list = box->findChild<QPlainTextEdit*>(QStringLiteral("txtProblems"));
    QVERIFY(list);
    QVERIFY(box->rect().contains(QRect(list->mapTo(box, QPoint(0, 0)), list->size())));
    list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
    QTextCursor end = list->textCursor();
    end.movePosition(QTextCursor::End);
    QVERIFY(list->viewport()->rect().contains(list->cursorRect(end)));
}

// Photos dropped into Examples under names that match nothing show nowhere in the window: one
// notice says how many there are and what lists them, in the box and on standard error.
void TestLoadMessages::loosePhotosNoticed_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("count");
    QTest::newRow("one") << QStringList{"IMG_1252.JPG"} << "1 file belongs to";
    QTest::newRow("a phone's and a PNG")
        << QStringList{"IMG_1252.JPG", "SBO_06.png"} << "2 files belong to";
}

void TestLoadMessages::loosePhotosNoticed()
{
    QFETCH(QStringList, files);
    QFETCH(QString, count);
    CatalogueFixture catalogue;
    catalogue.writeConfiguration(CatalogueFixture::workedExample());
    for (const QString& name : files)
        catalogue.writePhoto(name);
    m_startUp = std::make_unique<StartUp>(catalogue.folder());

    ErrorCapture errors;
    QCOMPARE(m_startUp->run(), 0);
    const QString printed = errors.text();
    QVERIFY(!m_startUp->report().hasErrorsOrWarnings());
    const QString notice = QStringLiteral("Examples: notice: ") + count +
                           QStringLiteral(" no indicator or degree of damage, so ");
    QString command = QStringLiteral("; for the list, with the names they would need, run "
                                     "skelvo-check in ") +
                      QDir::toNativeSeparators(QDir(catalogue.folder()).absolutePath());
#ifdef Q_OS_WIN
    command += QStringLiteral(" from the Start menu's Skelvo command prompt");
#endif
    QVERIFY2(printed.contains(notice) && printed.contains(command + u'\n'), qPrintable(printed));

    ProblemBox* box = m_startUp->problemBox();
    QVERIFY(box);
    QVERIFY2(box->problems().contains(notice), qPrintable(box->problems()));
    QVERIFY2(box->problems().endsWith(command), qPrintable(box->problems()));
}

QTEST_MAIN(TestLoadMessages)
#include "tst_loadmessages.moc"
