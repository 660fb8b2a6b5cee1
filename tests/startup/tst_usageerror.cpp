// SPDX-License-Identifier: GPL-3.0-or-later
// What parseArguments says is wrong with a command line, in process, for the options of a tool:
// the fault told apart by Qt's own parse and the option named as it was typed, wherever it is.

#include "UsageError.h"

#include <QTest>

// Runs parseArguments on one argument list per data row and compares the whole message it returns,
// where an empty one means no fault. Each row also says how single-dash words are read. The
// options and the parser are built anew for every row, so no parse affects the next.
class TestUsageError : public QObject {
    Q_OBJECT

private slots:
    void fault_data();
    void fault();
};

void TestUsageError::fault_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("wordOptions"); // single-dash words are options, as skelvo reads them
    QTest::addColumn<QString>("what");

    QTest::newRow("fine") << QStringList{"-f", "a", "--json", "b"} << false << QString();
    // --folder takes the next argument whatever it looks like, so --json=1 is its value here and
    // not a fault.
    QTest::newRow("a value that looks like an option")
        << QStringList{"--folder", "--json=1"} << false << QString();
    QTest::newRow("unknown long") << QStringList{"--bogus=1"} << false << "unknown option --bogus";
    // Read as -j and -x; -j is known, so only -x is named.
    QTest::newRow("unknown among short options")
        << QStringList{"-jx"} << false << "unknown option -x";
    QTest::newRow("unknown single-dash word")
        << QStringList{"-bogus"} << true << "unknown option -bogus";
    QTest::newRow("missing at the end")
        << QStringList{"b", "--folder"} << false << "--folder needs a value";
    QTest::newRow("missing after short options")
        << QStringList{"-jf"} << false << "-f needs a value";
    QTest::newRow("a value for a flag")
        << QStringList{"--json=yes"} << false << "--json takes no value";
    // In -fa the a is the value of -f; -Vj=1 is -V followed by -j=1.
    QTest::newRow("a value for a short flag among others")
        << QStringList{"-fa", "-Vj=1"} << false << "-j takes no value";
    QTest::newRow("a value for a single-dash word")
        << QStringList{"x", "-json=1"} << true << "-json takes no value";
    // The first --json=1 is the value of --folder, so the fault lies in --json=2; the last
    // --folder, also without a value, goes unreported.
    QTest::newRow("the wrong value after one taken as a value")
        << QStringList{"--folder", "--json=1", "--version", "--json=2", "--folder"} << false
        << "--json takes no value";
    QTest::newRow("a value for a flag and one missing")
        << QStringList{"-V=1", "--folder"} << false << "-V takes no value";
    // Everything after -- is positional, even an unknown option.
    QTest::newRow("after --") << QStringList{"--", "--json=1", "--bogus"} << false << QString();
}

void TestUsageError::fault()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, wordOptions);
    QFETCH(QString, what);

    // The third argument, a value name, makes this option take a value; the two below have none
    // and are flags.
    const QCommandLineOption folder(QStringList{QStringLiteral("f"), QStringLiteral("folder")},
                                    QString(), QStringLiteral("folder"));
    const QCommandLineOption json(QStringList{QStringLiteral("j"), QStringLiteral("json")});
    const QCommandLineOption version(QStringList{QStringLiteral("V"), QStringLiteral("version")});
    QCommandLineParser parser;
    // ParseAsLongOptions reads -json as --json; compacted, it would be -j, -s, -o and -n.
    QCOMPARE(parseArguments(parser, {folder, json, version}, arguments,
                            wordOptions ? QCommandLineParser::ParseAsLongOptions
                                        : QCommandLineParser::ParseAsCompactedShortOptions),
             what);
}

QTEST_APPLESS_MAIN(TestUsageError)
#include "tst_usageerror.moc"
