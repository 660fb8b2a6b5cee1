// SPDX-License-Identifier: GPL-3.0-or-later
// Bash completion of the four programs, run in bash as bash-completion runs it: the options, and
// for skelvo-photos add the abbreviations and degree numbers of the catalogue in the folder given,
// which are data however they are written: offered so that bash reads them back exactly, and
// never expanded, run or globbed.

#include "CatalogueFixture.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <utility>

namespace {

QProcessEnvironment bashEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PATH"),
                       QFileInfo(QStringLiteral(SKELVO_PHOTOS)).absolutePath() + u':' +
                           environment.value(QStringLiteral("PATH")));
    // Letter case beyond ASCII, as in a surveyor's terminal.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    return environment;
}

// What completing the last of words offers, each offered word as bash reads it back when it
// stands after kept (the part of the last word that readline keeps: up to an open quote) and
// before closing (the quote readline closes it with). Sorted; a word that bash does not read
// back as one word comes as "(N words: ...)".
QStringList readBack(const QStringList& words, const QString& workingFolder,
                     const QString& kept = QString(), const QString& closing = QString())
{
    const QString function = QStringLiteral("_") + QString(words.first()).replace(u'-', u'_');
    // The words reach bash on its standard input, never as script text (nor as arguments, which
    // Linux keeps below 128 KB each). Readline adds no closing quote after one.
    const QString script =
        QStringLiteral("source \"$1\"; kept=$2 closing=$3; mapfile -d '' -t COMP_WORDS; "
                       "COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); %1; "
                       "for offered in \"${COMPREPLY[@]}\"; do "
                       "[[ $offered == *\"$closing\" ]] && close= || close=$closing; "
                       "eval \"back=($kept$offered$close)\"; "
                       "printf '%s\\0' \"${#back[@]}\" \"${back[*]}\"; done")
            .arg(function);
    QProcess bash;
    bash.setWorkingDirectory(workingFolder);
    bash.setProcessEnvironment(bashEnvironment());
    bash.start(QStringLiteral("bash"), {QStringLiteral("-c"), script, QStringLiteral("bash"),
                                        QStringLiteral(COMPLETION), kept, closing});
    for (const QString& word : words)
        bash.write(word.toUtf8() + '\0');
    bash.closeWriteChannel();
    if (!bash.waitForFinished(120000))
        return {QStringLiteral("(bash did not finish)")};
    const QList<QByteArray> fields = bash.readAllStandardOutput().split('\0');
    QStringList offered;
    for (qsizetype i = 0; i + 1 < fields.size(); i += 2) {
        const QString word = QString::fromUtf8(fields[i + 1]);
        offered.append(
            fields[i] == "1"
                ? word
                : QStringLiteral("(%1 words: %2)").arg(QString::fromUtf8(fields[i]), word));
    }
    offered.sort();
    return offered;
}

// What completing the last word of line (after the program name) offers, sorted.
QStringList completions(const QString& line, const QString& workingFolder)
{
    return readBack(line.split(u' '), workingFolder);
}

// Abbreviations that a shell would expand, run, glob or split if it were handed them as code,
// each with its number of DODs; {marker} is a folder that a command run would leave a file in.
const QList<std::pair<QString, int>> HostileAbbreviations{
    {QStringLiteral("$(touch {marker}/ran)"), 2},
    {QStringLiteral("`touch {marker}/ran-too`"), 1},
    {QStringLiteral("*"), 3},
    {QStringLiteral("${HOME}"), 1},
    {QStringLiteral("it's \"quoted\" \\ back\\slash"), 1},
    {QStringLiteral("  blanks  around "), 1},
    {QStringLiteral("tab\there"), 1},
    {QStringLiteral("x=y:z@w;&|<>(){}[]!#%^"), 1},
    {QStringLiteral("~root"), 1},
    {QStringLiteral("end'"), 4},
    {QStringLiteral("Fa\u00e7ade"), 5},
};

// A catalogue of one indicator per abbreviation, each with as many DODs as given.
QStringList catalogueOf(const QList<std::pair<QString, int>>& indicators)
{
    QStringList lines;
    for (const auto& [abbrev, dods] : indicators) {
        lines << QStringLiteral("Title") << abbrev << QString();
        for (int dod = 1; dod <= dods; ++dod)
            lines << QStringLiteral("Degree %1").arg(dod) << QStringLiteral("70, 60, 85");
        lines << QString();
    }
    return lines << QStringLiteral("====");
}

QStringList numbersTo(int count)
{
    QStringList numbers;
    for (int number = 1; number <= count; ++number)
        numbers.append(QString::number(number));
    numbers.sort();
    return numbers;
}

} // namespace

class TestCompletion : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void completes_data();
    void completes();
    void abbreviationsAsData_data();
    void abbreviationsAsData();
    void degreesOfAbbreviationsAsData_data();
    void degreesOfAbbreviationsAsData();
    void megabyteAbbreviations();
    void cleanupTestCase();

private:
    CatalogueFixture m_catalogue;
    CatalogueFixture m_hostile; // beside Skelvo.cfg files that a glob would list
    QTemporaryDir m_marker;
    QString withMarker(QString text) const
    {
        return text.replace(QStringLiteral("{marker}"), m_marker.path());
    }
};

void TestCompletion::initTestCase()
{
    m_catalogue.writeConfiguration(CatalogueFixture::workedExample());
    m_catalogue.writeFile(QStringLiteral("pictures/roof.jpg"), "x");

    QStringList hostile = catalogueOf(HostileAbbreviations);
    hostile.replaceInStrings(QStringLiteral("{marker}"), m_marker.path());
    m_hostile.writeConfiguration(hostile);
    m_hostile.writeFile(QStringLiteral("roof.jpg"), "x");
    m_hostile.writeFile(QStringLiteral("x=y.txt"), "x");
}

// No word of any catalogue was run as a command.
void TestCompletion::cleanupTestCase()
{
    QCOMPARE(QDir(m_marker.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList());
}

void TestCompletion::completes_data()
{
    QTest::addColumn<QString>("line"); // {folder}: the catalogue folder
    QTest::addColumn<QStringList>("offered");

    QTest::newRow("commands") << "skelvo-photos " << QStringList{"add", "list"};
    QTest::newRow("abbreviations of the folder given")
        << "skelvo-photos add --folder {folder} " << QStringList{"BF", "GS"};
    QTest::newRow("abbreviations, begun")
        << "skelvo-photos add --folder {folder} G" << QStringList{"GS"};
    QTest::newRow("abbreviations of the current directory")
        << "skelvo-photos add " << QStringList{"BF", "GS"};
    QTest::newRow("degrees of GS")
        << "skelvo-photos add --folder {folder} GS " << QStringList{"1", "2"};
    QTest::newRow("degrees of gs, any case")
        << "skelvo-photos add --folder={folder} gs " << QStringList{"1", "2"};
    QTest::newRow("degrees of BF")
        << "skelvo-photos add --folder {folder} --fit crop BF " << QStringList{"1"};
    QTest::newRow("files after the degree")
        << "skelvo-photos add GS 1 pictures/" << QStringList{"pictures/roof.jpg"};
    QTest::newRow("a file after an overview's abbreviation")
        << "skelvo-photos add --overview GS pictures/r" << QStringList{"pictures/roof.jpg"};
    QTest::newRow("fits") << "skelvo-photos add --fit " << QStringList{"crop", "none", "pad"};
    QTest::newRow("options of add")
        << "skelvo-photos add --"
        << QStringList{"--again", "--fit", "--folder", "--overview", "--replace", "--verify"};
    QTest::newRow("options of list")
        << "skelvo-photos list --" << QStringList{"--abbreviations", "--folder"};
    QTest::newRow("folders") << "skelvo-photos list --folder pic" << QStringList{"pictures"};
    // Bash splits --folder=F at the "=" into words of their own.
    QTest::newRow("folders after --folder=")
        << "skelvo-photos list --folder =" << QStringList{"pictures"};
    QTest::newRow("folders after --folder=, begun")
        << "skelvo-photos list --folder = pic" << QStringList{"pictures"};
    QTest::newRow("abbreviations of the folder given with =")
        << "skelvo-photos add --folder = {folder} G" << QStringList{"GS"};
    QTest::newRow("degrees of the folder given with =")
        << "skelvo-photos add --folder = {folder} BF " << QStringList{"1"};
    QTest::newRow("skelvo-check options")
        << "skelvo-check --" << QStringList{"--help", "--json", "--version"};
    QTest::newRow("skelvo-check folder") << "skelvo-check pic" << QStringList{"pictures"};
    QTest::newRow("skelvo options") << "skelvo -" << QStringList{"--help", "--version", "-V", "-h"};
    QTest::newRow("skelvo-desktop options")
        << "skelvo-desktop --" << QStringList{"--help", "--version"};
    QTest::newRow("skelvo-desktop folder") << "skelvo-desktop pic" << QStringList{"pictures"};
}

void TestCompletion::completes()
{
    QFETCH(QString, line);
    QFETCH(QStringList, offered);
    line.replace(QStringLiteral("{folder}"), m_catalogue.folder());
    // The lists must be equal, so an offer too many fails as much as a missing one.
    QCOMPARE(completions(line, m_catalogue.folder()), offered);
}

void TestCompletion::abbreviationsAsData_data()
{
    QTest::addColumn<QString>("typed"); // the word being completed
    QTest::addColumn<QString>("kept");  // what readline keeps of it
    QTest::addColumn<QString>("closing");
    QTest::addColumn<QStringList>("offered");

    QStringList all;
    for (const auto& indicator : HostileAbbreviations)
        all.append(indicator.first);
    QTest::newRow("nothing typed") << ""
                                   << ""
                                   << "" << all;
    QTest::newRow("an escaped $") << "\\$"
                                  << ""
                                  << "" << QStringList{"$(touch {marker}/ran)", "${HOME}"};
    QTest::newRow("in an open single quote") << "'$(to"
                                             << "'"
                                             << "'" << QStringList{"$(touch {marker}/ran)"};
    QTest::newRow("in an open double quote")
        << "\"$"
        << "\""
        << "\"" << QStringList{"$(touch {marker}/ran)", "${HOME}"};
    QTest::newRow("after a closed quote") << "'`'to"
                                          << ""
                                          << "" << QStringList{"`touch {marker}/ran-too`"};
    QTest::newRow("a star, not the files") << "*"
                                           << ""
                                           << "" << QStringList{"*"};
    QTest::newRow("a quote") << "it\\'"
                             << ""
                             << "" << QStringList{"it's \"quoted\" \\ back\\slash"};
    QTest::newRow("blanks") << "'  '"
                            << ""
                            << "" << QStringList{"  blanks  around "};
    QTest::newRow("a tab") << "ta"
                           << ""
                           << "" << QStringList{"tab\there"};
    QTest::newRow("word breaks") << "x"
                                 << ""
                                 << "" << QStringList{"x=y:z@w;&|<>(){}[]!#%^"};
    QTest::newRow("a tilde, not the home folder") << "~"
                                                  << ""
                                                  << "" << QStringList{"~root"};
    QTest::newRow("ending in a quote, in an open quote") << "'en"
                                                         << "'"
                                                         << "'" << QStringList{"end'"};
    QTest::newRow("beyond ASCII") << "Fa"
                                  << ""
                                  << "" << QStringList{QStringLiteral("Fa\u00e7ade")};
    QTest::newRow("nothing begun so") << "q"
                                      << ""
                                      << "" << QStringList{};
}

// The abbreviations of a catalogue that holds shell code are offered exactly, quoted so that
// bash reads each back as itself.
void TestCompletion::abbreviationsAsData()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QFETCH(QString, closing);
    QFETCH(QStringList, offered);
    offered.replaceInStrings(QStringLiteral("{marker}"), m_marker.path());
    offered.sort();
    QCOMPARE(readBack({QStringLiteral("skelvo-photos"), QStringLiteral("add"), withMarker(typed)},
                      m_hostile.folder(), kept, closing),
             offered);
}

void TestCompletion::degreesOfAbbreviationsAsData_data()
{
    QTest::addColumn<QString>("abbrev"); // as typed
    QTest::addColumn<int>("dods");

    QTest::newRow("single quotes") << "'$(touch {marker}/ran)'" << 2;
    QTest::newRow("backslashes") << "\\$\\(touch\\ {marker}/ran\\)" << 2;
    QTest::newRow("double quotes") << "\"\\$(touch {marker}/ran)\"" << 2;
    QTest::newRow("backquotes") << "'`touch {marker}/ran-too`'" << 1;
    QTest::newRow("a star") << "\\*" << 3;
    QTest::newRow("a quote at the end") << "'end'\\'" << 4;
    QTest::newRow("other letter case") << QStringLiteral("FA\u00c7ADE") << 5;
    QTest::newRow("no abbreviation of the catalogue") << "'$(touch {marker})'" << 0;
}

// The degree numbers of an indicator named by an abbreviation that holds shell code, typed in
// any of bash's quotes.
void TestCompletion::degreesOfAbbreviationsAsData()
{
    QFETCH(QString, abbrev);
    QFETCH(int, dods);
    QCOMPARE(readBack({QStringLiteral("skelvo-photos"), QStringLiteral("add"), withMarker(abbrev),
                       QString()},
                      m_hostile.folder()),
             numbersTo(dods));
}

// Abbreviations of a megabyte each, of nothing but characters that need quotes, in a catalogue
// of megabytes: offered exactly, and the degrees found from the word offered.
void TestCompletion::megabyteAbbreviations()
{
    QList<std::pair<QString, int>> indicators;
    for (int di = 1; di <= 3; ++di)
        indicators.append({QString::number(di) + QStringLiteral("'\"$(touch %1/ran)`*\\ :=@")
                                                     .arg(m_marker.path())
                                                     .repeated(1024 * 1024 / 30),
                           di});
    CatalogueFixture catalogue;
    catalogue.writeConfiguration(catalogueOf(indicators));
    QVERIFY(QFileInfo(catalogue.folder() + QStringLiteral("/Skelvo.cfg")).size() > 3'000'000);

    QStringList all;
    for (const auto& indicator : indicators)
        all.append(indicator.first);
    QCOMPARE(readBack({QStringLiteral("skelvo-photos"), QStringLiteral("add"), QString()},
                      catalogue.folder()),
             all);
    // The word completion writes for the third, as it would stand on the command line.
    QString third = all[2];
    third = u'\'' + third.replace(u'\'', QStringLiteral("'\\''")) + u'\'';
    QCOMPARE(readBack({QStringLiteral("skelvo-photos"), QStringLiteral("add"), third, QString()},
                      catalogue.folder()),
             numbersTo(3));
}

QTEST_GUILESS_MAIN(TestCompletion)
#include "tst_completion.moc"
