// SPDX-License-Identifier: GPL-3.0-or-later
// The soak test: the main window, opened by start-up as the program opens it, driven through a
// long run of random user actions on catalogues of several shapes: mouse releases on the photo
// area or the big-text panel anywhere (also outside it, after a press inside), clicks where the
// help captions are, clicks on the arrows and in the track of every selector shown, thumb drags,
// arrow and page keys, Help, typing into the text boxes, and opening and closing the zoom window.
// After every action (and every step of a drag) it checks what the user must see against what
// the catalogue and the position give: the position held by the selectors and mirrored in
// CurrentDI and CurrentDOD, each selector inside its ends, the photo or the big text, the panels
// and arrow lines shown, the description box's text, size and tint, the speed and rating, the
// help overlay, the zoom window, and that the keyboard focus is on no hidden control. Where an
// action's outcome is certain (a step, an arrow, a key) the new position is predicted too.
//
// SKELVO_SOAK_SEED replays a run (the seed is printed at the start and in a failure, with the last
// actions before it); SKELVO_SOAK_ACTIONS sets how many actions run in all, shared among the
// shapes: 30,000 by default (about 20 s), 100,000 in scripts/test. An action takes about 0.7 ms,
// most of it Qt repainting a pressed button or scroll bar at once.

#include "PhotoArea.h"
#include "ProblemBox.h"
#include "Rating.h"
#include "Selector.h"
#include "SoakCatalogue.h"
#include "StartUp.h"
#include "TextBox.h"
#include "TextLimits.h"
#include "WindowHarness.h"
#include "frmMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTest>

#include <cmath>
#include <deque>
#include <memory>
#include <optional>
#include <random>

namespace {

const QColor baseBackground(255, 255, 192);

// Each line longer than the windows show, cut to it with an ellipsis.
QString cutLines(const QString& text)
{
    QStringList lines = text.split(u'\n');
    for (QString& line : lines)
        if (line.size() > LongestShownLine)
            line = line.left(LongestShownLine - 1) + QChar(0x2026);
    return lines.join(u'\n');
}

QString number(int value)
{
    return QString::number(value);
}

// The position as the selectors hold it.
struct Position {
    int di = 0;
    int dod = 0;
    int example = 0; // meaningful only where the example selector is shown
    int fineTune = 0;
};

// What an action certainly leads to; an unset field is taken as it is found.
struct Prediction {
    std::optional<int> di;
    std::optional<int> dod;
    std::optional<int> example;
    std::optional<int> fineTune;
};

enum class Step { None, NextExample, PreviousExample, NextDOD, PreviousDOD, NextDI, PreviousDI };

class Soak {
public:
    // seed: the run's, as given or printed; the shape's own random numbers are drawn from random.
    Soak(StartUp& startUp, quint32 seed, std::mt19937& random, SoakShape shape)
        : m_main(*startUp.mainWindow())
        , m_module(startUp.module())
        , m_database(*startUp.module().database)
        , m_random(random)
        , m_seed(seed)
        , m_shape(shape)
    {
        sbDI = control<Selector>("sbDI");
        sbDOD = control<Selector>("sbDOD");
        sbExample = control<Selector>("sbExample");
        sbFineTune = control<Selector>("sbFineTune");
        picPic = control<PhotoArea>("picPic");
        txtTxt = control<TextBox>("txtTxt");
        txtBigText = control<TextBox>("txtBigText");
        txtWind = control<QLineEdit>("txtWind");
        txtEF = control<QLineEdit>("txtEF");
        lblUpper = control<QLabel>("lblUpper");
        lblLower = control<QLabel>("lblLower");
        btnHelp = control<QPushButton>("btnHelp");
        for (const char* name :
             {"lblHelp1", "lblHelp2", "lblHelp3", "lblHelp4", "lblHelp5", "lblHelp6"})
            captions << control<QWidget>(name);
        for (const char* name : {"LineHelp1", "LineHelp2", "LineHelp3"})
            helpLines << control<QWidget>(name);

        m_position = read();
        m_wind = txtWind->text();
        m_ef = txtEF->text();
        m_tint = baseBackground;
    }

    // Runs the actions; returns what went wrong, or nothing.
    QString run(int actions)
    {
        if (QString wrong = check({}, true); !wrong.isEmpty())
            return failure(QStringLiteral("at start-up: ") + wrong);
        for (m_action = 1; m_action <= actions; ++m_action) {
            QString wrong = act();
            // Between two actions the program's event loop would delete closed windows.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            if (m_action % 512 == 0)
                QCoreApplication::processEvents(); // lays out and paints what changed
            if (!wrong.isEmpty())
                return failure(wrong);
        }
        return QString();
    }

    ~Soak()
    {
        if (QWidget* zoom = zoomWindow())
            delete zoom;
    }

private:
    template <typename Control> Control* control(const char* name) const
    {
        auto* found = m_main.findChild<Control*>(QLatin1String(name));
        if (!found)
            qFatal("the main window has no control %s of the expected kind", name);
        return found;
    }

    int between(int low, int high) { return std::uniform_int_distribution(low, high)(m_random); }

    QString failure(const QString& wrong) const
    {
        QStringList text;
        text << QStringLiteral("soak of %1 with SKELVO_SOAK_SEED=%2, action %3: %4")
                    .arg(QLatin1String(shapeName(m_shape)))
                    .arg(m_seed)
                    .arg(m_action)
                    .arg(wrong);
        text << QStringLiteral("the last actions:");
        for (const QString& done : m_history)
            text << QStringLiteral("  ") + done;
        return text.join(u'\n');
    }

    void note(const QString& action)
    {
        m_history.push_back(QStringLiteral("%1: %2 at DI %3 DOD %4 example %5 speed %6")
                                .arg(m_action)
                                .arg(action)
                                .arg(m_position.di)
                                .arg(m_position.dod)
                                .arg(m_position.example)
                                .arg(m_position.fineTune));
        if (m_history.size() > 12)
            m_history.pop_front();
    }

    // --- The catalogue's facts for a position ----------------------------------------------

    const DamageIndicator& indicator(int di) const { return m_database.indicator(di); }
    const DegreeOfDamage& degree(const Position& at) const
    {
        return m_database.degree(at.di, at.dod);
    }
    int examples(const Position& at) const { return at.dod > 0 ? degree(at).ExampleCount : 0; }
    bool examplesShown(const Position& at) const { return examples(at) >= 2; }
    int dodCount(int di) const { return indicator(di).DODCount; }

    Position read() const
    {
        return {sbDI->position(), sbDOD->position(), sbExample->position(), sbFineTune->position()};
    }

    // --- Actions ---------------------------------------------------------------------------

    QString act()
    {
        const int kind = between(0, 99);
        if (kind < 30)
            return zoneRelease();
        if (kind < 38)
            return captionClick();
        if (kind < 53)
            return selectorClick();
        if (kind < 60)
            return thumbDrag();
        if (kind < 74)
            return selectorKey();
        if (kind < 79)
            return helpClick();
        if (kind < 84)
            return typing();
        if (kind < 92)
            return openZoom();
        return closeZoom();
    }

    QRect photoRect() const { return picPic->geometry(); }

    // A press inside the photo area and a release anywhere around it, by any button.
    QString zoneRelease()
    {
        const QRect area = photoRect();
        const QPoint press(area.left() + between(0, area.width() - 1),
                           area.top() + between(0, area.height() - 1));
        QPoint release;
        if (between(0, 4) == 0) {
            // On a boundary of the columns or rows, or just beside one.
            const int xs[] = {area.width() / 3,
                              (area.width() + 2) / 3,
                              2 * area.width() / 3,
                              (2 * area.width() + 2) / 3,
                              0,
                              area.width(),
                              -1};
            const int ys[] = {area.height() / 2, area.height() / 2 - 1, 0, area.height(), -1};
            release = area.topLeft() + QPoint(xs[between(0, 6)], ys[between(0, 4)]);
        } else {
            release = area.topLeft() + QPoint(between(-area.width() / 4, area.width() * 5 / 4),
                                              between(-area.height() / 4, area.height() * 5 / 4));
        }
        const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};
        const Qt::KeyboardModifiers modifiers[] = {Qt::NoModifier, Qt::ShiftModifier,
                                                   Qt::ControlModifier, Qt::AltModifier};
        return pressAndRelease(press, release, buttons[between(0, 2)], modifiers[between(0, 3)]);
    }

    // A click in the middle of where a help caption is: on the caption while the help overlay
    // is on and the big-text panel does not cover it, else on what lies there.
    QString captionClick()
    {
        const QPoint at = captions[between(0, 5)]->geometry().center();
        return pressAndRelease(at, at, Qt::LeftButton, Qt::NoModifier);
    }

    QString pressAndRelease(QPoint press, QPoint release, Qt::MouseButton button,
                            Qt::KeyboardModifiers modifiers)
    {
        note(QStringLiteral("press at %1,%2, release at %3,%4, button %5")
                 .arg(press.x())
                 .arg(press.y())
                 .arg(release.x())
                 .arg(release.y())
                 .arg(int(button)));

        // What lies under the press: the big-text panel over everything in the photo area while
        // it is shown, else a help caption while the overlay is on, else the photo area.
        const Position& at = m_position;
        const bool bigText = at.dod > 0 && examples(at) == 0;
        QWidget* expected = picPic;
        if (bigText) {
            expected = txtBigText;
        } else if (m_help) {
            for (QWidget* caption : captions)
                if (caption->geometry().contains(press))
                    expected = caption;
        }
        QWidget* target = m_main.childAt(press);
        QWidget* control = target;
        if (control && control->parentWidget() == txtBigText)
            control = txtBigText; // the panel's text area
        if (control != expected)
            return QStringLiteral("the press at %1,%2 reached %3 instead of %4")
                .arg(press.x())
                .arg(press.y())
                .arg(control ? control->objectName() : QStringLiteral("nothing"),
                     expected->objectName());

        Step step = Step::None;
        if (expected == picPic || expected == txtBigText) {
            const QPoint local = release - photoRect().topLeft();
            const QSize size = expected->size();
            const int column = int(std::floor(3.0 * local.x() / size.width()));
            const int row = int(std::floor(2.0 * local.y() / size.height()));
            if (column == 0 && examplesShown(at))
                step = row == 0 ? Step::NextExample : Step::PreviousExample;
            else if (column == 1)
                step = row == 0 ? Step::NextDOD : Step::PreviousDOD;
            else if (column == 2)
                step = row == 0 ? Step::NextDI : Step::PreviousDI;
        } else if (button == Qt::LeftButton && expected->geometry().contains(release)) {
            const Step steps[] = {Step::NextDI,      Step::PreviousDI,  Step::NextDOD,
                                  Step::PreviousDOD, Step::NextExample, Step::PreviousExample};
            step = steps[captions.indexOf(expected)];
        }
        const Prediction prediction = predictStep(step);

        // Sent as they are: QTest takes the point 0,0 for the middle of the control.
        send(target, QEvent::MouseButtonPress, target->mapFrom(&m_main, press), button, button,
             modifiers);
        send(target, QEvent::MouseButtonRelease, target->mapFrom(&m_main, release), button, {},
             modifiers);
        return check(prediction);
    }

    static void send(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButton button,
                     Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
    {
        QMouseEvent event(type, at, target->mapToGlobal(at), button, buttons, modifiers);
        QApplication::sendEvent(target, &event);
    }

    Prediction predictStep(Step step) const
    {
        const Position& at = m_position;
        switch (step) {
        case Step::None:
            break;
        case Step::NextDI:
            if (at.di < m_database.DICount)
                return toIndicator(at.di + 1);
            break;
        case Step::PreviousDI:
            if (at.di > 1)
                return toIndicator(at.di - 1);
            break;
        case Step::NextDOD:
            if (at.dod < dodCount(at.di))
                return toDegree(at.dod + 1);
            break;
        case Step::PreviousDOD:
            if (at.dod > 0)
                return toDegree(at.dod - 1);
            break;
        case Step::NextExample:
            if (examplesShown(at) && at.example < examples(at))
                return toExample(at.example + 1);
            break;
        case Step::PreviousExample:
            if (examplesShown(at) && at.example > 1)
                return toExample(at.example - 1);
            break;
        }
        return unchanged();
    }

    Prediction unchanged() const
    {
        return {m_position.di, m_position.dod, m_position.example, m_position.fineTune};
    }
    Prediction toIndicator(int di) const
    {
        if (di == m_position.di)
            return unchanged();
        return {di, 0, m_position.example, m_position.fineTune};
    }
    Prediction toDegree(int dod) const
    {
        if (dod == m_position.dod)
            return unchanged();
        Position next = m_position;
        next.dod = dod;
        Prediction prediction{next.di, dod, m_position.example, m_position.fineTune};
        if (dod > 0) {
            prediction.fineTune = degree(next).DODExpected;
            if (examplesShown(next))
                prediction.example = 1;
        }
        return prediction;
    }
    Prediction toExample(int example) const
    {
        Prediction prediction = unchanged();
        prediction.example = example;
        return prediction;
    }
    Prediction toFineTune(int speed) const
    {
        Prediction prediction = unchanged();
        prediction.fineTune = speed;
        return prediction;
    }

    // The selectors the user can reach now.
    QList<Selector*> shownSelectors() const
    {
        QList<Selector*> shown{sbDI, sbDOD};
        if (examplesShown(m_position))
            shown << sbExample;
        if (m_position.dod > 0)
            shown << sbFineTune;
        return shown;
    }

    int largeStep(const Selector* selector) const { return selector == sbFineTune ? 5 : 1; }

    // The top end stands at the top, also when it is the smaller one: up moves towards it.
    static int upward(const Selector* selector)
    {
        return selector->topEnd() >= selector->bottomEnd() ? 1 : -1;
    }

    // Where moving selector to position (kept within its ends) certainly leads.
    Prediction predictMove(const Selector* selector, int position) const
    {
        const int low = std::min(selector->topEnd(), selector->bottomEnd());
        const int high = std::max(selector->topEnd(), selector->bottomEnd());
        position = std::clamp(position, low, high);
        if (selector == sbDI)
            return toIndicator(position);
        if (selector == sbDOD)
            return toDegree(position);
        if (selector == sbExample)
            return toExample(position);
        return toFineTune(position);
    }

    QString selectorClick()
    {
        const QList<Selector*> shown = shownSelectors();
        Selector* selector = shown[between(0, int(shown.size()) - 1)];
        struct Part {
            QStyle::SubControl control;
            int by; // in steps; the large step for the track
            bool large;
            const char* name;
        };
        const Part parts[] = {{QStyle::SC_ScrollBarSubLine, 1, false, "top arrow"},
                              {QStyle::SC_ScrollBarAddLine, -1, false, "bottom arrow"},
                              {QStyle::SC_ScrollBarSubPage, 1, true, "track above the thumb"},
                              {QStyle::SC_ScrollBarAddPage, -1, true, "track below the thumb"}};
        const Part& part = parts[between(0, 3)];
        // On a long range the thumb can stand at the end of the track with no track beside it.
        if (scrollBarPart(selector, part.control).isEmpty()) {
            note(QStringLiteral("no %1 on %2 to click")
                     .arg(QLatin1String(part.name), selector->objectName()));
            return check(unchanged());
        }
        note(QStringLiteral("click on the %1 of %2")
                 .arg(QLatin1String(part.name), selector->objectName()));
        const int by = upward(selector) * part.by * (part.large ? largeStep(selector) : 1);
        const Prediction prediction = predictMove(selector, selector->position() + by);
        clickPart(selector, part.control);
        return check(prediction);
    }

    QString selectorKey()
    {
        const QList<Selector*> shown = shownSelectors();
        Selector* selector = shown[between(0, int(shown.size()) - 1)];
        const int position = selector->position();
        const int up = upward(selector);
        struct Key {
            Qt::Key key;
            int to;
            const char* name;
        };
        const Key keys[] = {{Qt::Key_Up, position + up, "Up"},
                            {Qt::Key_Down, position - up, "Down"},
                            {Qt::Key_PageUp, position + up * largeStep(selector), "Page Up"},
                            {Qt::Key_PageDown, position - up * largeStep(selector), "Page Down"},
                            {Qt::Key_Home, selector->topEnd(), "Home"},
                            {Qt::Key_End, selector->bottomEnd(), "End"}};
        const Key& key = keys[between(0, 5)];
        note(QStringLiteral("key %1 on %2").arg(QLatin1String(key.name), selector->objectName()));
        const Prediction prediction = predictMove(selector, key.to);
        selector->setFocus();
        QTest::keyClick(selector, key.key);
        return check(prediction);
    }

    QString thumbDrag()
    {
        const QList<Selector*> shown = shownSelectors();
        Selector* selector = shown[between(0, int(shown.size()) - 1)];
        const int dy = between(-60, 60);
        note(QStringLiteral("drag of the thumb of %1 by %2 pixels")
                 .arg(selector->objectName())
                 .arg(dy));
        QString wrong;
        dragThumb(selector, dy, [&] {
            if (wrong.isEmpty())
                wrong = check({});
        });
        return wrong.isEmpty() ? check({}) : wrong;
    }

    QString helpClick()
    {
        note(QStringLiteral("click on Help"));
        QTest::mouseClick(btnHelp, Qt::LeftButton);
        m_help = !m_help;
        return check(unchanged());
    }

    // Typing changes nothing but the box typed into, until that box is next written.
    QString typing()
    {
        const QString text = QStringLiteral("7a+ ").left(between(1, 4));
        // The result boxes can be typed into only while their panel is shown.
        switch (m_position.dod > 0 ? between(0, 2) : 2) {
        case 0:
            note(QStringLiteral("typing \"%1\" into txtWind").arg(text));
            txtWind->setFocus();
            QTest::keyClick(txtWind, Qt::Key_End);
            QTest::keyClicks(txtWind, text);
            m_wind += text;
            break;
        case 1:
            note(QStringLiteral("typing \"%1\" into txtEF").arg(text));
            txtEF->setFocus();
            QTest::keyClick(txtEF, Qt::Key_End);
            QTest::keyClicks(txtEF, text);
            m_ef += text;
            break;
        default:
            note(QStringLiteral("typing \"%1\" into txtTxt").arg(text));
            txtTxt->setFocus();
            QTest::keyClick(txtTxt, Qt::Key_End, Qt::ControlModifier);
            QTest::keyClicks(txtTxt, text);
            m_typed += text;
            break;
        }
        return check(unchanged());
    }

    static QWidget* zoomWindow()
    {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->objectName() == QLatin1String("frmZoom") && window->isVisible())
                return window;
        return nullptr;
    }

    QString shownDescription(const Position& at) const
    {
        const DamageIndicator& shown = indicator(at.di);
        if (at.dod == 0)
            return cutLines(shown.DIName + QStringLiteral("    ") + shown.DIDescriptionLine);
        return cutLines(shown.DIAbbrev + QStringLiteral("   DOD ") + number(at.dod) +
                        QStringLiteral("       ") + degree(at).DODDescription);
    }

    // A click on the description box opens the zoom window, or only brings it forward.
    QString openZoom()
    {
        const bool left = between(0, 5) > 0;
        note(QStringLiteral("%1 click on txtTxt")
                 .arg(left ? QStringLiteral("left") : QStringLiteral("right")));
        QTest::mouseClick(txtTxt->viewport(), left ? Qt::LeftButton : Qt::RightButton, {},
                          QPoint(between(1, txtTxt->viewport()->width() - 1),
                                 between(1, txtTxt->viewport()->height() - 1)));
        if (left && !m_zoomOpen) {
            m_zoomOpen = true;
            const Position& at = m_position;
            const DamageIndicator& shown = indicator(at.di);
            m_zoomText = at.dod == 0
                             ? cutLines(shown.DIName + u'\n' +
                                        QString(shown.DIDescription)
                                            .replace(QStringLiteral("\r\n"), QStringLiteral("\n")))
                             : shownDescription(at) + m_typed;
        }
        return check(unchanged());
    }

    QString closeZoom()
    {
        QWidget* zoom = zoomWindow();
        if (!zoom) {
            note(QStringLiteral("nothing to close"));
            return check(unchanged());
        }
        switch (between(0, 3)) {
        case 0:
            note(QStringLiteral("click on txtZoom"));
            QTest::mouseClick(zoom->findChild<TextBox*>(QStringLiteral("txtZoom"))->viewport(),
                              Qt::LeftButton, {}, QPoint(30, 30));
            m_zoomOpen = false;
            break;
        case 1:
            note(QStringLiteral("right click on txtZoom"));
            QTest::mouseClick(zoom->findChild<TextBox*>(QStringLiteral("txtZoom"))->viewport(),
                              Qt::RightButton, {}, QPoint(30, 30));
            break;
        case 2:
            note(QStringLiteral("click on Return"));
            QTest::mouseClick(zoom->findChild<QPushButton*>(QStringLiteral("btnReturn")),
                              Qt::LeftButton);
            m_zoomOpen = false;
            break;
        default:
            note(QStringLiteral("closing the zoom window by its frame"));
            zoom->close();
            m_zoomOpen = false;
            break;
        }
        return check(unchanged());
    }

    // --- What the user must see ------------------------------------------------------------

    // Checks the window against the position found and the prediction; then takes the position
    // found as the new one, and what the fine-tune handling wrote if its value moved.
    QString check(const Prediction& prediction, bool first = false)
    {
        const Position at = read();
        const Position before = m_position;
        if (QString wrong = checkPosition(at, prediction); !wrong.isEmpty())
            return wrong;

        const bool newIndicator = at.di != before.di;
        const bool newView = newIndicator || at.dod != before.dod;
        if (!first && newIndicator && at.dod != 0)
            return QStringLiteral("a new indicator opened on DOD %1, not on its overview")
                .arg(at.dod);
        if (!first && newView && at.dod > 0) {
            if (at.fineTune != degree(at).DODExpected)
                return QStringLiteral("a new DOD set the speed %1, not its expected %2")
                    .arg(at.fineTune)
                    .arg(degree(at).DODExpected);
            if (examplesShown(at) && at.example != 1)
                return QStringLiteral("a new DOD shows example %1, not 1").arg(at.example);
        }
        if (newView)
            m_typed.clear();
        if (newIndicator)
            m_tint = baseBackground;
        if (at.dod > 0 && (newView || at.fineTune != before.fineTune)) {
            // The fine-tune handling ran, for the DOD on display: on every new DOD, and on
            // every move of the bar.
            const DegreeOfDamage& shown = degree(at);
            m_wind = number(at.fineTune);
            m_ef = QString::fromStdString(Wind_To_EF(WindSpeed(at.fineTune)));
            if (Needs_Plus(at.dod, dodCount(at.di), shown.DODUpper))
                m_ef += u'+';
            const Rgb shade = Shade_Color(Shade_Factor(WindSpeed(at.fineTune), shown.DODExpected,
                                                       shown.DODLower, shown.DODUpper));
            m_tint = QColor(shade.red, shade.green, shade.blue);
        }
        m_position = at;
        return checkView(at);
    }

    QString checkPosition(const Position& at, const Prediction& prediction) const
    {
        if (m_module.CurrentDI != at.di || m_module.CurrentDOD != at.dod)
            return QStringLiteral("CurrentDI %1 and CurrentDOD %2, but the selectors stand at "
                                  "%3 and %4")
                .arg(m_module.CurrentDI)
                .arg(m_module.CurrentDOD)
                .arg(at.di)
                .arg(at.dod);
        auto ends = [](const Selector* selector, int top, int bottom) -> QString {
            const int low = std::min(top, bottom);
            const int high = std::max(top, bottom);
            if (selector->topEnd() != top || selector->bottomEnd() != bottom ||
                selector->position() < low || selector->position() > high)
                return QStringLiteral("%1 at %2 with ends %3 (top) and %4, not within %5 and %6")
                    .arg(selector->objectName())
                    .arg(selector->position())
                    .arg(selector->topEnd())
                    .arg(selector->bottomEnd())
                    .arg(top)
                    .arg(bottom);
            return QString();
        };
        QString wrong = ends(sbDI, m_database.DICount, 1);
        if (wrong.isEmpty())
            wrong = ends(sbDOD, dodCount(at.di), 0);
        if (wrong.isEmpty() && at.dod > 0)
            wrong = ends(sbFineTune, degree(at).DODUpper, degree(at).DODLower);
        if (wrong.isEmpty() && examplesShown(at))
            wrong = ends(sbExample, examples(at), 1);
        if (!wrong.isEmpty())
            return wrong;

        auto differs = [](const std::optional<int>& expected, int found) {
            return expected && *expected != found;
        };
        const bool exampleMatters = examplesShown(at);
        if (differs(prediction.di, at.di) || differs(prediction.dod, at.dod) ||
            (exampleMatters && differs(prediction.example, at.example)) ||
            (at.dod > 0 && differs(prediction.fineTune, at.fineTune)))
            return QStringLiteral("the position is DI %1 DOD %2 example %3 speed %4, expected DI "
                                  "%5 DOD %6 example %7 speed %8")
                .arg(at.di)
                .arg(at.dod)
                .arg(at.example)
                .arg(at.fineTune)
                .arg(prediction.di.value_or(at.di))
                .arg(prediction.dod.value_or(at.dod))
                .arg(prediction.example.value_or(at.example))
                .arg(prediction.fineTune.value_or(at.fineTune));
        return QString();
    }

    QString checkView(const Position& at) const
    {
        QStringList wrong;
        auto expect = [&wrong](bool good, const QString& what) {
            if (!good)
                wrong << what;
        };
        auto shown = [&](const char* name, bool visible) {
            const bool found = !control<QWidget>(name)->isHidden();
            expect(found == visible, QStringLiteral("%1 %2").arg(
                                         QLatin1String(name), visible ? QStringLiteral("hidden")
                                                                      : QStringLiteral("shown")));
        };
        const DamageIndicator& shownIndicator = indicator(at.di);
        const bool overview = at.dod == 0;
        const int count = examples(at);

        // The photo, or the big text over the photo area.
        const QImage& picture = overview     ? shownIndicator.DIPicture.image
                                : count >= 2 ? m_database.example(at.di, at.dod, at.example).image
                                : count == 1 ? degree(at).ExamplePicture[1].image
                                             : QImage();
        expect(picPic->picture().cacheKey() == picture.cacheKey() &&
                   picPic->picture().isNull() == picture.isNull(),
               QStringLiteral("another picture in picPic"));
        shown("txtBigText", !overview && count == 0);
        // The keyboard focus is always where the user sees it.
        if (const QWidget* focused = m_main.focusWidget())
            expect(focused->isVisible(),
                   QStringLiteral("the focus on %1, which is hidden").arg(focused->objectName()));
        if (!overview && count == 0) {
            const QString big =
                cutLines(shownIndicator.DIAbbrev + QStringLiteral("     DOD ") + number(at.dod) +
                         QStringLiteral("\n\n") + degree(at).DODDescription);
            expect(txtBigText->toPlainText() == big, QStringLiteral("another big text"));
        }

        // The description box.
        const QString description = shownDescription(at) + m_typed;
        expect(txtTxt->toPlainText() == description,
               QStringLiteral("txtTxt shows \"%1\", not \"%2\"")
                   .arg(txtTxt->toPlainText().left(80), description.left(80)));
        expect(txtTxt->font().pointSizeF() == (overview ? 8.0 : 16.0),
               QStringLiteral("txtTxt at %1 points").arg(txtTxt->font().pointSizeF()));
        expect(txtTxt->background() == m_tint,
               QStringLiteral("txtTxt tinted %1, not %2")
                   .arg(txtTxt->background().name(), m_tint.name()));

        // Panels and arrow lines.
        shown("frameTune", !overview);
        shown("frameResult", !overview);
        shown("frameExamples", count >= 2);
        shown("lineDIup", at.di < m_database.DICount);
        shown("lineDIdown", at.di > 1);
        shown("lineDODup", overview || at.dod < dodCount(at.di));
        shown("lineDODdown", !overview);
        shown("lineExampleUp", count >= 2 && at.example < count);
        shown("lineExampleDown", count >= 2 && at.example > 1);
        if (!overview) {
            expect(
                lblUpper->text() == number(degree(at).DODUpper) &&
                    lblLower->text() == number(degree(at).DODLower),
                QStringLiteral("bounds shown %1 and %2").arg(lblUpper->text(), lblLower->text()));
        }

        // Speed and rating, as the fine-tune handling last wrote them (and typing since).
        expect(txtWind->text() == m_wind,
               QStringLiteral("txtWind \"%1\", not \"%2\"").arg(txtWind->text(), m_wind));
        expect(txtEF->text() == m_ef,
               QStringLiteral("txtEF \"%1\", not \"%2\"").arg(txtEF->text(), m_ef));

        // The help overlay.
        for (const QWidget* element : captions + helpLines)
            expect(element->isHidden() != m_help,
                   QStringLiteral("%1 %2").arg(element->objectName(),
                                               m_help ? QStringLiteral("hidden")
                                                      : QStringLiteral("shown")));

        // The zoom window.
        const QWidget* zoom = zoomWindow();
        expect((zoom != nullptr) == m_zoomOpen,
               m_zoomOpen ? QStringLiteral("no zoom window") : QStringLiteral("a zoom window"));
        if (zoom && m_zoomOpen) {
            const QString zoomed =
                zoom->findChild<TextBox*>(QStringLiteral("txtZoom"))->toPlainText();
            expect(zoomed == m_zoomText, QStringLiteral("the zoom window shows \"%1\", not \"%2\"")
                                             .arg(zoomed.left(80), m_zoomText.left(80)));
        }
        return wrong.join(QStringLiteral("; "));
    }

    frmMain& m_main;
    const MainModule& m_module;
    const DamageDatabase& m_database;
    std::mt19937& m_random;
    const quint32 m_seed;
    const SoakShape m_shape;
    int m_action = 0;
    std::deque<QString> m_history;

    Selector* sbDI = nullptr;
    Selector* sbDOD = nullptr;
    Selector* sbExample = nullptr;
    Selector* sbFineTune = nullptr;
    PhotoArea* picPic = nullptr;
    TextBox* txtTxt = nullptr;
    TextBox* txtBigText = nullptr;
    QLineEdit* txtWind = nullptr;
    QLineEdit* txtEF = nullptr;
    QLabel* lblUpper = nullptr;
    QLabel* lblLower = nullptr;
    QPushButton* btnHelp = nullptr;
    QList<QWidget*> captions; // lblHelp1 ... lblHelp6
    QList<QWidget*> helpLines;

    // What the user has been shown so far.
    Position m_position;
    bool m_help = false;
    QString m_wind;
    QString m_ef;
    QColor m_tint;
    QString m_typed; // typed into txtTxt since it was last written
    bool m_zoomOpen = false;
    QString m_zoomText;
};

quint32 soakSeed()
{
    bool ok = false;
    const quint32 given = qEnvironmentVariable("SKELVO_SOAK_SEED").toUInt(&ok);
    return ok ? given : QRandomGenerator::global()->generate();
}

int soakActions()
{
    bool ok = false;
    const int given = qEnvironmentVariableIntValue("SKELVO_SOAK_ACTIONS", &ok);
    return ok && given >= 0 ? given : 30000;
}

// The offscreen platform says on every raise of the zoom window that it cannot raise windows.
QtMessageHandler passedOn = nullptr;
void quietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message == QLatin1String("This plugin does not support raise()") ||
        message == QLatin1String("This plugin does not support propagateSizeHints()"))
        return;
    passedOn(type, context, message);
}

} // namespace

Q_DECLARE_METATYPE(SoakShape)

class TestSoak : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void soak_data();
    void soak();

private:
    quint32 m_seed = 0;
    int m_actions = 0;
};

void TestSoak::initTestCase()
{
    passedOn = qInstallMessageHandler(quietHandler);
    m_seed = soakSeed();
    m_actions = soakActions();
    qInfo("soak: SKELVO_SOAK_SEED=%u SKELVO_SOAK_ACTIONS=%d", m_seed, m_actions);
}

void TestSoak::soak_data()
{
    QTest::addColumn<SoakShape>("shape");
    QTest::addColumn<int>("share"); // per cent of the actions
    QTest::newRow("no indicators") << SoakShape::NoIndicators << 5;
    QTest::newRow("one indicator without degrees") << SoakShape::OneWithoutDegrees << 5;
    QTest::newRow("one indicator of 20 degrees") << SoakShape::OneOfTwentyDegrees << 30;
    QTest::newRow("30 indicators") << SoakShape::Thirty << 60;
}

void TestSoak::soak()
{
    QFETCH(SoakShape, shape);
    QFETCH(int, share);
    const quint32 seed = m_seed + quint32(shape);
    std::mt19937 random(seed);
    const SoakCatalogue catalogue(shape, random);

    StartUp startUp(catalogue.folder());
    QCOMPARE(startUp.run(), 0);
    if (ProblemBox* box = startUp.problemBox())
        box->close(); // a title longer than the windows show is reported
    frmMain* main = startUp.mainWindow();
    QVERIFY(main);

    const int actions = int(qint64(m_actions) * share / 100);
    QElapsedTimer timer;
    timer.start();
    QString wrong;
    {
        Soak soak(startUp, m_seed, random, shape);
        wrong = soak.run(actions);
    }
    qInfo("%d actions in %lld ms", actions, timer.elapsed());
    delete main;
    // The last actions first, line by line: a message of a failed check is cut short.
    const QStringList lines = wrong.split(u'\n');
    for (qsizetype i = 1; i < lines.size(); ++i)
        qInfo("%s", qPrintable(lines[i]));
    QVERIFY2(wrong.isEmpty(), qPrintable(lines.first()));
}

QTEST_MAIN(TestSoak)
#include "tst_soak.moc"
