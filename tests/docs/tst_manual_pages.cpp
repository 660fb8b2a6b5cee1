// SPDX-License-Identifier: GPL-3.0-or-later
// The manual pages and the user's documents (README.md for skelvo, docs/tools.md for the tools)
// say what the programs' --help says: the same options, the same exit statuses, the same
// environment variables; every page has its ENVIRONMENT and REPORTING BUGS sections.

#include "ProgramOutput.h"
#include <QFile>

#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

// qFatal ends the whole program, so callers never have to deal with a missing file, and an
// unreadable page cannot pass as an empty one.
QString fileText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return QString::fromUtf8(file.readAll());
}

// Runs the real program and takes its standard output. A program that cannot be started, runs
// longer than 60 seconds or exits with a status other than 0 ends the test program.
QString helpOf(const QString& program)
{
    QProcess process;
    process.start(program, {QStringLiteral("--help")});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        qFatal("%s --help failed", qPrintable(program));
    return QString::fromUtf8(printedText(process.readAllStandardOutput()));
}

// The paragraph of help that begins with heading ("Options:", "Exit status:").
QString paragraph(const QString& help, const QString& heading)
{
    const qsizetype start = help.indexOf(heading);
    if (start < 0)
        return QString();
    // The paragraph ends at the first blank line. If there is none it is the last one, and a
    // length of -1 makes mid() take the rest.
    const qsizetype end = help.indexOf(QStringLiteral("\n\n"), start);
    return help.mid(start, end < 0 ? -1 : end - start);
}

// The section of a page, from its .SH line to the next, with roff's "\-" as "-".
QString section(const QString& page, const QString& name)
{
    const qsizetype start = page.indexOf(QStringLiteral(".SH ") + name);
    if (start < 0)
        return QString();
    // The search needs a newline before ".SH" and starts one character on, so it cannot find the
    // section's own heading again.
    const qsizetype end = page.indexOf(QStringLiteral("\n.SH "), start + 1);
    return page.mid(start, end < 0 ? -1 : end - start)
        .replace(QStringLiteral("\\-"), QStringLiteral("-"));
}

// Collects the first capture group of each match, so every pattern passed in needs one. The set
// drops repeats and order, which may differ between help and page.
QSet<QString> matches(const QString& text, const QString& pattern)
{
    QSet<QString> found;
    const QRegularExpression expression(pattern);
    for (auto match = expression.globalMatch(text); match.hasNext();)
        found.insert(match.next().captured(1));
    return found;
}

QString manualPage(const QString& name)
{
    return fileText(QStringLiteral(MANUAL_PAGES "/") + name + QStringLiteral(".1"));
}

// The lookbehind refuses a hyphen that follows a word character or another hyphen. So
// "skelvo-check" does not give "-check", and "--help" is found once and not also as "-help".
const QString OptionPattern = QStringLiteral("(?<![\\w-])(--?[A-Za-z][\\w-]*)");
// At least one underscore is required, which keeps ordinary words in capitals out of the set.
const QString VariablePattern = QStringLiteral("\\b([A-Z]+_[A-Z_]+)\\b");

} // namespace

// The help output is the reference: the page and the user's document are compared with it. The
// paths of programs, pages and sources come in as macros that the build has to define.
class TestManualPages : public QObject {
    Q_OBJECT

private slots:
    void agreeWithHelp_data();
    void agreeWithHelp();
    void everyPageHasItsSections_data();
    void everyPageHasItsSections();
};

void TestManualPages::agreeWithHelp_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("document");
    // README.md covers skelvo alone, while the two tools share docs/tools.md.
    QTest::newRow("skelvo") << QStringLiteral(SKELVO) << QStringLiteral("skelvo")
                            << QStringLiteral("README.md");
    QTest::newRow("skelvo-check") << QStringLiteral(SKELVO_CHECK) << QStringLiteral("skelvo-check")
                                  << QStringLiteral("docs/tools.md");
    QTest::newRow("skelvo-photos")
        << QStringLiteral(SKELVO_PHOTOS) << QStringLiteral("skelvo-photos")
        << QStringLiteral("docs/tools.md");
}

void TestManualPages::agreeWithHelp()
{
    QFETCH(QString, program);
    QFETCH(QString, page);
    QFETCH(QString, document);
    const QString help = helpOf(program);
    const QString manual = manualPage(page);

    // The options the help lists, the page's OPTIONS section lists too, and no other.
    const QSet<QString> helpOptions =
        matches(paragraph(help, QStringLiteral("Options:")), OptionPattern);
    // paragraph() returns an empty string if the heading is not found. Two empty sets would be
    // equal, so the comparison below would pass without having checked anything.
    QVERIFY(!helpOptions.isEmpty());
    // Only lines starting with one of these macros count, so an option merely mentioned in the
    // running text of the section is not taken as listed.
    const QSet<QString> pageOptions =
        matches(section(manual, QStringLiteral("OPTIONS"))
                    .split(u'\n')
                    .filter(QRegularExpression(QStringLiteral("^\\.(B|BR|BI|TP)\\b")))
                    .join(u'\n'),
                OptionPattern);
    QCOMPARE(pageOptions, helpOptions);

    // The user's document names every long option too.
    const QString documentText = fileText(QStringLiteral(SOURCE_DIR "/") + document);
    // Short options and --help itself need not appear in the document, and the document may name
    // options the help does not have.
    for (const QString& option : helpOptions)
        if (option.startsWith(QStringLiteral("--")) && option != QLatin1String("--help"))
            QVERIFY2(documentText.contains(option), qPrintable(document + u' ' + option));

    // The same exit statuses.
    const QSet<QString> helpStatuses = matches(paragraph(help, QStringLiteral("Exit status:")),
                                               QStringLiteral("(?:status: |,\\s+)(\\d)\\s"));
    // On the page a status has to stand alone on a .B line; a digit within a sentence is not
    // counted.
    const QSet<QString> pageStatuses =
        matches(section(manual, QStringLiteral("EXIT STATUS")), QStringLiteral("\\n\\.B (\\d)\\n"));
    QVERIFY(!helpStatuses.isEmpty());
    QCOMPARE(pageStatuses, helpStatuses);

    // The same environment variables.
    const QSet<QString> helpVariables =
        matches(paragraph(help, QStringLiteral("Environment:")), VariablePattern);
    // As with the statuses, a variable counts only where it has a .B line to itself.
    const QSet<QString> pageVariables = matches(section(manual, QStringLiteral("ENVIRONMENT")),
                                                QStringLiteral("\\n\\.B ([A-Z_]+)\\n"));
    QVERIFY(!helpVariables.isEmpty());
    QCOMPARE(pageVariables, helpVariables);
}

void TestManualPages::everyPageHasItsSections_data()
{
    QTest::addColumn<QString>("page");
    // skelvo-desktop appears only here; its page is not compared with any help output.
    for (const char* page : {"skelvo", "skelvo-check", "skelvo-photos", "skelvo-desktop"})
        QTest::newRow(page) << QString::fromLatin1(page);
}

void TestManualPages::everyPageHasItsSections()
{
    QFETCH(QString, page);
    const QString manual = manualPage(page);
    // section() returns the heading along with the text, so this proves that the heading exists,
    // not that anything is written under it.
    for (const char* name : {"NAME", "SYNOPSIS", "DESCRIPTION", "EXIT STATUS", "ENVIRONMENT",
                             "REPORTING BUGS", "SEE ALSO"})
        QVERIFY2(!section(manual, QString::fromLatin1(name)).isEmpty(), name);
    QVERIFY(!manual.contains(QLatin1Char('@'))); // every @VARIABLE@ filled in
}

QTEST_GUILESS_MAIN(TestManualPages)
#include "tst_manual_pages.moc"
