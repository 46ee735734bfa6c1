#include "platform/MenuArray.h"

#include <QAction>

MenuArray::MenuArray(std::function<void(int)> handler)
    : m_handler(std::move(handler))
{
}

void MenuArray::add(int index, QAction* action)
{
    m_items[index] = action;
    QObject::connect(action, &QAction::triggered, [this, index] {
        if (auto handler = m_handler) // a copy: it may run a whole lesson
            handler(index);
    });
}

QAction* MenuArray::item(int index) const
{
    const auto it = m_items.find(index);
    return it == m_items.end() ? nullptr : it->second;
}

QString MenuArray::Caption(int index) const
{
    QAction* a = item(index);
    return a ? a->text() : QString();
}

void MenuArray::Click(int index)
{
    if (QAction* a = item(index))
        a->trigger();
}
