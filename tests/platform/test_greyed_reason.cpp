// Why a command is greyed is its description for screen readers while it is
// greyed: a menu item's, read through the menu as a screen reader walks it,
// and a button's; enabled again, the reason is gone.
#include "platform/GreyedReason.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The menu's item for `action`, as the menu's interface gives it.
QAccessibleInterface* itemOf(QMenu* menu, QAction* action)
{
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(menu);
    for (int i = 0; list && i < list->childCount(); ++i)
        if (QAccessibleInterface* item = list->child(i); item && item->object() == action)
            return item;
    return nullptr;
}

} // namespace

TEST(GreyedReason, AMenuItemSaysWhyItIsGreyedOnlyWhileItIs)
{
    QMainWindow window;
    QMenu* menu = window.menuBar()->addMenu(QStringLiteral("&Laboratoire"));
    QAction* plain = menu->addAction(QStringLiteral("&Ouvrir…"));
    QAction* lesson = menu->addAction(QStringLiteral("La leçon && son &laboratoire"));
    lesson->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    menu->popup(window.mapToGlobal(QPoint(10, 10)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));

    // Asked before the reason came: Qt's own interface, which is replaced.
    ASSERT_NE(itemOf(menu, lesson), nullptr);
    lesson->setEnabled(false);
    GreyedReason::set(lesson, QStringLiteral("Aucune leçon ne se déroule."));

    QAccessibleInterface* item = itemOf(menu, lesson);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->role(), QAccessible::MenuItem);
    EXPECT_EQ(item->text(QAccessible::Name), QStringLiteral("La leçon & son laboratoire"));
    EXPECT_EQ(item->text(QAccessible::Description), QStringLiteral("Aucune leçon ne se déroule."));
    EXPECT_FALSE(item->text(QAccessible::Accelerator).isEmpty());
    EXPECT_TRUE(item->state().disabled);
    EXPECT_EQ(item->parent()->object(), menu);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(menu)->indexOfChild(item), 1);
    EXPECT_TRUE(menu->actionGeometry(lesson).translated(menu->mapToGlobal(QPoint())) == item->rect());

    // Enabled, it says no reason and can be pressed.
    int triggered = 0;
    QObject::connect(lesson, &QAction::triggered, [&] { ++triggered; });
    item->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(triggered, 0) << "greyed, the press does nothing";
    lesson->setEnabled(true);
    EXPECT_TRUE(item->text(QAccessible::Description).isEmpty());
    EXPECT_FALSE(item->state().disabled);
    item->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(triggered, 1);

    // An item without a reason keeps Qt's interface.
    EXPECT_EQ(itemOf(menu, plain)->text(QAccessible::Name), QStringLiteral("Ouvrir…"));
    menu->hide();
}

TEST(GreyedReason, AButtonSaysWhyItIsGreyedThenItsOwnDescriptionAgain)
{
    QPushButton button(QStringLiteral("Retirer"));
    button.setAccessibleDescription(QStringLiteral("Retire le référentiel choisi"));
    button.setEnabled(false);
    GreyedReason::set(&button, QStringLiteral("Le référentiel de référence ne se retire pas."));
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(&button);
    EXPECT_EQ(read->text(QAccessible::Description), QStringLiteral("Le référentiel de référence ne se retire pas."));
    button.setEnabled(true);
    GreyedReason::set(&button, QStringLiteral("Le référentiel de référence ne se retire pas."));
    EXPECT_EQ(read->text(QAccessible::Description), QStringLiteral("Retire le référentiel choisi"));
}
