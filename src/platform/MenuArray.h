#pragma once
// Menu items of one name, addressed by index; a click passes the index to the
// array's handler.

#include <QString>
#include <functional>
#include <map>

class QAction;

class MenuArray {
public:
    explicit MenuArray(std::function<void(int)> handler = {});

    void onClick(std::function<void(int)> handler) { m_handler = std::move(handler); }
    void add(int index, QAction* action);
    QAction* item(int index) const;
    QString Caption(int index) const;
    int count() const { return static_cast<int>(m_items.size()); }
    // The menu item chosen, as by the user.
    void Click(int index);

private:
    std::map<int, QAction*> m_items;
    std::function<void(int)> m_handler;
};
