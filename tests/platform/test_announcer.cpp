// What changes on screen is said to screen readers, once a second at the
// most while things play: a command's sentence at once, a played one in turn,
// the last one waiting said when the second is up.
#include "platform/Announcer.h"

#include <QAccessible>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

TEST(Announcer, SentencesInTurnWaitForTheSecondAndTheLastOneIsSaid)
{
    QWidget window;
    Announcer announcer(&window);
    window.show();
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&announcer)->role(), QAccessible::Notification);

    announcer.sayInTurn(QStringLiteral("Observateur : train"));
    EXPECT_EQ(announcer.lastSaid(), QStringLiteral("Observateur : train")) << "the first is said at once";
    EXPECT_EQ(announcer.accessibleName(), QStringLiteral("Observateur : train"));
    EXPECT_TRUE(announcer.isVisible());

    // Two more within the second: the first of them is replaced, the last waits.
    announcer.sayInTurn(QStringLiteral("β = 0,10"));
    announcer.sayInTurn(QStringLiteral("β = 0,20"));
    EXPECT_EQ(announcer.lastSaid(), QStringLiteral("Observateur : train"));
    EXPECT_TRUE(announcer.waiting());
    EXPECT_TRUE(QTest::qWaitFor([&] { return announcer.lastSaid() == QStringLiteral("β = 0,20"); }, 5000));

    // A command's sentence is said at once and drops what waited.
    announcer.sayInTurn(QStringLiteral("β = 0,30"));
    EXPECT_TRUE(announcer.waiting());
    announcer.say(QStringLiteral("Pause"));
    EXPECT_EQ(announcer.lastSaid(), QStringLiteral("Pause"));
    EXPECT_FALSE(announcer.waiting()) << "what waited was dropped";
}
