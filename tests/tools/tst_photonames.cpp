// SPDX-License-Identifier: GPL-3.0-or-later
// The names skelvo-photos gives new photos: after every photo the degree has, in listing order
// (names compared after upper-casing), and in the order given; and the part of the original name
// they keep.

#include "FolderListing.h"
#include "PhotoNames.h"

#include <QTest>

class TestPhotoNames : public QObject {
    Q_OBJECT

private slots:
    void nextNames_data();
    void nextNames();
    void namesStayShort_data();
    void namesStayShort();
    void suffix_data();
    void suffix();
};

void TestPhotoNames::nextNames_data()
{
    QTest::addColumn<QStringList>("existing"); // in listing order
    QTest::addColumn<QStringList>("suffixes");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("empty degree") << QStringList{} << QStringList{"IMG_1234", "b"}
                                  << QStringList{"GS_01_01_IMG_1234.jpg", "GS_01_02_b.jpg"};
    QTest::newRow("after names without places")
        << QStringList{"GS_01.jpg", "GS_01 roof.jpg", "GS_01a.jpg"} << QStringList{"x"}
        << QStringList{"GS_01_04_x.jpg"};
    // 'b' comes after '_' in its own code, 'B' before it: only upper-cased is "GS_01b" first.
    QTest::newRow("lower-case letter after the number")
        << QStringList{"GS_01b.jpg"} << QStringList{"x"} << QStringList{"GS_01_02_x.jpg"};
    QTest::newRow("lower-case name with a place")
        << QStringList{"GS_01.jpg", "gs_01_02_b.jpg"} << QStringList{"a"}
        << QStringList{"GS_01_03_a.jpg"};
    QTest::newRow("place taken by a name that sorts later")
        << QStringList{"GS_01_02_z.jpg"} << QStringList{"a", "b"}
        << QStringList{"GS_01_03_a.jpg", "GS_01_04_b.jpg"};
    QTest::newRow("after a name that sorts after every place")
        << QStringList{"GS_01.jpg", "GS_01_zz.jpg"} << QStringList{"x", "y"}
        << QStringList{"GS_01_zz_03_x.jpg", "GS_01_zz_04_y.jpg"};
    QStringList full;
    for (int place = 1; place <= 24; ++place)
        full.append(QStringLiteral("GS_01_%1_p.jpg").arg(place, 2, 10, QLatin1Char('0')));
    QTest::newRow("filling the degree")
        << full << QStringList{"x", "y"} << QStringList{"GS_01_25_x.jpg", "GS_01_26_y.jpg"};
}

void TestPhotoNames::nextNames()
{
    QFETCH(QStringList, existing);
    QFETCH(QStringList, suffixes);
    QFETCH(QStringList, expected);

    const QStringList names = nextExampleNames(QStringLiteral("GS"), 1, existing, suffixes);
    QCOMPARE(names, expected);
}

void TestPhotoNames::namesStayShort_data()
{
    QTest::addColumn<QString>("first"); // the one photo of the degree to begin with
    QTest::addColumn<int>("longest");   // characters any later name may have
    QTest::newRow("after a name that sorts after every place") << "GS_01_zz.jpg" << 26;
    QTest::newRow("after a long name") << "GS_01_zz_02_IMG_1234_IMG_1234_x.jpg" << 36;
}

// Photo after photo added and the one before taken out again, as a surveyor trying photos out
// does: each new name sorts after the one there, and names do not grow towards the file name
// limit while places are free.
void TestPhotoNames::namesStayShort()
{
    QFETCH(QString, first);
    QFETCH(int, longest);
    const QStringList suffixes{"IMG_1234", "a", "z", "photo"};
    QString last = first;
    for (int add = 0; add < 60; ++add) {
        const QString name =
            nextExampleNames(QStringLiteral("GS"), 1, {last}, {suffixes.at(add % 4)}).first();
        QVERIFY2(comesBeforeInListing(last, name), qPrintable(last + u' ' + name));
        QVERIFY2(name.size() <= longest, qPrintable(name));
        last = name;
    }
}

void TestPhotoNames::suffix_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("expected");

    QTest::newRow("phone photo") << "/home/me/DCIM/IMG_1234.JPG"
                                 << "IMG_1234";
    QTest::newRow("blanks and brackets") << "holiday shot (2).png"
                                         << "holiday-shot-2";
    QTest::newRow("dots in the name") << "roof.2024.05.jpeg"
                                      << "roof-2024-05";
    QTest::newRow("letters beyond ASCII") << "Übersicht Dach.jpg"
                                          << "Übersicht-Dach";
    QTest::newRow("long name") << "a very long name for a photo of a barn.jpg"
                               << "a-very-long-name-for";
    QTest::newRow("nothing to keep") << "(1).png"
                                     << "1";
    QTest::newRow("dashes alone") << "---.png"
                                  << "photo";
    QTest::newRow("empty base name") << "().png"
                                     << "photo";
}

void TestPhotoNames::suffix()
{
    QFETCH(QString, file);
    QFETCH(QString, expected);

    QCOMPARE(nameSuffix(file), expected);
}

QTEST_GUILESS_MAIN(TestPhotoNames)
#include "tst_photonames.moc"
