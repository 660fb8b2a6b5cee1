// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmSpash.h"

#include "SkelvoVersion.h"
#include "Twips.h"
#include "UiFonts.h"
#include "WindowColours.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QIcon>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QWindow>

namespace {

// The artwork at its own size in device-independent pixels, drawn for the screen's device pixel
// ratio from the picture at twice the size where the ratio is above 1, so that it is not scaled
// up and blurred. resource names the picture at its own size.
QLabel* picture(QWidget* parent, const char* name, QPoint place, const QString& resource)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    const QSize size = QImageReader(resource).size();
    QIcon artwork(resource);
    artwork.addFile(QString(resource).replace(QLatin1String(".png"), QLatin1String("@2x.png")));
    label->setPixmap(artwork.pixmap(size, parent->devicePixelRatio()));
    label->setGeometry(QRect(place, size));
    return label;
}

// The window has no icon: where the window system would put a stand-in of its own, it
// shows one that is wholly transparent.
QIcon noIcon()
{
    QPixmap transparent(16, 16);
    transparent.fill(Qt::transparent);
    return QIcon(transparent);
}

QLabel* text(QWidget* parent, const char* name, QRect geometry, const QString& caption,
             const QFont& font, Qt::Alignment alignment = Qt::AlignLeft)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    label->setFont(font);
    label->setAlignment(alignment | Qt::AlignTop);
    label->setWordWrap(true);
    return label;
}

// "Skelvo" in Times New Roman bold 48 pt (and in Liberation Serif, which has its widths) is
// 182 pixels wide, 5 more than its box, which would cut off the right of its "o". Drawn at 97
// per cent width it fits whole.
QFont titleFont()
{
    QFont font = serifFont(48, true);
    font.setStretch(97);
    return font;
}

// How long to wait for the window system to show the splash before loading goes on regardless.
constexpr int ExposeTimeoutMs = 2000;

} // namespace

frmSpash::frmSpash(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmSpash"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Skelvo"));
    setWindowIcon(noIcon());
    resize(px(10650), px(6990));
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    colours.setColor(QPalette::WindowText, LetteringOnOwnColours);
    setPalette(colours);
    setAutoFillBackground(true);

    picture(this, "Image1", twipsPoint(60, 60), QStringLiteral(":/assets/Image1.png"))
        ->setAccessibleName(QStringLiteral("A tornado over farmland"));
    picture(this, "Image2", twipsPoint(5760, 180), QStringLiteral(":/assets/Image2.png"))
        ->setAccessibleName(QStringLiteral("A house with a torn roof and the six EF bands"));
    text(this, "Label1", twipsRect(1020, 2880, 8895, 675),
         QStringLiteral("Enhanced Fujita Scale Training Toolkit"), sansFont(24, true));
    text(this, "Label2", twipsRect(4080, 3900, 2655, 1155), QStringLiteral("Skelvo"), titleFont());
    text(this, "Label3", twipsRect(2880, 5460, 5235, 675),
         QStringLiteral("Loading Image Database ......"), sansFont(18, true));
    lblVersion =
        text(this, "lblVersion", twipsRect(300, 6540, 3555, 375), QString(), sansFont(12, true));
    lblVersion_Date = text(this, "lblVersion_Date", twipsRect(6600, 6540, 3735, 375), QString(),
                           sansFont(12, true), Qt::AlignRight);
    Form_Load();
}

void frmSpash::Form_Load()
{
    lblVersion->setText(QStringLiteral("Version:  ") + SkelvoVersion);
    lblVersion_Date->setText(QStringLiteral("November 13, 2006"));
}

void frmSpash::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    if (event->spontaneous())
        emit closedByUser();
}

void frmSpash::showPainted()
{
    show();
    // Mapping a window is asynchronous on most window systems: wait until it is exposed, then
    // paint it at once and let the window system take the frame, handling no user input.
    QElapsedTimer waited;
    waited.start();
    while (!windowHandle()->isExposed() && waited.elapsed() < ExposeTimeoutMs)
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
    repaint();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
