// SPDX-License-Identifier: GPL-3.0-or-later
// The format of Skelvo.cfg: how lines become indicators and degrees of damage, which lines end
// a list or the catalogue, line ends, the code page, and the wind line.

#include "CatalogueFixture.h"
#include "CatalogueLoad.h"

#include <QtTest>

namespace {

// Writes small catalogue texts into a temporary fixture, has the reader load them, and compares
// the loaded texts, speeds and reported problems with what each case states. Most tests are table
// driven: a function ending in _data fills the rows, and the test of the same name runs once per
// row. Whole catalogues are compared through describeTexts(), single fields only where that
// description would not look. The tests share constants and helpers but no state, since each makes
// its own fixtures. This list is the expected description of the worked example, used by four of
// the cases, so the two have to change together.
const QStringList workedExampleTexts{
    QStringLiteral("DICount 2"),
    QStringLiteral(
        "DI [Garden shed] [GS] [Small shed of wood or sheet metal,<CRLF>set on a concrete "
        "slab.] [Small shed of wood or sheet metal,    set on a concrete slab.]"),
    QStringLiteral("DODCount 2"),
    QStringLiteral("DOD [Door blown in] 70,60,85"),
    QStringLiteral("DOD [Shed rolled over] 90,75,105"),
    QStringLiteral("DI [Board fence] [BF] [] []"),
    QStringLiteral("DODCount 1"),
    QStringLiteral("DOD [Boards blown out] 75,65,90"),
};

// Lines joined with the given line ends, taken in turn; the last line gets none unless lastEnded.
QByteArray joinLines(const QStringList& lines, const QList<QByteArray>& ends, bool lastEnded = true)
{
    QByteArray bytes;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // The ends are used in rotation: with three of them, the fourth line takes the first
        // again. The list must hold at least one, as its size is the divisor.
        const QByteArray& end = ends[i % ends.size()];
        // A CR alone followed by an empty line ended by LF would read as one CR LF.
        if (i > 0 && ends[(i - 1) % ends.size()] == "\r" && lines[i].isEmpty() && end == "\n")
            qFatal("ambiguous line ends in the test data");
        // Only Latin-1 characters survive this conversion; cases with other characters or
        // encodings write their bytes directly instead.
        bytes += lines[i].toLatin1();
        // With lastEnded false only the final line goes without an end; the ends between lines are
        // still needed to keep them apart.
        if (lastEnded || i + 1 < lines.size())
            bytes += end;
    }
    return bytes;
}

// The wind line under test is line 8, the second DOD of the first of two indicators.
QStringList catalogueWithWindLine(const QString& windLine)
{
    // The wind line has a good DOD before it and a whole indicator after it. An accepted line must
    // let reading go on to Board fence, giving two indicators; a rejected one must leave only
    // Garden shed with its first DOD.
    return {QStringLiteral("Garden shed"),
            QStringLiteral("GS"),
            QStringLiteral("Small shed of wood or sheet metal."),
            QString(),
            QStringLiteral("Door blown in"),
            QStringLiteral("70, 60, 85"),
            QStringLiteral("Shed rolled over"),
            windLine,
            QString(),
            QStringLiteral("Board fence"),
            QStringLiteral("BF"),
            QString(),
            QString(),
            QStringLiteral("====")};
}
constexpr int windLineNumber = 8;

} // namespace

// Qt Test runs the private slots as tests, and calls a slot named with _data before its partner to
// get the rows. A renamed test needs its _data slot renamed with it, or it runs without its table.
class TestConfigurationReader : public QObject {
    Q_OBJECT

private slots:
    void workedExample();
    void format_data();
    void format();
    void secondLoadStartsAfresh();
    void lineEnds_data();
    void lineEnds();
    void codePage_data();
    void codePage();
    void textEncoding_data();
    void textEncoding();
    void windLineAccepted_data();
    void windLineAccepted();
    void windLineRejected_data();
    void windLineRejected();
};

// Checks the fields one by one and then through describeTexts(), so the description that the other
// tests rely on is itself compared with known values here.
void TestConfigurationReader::workedExample()
{
    CatalogueFixture fixture;
    fixture.writeConfiguration(CatalogueFixture::workedExample());

    const LoadedCatalogue loaded = loadCatalogue(fixture);
    const DamageDatabase& db = *loaded.database;

    QVERIFY(loaded.report.configurationOpened);
    // Notices do not count as errors or warnings: the UTF-8 row of textEncoding expects a notice
    // and still passes this same check.
    QVERIFY2(!loaded.report.hasErrorsOrWarnings(), qPrintable(problemsText(loaded.report)));
    QCOMPARE(db.DICount, 2);
    QCOMPARE(db.DI[1].DIName, QStringLiteral("Garden shed"));
    QCOMPARE(db.DI[1].DIAbbrev, QStringLiteral("GS"));
    // The description is kept in two forms. This one joins its lines with CR LF; DIDescriptionLine
    // below joins the same lines with four blanks, to make a single line.
    QCOMPARE(db.DI[1].DIDescription,
             QStringLiteral("Small shed of wood or sheet metal,\r\nset on a concrete slab."));
    QCOMPARE(db.DI[1].DIDescriptionLine,
             QStringLiteral("Small shed of wood or sheet metal,    set on a concrete slab."));
    QCOMPARE(db.DI[1].DODCount, 2);
    QCOMPARE(db.DI[1].DOD[1].DODDescription, QStringLiteral("Door blown in"));
    QCOMPARE(db.DI[1].DOD[1].DODExpected, 70);
    QCOMPARE(db.DI[1].DOD[1].DODLower, 60);
    QCOMPARE(db.DI[1].DOD[1].DODUpper, 85);
    QCOMPARE(db.DI[1].DOD[2].DODDescription, QStringLiteral("Shed rolled over"));
    QCOMPARE(db.DI[1].DOD[2].DODExpected, 90);
    QCOMPARE(db.DI[1].DOD[2].DODLower, 75);
    QCOMPARE(db.DI[1].DOD[2].DODUpper, 105);
    QCOMPARE(db.DI[2].DIName, QStringLiteral("Board fence"));
    QCOMPARE(db.DI[2].DIAbbrev, QStringLiteral("BF"));
    QVERIFY(db.DI[2].DIDescription.isEmpty());
    QVERIFY(db.DI[2].DIDescriptionLine.isEmpty());
    QCOMPARE(db.DI[2].DODCount, 1);
    QCOMPARE(db.DI[2].DOD[1].DODDescription, QStringLiteral("Boards blown out"));
    QCOMPARE(db.DI[2].DOD[1].DODExpected, 75);
    QCOMPARE(db.DI[2].DOD[1].DODLower, 65);
    QCOMPARE(db.DI[2].DOD[1].DODUpper, 90);
    QCOMPARE(describeTexts(db), workedExampleTexts);

    // Slot 0 of every table and the slots past each count stay at their initial values.
    for (const DamageIndicator* empty : {&db.DI[0], &db.DI[3]}) {
        // Tables are used from index 1, and describeTexts() stops at the counts. Text left in slot
        // 0 or in slot 3 of this two-indicator catalogue would therefore go unseen without these
        // direct checks.
        QVERIFY(empty->DIName.isEmpty());
        QVERIFY(empty->DIAbbrev.isEmpty());
        QVERIFY(empty->DIDescription.isEmpty());
        QCOMPARE(empty->DODCount, 0);
        QVERIFY(empty->DIPicture.isEmpty());
    }
    // Garden shed has two DODs, so its slot 3 is the first unused one; Board fence has one, so its
    // slot 2 is.
    for (const DegreeOfDamage* empty : {&db.DI[1].DOD[0], &db.DI[1].DOD[3], &db.DI[2].DOD[2]}) {
        QVERIFY(empty->DODDescription.isEmpty());
        QCOMPARE(empty->DODExpected, 0);
        QCOMPARE(empty->DODLower, 0);
        QCOMPARE(empty->DODUpper, 0);
        QCOMPARE(empty->ExampleCount, 0);
    }
}

void TestConfigurationReader::format_data()
{
    // The column names and types must match the QFETCH lines of format(), and each row must give
    // its values in this order.
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("slips"); // wind lines warned of as slips, loaded all the same

    QTest::newRow("texts are kept untrimmed")
        << QStringList{"  Garden shed ",
                       " GS ",
                       "  Small shed, set on a slab.  ",
                       "",
                       "  Door blown in  ",
                       "70, 60, 85",
                       "",
                       "===="}
        << QStringList{"DICount 1",
                       "DI [  Garden shed ] [ GS ] [  Small shed, set on a slab.  ] [  Small shed, "
                       "set on a slab.  ]",
                       "DODCount 1", "DOD [  Door blown in  ] 70,60,85"}
        << 0;
    // Length decides, not content: five blanks are a description line, while "abcd" ends the
    // description. "ab de" is then long enough for a DOD text, and four blanks end the DOD list.
    // The one-line form holds "abcde", four joining blanks and the five blanks of the second line,
    // nine blanks in all.
    QTest::newRow("five characters make a line, four end the list")
        << QStringList{"Garden shed", "GS",       "abcde", "     ", "abcd",
                       "ab de",       "70,60,85", "    ",  "===="}
        << QStringList{"DICount 1", "DI [Garden shed] [GS] [abcde<CRLF>     ] [abcde         ]",
                       "DODCount 1", "DOD [ab de] 70,60,85"}
        << 0;
    QTest::newRow("four blanks end the description")
        << QStringList{"Garden shed", "GS", "    ", "Door blown in", "70,60,85", "", "===="}
        << QStringList{"DICount 1", "DI [Garden shed] [GS] [] []", "DODCount 1",
                       "DOD [Door blown in] 70,60,85"}
        << 0;
    // The first empty line ends the description and the second ends a DOD list with nothing in it.
    // The = then stands where a title would, so Board fence is not read.
    QTest::newRow("a lone = ends the catalogue")
        << QStringList{"Garden shed", "GS", "", "", "=", "Board fence", "BF", "", "", "===="}
        << QStringList{"DICount 1", "DI [Garden shed] [GS] [] []", "DODCount 0"} << 0;
    QTest::newRow("a first line = gives an empty catalogue")
        << QStringList{"=", "Garden shed", "GS", "", "", "===="} << QStringList{"DICount 0"} << 0;
    // The = must be the first character of the line to end the catalogue, so a title is not
    // trimmed before it is judged.
    QTest::newRow("a blank before = makes a title")
        << QStringList{" =", "GS", "", "", "===="}
        << QStringList{"DICount 1", "DI [ =] [GS] [] []", "DODCount 0"} << 0;
    // Only in the title's place does = end the catalogue. Here the first "=" is the abbreviation,
    // "=====" a description line, the next "=" is short and ends the description, "=abcd" is a DOD
    // text and "==" ends the DOD list. The last "=" is in a title's place and ends the catalogue.
    QTest::newRow("= inside a block is judged by its length")
        << QStringList{"Garden shed", "=",           "=====", "=", "=abcd", "70,60,85",
                       "==",          "Board fence", "BF",    "",  "",      "="}
        << QStringList{"DICount 2",
                       "DI [Garden shed] [=] [=====] [=====]",
                       "DODCount 1",
                       "DOD [=abcd] 70,60,85",
                       "DI [Board fence] [BF] [] []",
                       "DODCount 0"}
        << 0;
    // Empty lines are not skipped between blocks. After the two that end the first indicator's
    // description and DOD list, the third is the title of the next indicator, so one empty line
    // too many shifts the meaning of all that follows.
    QTest::newRow("an empty title line starts an indicator")
        << QStringList{"", "GS", "", "", "", "BF", "Fence of boards.", "", "", "="}
        << QStringList{"DICount 2", "DI [] [GS] [] []", "DODCount 0",
                       "DI [] [BF] [Fence of boards.] [Fence of boards.]", "DODCount 0"}
        << 0;
    // The extra block holds a line that is no wind line, so reading on would bring an error as
    // well as a third indicator.
    QTest::newRow("blocks after the end line are not read")
        << (CatalogueFixture::workedExample() << "Extra indicator"
                                              << "EX"
                                              << ""
                                              << "Extra degree"
                                              << "not a wind line"
                                              << ""
                                              << "====")
        << workedExampleTexts << 0;
    // The order in the file is expected, lower, upper. In 50, 60, 40 the expected speed is below
    // the lower one and above the upper; in -5, 0, 0 it is below the lower. Both are loaded
    // unchanged, neither sorted nor clamped, with one warning each.
    QTest::newRow("wind speeds are stored as given")
        << QStringList{"Garden shed", "GS", "", "Door blown in", "50, 60, 40", "Roof gone",
                       "-5, 0, 0",    "",   "="}
        << QStringList{"DICount 1", "DI [Garden shed] [GS] [] []", "DODCount 2",
                       "DOD [Door blown in] 50,60,40", "DOD [Roof gone] -5,0,0"}
        << 2;
}

void TestConfigurationReader::format()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, expected);
    QFETCH(int, slips);
    CatalogueFixture fixture;
    fixture.writeConfiguration(lines);

    const LoadedCatalogue loaded = loadCatalogue(fixture);

    QCOMPARE(describeTexts(*loaded.database), expected);
    // The number of warnings must match exactly, so a row also fails when the reader warns of
    // something the row does not expect.
    QVERIFY2(loaded.report.count(LoadProblem::Severity::Error) == 0 &&
                 loaded.report.count(LoadProblem::Severity::Warning) == slips,
             qPrintable(problemsText(loaded.report)));
}

// Each load builds its own catalogue: nothing of an earlier load shows in a later one.
void TestConfigurationReader::secondLoadStartsAfresh()
{
    // The second catalogue has the same title and abbreviation as the first one's first indicator
    // but no description and no DOD, so texts or counts carried over would show. The first is
    // compared only after the second load, which also shows that it was left unchanged.
    CatalogueFixture described;
    described.writeConfiguration(CatalogueFixture::workedExample());
    CatalogueFixture bare;
    bare.writeConfiguration({"Garden shed", "GS", "", "", "="});

    const LoadedCatalogue first = loadCatalogue(described);
    const LoadedCatalogue second = loadCatalogue(bare);

    QCOMPARE(describeTexts(*first.database), workedExampleTexts);
    QCOMPARE(describeTexts(*second.database),
             (QStringList{"DICount 1", "DI [Garden shed] [GS] [] []", "DODCount 0"}));
}

void TestConfigurationReader::lineEnds_data()
{
    QTest::addColumn<QList<QByteArray>>("ends");
    QTest::addColumn<bool>("lastEnded");

    QTest::newRow("CR LF") << QList<QByteArray>{"\r\n"} << true;
    QTest::newRow("LF alone") << QList<QByteArray>{"\n"} << true;
    QTest::newRow("CR alone") << QList<QByteArray>{"\r"} << true;
    QTest::newRow("mixed") << QList<QByteArray>{"\r\n", "\n", "\r"} << true;
    QTest::newRow("no line end after the last line") << QList<QByteArray>{"\r\n"} << false;
}

void TestConfigurationReader::lineEnds()
{
    QFETCH(QList<QByteArray>, ends);
    QFETCH(bool, lastEnded);
    CatalogueFixture fixture;
    fixture.writeConfigurationBytes(joinLines(CatalogueFixture::workedExample(), ends, lastEnded));

    const LoadedCatalogue loaded = loadCatalogue(fixture);

    QCOMPARE(describeTexts(*loaded.database), workedExampleTexts);
    QVERIFY2(!loaded.report.hasErrorsOrWarnings(), qPrintable(problemsText(loaded.report)));
}

void TestConfigurationReader::codePage_data()
{
    QTest::addColumn<char>("byte");
    QTest::addColumn<QChar>("character");

    // The bytes 0x80 to 0x9F are where Windows-1252 differs from Latin-1, which has control
    // characters there. The first three rows would fail if the file were read as Latin-1; the last
    // two are the same in both.
    QTest::newRow("0x80 euro sign") << char(0x80) << QChar(0x20AC);
    QTest::newRow("0x93 left double quotation mark") << char(0x93) << QChar(0x201C);
    QTest::newRow("0x9F capital y with diaeresis") << char(0x9F) << QChar(0x0178);
    QTest::newRow("0xE9 small e with acute") << char(0xE9) << QChar(0x00E9);
    QTest::newRow("0xFF small y with diaeresis") << char(0xFF) << QChar(0x00FF);
}

void TestConfigurationReader::codePage()
{
    QFETCH(char, byte);
    QFETCH(QChar, character);
    // In the places used below, none of these bytes forms valid UTF-8, so the file is read as
    // Windows-1252 and not taken for UTF-8.
    const QByteArray b(1, byte);
    const QString c(character);
    CatalogueFixture fixture;
    // Five such characters are a description line, four end the description.
    fixture.writeConfigurationBytes("Title " + b + "\r\nGS" + b + "\r\n" + b.repeated(5) + "\r\n" +
                                    b.repeated(4) + "\r\nDoor " + b +
                                    "\r\n70,60,85\r\n\r\n====\r\n");

    const LoadedCatalogue loaded = loadCatalogue(fixture);

    // With a single description line there is nothing to join, so both forms are the same five
    // characters and %2 stands for each.
    QCOMPARE(describeTexts(*loaded.database),
             (QStringList{"DICount 1",
                          QStringLiteral("DI [Title %1] [GS%1] [%2] [%2]").arg(c, c.repeated(5)),
                          "DODCount 1", QStringLiteral("DOD [Door %1] 70,60,85").arg(c)}));
}

void TestConfigurationReader::textEncoding_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QStringList>("notices"); // of Skelvo.cfg

    const QByteArray mark("\xEF\xBB\xBF");
    // Compared word for word with the reader's message, so a change of wording there has to be
    // made here too.
    const QString utf8Notice = QStringLiteral("read as UTF-8: it has no byte-order mark, but it is "
                                              "valid UTF-8 and holds characters beyond ASCII");
    // C3 A9 is the UTF-8 form of é. The blank after it also ends the \xA9 escape, which would take
    // in a hexadecimal digit if one followed directly.
    QTest::newRow("byte-order mark")
        << mark + "Caf\xC3\xA9 shed\r\nCS\r\n\r\n\r\n=\r\n"
        << QStringList{"DICount 1", QStringLiteral("DI [Caf\u00E9 shed] [CS] [] []"), "DODCount 0"}
        << QStringList{};
    // The mark has to be dropped before the first character is judged; otherwise the = would not
    // come first and the line would become a title.
    QTest::newRow("byte-order mark before a first line =")
        << mark + "=\r\nGarden shed\r\n"
        << QStringList{"DICount 0"} << QStringList{};
    QTest::newRow("UTF-8 without the mark")
        << QByteArray("Caf\xC3\xA9 shed\r\nCS\r\n\r\n\r\n=\r\n")
        << QStringList{"DICount 1", QStringLiteral("DI [Caf\u00E9 shed] [CS] [] []"), "DODCount 0"}
        << QStringList{utf8Notice};
    // E9 followed by a blank is not valid UTF-8, so the whole file is read as Windows-1252, where
    // E9 is é. No notice is expected for that.
    QTest::newRow("Windows-1252 that is no UTF-8")
        << QByteArray("Caf\xE9 shed\r\nCS\r\n\r\n\r\n=\r\n")
        << QStringList{"DICount 1", QStringLiteral("DI [Caf\u00E9 shed] [CS] [] []"), "DODCount 0"}
        << QStringList{};
    QTest::newRow("ASCII alone") << QByteArray("Garden shed\r\nGS\r\n\r\n\r\n=\r\n")
                                 << QStringList{"DICount 1", "DI [Garden shed] [GS] [] []",
                                                "DODCount 0"}
                                 << QStringList{};
}

void TestConfigurationReader::textEncoding()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, notices);
    CatalogueFixture fixture;
    fixture.writeConfigurationBytes(bytes);

    const LoadedCatalogue loaded = loadCatalogue(fixture);

    QCOMPARE(describeTexts(*loaded.database), expected);
    QVERIFY2(!loaded.report.hasErrorsOrWarnings(), qPrintable(problemsText(loaded.report)));
    QStringList found;
    // Only notices about the configuration are compared, so one about another file does not
    // disturb the case.
    for (const LoadProblem& problem : problemsOf(loaded.report, LoadProblem::Severity::Notice))
        if (problem.file == QLatin1String("Skelvo.cfg"))
            found << problem.message;
    QCOMPARE(found, notices);
}

void TestConfigurationReader::windLineAccepted_data()
{
    QTest::addColumn<QString>("windLine");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("lower");
    QTest::addColumn<int>("upper");
    QTest::addColumn<bool>("slip"); // loaded, but warned of as a slip

    QTest::newRow("no blanks") << "70,60,85" << 70 << 60 << 85 << false;
    // The ends of the signed 16-bit range still load; windLineRejected has 32768 and -32769, one
    // step outside. The line is a slip because the expected speed, -32768, is below the lower one,
    // 0.
    QTest::newRow("limits of the range") << "-32768, 0, 32767" << -32768 << 0 << 32767 << true;
    QTest::newRow("blanks before the numbers and at the end")
        << "  70,  60,  85  " << 70 << 60 << 85 << false;
    QTest::newRow("tabs before the numbers and at the end")
        << "\t70,\t60, \t85\t" << 70 << 60 << 85 << false;
    // These speeds are in order, -60 below 70 below 85, and yet a warning is expected: order is
    // not the only thing judged. A leading plus sign is accepted and dropped.
    QTest::newRow("signs") << "+70,-60,+85" << 70 << -60 << 85 << true;
}

void TestConfigurationReader::windLineAccepted()
{
    QFETCH(QString, windLine);
    QFETCH(int, expected);
    QFETCH(int, lower);
    QFETCH(int, upper);
    QFETCH(bool, slip);
    CatalogueFixture fixture;
    fixture.writeConfiguration(catalogueWithWindLine(windLine));

    const LoadedCatalogue loaded = loadCatalogue(fixture);
    const DamageDatabase& db = *loaded.database;

    QVERIFY2(loaded.report.count(LoadProblem::Severity::Error) == 0 &&
                 loaded.report.count(LoadProblem::Severity::Warning) == (slip ? 1 : 0),
             qPrintable(problemsText(loaded.report)));
    // Two indicators show that reading went on past the wind line to the end of the catalogue.
    QCOMPARE(db.DICount, 2);
    QCOMPARE(db.DI[1].DODCount, 2);
    QCOMPARE(db.DI[1].DOD[2].DODExpected, expected);
    QCOMPARE(db.DI[1].DOD[2].DODLower, lower);
    QCOMPARE(db.DI[1].DOD[2].DODUpper, upper);
}

void TestConfigurationReader::windLineRejected_data()
{
    QTest::addColumn<QString>("windLine");

    QTest::newRow("blanks instead of commas") << "70 60 85";
    QTest::newRow("two numbers") << "70,60";
    // A fourth number spoils the line; it is not ignored in favour of the first three.
    QTest::newRow("four numbers") << "70,60,85,90";
    QTest::newRow("text after the third number") << "70, 60, 85x";
    QTest::newRow("letter inside a number") << "7a,60,85";
    QTest::newRow("empty number") << "70,,85";
    QTest::newRow("fraction") << "70.5,60,85";
    // After a DOD text the next line has to be its wind line, so an empty one here is an error and
    // not the end of the DOD list.
    QTest::newRow("empty line") << "";
    QTest::newRow("above the range") << "40000,1,2";
    QTest::newRow("one above the range") << "1,2,32768";
    QTest::newRow("below the range") << "-32769,1,2";
}

void TestConfigurationReader::windLineRejected()
{
    QFETCH(QString, windLine);
    CatalogueFixture fixture;
    fixture.writeConfiguration(catalogueWithWindLine(windLine));
    // The photos show what a broken configuration still loads: the overview of the indicator
    // already read is kept, while DOD 2, which was not read, gets no example. Neither file may add
    // a problem to the report.
    fixture.writePhoto(QStringLiteral("GS.jpg"));
    fixture.writePhoto(QStringLiteral("GS_02.jpg"));

    const LoadedCatalogue loaded = loadCatalogue(fixture);
    const DamageDatabase& db = *loaded.database;

    // Reading stops at the wind line: what came before stays, that DOD and all after are not read.
    QCOMPARE(describeTexts(db), (QStringList{"DICount 1",
                                             "DI [Garden shed] [GS] [Small shed of wood or sheet "
                                             "metal.] [Small shed of wood or sheet metal.]",
                                             "DODCount 1", "DOD [Door blown in] 70,60,85"}));
    QCOMPARE(db.DI[1].DIPicture.fileName, QStringLiteral("GS.jpg"));
    QVERIFY(!db.DI[1].DIPicture.isEmpty());
    // The text of this DOD stands on the line before the wind line and has been passed by then,
    // but it must not be left in the slot. The count stays 1, so describeTexts() would not show
    // it.
    QVERIFY(db.DI[1].DOD[2].DODDescription.isEmpty());
    QCOMPARE(db.DI[1].DOD[2].ExampleCount, 0);
    QVERIFY(db.DI[2].DIName.isEmpty());

    QVERIFY(loaded.report.configurationOpened);
    // Problems of every severity are counted here, notices too. The check also has to come before
    // first(), which needs a list that is not empty; a failed QVERIFY2 leaves the function.
    QVERIFY2(loaded.report.problems.size() == 1, qPrintable(problemsText(loaded.report)));
    const LoadProblem& problem = loaded.report.problems.first();
    QCOMPARE(problem.severity, LoadProblem::Severity::Error);
    QCOMPARE(problem.file, QStringLiteral("Skelvo.cfg"));
    QCOMPARE(problem.line, windLineNumber);
    QVERIFY(!problem.message.isEmpty());
    // The message has to quote the line as it was written, blanks included, so that the user can
    // find it in the file.
    QVERIFY2(problem.message.contains(windLine), qPrintable(problem.message));
}

// Runs the tests with a QCoreApplication, so no display is needed. The class is declared in this
// source file with Q_OBJECT, which is why the generated .moc file has to be included after it.
QTEST_GUILESS_MAIN(TestConfigurationReader)
#include "tst_configurationreader.moc"
