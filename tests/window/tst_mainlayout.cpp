// SPDX-License-Identifier: GPL-3.0-or-later
// The look of the main window: every control at its place and size (twips / 15 = pixels), with
// its text, alignment, font and visibility when the window is made; captions that fit their
// boxes; a layout that stays put when the window is resized; and what covers what on screen,
// read from the painted pixels.

#include "LineShape.h"
#include "TextBox.h"
#include "WindowHarness.h"

#include <QAccessible>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtMath>
#include <QtTest>

namespace {

// Turns a rectangle in twips into pixels at 15 twips to a pixel. Integer division drops a
// remainder, but the measures in the tables below are multiples of 15, so nothing is lost. For
// example, twips(120, 180, 11355, 7215) gives left 8, top 12, width 757 and height 481, so its
// last column is 764 and its last row 492.
QRect twips(int left, int top, int width, int height)
{
    return QRect(left / 15, top / 15, width / 15, height / 15);
}

// The pixel tests tell photo, lettering and lines apart by colour alone, so a changed value must
// stay clear of their limits. photoGreen has a lightness of (170 + 40) / 2 = 105, just above the
// 100 below which a pixel counts as dark lettering.
const QColor lightYellow(255, 255, 192);
const QColor helpRed(255, 0, 0);
const QColor photoGreen(40, 170, 60);

// Accepts pure red and the slightly weakened red at the smoothed edge of a letter. The orange of
// the DOD lines fails because its green is 128, and an even blend of red and photoGreen, about
// (147, 85, 30), fails because its red is under 180.
bool isRed(const QColor& c)
{
    return c.red() > 180 && c.green() < 110 && c.blue() < 110;
}

// Two indicators; the first has an overview photo, a DOD without photos and a DOD with one.
QList<IndicatorFixture> catalogue()
{
    // Each colour in a DOD's last list stands for one photo, so an empty list makes a DOD without
    // photos. The tests count indicators and DODs from 1 and use DOD 0 for the overview: (1, 0) is
    // the green overview photo, (1, 1) the DOD without photos, (1, 2) the one with a photo, and
    // (2, 0) the overview of an indicator that has no DODs.
    return {{QStringLiteral("Small barns"),
             QStringLiteral("SB"),
             {QStringLiteral("Small barns and sheds of one storey.")},
             photoGreen,
             {{QStringLiteral("Threshold of visible damage"), 62, 53, 78, {}},
              {QStringLiteral("Loss of roof panels"), 74, 61, 91, {QColor(40, 60, 200)}}}},
            {QStringLiteral("Board fence"), QStringLiteral("BF"), {}, QColor(200, 200, 40), {}}};
}

// Searches all levels below the window, so controls inside the frames are listed too. Names that
// begin with qt_ belong to helpers that Qt makes inside its own widgets, such as the viewport of a
// scroll area, and their place is their owner's business.
QStringList namedControls(QWidget* window)
{
    QStringList names;
    for (QWidget* child : window->findChildren<QWidget*>())
        if (!child->objectName().isEmpty() && !child->objectName().startsWith(u"qt_"))
            names << child->objectName();
    return names;
}

} // namespace

// Qt Test runs the private slots in the order they are declared and calls a test once for each row
// of the function with the same name plus _data, so the two must be renamed together. Each run
// builds its own window, and no state passes from one row to the next. Tests of the state at
// construction make a bare frmMain that is not shown; tests that need photos, focus or painting
// use OpenedWindow with the catalogue.
class TestMainLayout : public QObject {
    Q_OBJECT

private slots:
    void window();
    void controls_data();
    void controls();
    void lines_data();
    void lines();
    void fonts_data();
    void fonts();
    void captionsFit_data();
    void captionsFit();
    void resizingMovesNothing();
    void bigTextCoversPhotoAndOverlay();
    void helpOverlayLiesOverThePhoto();
    void textBoxColours();
    void noTextBoxTakesDrops();
    void accessibleNames_data();
    void accessibleNames();
    void focusOrder();
};

void TestMainLayout::window()
{
    // The module is declared before the window it is passed to, so it is destroyed after it. The
    // other tests that build a bare window keep this order.
    MainModule module;
    frmMain window(module);

    QCOMPARE(window.objectName(), QStringLiteral("frmMain"));
    QCOMPARE(window.windowTitle(),
             QStringLiteral("Skelvo - Enhanced Fujita Scale Damage Assessment Toolkit"));
    // This is the size of the contents, without the title bar and borders that the desktop adds.
    QCOMPARE(window.size(), QSize(999, 560));
    QVERIFY(!window.windowIcon().isNull());
    QVERIFY(!window.helpVisible());
}

void TestMainLayout::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("alignment"); // horizontal alignment of the text, 0 when none
    QTest::addColumn<bool>("visible");

    const int centre = Qt::AlignHCenter;
    const int right = Qt::AlignRight;
    // Fills the cells in the order of the columns above, and Qt Test checks each cell's type
    // against its column, so columns and lambda have to change together. The control's name
    // doubles as the row's name, which lets one control be tested alone from the command line.
    auto row = [](const char* name, const char* kind, const char* parent, QRect geometry,
                  const char* text, int alignment, bool visible) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(kind)
                            << QString::fromLatin1(parent) << geometry << QString::fromUtf8(text)
                            << alignment << visible;
    };

    // The photo area and the big-text panel share one rectangle, so whichever is on top hides the
    // other completely. At the start that is settled by the panel being hidden.
    row("picPic", "PhotoArea", "frmMain", twips(120, 180, 11355, 7215), "", 0, true);
    row("txtBigText", "TextBox", "frmMain", twips(120, 180, 11355, 7215), "", 0, false);
    row("txtTxt", "TextBox", "frmMain", twips(0, 7500, 11415, 915), "", 0, true);
    row("frameTune", "QWidget", "frmMain", twips(11760, 180, 975, 4035), "", 0, false);
    row("sbDOD", "Selector", "frmMain", twips(13200, 660, 495, 3315), "", 0, true);
    row("sbDI", "Selector", "frmMain", twips(14280, 660, 495, 3315), "", 0, true);
    row("Label3", "QLabel", "frmMain", twips(13080, 0, 615, 615), "Degree of Damage", centre, true);
    row("Label2", "QLabel", "frmMain", twips(14160, 240, 735, 375), "Damage Indicator", centre,
        true);
    row("frameExamples", "QWidget", "frmMain", twips(13080, 4260, 855, 1755), "", 0, false);
    row("btnHelp", "QPushButton", "frmMain", twips(11580, 6240, 1575, 255), "Help", 0, true);
    row("btnReference", "QPushButton", "frmMain", twips(13380, 6240, 1515, 255), "Reference", 0,
        true);
    row("frameResult", "QGroupBox", "frmMain", twips(11640, 6600, 3315, 1695), "", 0, false);
    // From here to Label1 the controls sit inside frames, and left and top count from the frame's
    // corner: sbFineTune is at (28, 36) in frameTune, which is at (784, 12), so it appears at
    // (812, 48) in the window. They are marked visible although their frames start hidden, because
    // the column holds the control's own state and not its parents'.
    row("sbFineTune", "Selector", "frameTune", twips(420, 540, 495, 3255), "", 0, true);
    row("Label5", "QLabel", "frameTune", twips(420, 0, 495, 375), "Fine Tune", centre, true);
    row("lblUpper", "QLabel", "frameTune", twips(0, 540, 315, 255), "999", right, true);
    row("lblLower", "QLabel", "frameTune", twips(0, 3600, 315, 255), "999", right, true);
    row("sbExample", "Selector", "frameExamples", twips(180, 240, 435, 1515), "", 0, true);
    row("Label4", "QLabel", "frameExamples", twips(60, 0, 735, 195), "Examples", centre, true);
    row("txtWind", "QLineEdit", "frameResult", twips(1680, 180, 1275, 675), "", centre, true);
    row("txtEF", "QLineEdit", "frameResult", twips(1680, 1020, 1275, 555), "", centre, true);
    row("Label1", "QLabel", "frameResult", twips(120, 480, 1335, 255), "Wind Speed (mph)", right,
        true);
    // The help captions lie over the photo but are children of the window, so their positions
    // count from the window's corner and not from the photo's.
    row("lblHelp5", "ClickableLabel", "frmMain", twips(1140, 1320, 1215, 1095), "Next DOD Example",
        centre, false);
    row("lblHelp6", "ClickableLabel", "frmMain", twips(1140, 4860, 1215, 1095),
        "Previous DOD Example", centre, false);
    row("lblHelp3", "ClickableLabel", "frmMain", twips(5220, 1380, 1335, 1095),
        "Next Degree of Damage", centre, false);
    row("lblHelp4", "ClickableLabel", "frmMain", twips(5160, 4860, 1335, 1095),
        "Previous Degree of Damage", centre, false);
    row("lblHelp1", "ClickableLabel", "frmMain", twips(9000, 1320, 1335, 1095),
        "Next Damage Indicator", centre, false);
    row("lblHelp2", "ClickableLabel", "frmMain", twips(8820, 4920, 1455, 1095),
        "Previous Damage Indicator", centre, false);
}

void TestMainLayout::controls()
{
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    QFETCH(int, alignment);
    QFETCH(bool, visible);
    MainModule module;
    frmMain window(module);

    // Demanding exactly one match also proves that the name is unique, which the other tests rely
    // on when findChild hands them the first match.
    const QList<QWidget*> found = window.findChildren<QWidget*>(name);
    QCOMPARE(found.size(), 1);
    QWidget* control = found.first();
    // The check goes by class name through the meta-object and accepts subclasses, so a row that
    // says QWidget admits any kind of widget. A failure prints the actual class.
    QVERIFY2(control->inherits(kind.toLatin1()), control->metaObject()->className());
    QCOMPARE(control->parentWidget()->objectName(), parent);
    QCOMPARE(control->geometry(), geometry);
    // The window is not shown here, so isVisible would be false for every control. isHidden tells
    // whether the control itself was hidden, whatever the state of its parents.
    QCOMPARE(!control->isHidden(), visible);

    // ClickableLabel is a QLabel, so the help captions are checked in this branch too. Kinds
    // without a branch, such as Selector and QGroupBox, are done after the checks above, and the
    // text and alignment in their rows are placeholders.
    if (auto* label = qobject_cast<QLabel*>(control)) {
        QCOMPARE(label->text(), text);
        // The mask removes the vertical flags, which are stored in the same value and are not part
        // of the table.
        QCOMPARE(int(label->alignment() & Qt::AlignHorizontal_Mask), alignment);
        QVERIFY(label->wordWrap());
    } else if (auto* button = qobject_cast<QPushButton*>(control)) {
        QCOMPARE(button->text(), text);
    } else if (auto* box = qobject_cast<QLineEdit*>(control)) {
        QCOMPARE(box->text(), text);
        QCOMPARE(int(box->alignment() & Qt::AlignHorizontal_Mask), alignment);
        QVERIFY(!box->isReadOnly());
    } else if (auto* box = qobject_cast<TextBox*>(control)) {
        QCOMPARE(box->toPlainText(), text);
        QVERIFY(!box->isReadOnly());
        QCOMPARE(box->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(box->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    } else if (auto* picture = qobject_cast<PhotoArea*>(control)) {
        QVERIFY(picture->picture().isNull());
    }
}

void TestMainLayout::lines_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPoint>("from"); // twips
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("visible");

    // The thick lines above and below the photo mark its three fields by colour: blue from x 4 to
    // 260, orange from 260 to 524 and red from 524 to 764, at y 4 and y 496. The blue pair starts
    // hidden, as does the example selector's frame. The thin red help lines cross the photo
    // itself.
    const QColor blue(0, 0, 255), orange(255, 128, 0), red(255, 0, 0);
    QTest::newRow("LineHelp2") << "LineHelp2" << QPoint(3900, 180) << QPoint(3900, 7380) << red << 1
                               << false;
    QTest::newRow("LineHelp1") << "LineHelp1" << QPoint(7860, 180) << QPoint(7860, 7380) << red << 1
                               << false;
    QTest::newRow("LineHelp3") << "LineHelp3" << QPoint(120, 3780) << QPoint(11460, 3780) << red
                               << 1 << false;
    QTest::newRow("lineExampleUp")
        << "lineExampleUp" << QPoint(60, 60) << QPoint(3900, 60) << blue << 3 << false;
    QTest::newRow("lineExampleDown")
        << "lineExampleDown" << QPoint(60, 7440) << QPoint(3900, 7440) << blue << 3 << false;
    QTest::newRow("lineDODup") << "lineDODup" << QPoint(3900, 60) << QPoint(7860, 60) << orange << 3
                               << true;
    QTest::newRow("lineDODdown") << "lineDODdown" << QPoint(3900, 7440) << QPoint(7860, 7440)
                                 << orange << 3 << true;
    QTest::newRow("lineDIup") << "lineDIup" << QPoint(7860, 60) << QPoint(11460, 60) << red << 3
                              << true;
    QTest::newRow("lineDIdown") << "lineDIdown" << QPoint(7860, 7440) << QPoint(11460, 7440) << red
                                << 3 << true;
}

void TestMainLayout::lines()
{
    QFETCH(QString, name);
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(QColor, colour);
    QFETCH(int, width);
    QFETCH(bool, visible);
    MainModule module;
    frmMain window(module);
    auto* line = window.findChild<LineShape*>(name);
    QVERIFY(line);

    // The end points are in window coordinates, so the comparison with geometry below holds only
    // for a direct child of the window.
    QCOMPARE(line->parentWidget(), &window);
    QCOMPARE(line->colour(), colour);
    QCOMPARE(!line->isHidden(), visible);
    // The line runs from one point to the other, as thick as its width and centred on them.
    const QRect drawn = line->geometry();
    // Dividing a QPoint rounds to the nearest pixel where twips() truncates; with multiples of 15
    // both give the same result.
    const QPoint a = from / 15, b = to / 15;
    // Equal heights mean a horizontal line, and anything else is taken as vertical. The table
    // gives the left or upper end first, as the comparisons expect. For lineDODup, from (260, 4)
    // to (524, 4) and 3 thick, left must be 260 and height 3, and since (3 - 1) / 2 is 1, top must
    // be 3, so that the line covers rows 3 to 5.
    if (a.y() == b.y()) {
        QCOMPARE(drawn.left(), a.x());
        // The end point itself may be drawn or left out, so for lineDODup both 524 and 523 pass.
        QVERIFY2(drawn.right() == b.x() || drawn.right() == b.x() - 1, qPrintable(name));
        QCOMPARE(drawn.height(), width);
        QCOMPARE(drawn.top() + (width - 1) / 2, a.y());
    } else {
        QCOMPARE(drawn.top(), a.y());
        QVERIFY2(drawn.bottom() == b.y() || drawn.bottom() == b.y() - 1, qPrintable(name));
        QCOMPARE(drawn.width(), width);
        QCOMPARE(drawn.left() + (width - 1) / 2, a.x());
    }
}

void TestMainLayout::fonts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<qreal>("points");
    QTest::addColumn<bool>("bold");

    // The size is written as 8.0 because the column holds qreal and Qt Test rejects a cell of
    // another type, such as the integer 8.
    for (const char* name : {"frmMain", "txtTxt", "Label1", "Label2", "Label3", "Label4", "Label5",
                             "lblUpper", "lblLower", "btnHelp", "btnReference"})
        QTest::newRow(name) << QString::fromLatin1(name) << 8.0 << false;
    for (const char* name :
         {"lblHelp1", "lblHelp2", "lblHelp3", "lblHelp4", "lblHelp5", "lblHelp6"})
        QTest::newRow(name) << QString::fromLatin1(name) << 13.5 << false;
    QTest::newRow("txtBigText") << "txtBigText" << 24.0 << false;
    QTest::newRow("txtWind") << "txtWind" << 24.0 << true;
    QTest::newRow("txtEF") << "txtEF" << 24.0 << true;
}

void TestMainLayout::fonts()
{
    QFETCH(QString, name);
    QFETCH(qreal, points);
    QFETCH(bool, bold);
    MainModule module;
    frmMain window(module);
    // findChild looks only below the window and would not return the window itself, so its row is
    // handled separately.
    QWidget* control = name == u"frmMain" ? &window : window.findChild<QWidget*>(name);
    QVERIFY(control);

    const QFont font = control->font();
    // A font whose size was set in pixels reports -1 here, so this also proves that the size was
    // given in points.
    QCOMPARE(font.pointSizeF(), points);
    QCOMPARE(font.bold(), bold);
    // "MS Sans Serif", or the face that stands in for it where it is not installed.
    const QStringList faces{QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                            QStringLiteral("Liberation Sans"), QStringLiteral("Arial")};
    // The first check looks at the family the font asks for, the second at the family the system
    // really picked. A missing family is replaced without any error, so the first alone would not
    // notice it.
    QVERIFY2(faces.contains(font.family()), qPrintable(font.family()));
    QVERIFY2(faces.contains(QFontInfo(font).family()), qPrintable(QFontInfo(font).family()));
    // Drawn at the size asked for, not at the nearest size a bitmap font has: within a pixel.
    const qreal pixels = points * control->logicalDpiY() / 72.0;
    // At 96 DPI, 8 points come to 10.67 pixels, 13.5 to 18 and 24 to 32. QFontInfo reports whole
    // pixels, so 10 and 11 both pass for 8 points, while a bitmap size further away fails.
    const QFontInfo drawn(font);
    QVERIFY2(qAbs(drawn.pixelSize() - pixels) <= 1.0,
             qPrintable(QStringLiteral("%1 drawn at %2 px, not %3 px")
                            .arg(drawn.family())
                            .arg(drawn.pixelSize())
                            .arg(pixels)));
}

void TestMainLayout::captionsFit_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("lines"); // 0: more than one

    // An exact count is asked only of captions that must stay on one line. Where the longer ones
    // break depends on the font in use, so for them it is enough that they do wrap.
    QTest::newRow("Label1") << "Label1" << 1;
    QTest::newRow("Label2") << "Label2" << 0;
    QTest::newRow("Label3") << "Label3" << 0;
    QTest::newRow("Label4") << "Label4" << 1;
    QTest::newRow("Label5") << "Label5" << 0;
    QTest::newRow("lblUpper") << "lblUpper" << 1;
    QTest::newRow("lblLower") << "lblLower" << 1;
    for (const char* name :
         {"lblHelp1", "lblHelp2", "lblHelp3", "lblHelp4", "lblHelp5", "lblHelp6"})
        QTest::newRow(name) << QString::fromLatin1(name) << 0;
}

void TestMainLayout::captionsFit()
{
    QFETCH(QString, name);
    QFETCH(int, lines);
    MainModule module;
    frmMain window(module);
    auto* label = window.findChild<QLabel*>(name);
    QVERIFY(label);

    // The word-wrapped layout of the caption at the label's width: as many lines as said, none
    // wider than the box.
    const QRect box = label->contentsRect();
    // The rectangle measured below is 10000 high so that only the width limits the layout, and the
    // result shows how much height the caption really wants.
    const QFontMetrics metrics(label->font());
    const QRect needed = metrics.boundingRect(
        QRect(0, 0, box.width(), 10000), int(label->alignment()) | Qt::TextWordWrap, label->text());
    // The measured height has no spacing after the last line, so the quotient can fall short of a
    // whole number and is rounded. With letters 13 high and 2 between lines, two lines take 28,
    // and 28 / 15 = 1.87 gives 2.
    const int lineCount = qRound(qreal(needed.height()) / metrics.lineSpacing());
    const QByteArray shown = QStringLiteral("%1 needs %2x%3 in %4x%5")
                                 .arg(label->text())
                                 .arg(needed.width())
                                 .arg(needed.height())
                                 .arg(box.width())
                                 .arg(box.height())
                                 .toUtf8();
    // Word wrap breaks between words but not inside one, so a single word longer than the box
    // makes the needed width exceed it.
    QVERIFY2(needed.width() <= box.width(), shown.constData());
    if (lines == 0)
        QVERIFY2(lineCount > 1, shown.constData());
    else
        QVERIFY2(lineCount == lines, shown.constData());

    // Nothing of the lettering is cut off at the bottom: drawn in a taller box, the caption
    // leaves everything below the real box blank.
    const QSize size = label->size();
    // The label is stretched only for the picture and gets its old size back right after. Without
    // the extra 40 pixels the grab would end at the box, and lettering cut off there would leave
    // no trace.
    label->resize(size.width(), size.height() + 40);
    const QImage taller = label->grab().toImage();
    label->resize(size);
    // The bottom left corner is the row farthest below the real box, so it serves as the
    // background against which the other pixels are compared.
    const QColor blank = taller.pixelColor(0, taller.height() - 1);
    // Counting starts at the first row wholly below the real box. For Label2, 25 pixels high, a
    // ratio of 1.25 puts the edge at 31.25, which is rounded up to row 32; row 31 still holds a
    // part of the box and could show proper lettering.
    int cutOff = 0;
    // The grab is in device pixels: 1.25 of them to a pixel at 120 DPI.
    for (int y = qCeil(size.height() * taller.devicePixelRatio()); y < taller.height(); ++y)
        for (int x = 0; x < taller.width(); ++x)
            cutOff += taller.pixelColor(x, y) != blank;
    QVERIFY2(cutOff == 0, shown.constData());
}

void TestMainLayout::resizingMovesNothing()
{
    OpenedWindow ui(catalogue());
    QVERIFY(ui.open());
    QWidget* window = ui.window.get();
    const QStringList names = namedControls(window);
    // Keeps the test from passing on an empty or shortened list. The tables above name 27 controls
    // and 9 lines, 36 in all.
    QVERIFY(names.size() > 30);
    QHash<QString, QRect> before;
    for (const QString& name : names)
        before[name] = window->findChild<QWidget*>(name)->geometry();

    // Returns the name of the first control that moved or changed size, or a null string when none
    // did, so that a failed comparison prints the culprit.
    auto unchanged = [&] {
        for (const QString& name : names)
            if (window->findChild<QWidget*>(name)->geometry() != before[name])
                return name;
        return QString();
    };
    window->resize(1300, 900);
    // The desktop may carry out a resize later, so the size is awaited before the positions are
    // compared; otherwise they might be checked in the old window.
    QTRY_COMPARE(window->size(), QSize(1300, 900));
    QCOMPARE(unchanged(), QString());
    window->resize(400, 300);
    // This is far smaller than the 999 x 560 the window starts with, so the wait would fail if a
    // minimum size held the window open.
    QTRY_COMPARE(window->size(), QSize(400, 300));
    QCOMPARE(unchanged(), QString());
    window->showMaximized();
    QTRY_VERIFY(window->isMaximized());
    QCOMPARE(unchanged(), QString());
}

void TestMainLayout::bigTextCoversPhotoAndOverlay()
{
    OpenedWindow ui(catalogue());
    QVERIFY(ui.open());
    // The overlay is switched on before the step to the DOD without photos, and the two checks
    // after it confirm that panel and captions are both switched on. Only then do the pixels say
    // something about which lies on top.
    QTest::mouseClick(ui.control("btnHelp"), Qt::LeftButton);
    ui.goTo(1, 1);
    QWidget* panel = ui.control("txtBigText");
    QVERIFY(!panel->isHidden());
    QVERIFY(!ui.control("lblHelp1")->isHidden());
    // Even a photo under the panel would not show.
    QImage green(64, 48, QImage::Format_RGB32);
    green.fill(photoGreen);
    ui.photoArea()->setPicture(green);

    // Grabbing the whole window paints its children in their stacking order. The panel's geometry
    // can be used directly as image coordinates because its parent is the window.
    const QImage shot = ui.window->grab().toImage();
    const QRect area = panel->geometry();
    // Red would come from the help overlay and green from the photo. Dark pixels are the panel's
    // own letters: pure red has a lightness of 127 and photoGreen 105, so neither is counted as
    // dark.
    int reds = 0, greens = 0, dark = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            reds += isRed(c);
            greens += sameColour(c, photoGreen, 30);
            dark += c.lightness() < 100;
        }
    QCOMPARE(reds, 0);
    QCOMPARE(greens, 0);
    // Without this check, a panel painted as an empty area would pass the two comparisons above.
    QVERIFY2(dark > 100, "the big text is drawn");

    // The arrow lines above and below the panel stay in sight.
    const QColor orange(255, 128, 0);
    QCOMPARE(shot.pixelColor(400, 4), orange);   // lineDODup
    QCOMPARE(shot.pixelColor(400, 496), orange); // lineDODdown
    QCOMPARE(shot.pixelColor(600, 4), helpRed);  // lineDIup
}

void TestMainLayout::helpOverlayLiesOverThePhoto()
{
    OpenedWindow ui(catalogue());
    QVERIFY(ui.open());
    QTest::mouseClick(ui.control("btnHelp"), Qt::LeftButton);

    const QImage shot = ui.window->grab().toImage();
    // The red lines over the photo, with the photo right beside them.
    QCOMPARE(shot.pixelColor(524, 100), helpRed); // LineHelp1
    // The coordinates follow from the twips in lines_data: 7860 / 15 = 524, 3900 / 15 = 260 and
    // 3780 / 15 = 252. The other coordinate, 100, keeps each point on its line and clear of the
    // captions. As the lines are one pixel wide, two pixels further on must be photo again.
    QCOMPARE(shot.pixelColor(260, 100), helpRed); // LineHelp2
    QCOMPARE(shot.pixelColor(100, 252), helpRed); // LineHelp3
    QVERIFY(sameColour(shot.pixelColor(526, 100), photoGreen));
    QVERIFY(sameColour(shot.pixelColor(100, 254), photoGreen));

    // Each caption: red letters, and the photo all around them.
    for (const char* name :
         {"lblHelp1", "lblHelp2", "lblHelp3", "lblHelp4", "lblHelp5", "lblHelp6"}) {
        const QRect box = ui.control(name)->geometry();
        // Blended pixels at the edge of a letter may fit none of the three groups and are left
        // uncounted, so the checks use thresholds and not exact sums.
        int letters = 0, photo = 0, other = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x) {
                const QColor c = shot.pixelColor(x, y);
                if (isRed(c))
                    ++letters;
                else if (sameColour(c, photoGreen))
                    ++photo;
                else if (c.green() > 200 && c.blue() > 200)
                    ++other; // a background of the caption's own
            }
        QVERIFY2(letters > 50, name);
        // More than half of the box must show the photo. For lblHelp5, 81 x 73 pixels, that means
        // more than 2956 of 5913, which a caption with a filled background could not reach.
        QVERIFY2(photo > box.width() * box.height() / 2, name);
        QVERIFY2(other == 0, name);
    }
}

void TestMainLayout::textBoxColours()
{
    OpenedWindow ui(catalogue());
    QVERIFY(ui.open());
    // Reads a point 4 pixels in from the bottom right corner, inside the border and away from the
    // text. In txtWind, 85 x 45 pixels, that is (80, 40).
    auto interior = [](QWidget* box) {
        return paintedColour(box, box->rect().bottomRight() - QPoint(4, 4));
    };

    QCOMPARE(interior(ui.control("txtTxt")), lightYellow);
    // txtWind and txtEF sit in a frame that starts hidden, and the big-text panel is in use only
    // for a DOD without photos, so one step serves all three.
    ui.goTo(1, 1);
    QCOMPARE(interior(ui.control("txtWind")), lightYellow);
    QCOMPARE(interior(ui.control("txtEF")), lightYellow);
    QWidget* panel = ui.control("txtBigText");
    // The panel is meant to look like a part of the window and not like a field to type in, hence
    // the button colour here and the plain arrow below. The cursor is read from the viewport, the
    // child that lies under the mouse, where a text edit would otherwise show a text cursor.
    QCOMPARE(interior(panel), ui.window->palette().color(QPalette::Button));
    QCOMPARE(static_cast<TextBox*>(panel)->viewport()->cursor().shape(), Qt::ArrowCursor);
}

void TestMainLayout::noTextBoxTakesDrops()
{
    // A drop is offered to the widget under the mouse or the nearest of its parents that accepts
    // drops: none on the way from a text box's typing area up to the window does.
    MainModule module;
    frmMain window(module);
    for (const char* name : {"txtTxt", "txtBigText", "txtWind", "txtEF"}) {
        QWidget* box = window.findChild<QWidget*>(name);
        QVERIFY(box);
        QList<QWidget*> targets;
        // The viewport is a child of the text box, so the walk upwards from the box would miss it.
        // A line edit has no such child.
        if (auto* text = qobject_cast<TextBox*>(box))
            targets << text->viewport();
        // Ends after the window, which has no parent. For txtWind the list is txtWind, frameResult
        // and frmMain.
        for (QWidget* target = box; target; target = target->parentWidget())
            targets << target;
        for (QWidget* target : targets)
            QVERIFY2(!target->acceptDrops(),
                     qPrintable(QStringLiteral("%1: %2").arg(name, target->objectName())));
    }
}

void TestMainLayout::accessibleNames_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QList<int>>("position"); // indicator, DOD
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");

    const QList<int> overview{1, 0}, withoutPhotos{1, 1}, withPhoto{1, 2};
    auto row = [](const char* control, QList<int> position, QAccessible::Role role,
                  const char* name) {
        // Control and position together name the row, as in "picPic 1.2", because picPic has
        // several rows. The role is passed as an int to match its column.
        QTest::addRow("%s %d.%d", control, position[0], position[1])
            << QString::fromLatin1(control) << position << int(role) << QString::fromUtf8(name);
    };
    // The selectors and the wind speed are named by their captions.
    row("sbDI", overview, QAccessible::ScrollBar, "Damage Indicator");
    row("sbDOD", overview, QAccessible::ScrollBar, "Degree of Damage");
    // The fine tune, the wind speed and the rating sit in frames that start hidden, so their rows
    // use a DOD and not the overview.
    row("sbFineTune", withoutPhotos, QAccessible::ScrollBar, "Fine Tune");
    row("txtWind", withoutPhotos, QAccessible::EditableText, "Wind Speed (mph)");
    row("txtEF", withoutPhotos, QAccessible::EditableText, "EF rating");
    row("txtTxt", overview, QAccessible::EditableText, "Description");
    row("frmMain", overview, QAccessible::Window,
        "Skelvo - Enhanced Fujita Scale Damage Assessment Toolkit");
    // The photo area tells what is on display.
    row("picPic", overview, QAccessible::Graphic, "Small barns: overview photo");
    row("picPic", withoutPhotos, QAccessible::Graphic, "Small barns, DOD 1: no photo");
    row("picPic", withPhoto, QAccessible::Graphic, "Small barns, DOD 2: example 1 of 1");
    row("picPic", QList<int>{2, 0}, QAccessible::Graphic, "Board fence: overview photo");
}

void TestMainLayout::accessibleNames()
{
    QFETCH(QString, control);
    QFETCH(QList<int>, position);
    QFETCH(int, role);
    QFETCH(QString, name);
    OpenedWindow ui(catalogue());
    QVERIFY(ui.open());
    // The step comes before the query because the photo area's name depends on the position.
    ui.goTo(position[0], position[1]);
    QWidget* widget =
        control == u"frmMain" ? ui.window.get() : ui.control(control.toLatin1().constData());

    // The interface belongs to Qt's accessibility cache and must not be deleted here. It is null
    // for a widget that has none.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(accessible);
    QCOMPARE(int(accessible->role()), role);
    QCOMPARE(accessible->text(QAccessible::Name), name);
}

void TestMainLayout::focusOrder()
{
    QList<IndicatorFixture> indicators = catalogue();
    // Raises the second DOD from one photo to three. With a single photo the example selector
    // stays hidden, and Tab would pass it by.
    indicators[0].dods[1].photos << QColor(200, 60, 200) << QColor(60, 200, 200);
    OpenedWindow ui(indicators);
    QVERIFY(ui.open());
    ui.window->activateWindow();
    // Only an active window has a focus widget; without this wait focusWidget() could be null and
    // the key presses below would have no target.
    QVERIFY(QTest::qWaitForWindowActive(ui.window.get()));
    QTRY_COMPARE(QApplication::focusWidget(), ui.control("txtTxt"));

    ui.goTo(1, 2);
    QStringList visited;
    for (int i = 0; i < 6; ++i) {
        // Each press goes to the control that the one before it reached. The first goes to txtTxt,
        // so it also shows that Tab leaves a text box instead of being typed into it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    const QStringList expected{QStringLiteral("sbDI"),       QStringLiteral("sbDOD"),
                               QStringLiteral("txtEF"),      QStringLiteral("txtWind"),
                               QStringLiteral("sbFineTune"), QStringLiteral("sbExample")};
    QCOMPARE(visited, expected);
}

// Creates the QApplication that must exist before any widget and runs the tests. The .moc file
// that follows is needed because the class with Q_OBJECT is declared in a source file and not in a
// header.
QTEST_MAIN(TestMainLayout)
#include "tst_mainlayout.moc"
