#include "platform/AccessibleRole.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace AccessibleRole {

namespace {

const char* const RoleProperty = "kestravoAccessibleRole";

QAccessibleInterface* withRole(const QString&, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    const QVariant role = object->property(RoleProperty);
    if (!role.isValid())
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Role(role.toInt()));
}

} // namespace

void set(QWidget* widget, QAccessible::Role role)
{
    static const bool installed = [] {
        QAccessible::installFactory(withRole);
        return true;
    }();
    (void)installed;
    widget->setProperty(RoleProperty, int(role));
    // An interface made before (the widget's constructor may make one) is
    // made again, with the role.
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(widget); made && made->role() != role)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

} // namespace AccessibleRole
