// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProblemBox.h"

#include "WaylandSession.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QMoveEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShowEvent>
#include <QStyle>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The list's width in average characters: a problem line of about 100 characters on one line.
constexpr int ListColumns = 100;
// Room the window system's frame takes around the box, at least; the true frame is known only
// once the box is on screen.
constexpr int FrameAllowance = 48;

// The rectangle of size centred on within, moved as little as needed to lie inside area.
QRect centredWithin(QSize size, const QRect& within, const QRect& area)
{
    QRect placed(QPoint(0, 0), size);
    placed.moveCenter(within.center());
    placed.moveLeft(std::clamp(placed.left(), area.left(),
                               std::max(area.left(), area.right() - size.width() + 1)));
    placed.moveTop(std::clamp(placed.top(), area.top(),
                              std::max(area.top(), area.bottom() - size.height() + 1)));
    return placed;
}

} // namespace

ProblemBox::ProblemBox(const QString& problems, QWidget* mainWindow)
    : QDialog(mainWindow)
    , m_mainWindow(mainWindow)
{
    setObjectName(QStringLiteral("msgLoadProblems"));
    setWindowTitle(QStringLiteral("Skelvo"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setSizeGripEnabled(true);

    auto* icon = new QLabel(this);
    const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(style()
                        ->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, this)
                        .pixmap(QSize(iconSize, iconSize), devicePixelRatio()));
    icon->setAlignment(Qt::AlignTop);

    auto* heading = new QLabel(caption(), this);
    heading->setObjectName(QStringLiteral("lblProblems"));
    heading->setTextFormat(Qt::PlainText);

    // Plain text, so that titles and file names show as written even where they look like
    // markup; wrapped to the width, long words included, so that nothing is cut off at the side.
    m_list = new QPlainTextEdit(this);
    m_list->setObjectName(QStringLiteral("txtProblems"));
    m_list->setAccessibleName(QStringLiteral("Problems"));
    m_list->setReadOnly(true);
    m_list->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_list->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setPlainText(problems);
    heading->setBuddy(m_list);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    // Enter presses it wherever the focus is in the box, as Escape closes it.
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* text = new QVBoxLayout;
    text->addWidget(heading);
    text->addWidget(m_list, 1);
    auto* top = new QHBoxLayout;
    top->addWidget(icon);
    top->addLayout(text, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(buttons);

    fitToScreen();
    // The main window's place is known for certain only once the window system has shown it.
    if (m_mainWindow && m_mainWindow->windowHandle())
        m_mainWindow->windowHandle()->installEventFilter(this);
}

QString ProblemBox::caption()
{
    return QStringLiteral("Problems were found in the catalogue:");
}

QString ProblemBox::problems() const
{
    return m_list->toPlainText();
}

QAbstractButton* ProblemBox::okButton() const
{
    return m_ok;
}

QRect ProblemBox::availableArea() const
{
    const QScreen* screen = m_mainWindow ? m_mainWindow->screen() : this->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return QRect(0, 0, 800, 600);
    // At a fractional scale Qt rounds the box's place and size, and the frame's margins, to
    // whole device-independent pixels, and each may then reach a screen pixel further out: one
    // pixel in from every edge keeps the frame whole on the screen.
    const qreal ratio = screen->devicePixelRatio();
    if (ratio != std::floor(ratio))
        return screen->availableGeometry().adjusted(1, 1, -1, -1);
    return screen->availableGeometry();
}

// As large as the whole list needs, up to the available area less the frame; the list scrolls
// beyond that.
void ProblemBox::fitToScreen()
{
    const QRect area = availableArea();
    const QSize most(std::max(200, area.width() - FrameAllowance),
                     std::max(150, area.height() - FrameAllowance));
    setMaximumSize(most);

    const QFontMetrics metrics = m_list->fontMetrics();
    const int listWidth = std::min(metrics.averageCharWidth() * ListColumns, most.width() * 9 / 10);
    const int wrapWidth =
        listWidth - 2 * m_list->frameWidth() - 8 - m_list->verticalScrollBar()->sizeHint().width();
    int textHeight = 0;
    for (const QString& line : problems().split(u'\n'))
        textHeight += metrics
                          .boundingRect(QRect(0, 0, wrapWidth, 1 << 20),
                                        Qt::TextWordWrap | Qt::TextWrapAnywhere, line)
                          .height();
    m_list->setMinimumSize(std::min(listWidth, most.width() / 2), metrics.height() * 3);
    const QSize around = sizeHint() - m_list->sizeHint();
    const QSize wanted(listWidth + around.width(),
                       textHeight + 2 * m_list->frameWidth() + 12 + around.height());
    resize(wanted.boundedTo(most));
}

// The frame the window system draws around the box: its own once known, else the main
// window's, which the same window manager draws alike.
QMargins ProblemBox::frameMargins() const
{
    auto plausible = [](const QMargins& margins) {
        const int sides[] = {margins.left(), margins.top(), margins.right(), margins.bottom()};
        return std::all_of(std::begin(sides), std::end(sides),
                           [](int side) { return side >= 0 && side < FrameAllowance * 2; });
    };
    if (windowHandle() && isVisible()) {
        const QMargins own = windowHandle()->frameMargins();
        if (plausible(own) && !own.isNull())
            return own;
    }
    if (m_mainWindow && m_mainWindow->windowHandle() &&
        plausible(m_mainWindow->windowHandle()->frameMargins()))
        return m_mainWindow->windowHandle()->frameMargins();
    return QMargins();
}

void ProblemBox::placeOverMainWindow()
{
    if (!m_mainWindow)
        return;
    const QRect area = availableArea();
    const QMargins frame = frameMargins();
    const QSize margins(frame.left() + frame.right(), frame.top() + frame.bottom());
    // The frame may take more than was allowed for: the box then shrinks to stay on screen.
    const QSize inside = size().boundedTo(area.size() - margins);
    const QRect placed = centredWithin(inside + margins, m_mainWindow->frameGeometry(), area);
    // The place of the box itself, inside its frame: window managers differ in how they read
    // the place of a frame they have not drawn yet.
    setGeometry(QRect(placed.topLeft() + QPoint(frame.left(), frame.top()), inside));
}

void ProblemBox::showOverMainWindow()
{
    const QWindow* main = m_mainWindow ? m_mainWindow->windowHandle() : nullptr;
    if (onWayland() && main && !main->isExposed())
        m_showWhenMainWindowShows = true;
    else
        show();
}

void ProblemBox::showEvent(QShowEvent* event)
{
    placeOverMainWindow();
    // Its own frame is known once the box is on screen.
    if (!event->spontaneous() && windowHandle())
        windowHandle()->installEventFilter(this);
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    // A window manager that keeps a new window from taking the keyboard away from the active
    // one (openbox, metacity) leaves it with the main window, where Enter would type into the
    // description box: the box asks for it, as the main window does when it opens.
    m_ok->setFocus(Qt::ActiveWindowFocusReason);
    raise();
    activateWindow();
}

// The keyboard goes back to the main window, whichever window the window manager would hand it
// to.
void ProblemBox::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    if (!event->spontaneous() && m_mainWindow && m_mainWindow->isVisible())
        m_mainWindow->activateWindow();
}

// A window manager may place a dialog of its own accord, centred on its main window without
// regard to the screen's edges, and a frame known only later may push it over an edge: the box
// is then placed again, a few times at most.
void ProblemBox::moveEvent(QMoveEvent* event)
{
    QDialog::moveEvent(event);
    if (m_placedAgain < 3 && isVisible() && !availableArea().contains(frameGeometry())) {
        ++m_placedAgain;
        placeOverMainWindow();
    }
}

// Placed again when the main window, and when the box itself, first shows on the screen.
bool ProblemBox::eventFilter(QObject* watched, QEvent* event)
{
    auto* window = qobject_cast<QWindow*>(watched);
    if (window && event->type() == QEvent::Expose && window->isExposed() &&
        (window == windowHandle() || (m_mainWindow && window == m_mainWindow->windowHandle()))) {
        window->removeEventFilter(this);
        placeOverMainWindow();
        // After the main window has drawn itself, and so has been mapped.
        if (std::exchange(m_showWhenMainWindowShows, false))
            QMetaObject::invokeMethod(this, &QWidget::show, Qt::QueuedConnection);
    }
    return QDialog::eventFilter(watched, event);
}
