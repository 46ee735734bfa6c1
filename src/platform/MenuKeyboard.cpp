#include "platform/MenuKeyboard.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPointer>
#include <QProxyStyle>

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
// user leaves with Escape or has chosen an item.
class FocusKeeper : public QObject {
public:
    explicit FocusKeeper(QMenuBar* bar)
        : QObject(bar)
        , m_bar(bar)
    {
        bar->installEventFilter(this);
        connect(bar, &QMenuBar::triggered, this, [this] { giveBack(); });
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
    QMenuBar* m_bar;
    QPointer<QWidget> m_before;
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
