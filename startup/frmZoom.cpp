#include "frmZoom.h"

#include "TextBox.h"
#include "TextLimits.h"
#include "Twips.h"
#include "UiFonts.h"
#include "WindowColours.h"
#include "frmMain.h"

#include <QIcon>
#include <QPointer>
#include <QPushButton>

namespace {

QPointer<frmZoom>& openWindow()
{
    static QPointer<frmZoom> window;
    return window;
}

} // namespace

frmZoom* frmZoom::open(const frmMain& main)
{
    QPointer<frmZoom>& window = openWindow();
    if (!window) {
        window = new frmZoom(main);
        window->show();
    } else if (window->isMinimized()) {
        // Brought to the front means seen: a minimised zoom window comes back at its old size.
        window->showNormal();
    }
    window->raise();
    window->activateWindow();
    return window;
}

frmZoom* frmZoom::current()
{
    return openWindow();
}

frmZoom::frmZoom(const frmMain& main)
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
    txtZoom->setGeometry(twipsRect(240, 60, 14355, 7875));
    txtZoom->setBackground(LightYellow);
    txtZoom->setFont(sansFont(24));
    connect(txtZoom, &TextBox::clicked, this, &QWidget::close);

    btnReturn = new QPushButton(QStringLiteral("Return"), this);
    btnReturn->setObjectName(QStringLiteral("btnReturn"));
    btnReturn->setGeometry(twipsRect(4980, 8040, 4935, 315));
    btnReturn->setFont(sansFont(12, true));
    btnReturn->setAutoDefault(false);
    connect(btnReturn, &QPushButton::clicked, this, &QWidget::close);

    setTabOrder(txtZoom, btnReturn);
    txtZoom->setFocus();
    Form_Load(main);
}

void frmZoom::Form_Load(const frmMain& main)
{
    move(main.pos());
    const MainModule& module = main.module();
    if (module.CurrentDOD != 0) {
        txtZoom->setPlainText(main.descriptionText());
    } else {
        const DamageIndicator& indicator = module.database->indicator(module.CurrentDI);
        txtZoom->setPlainText(
            shownText(indicator.DIName + QStringLiteral("\r\n") + indicator.DIDescription));
    }
}

QString frmZoom::zoomedText() const
{
    return txtZoom->toPlainText();
}
