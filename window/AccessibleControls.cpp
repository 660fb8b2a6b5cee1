// SPDX-License-Identifier: GPL-3.0-or-later
#include "AccessibleControls.h"

#include "ClickableLabel.h"
#include "LineShape.h"
#include "PhotoArea.h"
#include "Selector.h"
#include "TextBox.h"

#include <QAccessibleWidget>

namespace {

class AccessibleSelector : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit AccessibleSelector(Selector* selector)
        : QAccessibleWidget(selector, QAccessible::ScrollBar)
    {
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast to the second base adjusts the pointer; a bare this, returned as void*, would
        // address the wrong base.
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value || kind == QAccessible::Description)
            return selector()->positionText();
        return QAccessibleWidget::text(kind);
    }

    // With a top end of 9, a bottom end of 1 and position 3, the scroll bar holds -3 in the range
    // -9 to -1, while these report 3 in 1 to 9.
    QVariant currentValue() const override { return selector()->position(); }
    // A value that is no number becomes 0; whatever lies outside the range ends at the nearer end.
    void setCurrentValue(const QVariant& value) override { selector()->setPosition(value.toInt()); }
    QVariant maximumValue() const override { return selector()->largestEnd(); }
    QVariant minimumValue() const override { return selector()->smallestEnd(); }
    QVariant minimumStepSize() const override { return selector()->singleStep(); }

private:
    // The cast holds because the constructor accepts nothing but a Selector.
    Selector* selector() const { return static_cast<Selector*>(widget()); }
};

// A caption that does something when clicked is pressed by assistive technology as a button is.
class AccessibleCaption : public QAccessibleWidget {
public:
    explicit AccessibleCaption(ClickableLabel* caption)
        : QAccessibleWidget(caption, QAccessible::StaticText)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        // A name set on the widget wins; the caption's own text serves only when there is none.
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return caption()->text();
        return QAccessibleWidget::text(kind);
    }

    QStringList actionNames() const override { return {pressAction()}; }

    void doAction(const QString& action) override
    {
        if (action == pressAction())
            caption()->click();
    }

private:
    ClickableLabel* caption() const { return static_cast<ClickableLabel*>(widget()); }
};

// The typing area inside a text box: the box itself holds the focus and tells of it; the area
// would tell it again, since it hands the focus to the box.
class AccessibleTypingArea : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.focused = false;
        state.focusable = false;
        return state;
    }
};

// A window tells of its controls, but not of the lines drawn over the photo: they only mark
// what the help captions and selectors tell in words.
class AccessibleWindow : public QAccessibleWidget {
public:
    explicit AccessibleWindow(QWidget* window)
        : QAccessibleWidget(window, QAccessible::Window)
    {
    }

    int childCount() const override { return int(controls().size()); }
    QAccessibleInterface* child(int index) const override { return controls().value(index); }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return int(controls().indexOf(child));
    }

private:
    QList<QAccessibleInterface*> controls() const
    {
        QList<QAccessibleInterface*> children;
        for (int index = 0; index < QAccessibleWidget::childCount(); ++index) {
            QAccessibleInterface* child = QAccessibleWidget::child(index);
            if (child && !qobject_cast<const LineShape*>(child->object()))
                children.append(child);
        }
        return children;
    }
};

bool isTypingArea(const QWidget* widget)
{
    // A widget without a parent gives a null box here, and so the answer false.
    const auto* box = qobject_cast<const TextBox*>(widget->parentWidget());
    return box && box->viewport() == widget;
}

QAccessibleInterface* accessibleControl(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    // Asked once for each class from the object's own up to QObject: answer only for its own.
    if (className != QLatin1String(object->metaObject()->className()))
        return nullptr;

    if (auto* selector = qobject_cast<Selector*>(object))
        return new AccessibleSelector(selector);
    if (auto* caption = qobject_cast<ClickableLabel*>(object))
        return new AccessibleCaption(caption);
    if (qobject_cast<PhotoArea*>(object))
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    if (isTypingArea(widget))
        return new AccessibleTypingArea(widget);
    if (widget->isWindow() && object->metaObject()->superClass() == &QWidget::staticMetaObject)
        return new AccessibleWindow(widget);
    return nullptr;
}

} // namespace

void installAccessibleControls()
{
    // Each Selector's constructor calls in here; the static's initialiser runs on the first call
    // alone.
    static const bool installed = [] {
        QAccessible::installFactory(&accessibleControl);
        return true;
    }();
    (void)installed;
}
