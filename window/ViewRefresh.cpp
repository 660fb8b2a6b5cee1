// SPDX-License-Identifier: GPL-3.0-or-later
// Redrawing the main window for a new position: Change_DI for a new indicator, Change_DOD for a
// new degree of damage, and the example display for a new example. Each assigns prepared
// pictures and short texts only; nested runs caused by resetting a selector are kept from
// drawing by the two refresh flags. Texts are shown cut to the longest line the windows show.

#include "frmMain.h"

#include "LineShape.h"
#include "PhotoArea.h"
#include "Selector.h"
#include "TextBox.h"
#include "TextLimits.h"
#include "UiFonts.h"
#include "WindowColours.h"

#include <QGroupBox>
#include <QLabel>

namespace {

QString indicatorLine(const DamageIndicator& indicator)
{
    return indicator.DIName + QStringLiteral("    ") + indicator.DIDescriptionLine;
}

QString dodLine(const DamageIndicator& indicator, int dod)
{
    return indicator.DIAbbrev + QStringLiteral("   DOD ") + QString::number(dod) +
           QStringLiteral("       ") + indicator.DOD[dod].DODDescription;
}

QString bigText(const DamageIndicator& indicator, int dod)
{
    return indicator.DIAbbrev + QStringLiteral("     DOD ") + QString::number(dod) +
           QStringLiteral("\r\n\r\n") + indicator.DOD[dod].DODDescription;
}

} // namespace

void frmMain::showPicture(const QImage& picture, int example)
{
    picPic->setPicture(picture);
    picPic->setAccessibleName(photoDescription(example, !picture.isNull()));
}

void frmMain::setDescription(const QString& text, qreal points)
{
    txtTxt->setFont(sansFont(points));
    txtTxt->setPlainText(shownText(text));
}

void frmMain::Change_DI()
{
    const DamageDatabase& database = *m_module.database;
    const DamageIndicator& indicator = database.indicator(m_module.CurrentDI);

    txtBigText->hide();
    showPicture(indicator.DIPicture.image, 0);
    setDescription(indicatorLine(indicator), 8);

    DODRefreshEnabled = false;
    sbDOD->setBottomEnd(0);
    sbDOD->setTopEnd(indicator.DODCount);
    sbDOD->setPosition(0);
    DODRefreshEnabled = true;

    txtTxt->setBackground(LightYellow);
    lineDIdown->setVisible(m_module.CurrentDI > 1);
    lineDIup->setVisible(m_module.CurrentDI < database.DICount);
    lineDODup->show();
    lineDODdown->hide();
    lineExampleUp->hide();
    lineExampleDown->hide();
}

void frmMain::Change_DOD()
{
    const int dod = m_module.CurrentDOD;
    frameExamples->hide();
    frameResult->setVisible(dod > 0);
    frameTune->setVisible(dod > 0);
    if (!DODRefreshEnabled)
        return;

    const DamageIndicator& indicator = m_module.database->indicator(m_module.CurrentDI);
    txtBigText->hide();
    lineDODup->setVisible(dod < indicator.DODCount);
    lineDODdown->setVisible(dod > 0);

    if (dod == 0) {
        showPicture(indicator.DIPicture.image, 0);
        setDescription(indicatorLine(indicator), 8);
        lineExampleUp->hide();
        lineExampleDown->hide();
        return;
    }

    const DegreeOfDamage& degree = m_module.database->degree(m_module.CurrentDI, dod);
    const Picture& first = degree.ExamplePicture[1];
    showPicture(first.image, 1);
    if (first.isEmpty()) {
        txtBigText->setPlainText(shownText(bigText(indicator, dod)));
        txtBigText->show();
    }
    setDescription(dodLine(indicator, dod), 16);
    lblUpper->setText(QString::number(degree.DODUpper));
    lblLower->setText(QString::number(degree.DODLower));

    // Each of these that moves the bar runs the fine-tune handling. When none does (the new
    // expected speed is where the bar stood), the handling runs once here all the same: the
    // rating's "+" and the shade belong to the new degree of damage, not to the one before.
    bool tuned = false;
    const QMetaObject::Connection watch =
        connect(sbFineTune, &Selector::positionChanged, this, [&tuned] { tuned = true; });
    sbFineTune->setTopEnd(degree.DODUpper);
    sbFineTune->setBottomEnd(degree.DODLower);
    sbFineTune->setPosition(degree.DODExpected);
    disconnect(watch);
    if (!tuned)
        sbFineTune_Change();

    if (degree.ExampleCount >= 2) {
        frameExamples->show();
        ExampleRefreshEnabled = false;
        sbExample->setBottomEnd(1);
        sbExample->setTopEnd(degree.ExampleCount);
        sbExample->setPosition(1);
        ExampleRefreshEnabled = true;
        lineExampleUp->show();
        lineExampleDown->hide();
    } else {
        lineExampleUp->hide();
        lineExampleDown->hide();
    }
}

void frmMain::sbExample_Change()
{
    if (!ExampleRefreshEnabled)
        return;
    const int example = sbExample->position();
    const DegreeOfDamage& degree =
        m_module.database->degree(m_module.CurrentDI, m_module.CurrentDOD);
    showPicture(m_module.database->example(m_module.CurrentDI, m_module.CurrentDOD, example).image,
                example);
    lineExampleUp->setVisible(sbExample->position() < degree.ExampleCount);
    lineExampleDown->setVisible(sbExample->position() > 1);
}
