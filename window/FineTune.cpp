// SPDX-License-Identifier: GPL-3.0-or-later
// The fine-tune handling: the speed on the fine-tune bar, its EF rating with the "+" mark of an
// indicator's last degree of damage, and the closeness shade of the description box. Runs in
// full on every change of the bar, also while its ends are being set for a new degree of damage.

#include "frmMain.h"

#include "Rating.h"
#include "Selector.h"
#include "TextBox.h"

#include <QLineEdit>

namespace {

// Set only when it differs, so that assistive technology is told of a new text alone, once.
void setBoxText(QLineEdit* box, const QString& text)
{
    if (box->text() != text)
        box->setText(text);
}

} // namespace

QString frmMain::ratingText(int speed) const
{
    const DamageDatabase& database = *m_module.database;
    QString rating = QString::fromStdString(Wind_To_EF(WindSpeed(speed)));
    if (Needs_Plus(m_module.CurrentDOD, database.indicator(m_module.CurrentDI).DODCount,
                   database.degree(m_module.CurrentDI, m_module.CurrentDOD).DODUpper))
        rating += u'+';
    return rating;
}

void frmMain::sbFineTune_Change()
{
    const DamageDatabase& database = *m_module.database;
    const DegreeOfDamage& degree = database.degree(m_module.CurrentDI, m_module.CurrentDOD);

    setBoxText(txtWind, QString::number(sbFineTune->position()));
    setBoxText(txtEF, ratingText(txtWind->text().toInt()));

    const Rgb shade = Shade_Color(Shade_Factor(
        WindSpeed(sbFineTune->position()), degree.DODExpected, degree.DODLower, degree.DODUpper));
    txtTxt->setBackground(QColor(shade.red, shade.green, shade.blue));
}
