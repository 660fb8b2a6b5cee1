// SPDX-License-Identifier: GPL-3.0-or-later
// The controls of the main window, with their places, texts, colours and fonts. Controls are
// made in drawing order: first the photo area and the labels and lines drawn over it, then the
// controls that are windows of their own (text boxes, panels, scroll bars, buttons), which
// therefore lie above all of those.

#include "frmMain.h"

#include "ClickableLabel.h"
#include "FocusKeeper.h"
#include "LineShape.h"
#include "OneLineBox.h"
#include "PhotoArea.h"
#include "PhotoAreaSize.h"
#include "PushButton.h"
#include "Selector.h"
#include "TextBox.h"
#include "Twips.h"
#include "UiFonts.h"
#include "WindowColours.h"

#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The photo area's rectangle; photos are decoded at its size, which the loader knows as
// PhotoAreaSize, so the two must agree.
constexpr QRect PhotoAreaRect = twipsRect(120, 180, 11355, 7215);
static_assert(PhotoAreaRect.width() == PhotoAreaSize.width() &&
                  PhotoAreaRect.height() == PhotoAreaSize.height(),
              "photos are decoded at the photo area's size");

template <typename Control> Control* placed(Control* control, const char* name, QRect geometry)
{
    control->setObjectName(QLatin1String(name));
    control->setGeometry(geometry);
    return control;
}

// A caption with an opaque button-face background that wraps at word boundaries and cuts off
// what does not fit, as every label of the window does.
QLabel* caption(QWidget* parent, const char* name, QRect geometry, const QString& text,
                Qt::Alignment alignment)
{
    auto* label = placed(new QLabel(text, parent), name, geometry);
    label->setAlignment(alignment | Qt::AlignTop);
    label->setWordWrap(true);
    label->setAutoFillBackground(true);
    return label;
}

// A help caption: red letters on a transparent background, so the photo shows around them.
ClickableLabel* helpCaption(QWidget* parent, const char* name, QRect geometry, const QString& text)
{
    auto* label = placed(new ClickableLabel(text, parent), name, geometry);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setWordWrap(true);
    label->setFont(sansFont(13.5));
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, HelpRed);
    label->setPalette(colours);
    label->hide();
    return label;
}

LineShape* line(QWidget* parent, const char* name, QPoint from, QPoint to, const QColor& colour,
                int width, bool visible)
{
    auto* shape = new LineShape(from, to, colour, width, parent);
    shape->setObjectName(QLatin1String(name));
    shape->setVisible(visible);
    return shape;
}

QLineEdit* resultBox(QWidget* parent, const char* name, QRect geometry)
{
    auto* box = placed(new OneLineBox(parent), name, geometry);
    box->setFont(sansFont(24, true));
    box->setAlignment(Qt::AlignCenter);
    box->setAcceptDrops(false);
    QPalette colours = box->palette();
    colours.setColor(QPalette::Base, LightYellow);
    colours.setColor(QPalette::Text, LetteringOnOwnColours);
    box->setPalette(colours);
    return box;
}

} // namespace

void frmMain::createControls()
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Skelvo - Enhanced Fujita Scale Damage Assessment Toolkit"));
    setWindowIcon(QIcon(QStringLiteral(":/assets/skelvo.png")));
    setFont(sansFont(8));
    resize(px(14985), px(8400));

    // Drawn on the window surface, in this order.
    picPic = placed(new PhotoArea(this), "picPic", PhotoAreaRect);
    Label2 = caption(this, "Label2", twipsRect(14160, 240, 735, 375),
                     QStringLiteral("Damage Indicator"), Qt::AlignHCenter);
    Label3 = caption(this, "Label3", twipsRect(13080, 0, 615, 615),
                     QStringLiteral("Degree of Damage"), Qt::AlignHCenter);

    lineDIup =
        line(this, "lineDIup", twipsPoint(7860, 60), twipsPoint(11460, 60), IndicatorRed, 3, true);
    lineDIdown = line(this, "lineDIdown", twipsPoint(7860, 7440), twipsPoint(11460, 7440),
                      IndicatorRed, 3, true);
    lineDODup =
        line(this, "lineDODup", twipsPoint(3900, 60), twipsPoint(7860, 60), DegreeOrange, 3, true);
    lineDODdown = line(this, "lineDODdown", twipsPoint(3900, 7440), twipsPoint(7860, 7440),
                       DegreeOrange, 3, true);
    lineExampleUp = line(this, "lineExampleUp", twipsPoint(60, 60), twipsPoint(3900, 60),
                         ExampleBlue, 3, false);
    lineExampleDown = line(this, "lineExampleDown", twipsPoint(60, 7440), twipsPoint(3900, 7440),
                           ExampleBlue, 3, false);

    LineHelp1 =
        line(this, "LineHelp1", twipsPoint(7860, 180), twipsPoint(7860, 7380), HelpRed, 1, false);
    LineHelp2 =
        line(this, "LineHelp2", twipsPoint(3900, 180), twipsPoint(3900, 7380), HelpRed, 1, false);
    LineHelp3 =
        line(this, "LineHelp3", twipsPoint(120, 3780), twipsPoint(11460, 3780), HelpRed, 1, false);

    lblHelp1 = helpCaption(this, "lblHelp1", twipsRect(9000, 1320, 1335, 1095),
                           QStringLiteral("Next Damage Indicator"));
    lblHelp2 = helpCaption(this, "lblHelp2", twipsRect(8820, 4920, 1455, 1095),
                           QStringLiteral("Previous Damage Indicator"));
    lblHelp3 = helpCaption(this, "lblHelp3", twipsRect(5220, 1380, 1335, 1095),
                           QStringLiteral("Next Degree of Damage"));
    lblHelp4 = helpCaption(this, "lblHelp4", twipsRect(5160, 4860, 1335, 1095),
                           QStringLiteral("Previous Degree of Damage"));
    lblHelp5 = helpCaption(this, "lblHelp5", twipsRect(1140, 1320, 1215, 1095),
                           QStringLiteral("Next DOD Example"));
    lblHelp6 = helpCaption(this, "lblHelp6", twipsRect(1140, 4860, 1215, 1095),
                           QStringLiteral("Previous DOD Example"));

    // Controls that are windows of their own, above everything drawn on the surface.
    txtBigText = placed(new TextBox(this), "txtBigText", PhotoAreaRect);
    txtBigText->setFrameShape(QFrame::NoFrame);
    txtBigText->setFont(sansFont(24));
    txtBigText->setButtonFace();
    txtBigText->viewport()->setCursor(Qt::ArrowCursor);
    // A release of any button steps through the catalogue here; a text box's own context menu
    // would open on the right press and take that release.
    txtBigText->setContextMenuPolicy(Qt::PreventContextMenu);
    txtBigText->hide();

    txtTxt = placed(new TextBox(this), "txtTxt", twipsRect(0, 7500, 11415, 915));
    txtTxt->setBackground(LightYellow);

    frameTune = placed(new QWidget(this), "frameTune", twipsRect(11760, 180, 975, 4035));
    sbFineTune = placed(new Selector(frameTune), "sbFineTune", twipsRect(420, 540, 495, 3255));
    sbFineTune->setLargeStep(5);
    Label5 = caption(frameTune, "Label5", twipsRect(420, 0, 495, 375), QStringLiteral("Fine Tune"),
                     Qt::AlignHCenter);
    lblUpper = caption(frameTune, "lblUpper", twipsRect(0, 540, 315, 255), QStringLiteral("999"),
                       Qt::AlignRight);
    lblLower = caption(frameTune, "lblLower", twipsRect(0, 3600, 315, 255), QStringLiteral("999"),
                       Qt::AlignRight);
    frameTune->hide();

    sbDOD = placed(new Selector(this), "sbDOD", twipsRect(13200, 660, 495, 3315));
    sbDI = placed(new Selector(this), "sbDI", twipsRect(14280, 660, 495, 3315));

    frameExamples = placed(new QWidget(this), "frameExamples", twipsRect(13080, 4260, 855, 1755));
    sbExample = placed(new Selector(frameExamples), "sbExample", twipsRect(180, 240, 435, 1515));
    Label4 = caption(frameExamples, "Label4", twipsRect(60, 0, 735, 195),
                     QStringLiteral("Examples"), Qt::AlignHCenter);
    frameExamples->hide();

    btnHelp = placed(new PushButton(QStringLiteral("Help"), this), "btnHelp",
                     twipsRect(11580, 6240, 1575, 255));
    btnReference = placed(new PushButton(QStringLiteral("Reference"), this), "btnReference",
                          twipsRect(13380, 6240, 1515, 255));

    frameResult = placed(new QGroupBox(this), "frameResult", twipsRect(11640, 6600, 3315, 1695));
    txtWind = resultBox(frameResult, "txtWind", twipsRect(1680, 180, 1275, 675));
    txtEF = resultBox(frameResult, "txtEF", twipsRect(1680, 1020, 1275, 555));
    Label1 = caption(frameResult, "Label1", twipsRect(120, 480, 1335, 255),
                     QStringLiteral("Wind Speed (mph)"), Qt::AlignRight);
    frameResult->hide();

    // Keyboard focus order; the description box holds the focus when the window opens.
    QWidget* const focusOrder[] = {txtTxt,     sbDI,      sbDOD,      txtEF,        txtWind,
                                   sbFineTune, sbExample, txtBigText, btnReference, btnHelp};
    for (size_t i = 1; i < std::size(focusOrder); ++i)
        setTabOrder(focusOrder[i - 1], focusOrder[i]);
    txtTxt->setFocus();
    // A control hidden by a change of view hands the focus back to the description box.
    new FocusKeeper(txtTxt, QList<QWidget*>(std::begin(focusOrder), std::end(focusOrder)), this);
}
