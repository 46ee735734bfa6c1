// The window "Diagramme d'espace-temps": opened from "Affichage", following
// the lesson of the main window frame by frame (nested lessons and replays
// too), turning to the other frame, copying its table and saving its diagram.
#include "LanguageScope.h"
#include "TopicProbe.h"

#include "diagram/SpacetimeDiagramView.h"
#include "diagram/SpacetimeEventsTable.h"
#include "diagram/SpacetimeWindow.h"
#include "shell/ClassroomMenus.h"
#include "shell/MainForm.h"
#include "spacetime/LessonFrames.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QPushButton>
#include <QRadioButton>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <vector>

using spacetime::LessonId;
using spacetime::Referential;

namespace {

QAction* diagramAction(MainForm& main)
{
    for (QAction* menu : main.form.menuBar()->actions())
        if (menu->menu() && menu->text().remove(QLatin1Char('&')) == QStringLiteral("Affichage"))
            for (QAction* a : menu->menu()->actions())
                if (a->text() == QStringLiteral("Diagramme d'espace-temps"))
                    return a;
    return nullptr;
}

// Records which lesson each reported frame belonged to, in order.
class LessonTrail : public spacetime::FrameObserver {
public:
    LessonTrail() { spacetime::LessonFrames::addObserver(this); }
    ~LessonTrail() override { spacetime::LessonFrames::removeObserver(this); }
    void lessonFrame(LessonId lesson, long frame) override
    {
        if (trail.empty() || trail.back().lesson != lesson)
            trail.push_back({lesson, frame});
    }
    std::vector<spacetime::ShownFrame> trail;
};

class SpacetimeWindowTest : public ::testing::Test {
protected:
    MainForm main;
    SpacetimeWindow* open()
    {
        QAction* action = diagramAction(main);
        EXPECT_NE(action, nullptr);
        if (action)
            action->trigger();
        return main.form.window()->findChild<SpacetimeWindow*>();
    }
};

} // namespace

TEST_F(SpacetimeWindowTest, OpensFromTheDisplayMenuBesideTheLesson)
{
    QAction* action = diagramAction(main);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_D));
    SpacetimeWindow* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->isWindow());
    EXPECT_FALSE(w->isModal());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Diagramme d'espace-temps"));
    EXPECT_LT(w->minimumWidth(), w->maximumWidth()) << "resizable";
    // Opening it again brings back the same window.
    w->close();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(open(), w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(main.form.window()->findChildren<SpacetimeWindow*>().size(), 1);
}

TEST_F(SpacetimeWindowTest, EventsAppearOnTheFramesThePictureReachesThem)
{
    SpacetimeWindow* w = open();
    TopicProbe probe;
    // The front passes A between frames 359 and 360 and reaches B on 1017.
    const struct {
        long frame;
        int rows;
    } rows[] = {{1, 0}, {359, 0}, {360, 1}, {1016, 1}, {1017, 2}};
    for (const auto& row : rows)
        probe.at(row.frame, [&, row] {
            ASSERT_NE(w->lesson(), nullptr);
            EXPECT_EQ(w->lesson()->lesson, LessonId::TimeDilation);
            EXPECT_EQ(w->frame(), row.frame);
            EXPECT_EQ(w->events()->rowCount(), row.rows) << "frame " << row.frame;
        });
    main.Menu2.Click(2);
    EXPECT_EQ(probe.frames(), 1017);
    EXPECT_EQ(w->frame(), 1017);
    EXPECT_EQ(w->events()->rowCount(), 2);
}

// A lesson chosen inside another takes the diagram; the outer one takes it
// back when it resumes (replayed silently to the frame it had reached). Playing a lesson again from its start (as a replay
// does) shows each frame afresh, not what the previous run left.
TEST_F(SpacetimeWindowTest, FollowsNestedLessonsAndReplays)
{
    SpacetimeWindow* w = open();
    LessonTrail trail;
    {
        TopicProbe probe;
        probe.at(100, [&] { main.Menu2.Click(1); }); // the moving length, 1365 frames, inside frame 101's pump
        probe.at(100 + 1365 + 1, [&] {
            EXPECT_EQ(w->lesson()->lesson, LessonId::TimeDilation);
            EXPECT_EQ(w->frame(), 100); // replayed to the frame it had reached
        });
        main.Menu2.Click(2);
    }
    ASSERT_EQ(trail.trail.size(), 3u);
    EXPECT_EQ(trail.trail[0].lesson, LessonId::TimeDilation);
    EXPECT_EQ(trail.trail[1].lesson, LessonId::MovingLength);
    EXPECT_EQ(trail.trail[1].frame, 1);
    EXPECT_EQ(trail.trail[2].lesson, LessonId::TimeDilation);
    EXPECT_EQ(trail.trail[2].frame, 1); // the outer lesson resumes by a replay from its start
    EXPECT_EQ(w->frame(), 1017);
    EXPECT_EQ(w->events()->rowCount(), 2);

    TopicProbe replay;
    replay.at(250, [&] {
        EXPECT_EQ(w->frame(), 250);
        EXPECT_EQ(w->events()->rowCount(), 0) << "the second event of the first run is gone";
    });
    EXPECT_EQ(w->diagram()->fraction(), 0.0);
    main.Menu2.Click(2);
    EXPECT_EQ(replay.frames(), 1017);
}

TEST_F(SpacetimeWindowTest, OpenedDuringALessonStartsAtItsFrame)
{
    SpacetimeWindow* w = nullptr;
    TopicProbe probe;
    probe.at(400, [&] {
        w = open();
        ASSERT_NE(w->lesson(), nullptr);
        EXPECT_EQ(w->lesson()->lesson, LessonId::MovingLength);
        EXPECT_EQ(w->frame(), 400);
    });
    probe.at(401, [&] { EXPECT_EQ(w->frame(), 401); });
    main.Menu2.Click(1);
    ASSERT_NE(w, nullptr);
}

TEST_F(SpacetimeWindowTest, TurnsToTheOtherFrameInHalfASecond)
{
    SpacetimeWindow* w = open();
    main.Menu2.Click(2);
    w->showFrame(Referential::Moving);
    EXPECT_EQ(w->chosenFrame(), Referential::Moving);
    QTest::qWait(200);
    const double partway = w->diagram()->fraction();
    EXPECT_GT(partway, 0.0);
    EXPECT_LT(partway, 1.0);
    QTest::qWait(500);
    EXPECT_EQ(w->diagram()->fraction(), 1.0);
    // Seen from the train, the front's worldline stands upright: both events at x′ = 0.
    const spacetime::LessonModel& m = *w->lesson();
    const spacetime::DiagramScale s = w->diagram()->scaleFor(QRectF(w->diagram()->rect()));
    const double x1 = s.pixelX(m.shown(m.events[0].rest, 1).x), x2 = s.pixelX(m.shown(m.events[1].rest, 1).x);
    EXPECT_NEAR(x1, x2, 1e-6);
    w->showFrame(Referential::Rest, false);
    EXPECT_EQ(w->diagram()->fraction(), 0.0);
}

TEST_F(SpacetimeWindowTest, TableCopiesAsTabSeparatedTextInTheLocale)
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    main.Show();
    SpacetimeWindow* w = open();
    main.Menu2.Click(2);
    main.cmdTimeDelation.widget()->click();
    main.cmdQuestion.widget()->click();
    main.cmdRefTrain.widget()->click();
    const QStringList lines = w->tableText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], QStringLiteral("Événement\tt (s)\tx (c·s)\tt′ (s)\tx′ (c·s)\tBill (s)\tBob (s)\tHorloge A (s)\t"
                                       "Horloge B (s)"));
    EXPECT_EQ(lines[1], QStringLiteral("L'horloge A en face de Bob\t0\t0\t0\t0\t\t0\t0\t"));
    // One instant of the train: both rows at t′ = 3 s, 3.2 s apart on the rails.
    EXPECT_EQ(lines[2], QStringLiteral("Bob en face de B\t5\t4\t3\t0\t\t3\t\t5"));
    EXPECT_EQ(lines[3], QStringLiteral("Bill en face de A\t1,8\t0\t3\t-2,4\t3\t\t1,8\t"));

    // "Copier le tableau" and Ctrl+C in this window put it on the clipboard.
    QGuiApplication::clipboard()->clear();
    for (QPushButton* b : w->findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("Copier le tableau"))
            b->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), w->tableText());
    QGuiApplication::clipboard()->clear();
    QApplication::setActiveWindow(w);
    ASSERT_EQ(QApplication::activeWindow(), w);
    QTest::keyClick(w->diagram(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), w->tableText());
    // The main window's Ctrl+C still copies the picture.
    QGuiApplication::clipboard()->clear();
    QApplication::setActiveWindow(main.form.window());
    ASSERT_EQ(QApplication::activeWindow(), main.form.window());
    QTest::keyClick(main.MainPicture.host(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_FALSE(QGuiApplication::clipboard()->image().isNull());
    QLocale::setDefault(before);
}

TEST_F(SpacetimeWindowTest, SavesTheDiagramAsSvgOrPng)
{
    SpacetimeWindow* w = open();
    main.Menu3.Click(2);
    w->setOtherAxes(true);
    QTemporaryDir dir;
    const QString svg = dir.filePath(QStringLiteral("diagramme.svg"));
    const QString png = dir.filePath(QStringLiteral("diagramme.png"));
    ASSERT_TRUE(w->saveDiagram(svg));
    ASSERT_TRUE(w->saveDiagram(png));
    QSvgRenderer renderer(svg);
    EXPECT_TRUE(renderer.isValid());
    const QImage image(png);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), w->diagram()->size().expandedTo(w->diagram()->sizeHint()));
    // Not a blank page: the worldlines and the events are on it.
    int coloured = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            coloured += QColor(image.pixel(x, y)).saturation() > 100;
    EXPECT_GT(coloured, 200);
    // A folder that does not exist: refused, nothing written.
    EXPECT_FALSE(w->saveDiagram(dir.filePath(QStringLiteral("absent/diagramme.svg"))));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("absent/diagramme.svg"))));
    if (qEnvironmentVariableIsSet("KESTRAVO_KEEP_DIAGRAM"))
        image.save(qEnvironmentVariable("KESTRAVO_KEEP_DIAGRAM"));
}

// Frame after frame only the line "maintenant" is repainted; what reaches the
// screen must still be the whole diagram of that frame, with no trail left.
TEST_F(SpacetimeWindowTest, RepaintsOnlyTheLineYetShowsTheWholeFrame)
{
    SpacetimeWindow* w = open();
    TopicProbe probe;
    // From frame 600 on, seen from the train: the line "maintenant" is tilted.
    probe.at(600, [&] { w->showFrame(Referential::Moving, false); });
    for (long frame : {500L, 740L, 1000L})
        probe.at(frame, [&, frame] {
            QCoreApplication::processEvents(); // this frame's paint
            SpacetimeDiagramView* view = w->diagram();
            const QImage onScreen = view->screen()->grabWindow(w->winId()).toImage().copy(
                QRect(view->mapTo(w, QPoint(0, 0)), view->size()));
            QImage fresh(view->size(), QImage::Format_RGB32);
            QPainter painter(&fresh);
            view->render(painter, QRectF(view->rect()));
            painter.end();
            EXPECT_EQ(onScreen.convertToFormat(QImage::Format_RGB32), fresh) << "frame " << frame;
        });
    main.Menu2.Click(2);
}

// Switching to English while the window is open rewrites its texts, the
// table's header and rows and the frame names included.
TEST_F(SpacetimeWindowTest, FollowsTheLanguage)
{
    LanguageScope scope;
    ASSERT_TRUE(scope.valid());
    SpacetimeWindow* w = open();
    main.Menu3.Click(2);
    Language::instance().choose(QStringLiteral("en"));
    QCoreApplication::processEvents();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Spacetime diagram"));
    const QStringList lines = w->tableText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Event\tt (u)\tx (c·u)"))) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("The central ship sends both signals\t")));
    QStringList radios;
    for (QRadioButton* r : w->findChildren<QRadioButton*>())
        radios << r->text();
    EXPECT_EQ(radios, QStringList({QStringLiteral("laboratory"), QStringLiteral("ships")}));
    QStringList buttons;
    for (QPushButton* b : w->findChildren<QPushButton*>())
        buttons << b->text();
    EXPECT_EQ(buttons, QStringList({QStringLiteral("Copy table"), QStringLiteral("Save diagram…")}));
}

// Closing the window in the middle of a lesson leaves the lesson exactly as
// it plays without it.
TEST_F(SpacetimeWindowTest, ClosingItChangesNothingInTheLesson)
{
    main.Menu2.Click(1);
    const QImage alone = main.MainPicture.surface().image().copy();
    const QString comment = main.lblComments.Caption();

    SpacetimeWindow* w = open();
    TopicProbe probe;
    probe.at(700, [&] { w->close(); });
    main.Menu2.Click(1);
    EXPECT_EQ(probe.frames(), 1365);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(main.MainPicture.surface().image(), alone);
    EXPECT_EQ(main.lblComments.Caption(), comment);
    EXPECT_EQ(main.lblTimer(0).Caption(), QStringLiteral("2,0 s"));
}
