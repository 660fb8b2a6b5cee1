// SPDX-License-Identifier: GPL-3.0-or-later
// The steps through the catalogue. A step never draws: it moves one selector by one, and that
// selector's change handling does the rest. The guards are the same for every trigger: a mouse
// release on the photo area or the big-text panel, and a click on a help caption.

#include "frmMain.h"

#include "ClickableLabel.h"
#include "LineShape.h"
#include "NavigationZone.h"
#include "Selector.h"

#include <QLabel>

void frmMain::picPic_MouseUp(QPointF position, QSize size)
{
    performStep(zoneStep(position, size, !frameExamples->isHidden()));
}

// The panel lies exactly over the photo area and is cut into the same fields, measured on itself.
void frmMain::txtBigText_MouseUp(QPointF position, QSize size)
{
    picPic_MouseUp(position, size);
}

void frmMain::performStep(NavigationStep step)
{
    const DamageDatabase& database = *m_module.database;
    const int di = m_module.CurrentDI;
    const int dod = m_module.CurrentDOD;
    const bool examplesShown = !frameExamples->isHidden();

    switch (step) {
    case NavigationStep::None:
        break;
    case NavigationStep::NextDI:
        if (di < database.DICount)
            sbDI->setPosition(sbDI->position() + 1);
        break;
    case NavigationStep::PreviousDI:
        if (di > 1)
            sbDI->setPosition(sbDI->position() - 1);
        break;
    case NavigationStep::NextDOD:
        if (dod < database.indicator(di).DODCount)
            sbDOD->setPosition(sbDOD->position() + 1);
        break;
    case NavigationStep::PreviousDOD:
        if (dod > 0)
            sbDOD->setPosition(sbDOD->position() - 1);
        break;
    case NavigationStep::NextExample:
        if (examplesShown && sbExample->position() < sbExample->topEnd())
            sbExample->setPosition(sbExample->position() + 1);
        break;
    case NavigationStep::PreviousExample:
        if (examplesShown && sbExample->position() > 1)
            sbExample->setPosition(sbExample->position() - 1);
        break;
    }
}

void frmMain::btnHelp_Click()
{
    HelpVisible = !HelpVisible;
    QWidget* const overlay[] = {LineHelp1, LineHelp2, LineHelp3, lblHelp1, lblHelp2,
                                lblHelp3,  lblHelp4,  lblHelp5,  lblHelp6};
    for (QWidget* element : overlay)
        element->setVisible(HelpVisible);
}
