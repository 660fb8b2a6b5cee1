// SPDX-License-Identifier: GPL-3.0-or-later
// The rating rules: EF bands, the "+" mark and the closeness shade, checked against hand-worked
// values. Shade factors are compared bit for bit, because the 32-bit width of the factor decides
// some of the colours.

#include "Rating.h"

#include <QString>
#include <QTest>

#include <bit>
#include <cstdint>
#include <limits>

// Drives table tests of the rating functions with Qt Test. A slot ending in _data builds the rows,
// and the slot of the same name without that ending then runs once for each row, fetching the
// columns by name and type. The shading test feeds the factor it has just computed into the colour
// function, while the shadeColor test gives that function chosen factors directly. Rgb is
// registered here as a meta type because the rows carry it as a column, and its toString makes a
// failed comparison readable.
Q_DECLARE_METATYPE(Rgb)

char* toString(const Rgb& colour)
{
    // Returns a newly allocated string, which Qt Test frees after printing. The function stays
    // outside the unnamed namespace, beside Rgb, so that QCOMPARE can find it through its
    // argument's type.
    return QTest::toString(
        QStringLiteral("Rgb(%1, %2, %3)").arg(colour.red).arg(colour.green).arg(colour.blue));
}

namespace {

// The two ends of the speed type lie 65535 apart, more than the type itself can hold, which makes
// them a test for overflow in the differences.
constexpr WindSpeed minSpeed = std::numeric_limits<WindSpeed>::min();
constexpr WindSpeed maxSpeed = std::numeric_limits<WindSpeed>::max();

// The colour at factor 1; red is the one at factor 0. In between red stays 255 while green is 255
// x factor and blue 192 x factor, rounded.
const Rgb baseColour{255, 255, 192};
const Rgb red{255, 0, 0};

QByteArray describe(float value)
{
    // Nine significant digits are enough to tell two 32-bit floats apart, and the bits show a
    // difference in the last place plainly.
    return QByteArray::number(value, 'g', 9) + " (bits 0x" +
           QByteArray::number(std::bit_cast<std::uint32_t>(value), 16) + ")";
}

} // namespace

// Qt Test finds the tests through the meta object, so Q_OBJECT, the private slots and the moc
// include at the end are all needed.
class TestRating : public QObject {
    Q_OBJECT

private slots:
    void windToEf_data();
    void windToEf();
    void needsPlus_data();
    void needsPlus();
    void shading_data();
    void shading();
    void shadeColor_data();
    void shadeColor();
};

void TestRating::windToEf_data()
{
    // The type of each column must be the one named in QFETCH, which is why the speeds in the rows
    // are cast to WindSpeed; a bare number would be an int.
    QTest::addColumn<WindSpeed>("wind");
    QTest::addColumn<QString>("rating");

    QTest::newRow("smallest speed") << minSpeed << "N/A";
    QTest::newRow("negative") << WindSpeed(-1) << "N/A";
    QTest::newRow("calm") << WindSpeed(0) << "N/A";
    QTest::newRow("64") << WindSpeed(64) << "N/A";
    // From here each band is tested at its first and its last speed, so a limit moved by one fails
    // a row: 85 is still EF0 and 86 already EF1.
    QTest::newRow("65") << WindSpeed(65) << "EF0";
    QTest::newRow("85") << WindSpeed(85) << "EF0";
    QTest::newRow("86") << WindSpeed(86) << "EF1";
    QTest::newRow("110") << WindSpeed(110) << "EF1";
    QTest::newRow("111") << WindSpeed(111) << "EF2";
    QTest::newRow("135") << WindSpeed(135) << "EF2";
    QTest::newRow("136") << WindSpeed(136) << "EF3";
    QTest::newRow("165") << WindSpeed(165) << "EF3";
    QTest::newRow("166") << WindSpeed(166) << "EF4";
    QTest::newRow("200") << WindSpeed(200) << "EF4";
    QTest::newRow("201") << WindSpeed(201) << "EF5";
    QTest::newRow("largest speed") << maxSpeed << "EF5";
}

void TestRating::windToEf()
{
    QFETCH(WindSpeed, wind);
    QFETCH(QString, rating);

    QCOMPARE(QString::fromStdString(Wind_To_EF(wind)), rating);
}

void TestRating::needsPlus_data()
{
    QTest::addColumn<int>("dodIndex");
    QTest::addColumn<int>("dodCount");
    QTest::addColumn<WindSpeed>("upper");
    QTest::addColumn<bool>("plus");

    // The mark needs both the last DOD and an upper speed of at most 200, the top of EF4; at 201,
    // where EF5 begins, it is gone.
    QTest::newRow("last, upper 200") << 10 << 10 << WindSpeed(200) << true;
    QTest::newRow("last, upper 201") << 10 << 10 << WindSpeed(201) << false;
    QTest::newRow("last, low upper") << 5 << 5 << WindSpeed(72) << true;
    QTest::newRow("last, negative upper") << 5 << 5 << minSpeed << true;
    QTest::newRow("last, largest upper") << 5 << 5 << maxSpeed << false;
    QTest::newRow("only DOD") << 1 << 1 << WindSpeed(150) << true;
    // The upper speed would allow the mark here, so the row fails if the position is ignored.
    QTest::newRow("not last, upper 200") << 9 << 10 << WindSpeed(200) << false;
    QTest::newRow("not last, low upper") << 1 << 10 << WindSpeed(72) << false;
    QTest::newRow("first of several") << 1 << 2 << WindSpeed(150) << false;
}

void TestRating::needsPlus()
{
    QFETCH(int, dodIndex);
    QFETCH(int, dodCount);
    QFETCH(WindSpeed, upper);
    QFETCH(bool, plus);

    QCOMPARE(Needs_Plus(dodIndex, dodCount, upper), plus);
}

void TestRating::shading_data()
{
    QTest::addColumn<WindSpeed>("expected");
    QTest::addColumn<WindSpeed>("lower");
    QTest::addColumn<WindSpeed>("upper");
    QTest::addColumn<WindSpeed>("speed");
    QTest::addColumn<float>("factor");
    QTest::addColumn<Rgb>("colour");

    // Takes plain ints and casts them to the column type, so rows can use bare numbers and
    // maxSpeed - 1. The order is expected, lower, upper, speed, unlike that of Shade_Factor, which
    // begins with the speed.
    auto row = [](const char* name, int expected, int lower, int upper, int speed, float factor,
                  Rgb colour) {
        QTest::newRow(name) << WindSpeed(expected) << WindSpeed(lower) << WindSpeed(upper)
                            << WindSpeed(speed) << factor << colour;
    };

    // Span 30 (the upper margin is the wider one).
    row("wide side: at expected", 100, 80, 130, 100, 1.0f, baseColour);
    // The factor is 1 - distance / (1.25 x span), with the wider margin as span: 1 - 5 / 37.5 =
    // 0.8667. Green is then 221 and blue 166.4, rounded to 166.
    row("wide side: 5 above", 100, 80, 130, 105, 0.866666675f, {255, 221, 166});
    row("wide side: 10 below", 100, 80, 130, 90, 0.733333349f, {255, 187, 141});
    row("wide side: narrow bound", 100, 80, 130, 80, 0.466666669f, {255, 119, 90});
    // A distance equal to the span gives 1 - 1 / 1.25 = 0.2, whatever the span.
    row("wide side: wide bound", 100, 80, 130, 130, 0.200000003f, {255, 51, 38});
    row("wide side: 37 above", 100, 80, 130, 137, 0.0133333337f, {255, 3, 3});
    row("wide side: 40 above, clamped", 100, 80, 130, 140, 0.0f, red);
    // Span 8, where the 32-bit factor decides the colour.
    row("narrow: 1 above", 100, 92, 108, 101, 0.899999976f, {255, 229, 173});
    row("narrow: green tie to even", 100, 92, 108, 105, 0.5f, {255, 128, 96});
    // The nearest float to 0.3 lies just above it, so green comes to a little over 76.5 and rounds
    // to 77; an exact 76.5 would go to the even 76.
    row("narrow: 7 above", 100, 92, 108, 107, 0.300000012f, {255, 77, 58});
    // Span 40 (the lower margin is the wider one).
    row("low side: upper bound", 100, 60, 110, 110, 0.800000012f, {255, 204, 154});
    row("low side: lower bound", 100, 60, 110, 60, 0.200000003f, {255, 51, 38});

    // 1.25 x span and beyond.
    row("exactly 1.25 span above", 100, 92, 108, 110, 0.0f, red);
    row("exactly 1.25 span below", 100, 92, 108, 90, 0.0f, red);
    row("past 1.25 span above", 100, 80, 130, 138, 0.0f, red);
    row("past 1.25 span below", 100, 80, 130, 62, 0.0f, red);

    // Span 0: all three speeds equal, or a margin of 0 and a negative one.
    row("span 0", 100, 100, 100, 150, 1.0f, baseColour);
    // With a span of 0 there is nothing to divide by, and the factor is 1 at whatever distance.
    row("span 0, empty record", 0, 0, 0, 0, 1.0f, baseColour);
    row("span 0, lower above expected", 100, 110, 100, 40, 1.0f, baseColour);

    // Negative span: above = -10, below = -20, span -10, used by its magnitude 10.
    row("negative span: at expected", 100, 120, 90, 100, 1.0f, baseColour);
    // 1.25 x 10 = 12.5, so 5 away gives 1 - 5 / 12.5 = 0.6; 12 away still leaves 0.04, and 13 is
    // clamped to 0.
    row("negative span: 5 above", 100, 120, 90, 105, 0.600000024f, {255, 153, 115});
    row("negative span: 8 below", 100, 120, 90, 92, 0.360000014f, {255, 92, 69});
    row("negative span: 12 above", 100, 120, 90, 112, 0.0399999991f, {255, 10, 8});
    row("negative span: 13 above", 100, 120, 90, 113, 0.0f, red);

    // Margins and distances of 65535, which do not fit 16 bits.
    row("extreme: lowest speed, highest expected", maxSpeed, minSpeed, maxSpeed, minSpeed,
        0.200000003f, {255, 51, 38});
    row("extreme: highest speed, lowest expected", minSpeed, minSpeed, maxSpeed, maxSpeed,
        0.200000003f, {255, 51, 38});
    row("extreme: span 1, distance 65535", maxSpeed, maxSpeed - 1, maxSpeed, minSpeed, 0.0f, red);
    row("extreme: span 0, distance 65535", maxSpeed, maxSpeed, maxSpeed, minSpeed, 1.0f,
        baseColour);
    // The margins are -32768 above and -32767 below; the larger gives a span of 32767, and the
    // distance is 32768. 1 - 32768 / 40958.75 is just under 0.2.
    row("extreme: negative span", 0, maxSpeed, minSpeed, minSpeed, 0.19997558f, {255, 51, 38});
}

void TestRating::shading()
{
    QFETCH(WindSpeed, expected);
    QFETCH(WindSpeed, lower);
    QFETCH(WindSpeed, upper);
    QFETCH(WindSpeed, speed);
    QFETCH(float, factor);
    QFETCH(Rgb, colour);

    // The speed goes first here, though it is the last speed column of the rows.
    const float actual = Shade_Factor(speed, expected, lower, upper);
    // QCOMPARE treats floats that are nearly equal as the same, so it would let a neighbouring
    // value through; comparing the bits does not.
    QVERIFY2(std::bit_cast<std::uint32_t>(actual) == std::bit_cast<std::uint32_t>(factor),
             "factor " + describe(actual) + ", expected " + describe(factor));
    // Uses the computed factor, not the one from the row, so the two functions are tested as a
    // chain.
    QCOMPARE(Shade_Color(actual), colour);
}

void TestRating::shadeColor_data()
{
    QTest::addColumn<float>("factor");
    QTest::addColumn<Rgb>("colour");

    // 3/128 x 192 = 4.5 and 1/128 x 192 = 1.5: exact halves of blue go to the even neighbour.
    QTest::newRow("blue tie down") << 3.0f / 128.0f << Rgb{255, 6, 4};
    // The factors with 128 below the line are exact in binary, so the products are true halves:
    // 1.5 goes up to 2 here, while 4.5 in the row before goes down to 4.
    QTest::newRow("blue tie up") << 1.0f / 128.0f << Rgb{255, 2, 2};
    QTest::newRow("green tie up") << 0.5f << Rgb{255, 128, 96};
    // 229.49999... would become 229.5, and then 230, if rounded to 32 bits first.
    QTest::newRow("product kept wide") << 0.899999976f << Rgb{255, 229, 173};
    QTest::newRow("one") << 1.0f << baseColour;
    QTest::newRow("zero") << 0.0f << red;
}

void TestRating::shadeColor()
{
    QFETCH(float, factor);
    QFETCH(Rgb, colour);

    QCOMPARE(Shade_Color(factor), colour);
}

// Makes a main function without an application object, which these plain calculations do not need.
QTEST_APPLESS_MAIN(TestRating)
#include "tst_rating.moc"
