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

// The caption as the program reads it: without the ampersand that marks the
// item's Alt letter ("&&" stands for one ampersand).
QString MenuArray::Caption(int index) const
{
    QAction* a = item(index);
    if (!a)
        return QString();
    const QString text = a->text();
    QString caption;
    caption.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        caption += text[i];
    }
    return caption;
}

void MenuArray::Click(int index)
{
    if (QAction* a = item(index))
        a->trigger();
}
