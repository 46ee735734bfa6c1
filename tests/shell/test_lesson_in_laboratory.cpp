// "Ouvrir cette leçon dans le laboratoire": enabled while a lesson that
// opens there is on screen, playing or ended, it shows that lesson's setup
// in the laboratory window, seen from the frame the lesson is drawn in.
#include "TopicProbe.h"

#include "laboratory/Experiment.h"
#include "labwindow/LaboratoryMenu.h"
#include "labwindow/LaboratoryWindow.h"
#include "shell/MainForm.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QMainWindow>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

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
    EXPECT_TRUE(entry->isEnabled()) << "the lesson has stopped but is still on screen";
}

// Each lesson opens in the frame its picture is drawn in, once it has ended
// as well as while it plays: the astronauts' case in the astronauts' frame.
TEST(LessonInLaboratory, AnEndedLessonOpensInTheFrameItIsToldIn)
{
    struct Case {
        const char* name;
        std::function<void(MainForm&)> start;
        const char* frame; // the observer's name in the laboratory
    };
    const Case cases[] = {
        {"astronauts", [](MainForm& m) { m.Menu3.Click(1); }, "vaisseaux"},
        {"laboratory", [](MainForm& m) { m.Menu3.Click(2); }, "labo"},
        {"time dilation", [](MainForm& m) { m.Menu2.Click(2); }, "rails"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MainForm main;
        main.Show();
        LaboratoryMenu& menu = *main.laboratoryMenu;
        c.start(main);
        ASSERT_FALSE(main.timeline.running()) << "the lesson played to its end";
        emit menu.menu()->aboutToShow(); // what opening the menu does
        ASSERT_TRUE(menu.lessonAction()->isEnabled()) << menu.lessonAction()->toolTip().toStdString();
        menu.lessonAction()->trigger();
        LaboratoryWindow* window = LaboratoryWindow::of(main.form.window());
        ASSERT_NE(window, nullptr);
        ASSERT_NE(window->scenario(), nullptr);
        ASSERT_GE(window->frame(), 0);
        EXPECT_EQ(window->scenario()->frames.at(std::size_t(window->frame())).id, QString::fromUtf8(c.frame));
        EXPECT_EQ(window->observers()->currentIndex(), window->frame()) << "the list shows that observer";
        delete window;
    }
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
