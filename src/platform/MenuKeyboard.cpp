#include "platform/MenuKeyboard.h"

#include <QAction>
#include <QActionEvent>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProxyStyle>
#include <QTimer>

namespace {

// The keys the menu bar itself reads (Up, Down, Return) only work under a
// style that asks for menu bar keyboard navigation.
class KeyboardMenuStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_MenuBar_AltKeyNavigation)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// While the bar has the keyboard: gives the focus back where it was when the
// user leaves with Escape or has chosen an item. A menu closed with Escape
// leaves its title highlighted and the bar holding the keyboard, so the keys
// of the window would do nothing until a click: once the last menu has
// closed, the bar lets go of the keyboard too.
class FocusKeeper : public QObject {
public:
    explicit FocusKeeper(QMenuBar* bar)
        : QObject(bar)
        , m_bar(bar)
    {
        bar->installEventFilter(this);
        connect(bar, &QMenuBar::triggered, this, [this] { giveBack(); });
        for (QAction* title : bar->actions())
            watch(title->menu());
    }

    void enter()
    {
        QWidget* focus = QApplication::focusWidget();
        if (focus != m_bar)
            m_before = focus;
        m_bar->setFocus(Qt::MenuBarFocusReason);
        m_bar->setActiveAction(m_bar->actions().isEmpty() ? nullptr : m_bar->actions().first());
    }

    void giveBack()
    {
        QWidget* focus = QApplication::focusWidget();
        if (m_before && (!focus || focus == m_bar))
            m_before->setFocus(Qt::MenuBarFocusReason);
        m_before = nullptr;
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::ActionAdded)
            watch(static_cast<QActionEvent*>(event)->action()->menu());
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            m_bar->setActiveAction(nullptr);
            giveBack();
            return true;
        }
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F10
            && m_bar->hasFocus()) {
            m_bar->setActiveAction(nullptr);
            giveBack();
            return true;
        }
        return false;
    }

private:
    void watch(QMenu* menu)
    {
        if (!menu || m_watched.contains(menu))
            return;
        m_watched << menu;
        connect(menu, &QMenu::aboutToShow, this, [this] {
            QWidget* focus = QApplication::focusWidget();
            if (focus && focus != m_bar && !qobject_cast<QMenu*>(focus))
                m_before = focus;
        });
        // The bar takes the keyboard after the menu has hidden.
        connect(menu, &QMenu::aboutToHide, this, [this] { QTimer::singleShot(0, this, [this] { menuClosed(); }); });
    }

    void menuClosed()
    {
        if (QApplication::activePopupWidget() || !m_bar->hasFocus())
            return; // another menu is open, or the keyboard is elsewhere already
        m_bar->setActiveAction(nullptr);
        if (m_before)
            giveBack();
        else
            m_bar->clearFocus();
    }

    QMenuBar* m_bar;
    QPointer<QWidget> m_before;
    QList<QPointer<QMenu>> m_watched;
};

} // namespace

namespace MenuKeyboard {

void enable(QMenuBar* bar)
{
    auto* style = new KeyboardMenuStyle;
    style->setParent(bar);
    bar->setStyle(style);

    auto* keeper = new FocusKeeper(bar);
    auto* f10 = new QAction(bar);
    f10->setShortcut(Qt::Key_F10);
    QObject::connect(f10, &QAction::triggered, keeper, [keeper] { keeper->enter(); });
    bar->window()->addAction(f10);
}

} // namespace MenuKeyboard
