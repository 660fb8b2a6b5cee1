// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmZoom.h"

#include "PushButton.h"
#include "TextBox.h"
#include "Twips.h"
#include "UiFonts.h"
#include "WindowColours.h"

#include <QIcon>
#include <QPushButton>

frmZoom::frmZoom(QPoint position, const QString& text)
    : QWidget(nullptr, Qt::Window)
{
    setObjectName(QStringLiteral("frmZoom"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(
        QStringLiteral("Skelvo - Enhanced Fujita Scale Damage Assessment Toolkit - Zoomed"));
    setWindowIcon(QIcon(QStringLiteral(":/assets/skelvo.png")));
    setFont(sansFont(8));
    resize(px(14715), px(8400));

    txtZoom = new TextBox(this);
    txtZoom->setObjectName(QStringLiteral("txtZoom"));
    txtZoom->setAccessibleName(QStringLiteral("Zoomed description"));
    txtZoom->setGeometry(twipsRect(240, 60, 14355, 7875));
    txtZoom->setBackground(LightYellow);
    txtZoom->setFont(sansFont(24));
    connect(txtZoom, &TextBox::clicked, this, &QWidget::close);

    btnReturn = new PushButton(QStringLiteral("Return"), this);
    btnReturn->setObjectName(QStringLiteral("btnReturn"));
    btnReturn->setGeometry(twipsRect(4980, 8040, 4935, 315));
    btnReturn->setFont(sansFont(12, true));
    connect(btnReturn, &QPushButton::clicked, this, &QWidget::close);

    setTabOrder(txtZoom, btnReturn);
    txtZoom->setFocus();
    Form_Load(position, text);
}

void frmZoom::Form_Load(QPoint position, const QString& text)
{
    move(position);
    txtZoom->setPlainText(text);
}

void frmZoom::bringToFront()
{
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    raise();
    activateWindow();
}

QString frmZoom::zoomedText() const
{
    return txtZoom->toPlainText();
}
