// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmZoom.h"

#include "AccessibleControls.h"
#include "PushButton.h"
#include "TextBox.h"
#include "Twips.h"
#include "UiFonts.h"
#include "WaylandSession.h"
#include "WindowColours.h"

#include <QEvent>
#include <QIcon>
#include <QPushButton>
#include <QWindow>

frmZoom::frmZoom(QPoint position, const QString& text)
    : QWidget(nullptr, Qt::Window)
{
    // Before the text box: each control's interface is made once, when first asked for.
    installAccessibleControls();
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
    // Clearing this one flag leaves a maximised flag set, which showNormal() would drop.
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    raise();
    activateWindow();
}

void frmZoom::standOver(QWidget* mainWindow)
{
    if (!onWayland() || !mainWindow || !mainWindow->windowHandle())
        return;
    winId();
    windowHandle()->setTransientParent(mainWindow->windowHandle());
    m_over = mainWindow;
    mainWindow->installEventFilter(this);
}

// Qt counts a window with a parent as no window of its own when it decides whether the last
// one has closed: the zoom window is made one of its own again before the main window goes, so
// that it stays open and the program ends only when it closes.
bool frmZoom::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_over && event->type() == QEvent::Close && windowHandle()) {
        windowHandle()->setTransientParent(nullptr);
        m_over->removeEventFilter(this);
    }
    return QWidget::eventFilter(watched, event);
}

QString frmZoom::zoomedText() const
{
    return txtZoom->toPlainText();
}
