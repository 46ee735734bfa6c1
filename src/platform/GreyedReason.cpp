#include "platform/GreyedReason.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStyle>
#include <QWidget>

namespace {

const char* const ReasonProperty = "kestravoGreyedReason";
const char* const OwnDescription = "kestravoOwnDescription";

// The menu or menu bar that shows the action.
QWidget* ownerOf(QAction* action)
{
    const QList<QObject*> objects = action->associatedObjects();
    for (QObject* object : objects)
        if (qobject_cast<QMenu*>(object) || qobject_cast<QMenuBar*>(object))
            return static_cast<QWidget*>(object);
    return nullptr;
}

// "&Fichier" read as "Fichier"; "&&" stays one "&".
QString withoutMnemonic(QString text)
{
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i] == QLatin1Char('&'))
            text.remove(i, 1); // the next character, even a second "&", is kept
    return text;
}

// A menu item as Qt's own interface shows it, with the reason it is greyed
// as its description.
class MenuItem : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    MenuItem(QAction* action, QWidget* owner)
        : m_action(action)
        , m_owner(owner)
    {
    }

    bool isValid() const override { return m_action && m_owner; }
    QObject* object() const override { return m_action; }
    QWindow* window() const override { return m_owner ? m_owner->windowHandle() : nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_owner); }
    int childCount() const override { return m_action->menu() ? 1 : 0; }
    QAccessibleInterface* child(int index) const override
    {
        return index == 0 && m_action->menu() ? QAccessible::queryAccessibleInterface(m_action->menu()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child && m_action->menu() && child->object() == m_action->menu() ? 0 : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        QAccessibleInterface* menu = child(0);
        return menu && menu->rect().contains(x, y) ? menu : nullptr;
    }

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name: return withoutMnemonic(m_action->text());
        case QAccessible::Description: return GreyedReason::description(m_action);
        case QAccessible::Accelerator: return m_action->shortcut().toString(QKeySequence::NativeText);
        default: return QString();
        }
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override
    {
        QRect area;
        if (auto* bar = qobject_cast<QMenuBar*>(m_owner.data()))
            area = bar->actionGeometry(m_action).translated(bar->mapToGlobal(QPoint(0, 0)));
        else if (auto* menu = qobject_cast<QMenu*>(m_owner.data()))
            area = menu->actionGeometry(m_action).translated(menu->mapToGlobal(QPoint(0, 0)));
        return area;
    }
    QAccessible::Role role() const override
    {
        return m_action->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
    }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!m_owner || !m_owner->isVisible() || !m_action->isVisible())
            s.invisible = true;
        if (auto* menu = qobject_cast<QMenu*>(m_owner.data()))
            s.focused = menu->activeAction() == m_action;
        else if (auto* bar = qobject_cast<QMenuBar*>(m_owner.data()))
            s.focused = bar->activeAction() == m_action;
        if (m_owner && m_owner->style()->styleHint(QStyle::SH_Menu_MouseTracking))
            s.hotTracked = true;
        s.disabled = m_action->isSeparator() || !m_action->isEnabled();
        s.checkable = m_action->isCheckable();
        s.checked = m_action->isChecked();
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    QStringList actionNames() const override
    {
        if (m_action->isSeparator())
            return {};
        return {m_action->menu() ? showMenuAction() : pressAction()};
    }
    void doAction(const QString& name) override
    {
        if (!m_action->isEnabled())
            return;
        if (name == pressAction())
            m_action->trigger();
        else if (name == showMenuAction()) {
            if (auto* bar = qobject_cast<QMenuBar*>(m_owner.data()))
                bar->setActiveAction(m_action);
            else if (auto* menu = qobject_cast<QMenu*>(m_owner.data()))
                menu->setActiveAction(m_action);
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<QAction> m_action;
    QPointer<QWidget> m_owner;
};

QAccessibleInterface* menuItemWithReason(const QString&, QObject* object)
{
    auto* action = qobject_cast<QAction*>(object);
    if (!action || !action->property(ReasonProperty).isValid())
        return nullptr;
    QWidget* owner = ownerOf(action);
    return owner ? new MenuItem(action, owner) : nullptr;
}

} // namespace

namespace GreyedReason {

void set(QAction* action, const QString& reason)
{
    static const bool installed = [] {
        QAccessible::installFactory(menuItemWithReason);
        return true;
    }();
    (void)installed;
    const bool had = action->property(ReasonProperty).isValid();
    action->setProperty(ReasonProperty, reason);
    if (!had) {
        // Qt's own interface, made before, is made again as ours.
        if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(action);
            made && !dynamic_cast<MenuItem*>(made))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    }
    if (QAccessibleInterface* item = QAccessible::queryAccessibleInterface(action)) {
        QAccessibleEvent changed(item, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&changed);
    }
}

QString of(const QAction* action)
{
    return action->property(ReasonProperty).toString();
}

QString description(const QAction* action)
{
    return action->isEnabled() ? QString() : of(action);
}

void set(QWidget* widget, const QString& reason)
{
    if (!widget->property(OwnDescription).isValid())
        widget->setProperty(OwnDescription, widget->accessibleDescription());
    widget->setAccessibleDescription(widget->isEnabled() || reason.isEmpty()
                                         ? widget->property(OwnDescription).toString()
                                         : reason);
}

} // namespace GreyedReason
