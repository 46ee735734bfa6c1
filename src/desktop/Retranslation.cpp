/*
 * Walks each top-level window and its descendants, passing the text a widget or action holds now
 * through Language::retranslated and writing the answer back in its place. Nothing is kept between
 * calls: the text on screen is the only input.
 */
#include "desktop/Retranslation.h"

#include "i18n/Language.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QWidget>

namespace Retranslation {

void applyToWindows()
{
    const Language& language = Language::instance();
    const auto again = [&language](const QString& text) { return language.retranslated(text); };

    for (QWidget* window : QApplication::topLevelWidgets()) {
        QList<QWidget*> widgets = window->findChildren<QWidget*>();
        // findChildren() returns descendants only, so the window is added by hand; otherwise its
        // own title would be missed. A dialog with a parent is met twice, as a top-level widget
        // and as a descendant, so retranslated() also receives texts already rewritten in this
        // call.
        widgets.prepend(window);
        for (QWidget* w : widgets) {
            if (w->isWindow())
                w->setWindowTitle(again(w->windowTitle()));
            if (!w->toolTip().isEmpty())
                w->setToolTip(again(w->toolTip()));
            if (!w->accessibleName().isEmpty())
                w->setAccessibleName(again(w->accessibleName()));
            if (!w->accessibleDescription().isEmpty())
                w->setAccessibleDescription(again(w->accessibleDescription()));
            if (auto* label = qobject_cast<QLabel*>(w))
                label->setText(again(label->text()));
            else if (auto* button = qobject_cast<QAbstractButton*>(w))
                button->setText(again(button->text()));
        }
        // Menu titles are the texts of their menus' actions.
        for (QAction* action : window->findChildren<QAction*>()) {
            action->setText(again(action->text()));
            if (!action->statusTip().isEmpty())
                action->setStatusTip(again(action->statusTip()));
        }
    }
}

} // namespace Retranslation
