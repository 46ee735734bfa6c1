// The window "Diagramme d'espace-temps": opened from "Affichage", following
// the lesson of the main window frame by frame (nested lessons and replays
// too), turning to the other frame, copying its table and saving its diagram.
#include "LanguageScope.h"
#include "SaveHelpers.h"
#include "TopicProbe.h"

#include "diagram/DiagramOptions.h"
#include "diagram/SpacetimeDiagramView.h"
#include "diagram/SpacetimeEventsTable.h"
#include "diagram/SpacetimeWindow.h"
#include "handout/HandoutDialog.h"
#include "shell/ClassroomMenus.h"
#include "shell/MainForm.h"
#include "spacetime/LessonFrames.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QTableView>
#include <QLabel>
#include <QCheckBox>
#include <QFontInfo>
#include <QHeaderView>
#include <QPainter>
#include <QScreen>
#include <QPushButton>
#include <QRadioButton>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <utility>

#include <map>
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

// What the diagram shows on screen now, and the same diagram painted afresh.
std::pair<QImage, QImage> shownAndFresh(SpacetimeWindow* w)
{
    QCoreApplication::processEvents(); // this frame's paint
    SpacetimeDiagramView* view = w->diagram();
    const QImage onScreen = view->screen()->grabWindow(w->winId()).toImage().copy(
        QRect(view->mapTo(w, QPoint(0, 0)), view->size()));
    QImage fresh(view->size(), QImage::Format_RGB32);
    QPainter painter(&fresh);
    view->render(painter, QRectF(view->rect()));
    painter.end();
    return {onScreen.convertToFormat(QImage::Format_RGB32), fresh};
}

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
    // Seen from the rails, rows in the order of rail time: Bill meets A at
    // 1,8 s, before Bob meets B at 5 s. The clocks' readings come first.
    QStringList lines = w->tableText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], QStringLiteral("Événement\tBill (s)\tBob (s)\tHorloge A (s)\tHorloge B (s)\tt (s)\tx (c·s)\t"
                                       "t′ (s)\tx′ (c·s)"));
    EXPECT_EQ(lines[1], QStringLiteral("L'horloge A en face de Bob\t\t0\t0\t\t0\t0\t0\t0"));
    EXPECT_EQ(lines[2], QStringLiteral("Bill en face de A\t3\t\t1,8\t\t1,8\t0\t3\t-2,4"));
    EXPECT_EQ(lines[3], QStringLiteral("Bob en face de B\t\t3\t\t5\t5\t4\t3\t0"));
    // For a spreadsheet: commas, decimal points.
    const QStringList csv = w->events()->csv().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(csv.size(), 4);
    EXPECT_EQ(csv[2], QStringLiteral("Bill en face de A,3,,1.8,,1.8,0,3,-2.4"));

    // Seen from the train both meetings are at t′ = 3 s: the order the
    // lesson reaches them.
    w->showFrame(Referential::Moving, false);
    lines = w->tableText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("Bob en face de B\t")));
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("Bill en face de A\t")));
    w->showFrame(Referential::Rest, false);

    // "Copier le tableau" and Ctrl+C in this window put it on the clipboard.
    QGuiApplication::clipboard()->clear();
    for (QPushButton* b : w->findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("Copier le tableau"))
            b->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), w->tableText());
    EXPECT_EQ(QString::fromUtf8(QGuiApplication::clipboard()->mimeData()->data(QStringLiteral("text/csv"))),
              w->events()->csv());
    QGuiApplication::clipboard()->clear();
    for (QPushButton* b : w->findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("Copier en CSV"))
            b->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), w->events()->csv());
    QGuiApplication::clipboard()->clear();
    // Docked in the shown main window on this screen: its keys work from inside it.
    QApplication::setActiveWindow(w->window());
    ASSERT_EQ(QApplication::activeWindow(), w->window());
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
    ASSERT_EQ(w->saveDiagram(svg), QString());
    ASSERT_EQ(w->saveDiagram(png), QString());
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
    // The drawing keeps its lines in the plot: nothing coloured over the
    // scale around it (the scale and titles are black).
    QImage drawn(image.size(), QImage::Format_RGB32);
    drawn.fill(Qt::white);
    QPainter painter(&drawn);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(image.size())));
    painter.end();
    const QRect plot = QRect(QPoint(0, 0), image.size()).adjusted(58 - 2, 26 - 2, -18 + 2, -40 + 2);
    int outside = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            outside += !plot.contains(x, y) && QColor(drawn.pixel(x, y)).saturation() > 60;
    EXPECT_EQ(outside, 0);
    // A folder that does not exist: refused, nothing written.
    EXPECT_TRUE(w->saveDiagram(dir.filePath(QStringLiteral("absent/diagramme.svg"))).contains("n'existe pas"));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("absent/diagramme.svg"))));
    if (qEnvironmentVariableIsSet("KESTRAVO_KEEP_DIAGRAM"))
        image.save(qEnvironmentVariable("KESTRAVO_KEEP_DIAGRAM"));
}

// "Enregistrer le diagramme…" uses the handouts' dialog: "old" typed where
// old.svg exists asks before replacing it, and "Non" leaves it as it was.
TEST_F(SpacetimeWindowTest, SavingAsksBeforeReplacingANameTypedWithoutItsSuffix)
{
    using namespace saving;
    SpacetimeWindow* w = open();
    main.Menu3.Click(2);
    ScratchSettings settings;
    QTemporaryDir scratch;
    const QDir dir(scratch.path());
    const QByteArray old = "the diagram of last week";
    ASSERT_TRUE(writeFile(dir.filePath("old.svg"), old));
    HandoutDialog::rememberFolder(dir.path());

    QPushButton* save = nullptr;
    for (QPushButton* b : w->findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("Enregistrer le diagramme…"))
            save = b;
    ASSERT_NE(save, nullptr);

    QString question;
    bool typed = false;
    ModalDriver user([&](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            question = box->text();
            box->button(QMessageBox::No)->click();
            return true;
        }
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog)
            return false;
        if (typed) {
            dialog->reject(); // back in the dialog after "Non": cancel
            return true;
        }
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!name)
            return false;
        EXPECT_EQ(QDir(dialog->directory()), dir);
        name->setText(dir.filePath("old"));
        typed = true;
        // Pressed from the event loop, so the question it asks is answered
        // by this driver in turn.
        QTimer::singleShot(0, dialog, [dialog] { pressSave(*dialog); });
        return true;
    });
    save->click();

    EXPECT_TRUE(question.contains(QStringLiteral("old.svg"))) << "asked before replacing: " << question.toStdString();
    EXPECT_EQ(contents(dir.filePath("old.svg")), old) << "the file is left as it was";
    EXPECT_FALSE(QFile::exists(dir.filePath("old"))) << "nor saved under the bare name";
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
            const auto [onScreen, fresh] = shownAndFresh(w);
            EXPECT_EQ(onScreen, fresh) << "frame " << frame;
        });
    main.Menu2.Click(2);
}

// With every option on, in the runs whose line "maintenant" is tilted or
// moves on every frame, the screen after each frame is the diagram painted
// afresh for it, though only what changed was repainted; after a change of
// text size the labels are measured again, in the new font.
TEST_F(SpacetimeWindowTest, FrameAfterFrameEveryOptionShowsTheWholeDiagram)
{
    SpacetimeWindow* w = open();
    ASSERT_NE(w, nullptr);
    w->setOtherAxes(true);
    w->options()->hyperbolae()->setChecked(true);
    w->options()->simultaneity()->setChecked(true);
    SpacetimeDiagramView* view = w->diagram();
    auto expectOnScreenIsFresh = [&](const char* run, long frame) {
        const auto [onScreen, fresh] = shownAndFresh(w);
        EXPECT_EQ(onScreen, fresh) << run << ", frame " << frame;
    };
    for (const auto& [lesson, run] : {std::pair{LessonId::TrainReference, "Ref. Train"},
                                      std::pair{LessonId::SimultaneityRockets, "Simultanéité, cas 1"}}) {
        w->showLessonFrame(lesson, 0);
        w->selectEvent(0);
        QCoreApplication::processEvents();
        const long last = w->lesson()->mapping.lastFrame;
        ASSERT_GT(last, 100) << run;
        for (long frame = 1; frame <= last; ++frame) {
            w->lessonFrame(lesson, frame);
            if (frame % 37 == 0 || frame == last)
                expectOnScreenIsFresh(run, frame);
            else
                QCoreApplication::processEvents();
        }
    }
    // Larger text half-way through a run.
    w->showLessonFrame(LessonId::TrainReference, 300);
    QCoreApplication::processEvents();
    w->setZoom(2);
    for (long frame = 301; frame <= 320; ++frame)
        w->lessonFrame(LessonId::TrainReference, frame);
    // The grid's numbers and the axes' names grow with the labels.
    expectOnScreenIsFresh("Ref. Train, text twice as large", 320);
    const QFontMetricsF fm(view->font());
    const auto labels = view->labels(QRectF(view->rect()));
    ASSERT_FALSE(labels.empty());
    for (const auto& label : labels)
        EXPECT_DOUBLE_EQ(label.box.width(), fm.horizontalAdvance(label.text) + 4) << label.text.toStdString();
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
    EXPECT_EQ(buttons, QStringList({QStringLiteral("Copy table"), QStringLiteral("Copy as CSV"),
                                    QStringLiteral("Save diagram…")}));
    // The notes and the units line too, with English numbers.
    auto* notes = w->findChild<QLabel*>(QStringLiteral("spacetimeNotes"));
    ASSERT_TRUE(notes);
    EXPECT_TRUE(notes->text().startsWith(QStringLiteral("Good to know: Cases 1 and 2"))) << notes->text().toStdString();
    EXPECT_TRUE(notes->text().contains(QStringLiteral("111.1 c·u in case 1"))) << notes->text().toStdString();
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

// At its default size the window shows every clock's reading without
// scrolling, whatever the lesson, says in words what its units are and
// where the animation departs from the physics, with the figures a separate
// calculation gives.
TEST(SpacetimeTable, FitsItsReadingsAndExplainsItsUnits)
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    SpacetimeWindow w(777);
    w.show();
    auto* table = w.findChild<QTableView*>();
    auto* units = w.findChild<QLabel*>(QStringLiteral("spacetimeUnits"));
    auto* notes = w.findChild<QLabel*>(QStringLiteral("spacetimeNotes"));
    ASSERT_TRUE(table && units && notes);
    // What each run's "À savoir" must state; nothing for the others.
    const std::map<LessonId, QStringList> expected{
        {LessonId::TimeDilation, {QStringLiteral("5 s contre 3 s"), QStringLiteral("5 : 3")}},
        {LessonId::TrainReference, {QStringLiteral("3,2 s quand A passe devant Bob")}},
        {LessonId::MovingLength, {QStringLiteral("236,7 m"), QStringLiteral("200 m")}},
        {LessonId::SimultaneityRockets, {QStringLiteral("111,1 c·u dans le cas 1"), QStringLiteral("124 c·u")}},
        {LessonId::SimultaneityLab, {QStringLiteral("111,1 c·u dans le cas 1"), QStringLiteral("124 c·u")}},
        {LessonId::SimultaneityClassical,
         {QStringLiteral("galiléenne"), QStringLiteral("1,44 c"), QStringLiteral("0,56 c")}},
    };
    for (int id = 0; id < spacetime::LessonCount; ++id) {
        spacetime::LessonFrames::shown(LessonId(id), 100000); // every event reached
        QCoreApplication::processEvents();
        const int clocks = table->model()->columnCount() - 5;
        for (int c = 1; c <= clocks; ++c)
            EXPECT_LE(table->columnViewportPosition(c) + table->columnWidth(c), table->viewport()->width())
                << "run " << id << ", column " << table->model()->headerData(c, Qt::Horizontal).toString().toStdString();
        const QString text = units->text();
        if (w.lesson()->units.distance == std::string("c·u")) {
            EXPECT_TRUE(text.contains(QStringLiteral("l'unité de temps de la leçon")) &&
                        text.contains(QStringLiteral("la distance que la lumière parcourt en 1 u")))
                << text.toStdString();
        }
        const auto facts = expected.find(LessonId(id));
        EXPECT_EQ(notes->isVisibleTo(&w), facts != expected.end()) << "run " << id;
        if (facts != expected.end()) {
            EXPECT_TRUE(notes->text().startsWith(QStringLiteral("À savoir : "))) << notes->text().toStdString();
            for (const QString& fact : facts->second)
                EXPECT_TRUE(notes->text().contains(fact)) << notes->text().toStdString();
        }
    }
    QLocale::setDefault(before);
}

// Ctrl+plus and Ctrl+minus size the diagram's and the table's text in this
// window, Ctrl+0 brings them back; "Grand affichage" makes text a projector
// shows at least 18 pixels high.
TEST(SpacetimeTable, TextGrowsForTheBackRow)
{
    SpacetimeWindow w(777);
    w.show();
    QApplication::setActiveWindow(&w);
    auto* table = w.findChild<QTableView*>();
    ASSERT_TRUE(table);
    const int usual = QFontInfo(w.diagram()->font()).pixelSize();
    QTest::keyClick(w.diagram(), Qt::Key_Plus, Qt::ControlModifier);
    QTest::keyClick(w.diagram(), Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_GT(QFontInfo(w.diagram()->font()).pixelSize(), usual);
    EXPECT_EQ(QFontInfo(table->font()).pixelSize(), QFontInfo(w.diagram()->font()).pixelSize());
    QTest::keyClick(w.diagram(), Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_GT(QFontInfo(w.diagram()->font()).pixelSize(), usual);
    QTest::keyClick(w.diagram(), Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(QFontInfo(w.diagram()->font()).pixelSize(), usual);

    QCheckBox* large = nullptr;
    for (QCheckBox* c : w.findChildren<QCheckBox*>())
        if (c->text() == QStringLiteral("Grand affichage"))
            large = c;
    ASSERT_TRUE(large);
    large->click();
    EXPECT_GE(QFontInfo(w.diagram()->font()).pixelSize(), 18);
    EXPECT_GE(QFontInfo(table->font()).pixelSize(), 18);
    large->click();
    EXPECT_EQ(QFontInfo(w.diagram()->font()).pixelSize(), usual);
}
