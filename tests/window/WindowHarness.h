// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The main window opened on a catalogue written for the test, and what a user does with it:
// releases and clicks at places of the window, clicks on the parts of a scroll bar, a thumb
// dragged pixel by pixel, and the colours that end up on screen. Photos are solid colours, so one
// pixel tells which photo is on display.

#include "CatalogueFixture.h"
#include "ConfigurationReader.h"
#include "MainModule.h"
#include "PhotoArea.h"
#include "Selector.h"
#include "frmMain.h"

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QList>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWheelEvent>

#include <cstdlib>
#include <functional>
#include <memory>

struct DodFixture {
    QString description;
    int expected = 0;
    int lower = 0;
    int upper = 0;
    QList<QColor> photos; // example photos, in listing order
};

struct IndicatorFixture {
    QString name;
    QString abbrev;
    QStringList description;
    QColor overview; // invalid: no overview photo
    QList<DodFixture> dods;
};

// Skelvo.cfg for the indicators, with an overview photo abbrev.jpg and example photos
// abbrev_NN.jpg, abbrev_NNb.jpg, abbrev_NNc.jpg ... (listed in that order).
inline void writeCatalogue(CatalogueFixture& fixture, const QList<IndicatorFixture>& indicators)
{
    QStringList lines;
    for (const IndicatorFixture& indicator : indicators) {
        lines << indicator.name << indicator.abbrev << indicator.description << QString();
        if (indicator.overview.isValid())
            fixture.writePhoto(indicator.abbrev + QStringLiteral(".jpg"), QSize(64, 48),
                               indicator.overview);
        for (int d = 0; d < indicator.dods.size(); ++d) {
            const DodFixture& dod = indicator.dods[d];
            lines << dod.description
                  << QStringLiteral("%1, %2, %3").arg(dod.expected).arg(dod.lower).arg(dod.upper);
            const QString stem =
                indicator.abbrev + QStringLiteral("_%1").arg(d + 1, 2, 10, QLatin1Char('0'));
            for (int p = 0; p < dod.photos.size(); ++p) {
                const QString suffix = p == 0 ? QString() : QString(QChar(char16_t(u'a' + p)));
                fixture.writePhoto(stem + suffix + QStringLiteral(".jpg"), QSize(64, 48),
                                   dod.photos[p]);
            }
        }
        lines << QString();
    }
    lines << QStringLiteral("====");
    fixture.writeConfiguration(lines);
}

// A main window made on a fresh module; open() runs the load handling and shows it.
class OpenedWindow {
public:
    explicit OpenedWindow(const QList<IndicatorFixture>& catalogue)
    {
        writeCatalogue(fixture, catalogue);
        module.database = readConfiguration(fixture.folder(), PhotoAreaSize).database;
        window = std::make_unique<frmMain>(module);
    }

    [[nodiscard]] bool open()
    {
        window->Form_Load();
        window->show();
        return QTest::qWaitForWindowExposed(window.get());
    }

    template <typename Control = QWidget> Control* control(const char* name) const
    {
        auto* found = window->findChild<Control*>(QLatin1String(name));
        if (!found)
            qFatal("the main window has no control %s of the expected kind", name);
        return found;
    }

    Selector* selector(const char* name) const { return control<Selector>(name); }
    PhotoArea* photoArea() const { return control<PhotoArea>("picPic"); }

    // Puts the window on a position through the selectors, as their change handling expects;
    // example 0 leaves the example selector alone.
    void goTo(int di, int dod, int example = 0) const
    {
        selector("sbDI")->setPosition(di);
        selector("sbDOD")->setPosition(dod);
        if (example > 0)
            selector("sbExample")->setPosition(example);
    }

    CatalogueFixture fixture;
    MainModule module;
    std::unique_ptr<frmMain> window;
};

// Colour of a pixel as the widget paints it.
inline QColor paintedColour(QWidget* widget, QPoint at)
{
    return widget->grab().toImage().pixelColor(at);
}

// How many pixels along the edges of a picture have the colour: a focus frame in the highlight
// colour has them all.
inline int edgePixelsOf(const QImage& shot, const QColor& colour)
{
    int count = 0;
    for (int x = 0; x < shot.width(); ++x)
        count +=
            (shot.pixelColor(x, 0) == colour) + (shot.pixelColor(x, shot.height() - 1) == colour);
    for (int y = 0; y < shot.height(); ++y)
        count +=
            (shot.pixelColor(0, y) == colour) + (shot.pixelColor(shot.width() - 1, y) == colour);
    return count;
}

// The centre of a field of the 757 x 481 photo area (column 0..2, row 0..1), in the window.
inline QPoint photoField(int column, int row)
{
    return QPoint(8 + (2 * column + 1) * 757 / 6, 12 + (2 * row + 1) * 481 / 4);
}

// The description box's background as painted, read near its bottom right corner, below any
// text.
inline QColor descriptionBackground(const OpenedWindow& ui)
{
    QWidget* box = ui.control("txtTxt");
    return paintedColour(box, box->rect().bottomRight() - QPoint(4, 4));
}

// Colour in the middle of the picture on display; invalid when there is none.
inline QColor photoColour(const PhotoArea* area)
{
    const QImage& picture = area->picture();
    if (picture.isNull())
        return QColor();
    return picture.pixelColor(picture.width() / 2, picture.height() / 2);
}

// Solid JPEG colours come back within a few units.
inline bool sameColour(const QColor& a, const QColor& b, int tolerance = 8)
{
    if (!a.isValid() || !b.isValid())
        return a.isValid() == b.isValid();
    return std::abs(a.red() - b.red()) <= tolerance &&
           std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// A click where the user puts the mouse, delivered through the window as the platform delivers
// it (so the control under the mouse receives it, and a right press may ask for a context menu).
// Returns the control under the mouse.
inline QWidget* clickInWindow(QWidget* window, QPoint at, Qt::MouseButton button = Qt::LeftButton,
                              Qt::KeyboardModifiers modifiers = {})
{
    QWidget* target = window->childAt(at);
    QTest::mouseClick(window->windowHandle(), button, modifiers, at);
    return target ? target : window;
}

// The rectangle of one part of a scroll bar (arrow, track above or below the thumb, thumb).
inline QRect scrollBarPart(const QScrollBar* bar, QStyle::SubControl part)
{
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.subControls = QStyle::SC_All;
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    option.upsideDown = bar->invertedAppearance();
    if (bar->orientation() == Qt::Horizontal)
        option.state |= QStyle::State_Horizontal;
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar);
}

inline void clickPart(QScrollBar* bar, QStyle::SubControl part, int times = 1)
{
    for (int i = 0; i < times; ++i)
        QTest::mouseClick(bar, Qt::LeftButton, {}, scrollBarPart(bar, part).center());
}

inline void turnWheel(QWidget* widget, int angle)
{
    const QPointF at = QRectF(widget->rect()).center();
    QWheelEvent wheel(at, widget->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &wheel);
}

// Presses the thumb, moves the mouse one pixel at a time by dy pixels, calling afterMove after
// each move, and releases. Returns false when nothing was there to press.
inline bool dragThumb(QScrollBar* bar, int dy, const std::function<void()>& afterMove)
{
    const QRect thumb = scrollBarPart(bar, QStyle::SC_ScrollBarSlider);
    if (thumb.isEmpty())
        return false;
    QPoint at = thumb.center();
    auto send = [bar](QEvent::Type type, QPoint point, Qt::MouseButton button,
                      Qt::MouseButtons buttons) {
        QMouseEvent event(type, point, bar->mapToGlobal(point), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(bar, &event);
    };
    send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    const int step = dy < 0 ? -1 : 1;
    for (int moved = 0; moved != dy; moved += step) {
        at.ry() += step;
        send(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
        afterMove();
    }
    send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    return true;
}
