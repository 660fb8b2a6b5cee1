// SPDX-License-Identifier: GPL-3.0-or-later
// What assistive technology learns of the main window beyond the controls' own texts: the names
// of the controls that have no caption of their own, the captions that name the selectors and
// the wind speed, what each selector's position stands for, and a description of the photo on
// display.

#include "frmMain.h"

#include "ClickableLabel.h"
#include "LineShape.h"
#include "PhotoArea.h"
#include "Selector.h"
#include "TextBox.h"
#include "TextLimits.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include <cstdlib>

void frmMain::nameControls()
{
    // A caption names the control it stands over, as a form's label does.
    Label2->setBuddy(sbDI);
    Label3->setBuddy(sbDOD);
    Label5->setBuddy(sbFineTune);
    Label4->setBuddy(sbExample);
    Label1->setBuddy(txtWind);

    txtTxt->setAccessibleName(QStringLiteral("Description"));
    txtBigText->setAccessibleName(QStringLiteral("Degree of damage in large type"));
    txtEF->setAccessibleName(QStringLiteral("EF rating"));
    lblUpper->setAccessibleDescription(QStringLiteral("Upper bound (mph)"));
    lblLower->setAccessibleDescription(QStringLiteral("Lower bound (mph)"));
    frameTune->setAccessibleName(QStringLiteral("Fine-tune panel"));
    frameExamples->setAccessibleName(QStringLiteral("Example selector panel"));
    frameResult->setAccessibleName(QStringLiteral("Result panel"));

    const std::pair<LineShape*, const char*> arrows[] = {
        {lineDIup, "Arrow: next damage indicator"},
        {lineDIdown, "Arrow: previous damage indicator"},
        {lineDODup, "Arrow: next degree of damage"},
        {lineDODdown, "Arrow: previous degree of damage"},
        {lineExampleUp, "Arrow: next example"},
        {lineExampleDown, "Arrow: previous example"},
        {LineHelp1, "Help line"},
        {LineHelp2, "Help line"},
        {LineHelp3, "Help line"}};
    for (const auto& [line, name] : arrows)
        line->setAccessibleName(QLatin1String(name));

    picPic->setAccessibleName(photoDescription(0, false));

    sbDI->setPositionText([this](int di) { return indicatorPositionText(di); });
    sbDOD->setPositionText([this](int dod) { return degreePositionText(dod); });
    sbExample->setPositionText([this](int example) { return examplePositionText(example); });
    sbFineTune->setPositionText([this](int speed) { return fineTunePositionText(speed); });
}

namespace {

// "3 of 9: Metal building systems"; the number and count alone where nothing is named.
QString positionText(int position, int count, const QString& name)
{
    const QString place =
        QString::number(position) + QStringLiteral(" of ") + QString::number(count);
    // Only the name is cut to the display limit; number and count stay whole.
    return name.isEmpty() ? place : place + QStringLiteral(": ") + shownText(name);
}

} // namespace

// Works from the position passed in, not from CurrentDI, so it does not depend on sbDI_Change
// having stored the move.
QString frmMain::indicatorPositionText(int di) const
{
    const DamageDatabase& database = *m_module.database;
    return positionText(di, database.DICount, database.indicator(di).DIName);
}

QString frmMain::degreePositionText(int dod) const
{
    const DamageDatabase& database = *m_module.database;
    // A degree number means something only within its indicator, so CurrentDI must already be up
    // to date here.
    const int di = m_module.CurrentDI;
    const int count = database.indicator(di).DODCount;
    // Position 0 stands for the indicator itself and has no degree to look up: with 9 degrees it
    // reads "0 of 9: overview of the indicator".
    if (dod == 0)
        return positionText(dod, count, QStringLiteral("overview of the indicator"));
    return positionText(dod, count, database.degree(di, dod).DODDescription);
}

QString frmMain::examplePositionText(int example) const
{
    const DamageDatabase& database = *m_module.database;
    const int di = m_module.CurrentDI;
    const int dod = m_module.CurrentDOD;
    return positionText(example, database.degree(di, dod).ExampleCount,
                        database.example(di, dod, example).fileName);
}

// "91 mph, EF1+, 9 mph below the expected 100 mph": what the fine-tune panel shows in the two
// result boxes and, as a colour, in the description box, so that the reader hears it with every
// step of the bar.
QString frmMain::fineTunePositionText(int speed) const
{
    const int expected =
        m_module.database->degree(m_module.CurrentDI, m_module.CurrentDOD).DODExpected;
    QString text = QString::number(speed) + QStringLiteral(" mph, ") + ratingText(speed);
    if (speed == expected)
        return text + QStringLiteral(", the expected speed");
    const int distance = std::abs(speed - expected);
    return text + QStringLiteral(", %1 mph %2 the expected %3 mph")
                      .arg(QString::number(distance),
                           speed > expected ? QStringLiteral("above") : QStringLiteral("below"),
                           QString::number(expected));
}

QString frmMain::photoDescription(int example, bool shown) const
{
    const DamageIndicator& indicator = m_module.database->indicator(m_module.CurrentDI);
    const QString name = shownText(indicator.DIName);
    if (example == 0)
        return name +
               (shown ? QStringLiteral(": overview photo") : QStringLiteral(": no overview photo"));
    const QString degree = name + QStringLiteral(", DOD ") + QString::number(m_module.CurrentDOD);
    if (!shown)
        return degree + QStringLiteral(": no photo");
    const int count =
        m_module.database->degree(m_module.CurrentDI, m_module.CurrentDOD).ExampleCount;
    return degree + QStringLiteral(": example ") + QString::number(example) +
           QStringLiteral(" of ") + QString::number(count);
}
