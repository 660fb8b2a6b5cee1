#include "AccessibleControls.h"

#include "LineShape.h"
#include "PhotoArea.h"
#include "Selector.h"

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
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value)
            return QString::number(selector()->position());
        return QAccessibleWidget::text(kind);
    }

    QVariant currentValue() const override { return selector()->position(); }
    void setCurrentValue(const QVariant& value) override { selector()->setPosition(value.toInt()); }
    QVariant maximumValue() const override { return selector()->largestEnd(); }
    QVariant minimumValue() const override { return selector()->smallestEnd(); }
    QVariant minimumStepSize() const override { return selector()->singleStep(); }

private:
    Selector* selector() const { return static_cast<Selector*>(widget()); }
};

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
    if (qobject_cast<PhotoArea*>(object) || qobject_cast<LineShape*>(object))
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    if (widget->isWindow() && object->metaObject()->superClass() == &QWidget::staticMetaObject)
        return new QAccessibleWidget(widget, QAccessible::Window);
    return nullptr;
}

} // namespace

void installAccessibleControls()
{
    static const bool installed = [] {
        QAccessible::installFactory(&accessibleControl);
        return true;
    }();
    (void)installed;
}
