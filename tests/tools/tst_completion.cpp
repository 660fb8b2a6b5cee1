// SPDX-License-Identifier: GPL-3.0-or-later
// Bash completion of the four programs, run in bash as bash-completion runs it: the options, and
// for skelvo-photos add the abbreviations and degree numbers of the catalogue in the folder given.

#include "CatalogueFixture.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

namespace {

// What completing the last word of line (after the program name) offers, sorted.
QStringList completions(const QString& line, const QString& workingFolder)
{
    QStringList words = line.split(u' ');
    const QString function = QStringLiteral("_") + QString(words.first()).replace(u'-', u'_');
    QString script = QStringLiteral("source '%1'; COMP_WORDS=(").arg(QStringLiteral(COMPLETION));
    for (const QString& word : words)
        script += u'\'' + word + QStringLiteral("' ");
    script += QStringLiteral("); COMP_CWORD=%1; %2; printf '%s\\n' \"${COMPREPLY[@]}\"")
                  .arg(words.size() - 1)
                  .arg(function);
    QProcess bash;
    bash.setWorkingDirectory(workingFolder);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PATH"),
                       QFileInfo(QStringLiteral(SKELVO_PHOTOS)).absolutePath() + u':' +
                           environment.value(QStringLiteral("PATH")));
    bash.setProcessEnvironment(environment);
    bash.start(QStringLiteral("bash"), {QStringLiteral("-c"), script});
    if (!bash.waitForFinished(30000))
        return {QStringLiteral("(bash did not finish)")};
    QStringList offered =
        QString::fromUtf8(bash.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    offered.sort();
    return offered;
}

} // namespace

class TestCompletion : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void completes_data();
    void completes();

private:
    CatalogueFixture m_catalogue;
};

void TestCompletion::initTestCase()
{
    m_catalogue.writeConfiguration(CatalogueFixture::workedExample());
    m_catalogue.writeFile(QStringLiteral("pictures/roof.jpg"), "x");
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
    QTest::newRow("options of list") << "skelvo-photos list --" << QStringList{"--folder"};
    QTest::newRow("folders") << "skelvo-photos list --folder pic" << QStringList{"pictures"};
    QTest::newRow("skelvo-check options")
        << "skelvo-check --" << QStringList{"--help", "--json", "--version"};
    QTest::newRow("skelvo-check folder") << "skelvo-check pic" << QStringList{"pictures"};
    QTest::newRow("skelvo options") << "skelvo -" << QStringList{"--help", "--version", "-V", "-h"};
    QTest::newRow("skelvo-desktop options")
        << "skelvo-desktop --" << QStringList{"--help", "--version"};
}

void TestCompletion::completes()
{
    QFETCH(QString, line);
    QFETCH(QStringList, offered);
    line.replace(QStringLiteral("{folder}"), m_catalogue.folder());
    QCOMPARE(completions(line, m_catalogue.folder()), offered);
}

QTEST_GUILESS_MAIN(TestCompletion)
#include "tst_completion.moc"
