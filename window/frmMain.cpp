// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmMain.h"

#include "AccessibleControls.h"
#include "ClickableLabel.h"
#include "NavigationZone.h"
#include "PhotoArea.h"
#include "Selector.h"
#include "TextBox.h"

#include <QPushButton>

// Wires the main window's selectors, photo area, captions and buttons to their handlers and starts
// it at the first indicator. A selector's handler for the indicator or the degree of damage first
// stores the position in m_module, then calls Change_DI or Change_DOD, which read it from there.
// Because positionChanged is synchronous, a selector that Change_DI resets runs its own handler
// before Change_DI returns. A configuration loader has to be set before Form_Load, which calls it.
frmMain::frmMain(MainModule& module, QWidget* parent)
    : QWidget(parent)
    , m_module(module)
{
    // Before the first control: each control's interface is made once, when first asked for.
    installAccessibleControls();
    createControls();
    nameControls();
    connectControls();
}

frmMain::~frmMain() = default;

void frmMain::setConfigurationLoader(std::function<void()> loader)
{
    m_configurationLoader = std::move(loader);
}

QString frmMain::descriptionText() const
{
    return txtTxt->toPlainText();
}

void frmMain::connectControls()
{
    connect(sbDI, &Selector::positionChanged, this, &frmMain::sbDI_Change);
    connect(sbDOD, &Selector::positionChanged, this, &frmMain::sbDOD_Change);
    connect(sbExample, &Selector::positionChanged, this, &frmMain::sbExample_Change);
    connect(sbFineTune, &Selector::positionChanged, this, &frmMain::sbFineTune_Change);

    connect(picPic, &PhotoArea::mouseUp, this, &frmMain::picPic_MouseUp);
    connect(txtBigText, &TextBox::mouseUp, this, &frmMain::txtBigText_MouseUp);

    const std::pair<ClickableLabel*, NavigationStep> captions[] = {
        {lblHelp1, NavigationStep::NextDI},      {lblHelp2, NavigationStep::PreviousDI},
        {lblHelp3, NavigationStep::NextDOD},     {lblHelp4, NavigationStep::PreviousDOD},
        {lblHelp5, NavigationStep::NextExample}, {lblHelp6, NavigationStep::PreviousExample}};
    // The init-capture copies the step into the closure, which outlives both the loop and the
    // array.
    for (const auto& [label, step] : captions)
        connect(label, &ClickableLabel::clicked, this, [this, step = step] { performStep(step); });

    connect(btnHelp, &QPushButton::clicked, this, &frmMain::btnHelp_Click);
    connect(btnReference, &QPushButton::clicked, this, &frmMain::btnReferenceClicked);
    connect(txtTxt, &TextBox::clicked, this, &frmMain::txtTxtClicked);
}

void frmMain::Form_Load()
{
    HelpVisible = false;
    // Comes before DICount is read, so that the selector's range reflects what the loader did.
    LoadConfiguration();
    m_module.CurrentDI = 1;
    // Moving the top end from 0 pulls the value to 1, which draws indicator 1; with no
    // indicators it is setting the value that does. Either way sbDI's handling runs once.
    sbDI->setBottomEnd(1);
    sbDI->setTopEnd(m_module.database->DICount);
    sbDI->setPosition(1);
}

void frmMain::LoadConfiguration()
{
    // Calling an empty std::function throws, so without a loader nothing happens.
    if (m_configurationLoader)
        m_configurationLoader();
}

void frmMain::sbDI_Change()
{
    m_module.CurrentDI = qint16(sbDI->position());
    Change_DI();
}

// Also runs while Change_DI resets sbDOD: going from degree 3 to an indicator with 2 degrees, it
// runs for 2 and then for 0, and Change_DOD returns early both times because DODRefreshEnabled is
// false.
void frmMain::sbDOD_Change()
{
    m_module.CurrentDOD = qint16(sbDOD->position());
    Change_DOD();
}
