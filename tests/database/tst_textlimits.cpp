// SPDX-License-Identifier: GPL-3.0-or-later
// How a catalogue text is cut for the windows: only lines longer than the limit, each to the
// limit with an ellipsis, line breaks kept, a character of two UTF-16 units never split, and a cut
// text left as it is.

#include "TextLimits.h"

#include <QtTest>

// Most cases use a limit of 10, so the expected texts can be counted by eye. longestByDefault is
// the one that relies on the default limit.
class TestTextLimits : public QObject {
    Q_OBJECT

private slots:
    void cut_data();
    void cut();
    void longestByDefault();
    void endKept_data();
    void endKept();
};

void TestTextLimits::cut_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    const QString ellipsis(QChar(0x2026));
    // The limit counts UTF-16 units, so this one character uses up two of the ten.
    const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80"); // two UTF-16 units

    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("shorter") << QStringLiteral("Barn") << QStringLiteral("Barn");
    QTest::newRow("exactly the limit")
        << QStringLiteral("abcdefghij") << QStringLiteral("abcdefghij");
    // Eleven units become nine plus the ellipsis: the ellipsis counts towards the limit, so the
    // result is ten long and not eleven.
    QTest::newRow("one over") << QStringLiteral("abcdefghijk")
                              << QStringLiteral("abcdefghi") + ellipsis;
    // The limit starts afresh on every line, and the line breaks count towards none of them. The
    // empty line in the middle must survive.
    QTest::newRow("each line alone, CR LF kept")
        << QStringLiteral("short\r\nabcdefghijklmnop\r\n\r\nabcdefghijklmnop")
        << QStringLiteral("short\r\nabcdefghi") + ellipsis + QStringLiteral("\r\n\r\nabcdefghi") +
               ellipsis;
    QTest::newRow("LF and CR alone break lines too")
        << QStringLiteral("abcdefghijklmnop\nabcdefghij\rabcdefghijklmnop")
        << QStringLiteral("abcdefghi") + ellipsis + QStringLiteral("\nabcdefghij\rabcdefghi") +
               ellipsis;
    // Nine units would end between the two halves of the character, so the whole of it is dropped.
    // The result is 8 + 1 = 9 units, one below the limit.
    QTest::newRow("pair not split") << QStringLiteral("abcdefgh") + smile + QStringLiteral("xyz")
                                    << QStringLiteral("abcdefgh") + ellipsis;
    // One letter fewer and the character just fits: 7 + 2 + 1 = 10 units.
    QTest::newRow("pair kept whole") << QStringLiteral("abcdefg") + smile + QStringLiteral("xyz")
                                     << QStringLiteral("abcdefg") + smile + ellipsis;
    QTest::newRow("cut again") << QStringLiteral("abcdefghi") + ellipsis
                               << QStringLiteral("abcdefghi") + ellipsis;
}

void TestTextLimits::cut()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(shownText(text, 10), shown);
    // Cutting a text that was already cut must change nothing, so a caller may pass a shown text
    // through again.
    QCOMPARE(shownText(shown, 10), shown);
}

void TestTextLimits::longestByDefault()
{
    // Exactly as long as the default limit, so it must come back whole.
    const QString longest(LongestShownLine, u'a');
    QCOMPARE(shownText(longest), longest);
    // One character more loses two, as the ellipsis needs a place as well. The short second line
    // stays untouched.
    const QString shown = shownText(longest + u'a' + QStringLiteral("\r\nnext"));
    QCOMPARE(shown,
             longest.left(LongestShownLine - 1) + QChar(0x2026) + QStringLiteral("\r\nnext"));
}

// A text known by its end (a folder's path) keeps its end.
void TestTextLimits::endKept_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    const QString ellipsis(QChar(0x2026));
    const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80");

    QTest::newRow("exactly the limit")
        << QStringLiteral("/a/b/cdefg") << QStringLiteral("/a/b/cdefg");
    // Mirror image of the cut at the end: of eleven units the ellipsis replaces the first two, and
    // the last nine remain.
    QTest::newRow("one over") << QStringLiteral("/a/b/cdefgh")
                              << ellipsis + QStringLiteral("/b/cdefgh");
    // The last nine units would begin with the second half of the character, so only the eight
    // letters after it are kept.
    QTest::newRow("pair not split") << QStringLiteral("ab") + smile + QStringLiteral("cdefghij")
                                    << ellipsis + QStringLiteral("cdefghij");
    // Here the last nine units are the whole character and seven letters, so nothing more is lost.
    QTest::newRow("pair kept whole") << QStringLiteral("abc") + smile + QStringLiteral("defghij")
                                     << ellipsis + smile + QStringLiteral("defghij");
}

void TestTextLimits::endKept()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(shownEnd(text, 10), shown);
}

QTEST_GUILESS_MAIN(TestTextLimits)
#include "tst_textlimits.moc"
