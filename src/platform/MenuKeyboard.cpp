#include "platform/MenuKeyboard.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QProxyStyle>

namespace {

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

} // namespace

namespace MenuKeyboard {

void enable(QMenuBar* bar)
{
    auto* style = new KeyboardMenuStyle;
    style->setParent(bar);
    bar->setStyle(style);

    auto* f10 = new QAction(bar);
    f10->setShortcut(Qt::Key_F10);
    f10->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(f10, &QAction::triggered, bar, [bar] { toggle(bar); });
    bar->window()->addAction(f10);
}

// The menu bar enters its keyboard state when Alt is pressed and released
// with nothing in between; Qt offers no other way in, so F10 plays exactly that.
void toggle(QMenuBar* bar)
{
    QWidget* window = bar->window();
    QKeyEvent press(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::AltModifier);
    QCoreApplication::sendEvent(window, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &release);
}

} // namespace MenuKeyboard
