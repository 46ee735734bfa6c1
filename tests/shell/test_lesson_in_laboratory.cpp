// "Ouvrir cette leçon dans le laboratoire": enabled while a lesson that
// opens there plays, it shows that lesson's setup in the laboratory window.
#include "TopicProbe.h"

#include "laboratory/Experiment.h"
#include "labwindow/LaboratoryMenu.h"
#include "labwindow/LaboratoryWindow.h"
#include "shell/MainForm.h"

#include <QAction>
#include <QMainWindow>
#include <gtest/gtest.h>

#include <cmath>

namespace {

bool near(spacetime::Point a, spacetime::Point b)
{
    return std::abs(a.t - b.t) < 1e-9 && std::abs(a.x - b.x) < 1e-9;
}

} // namespace

TEST(LessonInLaboratory, TheEntryOpensTheTimeDilationLessonPlayingAndIsOffOtherwise)
{
    MainForm main;
    main.Show();
    LaboratoryMenu& menu = *main.laboratoryMenu;
    QAction* entry = menu.lessonAction();
    menu.refresh();
    EXPECT_FALSE(entry->isEnabled()) << "no lesson plays";

    bool checked = false;
    TopicProbe probe;
    probe.at(100, [&] {
        menu.refresh();
        ASSERT_TRUE(entry->isEnabled());
        entry->trigger();
        LaboratoryWindow* window = LaboratoryWindow::of(main.form.window());
        ASSERT_NE(window, nullptr);
        ASSERT_NE(window->scenario(), nullptr);
        EXPECT_EQ(window->scenario()->title.fr, QStringLiteral("Leçon : la dilatation du temps"));
        EXPECT_TRUE(window->isVisible());
        // The train clock passes B at (5, 4) on the rails, (3, 0) in the train.
        const laboratory::Experiment& lab = *window->experiment();
        bool found = false;
        for (const laboratory::Event& e : lab.events())
            found = found || (near(lab.coordinates(e, 0), {5, 4}) && near(lab.coordinates(e, 1), {3, 0}));
        EXPECT_TRUE(found);
        // The observer's speed can be changed there.
        window->setFreeBeta(0.5);
        EXPECT_EQ(window->beta(), 0.5);
        checked = true;
        main.timeline.stopAll();
    });
    main.Menu2.Click(2); // "Relativité": time dilation
    EXPECT_TRUE(checked);
    menu.refresh();
    EXPECT_FALSE(entry->isEnabled()) << "the lesson has ended";
}

TEST(LessonInLaboratory, ALessonAtAHundredMetresASecondLeavesTheEntryOffWithAReason)
{
    MainForm main;
    main.Show();
    LaboratoryMenu& menu = *main.laboratoryMenu;
    bool checked = false;
    TopicProbe probe;
    probe.at(100, [&] {
        menu.refresh();
        EXPECT_FALSE(menu.lessonAction()->isEnabled());
        EXPECT_TRUE(menu.lessonAction()->toolTip().contains(QStringLiteral("100 m/s")));
        menu.lessonAction()->trigger(); // a disabled action does nothing
        EXPECT_EQ(LaboratoryWindow::of(main.form.window()), nullptr);
        checked = true;
        main.timeline.stopAll();
    });
    main.Menu2.Click(1); // moving length
    EXPECT_TRUE(checked);
}
