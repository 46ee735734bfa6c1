// The laboratory window as a user sees it: the train of Einstein painted
// where its worldlines put it in each frame, the clocks' readings, the
// events table in the language's numbers, the observer and physics
// switches, the time controls and keys, a bad scenario file, the menu of the
// main window, and the window on a 1024x768 screen.
#include "LanguageScope.h"

#include "laboratory/BuiltInScenarios.h"
#include "laboratory/ScenarioReader.h"
#include "labwindow/LabBetaSlider.h"
#include "labwindow/LabDiagramView.h"
#include "labwindow/LabEventsModel.h"
#include "labwindow/LabSceneView.h"
#include "labwindow/LaboratoryMenu.h"
#include "labwindow/LabObjectsPanel.h"
#include "labwindow/LabPropertiesModel.h"
#include "labwindow/LaboratoryWindow.h"
#include "platform/Announcer.h"
#include "platform/FocusRing.h"
#include "spacetime/DiagramPalette.h"
#include "platform/Screen.h"
#include "shell/MainForm.h"
#include "laboratory/ScenarioEdit.h"
#include "labwindow/LabEditor.h"
#include "platform/EventPump.h"

#include "SaveHelpers.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QTimer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QPushButton>
#include <QSettings>
#include <QSlider>
#include <QSpinBox>
#include <QStyleOptionSlider>
#include <QMouseEvent>
#include <QListView>
#include <QTest>
#include <QTableView>
#include <QHeaderView>
#include <QTextBrowser>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <tuple>

using namespace laboratory;

namespace {

class LaboratoryWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<LaboratoryWindow>();
        ASSERT_TRUE(window->openScenario(QStringLiteral("train-einstein")));
        window->resize(1000, 700);
        window->show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        window.reset();
        Screen::setSizeForTesting(0, 0);
    }

    QImage sceneImage() const { return window->scene()->grab().toImage(); }

    // Column and text of a row of the table, found by its name.
    int rowNamed(const QString& name) const
    {
        for (int r = 0; r < window->events()->rowCount(); ++r)
            if (window->events()->text(r, 0) == name)
                return r;
        ADD_FAILURE() << "no row " << name.toStdString();
        return -1;
    }
    int column(const QString& header) const
    {
        for (int c = 0; c < window->events()->columnCount(); ++c)
            if (window->events()->header(c) == header)
                return c;
        ADD_FAILURE() << "no column " << header.toStdString();
        return -1;
    }

    std::unique_ptr<LaboratoryWindow> window;
};

bool near(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 12;
}

} // namespace

TEST_F(LaboratoryWindowTest, OpensInTheReferenceFrameWithItsTitleAndCommentary)
{
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Laboratoire — Le train d'Einstein"));
    EXPECT_TRUE(window->isWindow());
    EXPECT_EQ(window->frame(), 0);
    EXPECT_EQ(window->physics(), Physics::Einstein);
    EXPECT_TRUE(window->commentary()->toPlainText().startsWith(QStringLiteral("La foudre frappe")));
    EXPECT_DOUBLE_EQ(window->time(), window->timeSpan().from);
    EXPECT_EQ(window->gammaLabel()->text(), QStringLiteral("β = 0,00   γ = 1,000"));
}

// The train's ends and the lightning, painted to the pixel where the model
// puts them: contracted to 8 on the rails, 10 long on the train; the strikes
// together on the rails, the front one first on the train.
TEST_F(LaboratoryWindowTest, SceneShowsTheTrainAndFlashesWhereTheyAre)
{
    struct Case {
        int frame;
        double T;
        double rear, front;
        std::vector<double> flashes, noFlash;
    };
    const Case cases[] = {
        {0, 0.05, -4 + 0.03, 4 + 0.03, {-4, 4}, {}},
        {0, 2, -2.8, 5.2, {}, {-4, 4}},
        {1, -2.95, -5, 5, {5}, {-5}},
        {1, 3.05, -5, 5, {-5}, {5}},
    };
    for (const Case& c : cases) {
        window->chooseFrame(c.frame);
        window->setTime(c.T);
        ASSERT_DOUBLE_EQ(window->time(), c.T);
        const QImage image = sceneImage();
        const LabPlot plot = window->scene()->plot();
        const SceneRows rows = window->scene()->rows();
        const int y = int(rows.trainTop(0) + 2);
        const auto where = ::testing::Message() << "frame " << c.frame << " T " << c.T;
        const int rear = int(std::lround(plot.px(c.rear)));
        const int front = int(std::lround(plot.px(c.front)));
        EXPECT_TRUE(near(image.pixelColor(rear + 1, y), LabSceneView::TrainColor)) << where << " rear inside";
        EXPECT_FALSE(near(image.pixelColor(rear - 2, y), LabSceneView::TrainColor)) << where << " rear outside";
        EXPECT_TRUE(near(image.pixelColor(front - 2, y), LabSceneView::TrainColor)) << where << " front inside";
        EXPECT_FALSE(near(image.pixelColor(front + 1, y), LabSceneView::TrainColor)) << where << " front outside";
        for (double x : c.flashes)
            EXPECT_TRUE(near(image.pixelColor(int(std::lround(plot.px(x))), int(rows.light())), LabSceneView::FlashColor))
                << where << " flash at " << x;
        for (double x : c.noFlash)
            EXPECT_FALSE(near(image.pixelColor(int(std::lround(plot.px(x))), int(rows.light())), LabSceneView::FlashColor))
                << where << " no flash at " << x;
    }
}

// Each clock shows its own time: the passenger's runs slow on the rails, the
// platform's on the train; the numbers follow the language.
TEST_F(LaboratoryWindowTest, ClocksShowTheirOwnReadings)
{
    auto readings = [&] {
        QApplication::processEvents();
        window->scene()->repaint();
        QMap<QString, QString> shown;
        for (const auto& clock : window->scene()->shownClocks())
            shown[clock.name] = clock.reading;
        return shown;
    };
    window->setTime(5);
    auto shown = readings();
    EXPECT_EQ(shown.value(QStringLiteral("passager")), QStringLiteral("4,00"));
    EXPECT_EQ(shown.value(QStringLiteral("observateur du quai")), QStringLiteral("5,00"));
    window->chooseFrame(1);
    window->setTime(2.5);
    shown = readings();
    EXPECT_EQ(shown.value(QStringLiteral("passager")), QStringLiteral("2,50"));
    EXPECT_EQ(shown.value(QStringLiteral("observateur du quai")), QStringLiteral("2,00"));

    LanguageScope scope;
    ::Language::instance().apply(QStringLiteral("en"));
    QApplication::processEvents();
    shown = readings();
    EXPECT_EQ(shown.value(QStringLiteral("passenger")), QStringLiteral("2.50"));
    EXPECT_EQ(shown.value(QStringLiteral("platform observer")), QStringLiteral("2.00"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Laboratory — Einstein's train"));
    EXPECT_TRUE(window->commentary()->toPlainText().startsWith(QStringLiteral("Lightning strikes")));
}

// Rows in order of time in the chosen frame, numbers with the language's
// decimal mark, copied as tab-separated text by the button and Ctrl+C.
TEST_F(LaboratoryWindowTest, EventsTableRowsAndCopy)
{
    LabEventsModel* table = window->events();
    EXPECT_EQ(table->rowCount(), int(window->experiment()->events().size()));
    EXPECT_EQ(table->text(0, 0), QStringLiteral("éclair avant"));
    EXPECT_EQ(table->text(1, 0), QStringLiteral("éclair arrière"));
    // The passenger meets the front flash at t = 2.5, x = 1.5, reading 2.
    const int row = rowNamed(QStringLiteral("passager reçoit éclair avant"));
    EXPECT_EQ(table->text(row, column(QStringLiteral("t (rails)"))), QStringLiteral("2,5"));
    EXPECT_EQ(table->text(row, column(QStringLiteral("x (rails)"))), QStringLiteral("1,5"));
    EXPECT_EQ(table->text(row, column(QStringLiteral("t (train)"))), QStringLiteral("2"));
    EXPECT_EQ(table->text(row, column(QStringLiteral("x (train)"))), QStringLiteral("0"));
    EXPECT_EQ(table->text(row, column(QStringLiteral("τ (passager)"))), QStringLiteral("2"));
    EXPECT_EQ(table->text(row, column(QStringLiteral("τ (observateur du quai)"))), QString());

    QGuiApplication::clipboard()->clear();
    QTest::keyClick(window.get(), Qt::Key_C, Qt::ControlModifier);
    const QString copied = QGuiApplication::clipboard()->text();
    const QStringList lines = copied.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), table->rowCount() + 1);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Événement\tt (rails)\tx (rails)\tt (train)\tx (train)\tτ (")));
    EXPECT_TRUE(lines.contains(QStringLiteral("passager reçoit éclair avant\t2,5\t1,5\t2\t0\t2\t")))
        << copied.toStdString();
}

// The observer's frame: rows follow its time, β and γ shown; a free β in
// between; Galileo's physics changes the train's times and gives them back.
TEST_F(LaboratoryWindowTest, FrameAndPhysicsSwitches)
{
    LabEventsModel* table = window->events();
    const int tTrain = column(QStringLiteral("t (train)"));
    window->chooseFrame(1);
    EXPECT_EQ(window->gammaLabel()->text(), QStringLiteral("β = 0,60   γ = 1,250"));
    EXPECT_EQ(table->text(0, 0), QStringLiteral("éclair avant"));
    EXPECT_EQ(table->text(0, tTrain), QStringLiteral("-3"));
    EXPECT_EQ(table->text(rowNamed(QStringLiteral("éclair arrière")), tTrain), QStringLiteral("3"));

    window->setFreeBeta(-0.8);
    EXPECT_EQ(window->frame(), -1);
    EXPECT_EQ(window->gammaLabel()->text(), QStringLiteral("β = -0,80   γ = 1,667"));
    window->setFreeBeta(5);
    EXPECT_DOUBLE_EQ(window->beta(), LaboratoryWindow::MaxBeta);
    window->chooseFrame(1);

    // The rows go by the observer's time, in each physics and after a
    // round trip through the other frame.
    auto rowsFollowTheTrainsTime = [&] {
        for (int r = 1; r < table->rowCount(); ++r)
            if (table->text(r - 1, tTrain).replace(QLatin1Char(','), QLatin1Char('.')).toDouble()
                > table->text(r, tTrain).replace(QLatin1Char(','), QLatin1Char('.')).toDouble())
                return false;
        return true;
    };
    EXPECT_TRUE(rowsFollowTheTrainsTime());
    const QString einstein = window->tableText();
    window->chooseFrame(0);
    window->chooseFrame(1);
    EXPECT_EQ(window->tableText(), einstein);
    window->setPhysics(Physics::Galilee);
    EXPECT_TRUE(rowsFollowTheTrainsTime());
    EXPECT_EQ(table->text(rowNamed(QStringLiteral("éclair avant")), tTrain), QStringLiteral("0"));
    EXPECT_EQ(table->text(rowNamed(QStringLiteral("éclair arrière")), tTrain), QStringLiteral("0"));
    EXPECT_NE(window->tableText(), einstein);
    EXPECT_EQ(window->frame(), 1) << "the same observer";
    window->setPhysics(Physics::Einstein);
    EXPECT_EQ(window->tableText(), einstein);
}

// "Autres axes" draws another frame's axes in the diagram, as the user
// chooses it from the list (named for screen readers by its label), for any
// observer and in the physics chosen; "aucun" takes them away, and another
// scenario opens without them.
TEST_F(LaboratoryWindowTest, OtherAxesChosenFromTheirList)
{
    QComboBox* choice = window->otherAxesChoice();
    ASSERT_EQ(choice->count(), 3);
    EXPECT_EQ(choice->itemText(0), QStringLiteral("aucun"));
    EXPECT_EQ(choice->itemText(2), QStringLiteral("train"));
    EXPECT_EQ(choice->currentIndex(), 0);
    EXPECT_FALSE(window->diagram()->otherFrame());
    const QList<QLabel*> labels = window->findChildren<QLabel*>();
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [&](QLabel* l) {
        return l->buddy() == choice && l->text() == QStringLiteral("Autres axes :");
    }));

    QApplication::processEvents();
    choice->setFocus();
    QTest::keyClick(choice, Qt::Key_Down); // "train"
    QTest::keyClick(choice, Qt::Key_Down);
    EXPECT_EQ(choice->currentIndex(), 2);
    EXPECT_EQ(window->otherFrame(), 1);
    ASSERT_TRUE(window->diagram()->otherFrame());
    EXPECT_DOUBLE_EQ(window->diagram()->otherFrame()->beta(), 0.6);
    QApplication::processEvents();
    EXPECT_FALSE(window->diagram()->otherTicks().empty());
    // Seen from the train, it is the train's own frame: nothing more drawn.
    window->chooseFrame(1);
    QApplication::processEvents();
    EXPECT_TRUE(window->diagram()->otherTicks().empty());
    window->chooseFrame(0);
    window->setPhysics(Physics::Galilee);
    QApplication::processEvents();
    EXPECT_EQ(window->otherFrame(), 1) << "kept through a change of physics";
    EXPECT_FALSE(window->diagram()->otherTicks().empty());
    window->setPhysics(Physics::Einstein);

    window->chooseOtherFrame(-1);
    EXPECT_EQ(choice->currentIndex(), 0);
    EXPECT_FALSE(window->diagram()->otherFrame());
    window->chooseOtherFrame(1);
    ASSERT_TRUE(window->openScenario(QStringLiteral("jumeaux")));
    EXPECT_EQ(window->otherFrame(), -1);
    EXPECT_EQ(choice->currentIndex(), 0);
    EXPECT_FALSE(window->diagram()->otherFrame());
}

// A change of observer puts the same rows in another order: the current row
// stays on its event, and the columns keep their widths, in which every cell
// and heading fits; a new experiment (the other physics) fits them afresh.
TEST_F(LaboratoryWindowTest, FrameSwitchKeepsTheCurrentEventAndTheColumns)
{
    LabEventsModel* table = window->events();
    QTableView* view = nullptr;
    for (QTableView* candidate : window->findChildren<QTableView*>())
        if (candidate->model() == table)
            view = candidate;
    ASSERT_NE(view, nullptr);
    auto widths = [&] {
        std::vector<int> w;
        for (int c = 0; c < table->columnCount(); ++c)
            w.push_back(view->columnWidth(c));
        return w;
    };
    auto everythingFits = [&] {
        for (int c = 0; c < table->columnCount(); ++c) {
            if (view->horizontalHeader()->sectionSizeHint(c) > view->columnWidth(c))
                return false;
            for (int r = 0; r < table->rowCount(); ++r)
                if (view->sizeHintForIndex(table->index(r, c)).width() > view->columnWidth(c))
                    return false;
        }
        return true;
    };
    EXPECT_TRUE(everythingFits());
    const int rear = rowNamed(QStringLiteral("éclair arrière"));
    view->setCurrentIndex(table->index(rear, 2));
    const std::vector<int> before = widths();

    window->chooseFrame(1);
    const int moved = rowNamed(QStringLiteral("éclair arrière"));
    EXPECT_NE(moved, rear) << "the train's time puts the rear strike after the front one";
    EXPECT_EQ(view->currentIndex().row(), moved);
    EXPECT_EQ(view->currentIndex().column(), 2);
    EXPECT_EQ(widths(), before);
    EXPECT_TRUE(everythingFits());
    window->chooseFrame(0);
    EXPECT_EQ(view->currentIndex().row(), rear);

    window->setPhysics(Physics::Galilee);
    EXPECT_TRUE(everythingFits());
    window->setPhysics(Physics::Einstein);
    EXPECT_EQ(widths(), before);
}

// Play moves the observer's time on with the timer's ticks and stops at the
// end; Home, End and the arrows move it by hand.
TEST_F(LaboratoryWindowTest, TimeControlsAndKeys)
{
    const Span span = window->timeSpan();
    window->play();
    EXPECT_TRUE(window->playing());
    window->advance(1.5);
    EXPECT_DOUBLE_EQ(window->time(), span.from + 1.5);
    window->setPace(2);
    window->advance(0.5);
    EXPECT_DOUBLE_EQ(window->time(), span.from + 2.5);
    window->advance(1e6);
    EXPECT_DOUBLE_EQ(window->time(), span.to);
    EXPECT_FALSE(window->playing());

    QTest::keyClick(window.get(), Qt::Key_Home);
    EXPECT_DOUBLE_EQ(window->time(), span.from);
    // The time reached is said to screen readers, in its turn after what was
    // said just before.
    const QString reached = window->timeLabel()->text();
    EXPECT_TRUE(reached.startsWith(QStringLiteral("t′ = ")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->announcer()->lastSaid() == reached; }, 5000))
        << window->announcer()->lastSaid().toStdString();
    QTest::keyClick(window.get(), Qt::Key_Right);
    QTest::keyClick(window.get(), Qt::Key_Right);
    EXPECT_NEAR(window->time(), span.from + 2 * window->stepSize(), 1e-12);
    QTest::keyClick(window.get(), Qt::Key_Left);
    EXPECT_NEAR(window->time(), span.from + window->stepSize(), 1e-12);
    QTest::keyClick(window.get(), Qt::Key_End);
    EXPECT_DOUBLE_EQ(window->time(), span.to);
    EXPECT_TRUE(window->timeLabel()->text().startsWith(QStringLiteral("t′ = ")));

    // The time's label keeps one size, and every reading fits in it.
    const QSize labelSize = window->timeLabel()->size();
    for (double fraction : {0.0, 0.37, 0.999, 1.0}) {
        window->setTime(span.from + fraction * span.length());
        QApplication::processEvents();
        const QLabel* label = window->timeLabel();
        EXPECT_EQ(label->size(), labelSize) << "at " << fraction;
        EXPECT_GE(label->width(), QFontMetrics(label->font()).horizontalAdvance(label->text()))
            << label->text().toStdString();
    }

    // Playing from the end starts again; the real timer moves time on.
    window->play();
    EXPECT_DOUBLE_EQ(window->time(), span.from);
    QTest::qWait(3 * LaboratoryWindow::TickMilliseconds);
    EXPECT_GT(window->time(), span.from);
    window->pause();

    QTest::keyClick(window.get(), Qt::Key_F11);
    EXPECT_TRUE(window->windowState() & Qt::WindowFullScreen);
    QTest::keyClick(window.get(), Qt::Key_F11);
    EXPECT_FALSE(window->windowState() & Qt::WindowFullScreen);
}

// The time keys move the time where nothing else would take them (a
// transport button); a focused control that has keys of its own for them
// keeps them: the β slider steps β, the table and the list move in their rows.
TEST_F(LaboratoryWindowTest, TheFocusedControlKeepsItsOwnKeys)
{
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    window->setTime(window->timeSpan().from + 1);
    struct Case {
        const char* control;
        QWidget* widget;
        Qt::Key key;
        bool timeMoves;
    };
    const Case cases[] = {
        {"Lecture", window->playButton(), Qt::Key_Right, true},
        {"Lecture", window->playButton(), Qt::Key_Home, true},
        {"β slider", window->betaSlider(), Qt::Key_Right, false},
        {"β slider", window->betaSlider(), Qt::Key_Home, false},
        {"β field", window->betaField(), Qt::Key_Home, false},
        {"β field", window->betaField(), Qt::Key_Left, false},
        {"events table", window->eventsView(), Qt::Key_End, false},
        {"objects list", window->objectsPanel()->list(), Qt::Key_Home, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.control) + " key " + std::to_string(int(c.key)));
        window->chooseFrame(0);
        window->setTime(window->timeSpan().from + 1);
        c.widget->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return c.widget->hasFocus(); }));
        const double time = window->time();
        const int beta = window->betaSlider()->value();
        QTest::keyClick(c.widget, c.key);
        EXPECT_EQ(window->time() != time, c.timeMoves) << window->time();
        if (c.widget == window->betaSlider()) {
            EXPECT_NE(window->betaSlider()->value(), beta) << "the slider took its key";
        }
    }
}

// The scene and the diagram take the focus from the keyboard, show it with a
// ring at least 2 pixels wide and 3:1 against the ground, and describe the
// moment shown to screen readers: the observer's time, each clock's reading.
TEST_F(LaboratoryWindowTest, TheViewsTakeTheFocusShowItAndDescribeTheMoment)
{
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    window->setTime(2);
    for (QWidget* view : {static_cast<QWidget*>(window->scene()), static_cast<QWidget*>(window->diagram())}) {
        SCOPED_TRACE(view->accessibleName().toStdString());
        EXPECT_FALSE(view->accessibleName().isEmpty());
        const QAccessible::Role role = QAccessible::queryAccessibleInterface(view)->role();
        EXPECT_TRUE(role == QAccessible::Animation || role == QAccessible::Graphic) << int(role);
        const QString description = view->accessibleDescription();
        EXPECT_TRUE(description.contains(QStringLiteral("t′ = 2,00"))) << description.toStdString();
        // The platform's clock reads the rails' time; the passenger's, at 0.6 c, 2 / 1.25.
        EXPECT_TRUE(description.contains(QStringLiteral("observateur du quai lit 2,00"))) << description.toStdString();
        EXPECT_TRUE(description.contains(QStringLiteral("passager lit 1,60"))) << description.toStdString();

        window->playButton()->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !view->hasFocus(); }));
        const QImage before = view->grab().toImage();
        view->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([&] { return view->hasFocus(); }));
        const QImage ring = window->grab(QRect(view->mapTo(window.get(), QPoint(0, 0)), view->size())).toImage();
        // Across the ring's width, on each side, the ring's colour; inside it,
        // what was drawn before.
        const int w = ring.width(), h = ring.height();
        for (const QPoint p : {QPoint(w / 2, 0), QPoint(w / 2, 1), QPoint(0, h / 2), QPoint(w - 2, h / 2),
                               QPoint(w / 3, h - 1)})
            EXPECT_EQ(ring.pixelColor(p), FocusRing::Colour) << p.x() << "," << p.y();
        EXPECT_EQ(ring.pixelColor(w / 2, FocusRing::Width + 2), before.pixelColor(w / 2, FocusRing::Width + 2));
        const auto luminance = [](QColor c) {
            auto channel = [](double v) { v /= 255; return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
            return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
        };
        const double ground = luminance(before.pixelColor(w / 2, 1));
        const double contrast = (std::max(ground, luminance(FocusRing::Colour)) + 0.05)
            / (std::min(ground, luminance(FocusRing::Colour)) + 0.05);
        EXPECT_GE(contrast, 3.0);
        window->playButton()->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !view->hasFocus(); }));
        EXPECT_EQ(window->grab(QRect(view->mapTo(window.get(), QPoint(0, 0)), view->size())).toImage().pixelColor(w / 2, 0),
                  before.pixelColor(w / 2, 0))
            << "the ring goes with the focus";
    }
}

// The barn's doors are told to screen readers as the scene draws them: in
// the barn's frame both shut at t = 0, the rear one still open just before.
TEST_F(LaboratoryWindowTest, TheDoorsAreDescribedShutOrOpen)
{
    ASSERT_TRUE(window->openScenario(QStringLiteral("perche-grange")));
    window->chooseFrame(0);
    for (const auto& [t, rear, front] : {std::tuple{0.0, "fermée", "fermée"}, std::tuple{-1.0, "ouverte", "fermée"},
                                         std::tuple{1.0, "fermée", "ouverte"}}) {
        window->setTime(t);
        const QString description = window->scene()->accessibleDescription();
        SCOPED_TRACE(description.toStdString());
        EXPECT_TRUE(description.contains(QStringLiteral("porte arrière (porte %1) en x′ = -4,00").arg(QString::fromUtf8(rear))));
        EXPECT_TRUE(description.contains(QStringLiteral("porte avant (porte %1) en x′ = 4,00").arg(QString::fromUtf8(front))));
        EXPECT_FALSE(description.contains(QStringLiteral("porte avant lit")));
    }
}

// The star where the twins' traveller turns is told to screen readers where
// the scene draws it: at x′ = 4 for the Earth, at 4/γ − 0.8 t′ for the
// rocket going out (γ = 5/3); it is no event, and the train has none.
TEST_F(LaboratoryWindowTest, TheStarIsDescribedWhereItIs)
{
    ASSERT_TRUE(window->openScenario(QStringLiteral("jumeaux")));
    for (const auto& [frame, t, said] : {std::tuple{0, 2.0, "4,00"}, std::tuple{0, 8.0, "4,00"},
                                         std::tuple{1, 1.0, "1,60"}, std::tuple{2, 0.5, "2,80"}}) {
        window->chooseFrame(frame);
        window->setTime(t);
        const QString description = window->scene()->accessibleDescription();
        SCOPED_TRACE(description.toStdString());
        EXPECT_TRUE(description.contains(QStringLiteral("Repères : étoile en x′ = %1.").arg(QString::fromUtf8(said))));
        EXPECT_TRUE(description.contains(QStringLiteral(" sur %1").arg(window->experiment()->events().size())));
        EXPECT_FALSE(description.contains(QStringLiteral("étoile lit")));
    }
    ASSERT_TRUE(window->openScenario(QStringLiteral("train-einstein")));
    EXPECT_FALSE(window->scene()->accessibleDescription().contains(QStringLiteral("étoile")));
}

// A file that is not a scenario: the reader's message in a dialog, the
// scenario, observer and time as they were.
TEST_F(LaboratoryWindowTest, BadFileLeavesTheWindowAsItWas)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cassé.kestravo"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{\"format\": \"kestravo-scenario\", \"version\": 1, \"title\": 3}");
    file.close();
    const QString expected = ScenarioReader::fromFile(path).error;
    ASSERT_FALSE(expected.isEmpty());

    window->chooseFrame(1);
    window->setTime(1.25);
    const QString title = window->windowTitle();
    const QString table = window->tableText();
    EXPECT_FALSE(window->openScenario(path));
    EXPECT_EQ(window->windowTitle(), title);
    EXPECT_EQ(window->tableText(), table);
    EXPECT_EQ(window->frame(), 1);
    EXPECT_DOUBLE_EQ(window->time(), 1.25);
    auto* box = window->findChild<QMessageBox*>(QStringLiteral("laboratoryMessage"));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->text(), expected);
    delete box;

    // Through the menu's way in, with no window yet: none is made.
    QWidget owner;
    EXPECT_EQ(LaboratoryWindow::open(&owner, path), nullptr);
    EXPECT_EQ(LaboratoryWindow::of(&owner), nullptr);
    box = owner.findChild<QMessageBox*>(QStringLiteral("laboratoryMessage"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), expected);
}

// "Enregistrer le scénario…": the name typed gets the scenario suffix, and
// the file reads back as the scenario shown.
TEST_F(LaboratoryWindowTest, SavesTheScenarioUnderTheNameGiven)
{
    QTemporaryDir dir;
    const QString typed = dir.filePath(QStringLiteral("mon-train"));
    bool answered = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(dialog->defaultSuffix(), QStringLiteral("kestravo"));
        dialog->selectFile(typed);
        QMetaObject::invokeMethod(dialog, "accept");
        answered = true;
    });
    window->saveScenarioAs();
    ASSERT_TRUE(answered);
    const ReadResult back = ScenarioReader::fromFile(typed + QStringLiteral(".kestravo"));
    ASSERT_TRUE(back.ok()) << back.error.toStdString();
    EXPECT_TRUE(*back.scenario == *window->scenario());
    EXPECT_FALSE(QFile::exists(typed));
}

// The diagram never writes a label over another, whatever the scenario,
// frame or time.
TEST_F(LaboratoryWindowTest, DiagramLabelsDoNotOverlap)
{
    window->diagram()->resize(300, 300);
    for (const QString& name : BuiltInScenarios::names()) {
        ASSERT_TRUE(window->openScenario(name));
        for (int frame = 0; frame < int(window->scenario()->frames.size()); ++frame) {
            window->chooseFrame(frame);
            window->setTime((window->timeSpan().from + window->timeSpan().to) / 2);
            window->diagram()->repaint();
            const auto& labels = window->diagram()->labels();
            EXPECT_FALSE(labels.empty()) << name.toStdString();
            for (std::size_t i = 0; i < labels.size(); ++i)
                for (std::size_t j = i + 1; j < labels.size(); ++j)
                    EXPECT_FALSE(labels[i].box.intersects(labels[j].box))
                        << name.toStdString() << ": " << labels[i].text.toStdString() << " / "
                        << labels[j].text.toStdString();
        }
    }
}

TEST(LaboratoryWindowScreen, FitsA1024x768Screen)
{
    Screen::setSizeForTesting(1024, 768);
    LaboratoryWindow window;
    window.openScenario(QStringLiteral("jumeaux"));
    const QRect area(0, 0, 1024, 768);
    EXPECT_TRUE(area.contains(window.geometry())) << window.geometry().width() << "x" << window.geometry().height();
    EXPECT_LE(window.minimumSizeHint().width(), 1000);
    EXPECT_LE(window.minimumSizeHint().height(), 700);
    Screen::setSizeForTesting(0, 0);
}

// The menu "Laboratoire" of the main window, after "Sujets": a built-in
// scenario opens in the main window's laboratory, the same window each time.
TEST(LaboratoryMenuTest, OpensScenariosFromTheMainWindow)
{
    MainForm main;
    QMenuBar* bar = main.form.menuBar();
    QStringList titles;
    for (QAction* a : bar->actions())
        titles << a->text();
    const int at = int(titles.indexOf(QStringLiteral("&Laboratoire")));
    ASSERT_GE(at, 1) << titles.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(titles.at(at - 1), QStringLiteral("&Sujets"));
    auto* menu = bar->findChild<LaboratoryMenu*>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->newAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_L));
    EXPECT_EQ(menu->openAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
    ASSERT_EQ(menu->scenarioAction(QStringLiteral("doppler"))->text(), QStringLiteral("L'effet Doppler"));

    menu->scenarioAction(QStringLiteral("jumeaux"))->trigger();
    LaboratoryWindow* window = LaboratoryWindow::of(main.form.window());
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Laboratoire — Les jumeaux"));
    menu->newAction()->trigger();
    EXPECT_EQ(LaboratoryWindow::of(main.form.window()), window);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Laboratoire — Nouveau laboratoire"));
    // Empty: one frame at rest, no object, no event.
    ASSERT_NE(window->scenario(), nullptr);
    EXPECT_EQ(window->scenario()->frames.size(), 1u);
    EXPECT_TRUE(window->scenario()->objects.empty());
    EXPECT_EQ(window->events()->rowCount(), 0);
    EXPECT_EQ(main.form.window()->findChildren<LaboratoryWindow*>().size(), 1);
}

// The end of the program asks about laboratory edits not yet saved, over the
// laboratory shown again (closed, it kept them); going back to them keeps the
// program, the window and the edits. The menu's entries that open another
// scenario ask the same.
TEST(LaboratoryMenuTest, EditsNotYetSavedAreAskedAboutBeforeTheProgramEnds)
{
    MainForm main;
    auto* menu = main.form.menuBar()->findChild<LaboratoryMenu*>();
    ASSERT_NE(menu, nullptr);
    menu->scenarioAction(QStringLiteral("jumeaux"))->trigger();
    LaboratoryWindow* window = LaboratoryWindow::of(main.form.window());
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->editor()->submit(laboratory::ScenarioEdit::moveEvent(*window->scenario(), 2, 0.5, 0)));
    window->close();
    ASSERT_FALSE(window->isVisible());

    int asked = 0;
    saving::ModalDriver goBack([&](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            ++asked;
            EXPECT_TRUE(window->isVisible()) << "the question comes over the laboratory";
            box->button(QMessageBox::Cancel)->click();
        }
        return true;
    });
    EXPECT_FALSE(Quit());
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(EventPump::instance().quitting());
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->hasUnsavedEdits());

    menu->newAction()->trigger();
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Laboratoire — Les jumeaux*"));
}

namespace {

// Drags the β slider's handle from where it is to where its middle stands
// at `beta`.
void dragBetaTo(LabBetaSlider* slider, double beta)
{
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = option.sliderValue = slider->value();
    option.orientation = Qt::Horizontal;
    option.tickPosition = slider->tickPosition();
    option.subControls = QStyle::SC_All;
    const QPoint from =
        slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider).center();
    const QPoint to(int(std::lround(slider->tickX(beta))), from.y());
    auto send = [slider](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, QPointF(at), QPointF(slider->mapToGlobal(at)), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(slider, &event);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton);
    send(QEvent::MouseMove, (from + to) / 2, Qt::LeftButton);
    send(QEvent::MouseMove, to, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, to, Qt::NoButton);
}

} // namespace

// Dragged near 0 or the train's 0.6 the β slider lands on it, on the frame
// itself; elsewhere it stays where it is dragged, and its keys step freely.
TEST_F(LaboratoryWindowTest, TheBetaSliderLandsOnTheFramesSpeeds)
{
    LabBetaSlider* slider = window->betaSlider();
    EXPECT_EQ(slider->marks(), (std::vector<double>{0, 0.6}));
    const struct {
        double dragged;
        int frame;
        double beta;
    } cases[] = {{0.3, -1, 0.3}, {0.58, 1, 0.6}, {0.45, -1, 0.45}, {0.02, 0, 0}, {-0.62, -1, -0.62}, {0.625, 1, 0.6}};
    for (const auto& c : cases) {
        dragBetaTo(slider, c.dragged);
        EXPECT_EQ(window->frame(), c.frame) << "dragged to " << c.dragged;
        if (c.frame >= 0)
            EXPECT_EQ(window->beta(), c.beta) << "dragged to " << c.dragged;
        else
            EXPECT_NEAR(window->beta(), c.beta, 0.011) << "dragged to " << c.dragged;
        EXPECT_EQ(slider->value(), int(std::lround(window->beta() * 100)));
    }
    // On the train's 0.6 now: a key steps off it.
    slider->setFocus();
    QTest::keyClick(slider, Qt::Key_Right);
    EXPECT_EQ(window->frame(), -1);
    EXPECT_DOUBLE_EQ(window->beta(), 0.61);
}

// β typed in its field: Enter applies it (a comma or a point), the slider
// follows and the new observer is said as the slider's is; a wrong entry is
// said, shown beside the field and leaves the observer; the slider's moves
// show in the field, in the language's numbers, and a field left without
// Enter shows the observer's β again.
TEST_F(LaboratoryWindowTest, BetaTypedInItsField)
{
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QLineEdit* field = window->betaField();
    EXPECT_FALSE(field->accessibleName().isEmpty());
    // Its focus shows with the ring the drawn views have.
    field->setFocus();
    auto* ring = field->findChild<FocusRing*>();
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ring->isVisible(); }));
    EXPECT_EQ(field->text(), QStringLiteral("0"));
    auto type = [&](const QString& text) {
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    };
    type(QStringLiteral("0,45"));
    EXPECT_EQ(window->frame(), -1);
    EXPECT_DOUBLE_EQ(window->beta(), 0.45);
    EXPECT_EQ(window->betaSlider()->value(), 45);
    EXPECT_EQ(field->text(), QStringLiteral("0,45"));
    EXPECT_EQ(window->announcer()->next(), QStringLiteral("Observateur : β libre, β = 0,45, γ = 1,12"));
    EXPECT_FALSE(window->betaError()->isVisible());

    const struct {
        const char* typed;
        const char* why;
    } wrong[] = {{"abc", "« abc » n'est pas un nombre : β s'écrit comme 0,60."},
                 {"", "Tapez une valeur de β, par exemple 0,60."},
                 {"1,2", "β doit rester entre -0,99 et 0,99."},
                 {"-0,995", "β doit rester entre -0,99 et 0,99."},
                 {"0,3x", "« 0,3x » n'est pas un nombre : β s'écrit comme 0,60."}};
    for (const auto& w : wrong) {
        SCOPED_TRACE(w.typed);
        type(QString::fromUtf8(w.typed));
        EXPECT_DOUBLE_EQ(window->beta(), 0.45) << "the observer kept";
        EXPECT_EQ(window->frame(), -1);
        EXPECT_EQ(window->betaSlider()->value(), 45);
        EXPECT_TRUE(window->betaError()->isVisible());
        EXPECT_EQ(window->betaError()->text(), QString::fromUtf8(w.why));
        EXPECT_EQ(window->announcer()->lastSaid(), QString::fromUtf8(w.why));
        EXPECT_EQ(field->accessibleDescription(), QString::fromUtf8(w.why));
        EXPECT_EQ(field->text(), QString::fromUtf8(w.typed)) << "left to be put right";
    }
    // A point too, and the limits themselves.
    type(QStringLiteral("-0.99"));
    EXPECT_DOUBLE_EQ(window->beta(), -0.99);
    EXPECT_EQ(window->betaSlider()->value(), -99);
    EXPECT_FALSE(window->betaError()->isVisible());
    EXPECT_TRUE(field->accessibleDescription().isEmpty());
    type(QStringLiteral("0,3"));
    EXPECT_DOUBLE_EQ(window->beta(), 0.3);

    // The slider's key shows in the field; a frame chosen too.
    window->betaSlider()->setFocus();
    QTest::keyClick(window->betaSlider(), Qt::Key_Right);
    EXPECT_EQ(field->text(), QStringLiteral("0,31"));
    window->chooseFrame(1);
    EXPECT_EQ(field->text(), QStringLiteral("0,6"));
    // Its own β typed again leaves the train its observer.
    type(QStringLiteral("0,60"));
    EXPECT_EQ(window->frame(), 1);

    // Typed, then left without Enter: nothing changes, the field says so.
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("0,7"));
    window->betaSlider()->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !field->hasFocus(); }));
    EXPECT_EQ(field->text(), QStringLiteral("0,6"));
    EXPECT_EQ(window->frame(), 1);

    LanguageScope scope;
    ::Language::instance().apply(QStringLiteral("en"));
    QApplication::processEvents();
    window->setFreeBeta(0.25);
    EXPECT_EQ(field->text(), QStringLiteral("0.25"));
    type(QStringLiteral("2"));
    EXPECT_EQ(window->betaError()->text(), QStringLiteral("β must stay between -0.99 and 0.99."));
    EXPECT_DOUBLE_EQ(window->beta(), 0.25);
}

// A row clicked in the events table rings its event in the diagram and
// moves the time to it, in the frame shown; another experiment drops the ring.
TEST_F(LaboratoryWindowTest, ARowClickedGoesToItsEvent)
{
    QTableView* table = window->eventsView();
    auto click = [&](int row) {
        const QModelIndex index = window->events()->index(row, 0);
        table->scrollTo(index);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, table->visualRect(index).center());
        QApplication::processEvents();
    };
    for (const int frame : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "frame " << frame);
        window->chooseFrame(frame);
        const int row = rowNamed(QStringLiteral("passager reçoit éclair avant"));
        ASSERT_GE(row, 0);
        const EventsTable::Row* shown = window->events()->row(row);
        click(row);
        EXPECT_EQ(window->diagram()->marked(), shown->event);
        // At 2,5 for the rails, 2 for the train.
        EXPECT_DOUBLE_EQ(window->time(), shown->coordinates[std::size_t(frame)].t);
        EXPECT_DOUBLE_EQ(window->time(), frame == 0 ? 2.5 : 2.0);

        // The ring around the event's dot, in the diagram.
        const QImage diagram = window->diagram()->grab().toImage();
        ASSERT_TRUE(window->diagram()->markedAt().has_value());
        const spacetime::Point e = window->diagram()->observer().fromReference(
            window->experiment()->events()[std::size_t(shown->event)].at);
        const QPointF dot = window->diagram()->plot().point(e.t, e.x);
        EXPECT_NEAR(window->diagram()->markedAt()->x(), dot.x(), 0.5);
        EXPECT_NEAR(window->diagram()->markedAt()->y(), dot.y(), 0.5);
        const QColor ring = QColor::fromRgb(spacetime::palette::Selected);
        int ringed = 0;
        const double radius = window->diagram()->markRadius();
        for (int k = 0; k < 16; ++k) {
            const double a = k * M_PI / 8;
            ringed += near(diagram.pixelColor(QPoint(int(std::lround(dot.x() + radius * std::cos(a))),
                                                     int(std::lround(dot.y() + radius * std::sin(a))))),
                           ring);
        }
        EXPECT_GE(ringed, 8) << "of 16 points around the dot";
    }
    // Another row, reached by the keys and Enter, goes to its own event.
    const int first = rowNamed(QStringLiteral("éclair avant"));
    table->setFocus();
    table->setCurrentIndex(window->events()->index(first, 0));
    QTest::keyClick(table, Qt::Key_Return);
    EXPECT_EQ(window->diagram()->marked(), window->events()->row(first)->event);
    EXPECT_DOUBLE_EQ(window->time(), window->events()->row(first)->coordinates[1].t);

    window->setPhysics(Physics::Galilee);
    EXPECT_EQ(window->diagram()->marked(), -1);
}

// The readings, the table and the time show two decimals unless another
// number (0 to 6) is chosen beside the time; the choice is remembered, a
// remembered value that makes no sense gives two, and the copy of the table
// keeps its six decimals whatever is shown.
TEST(LaboratoryDecimals, TwoUnlessChosenRememberedAndTheCopyKeepsSix)
{
    saving::ScratchSettings settings;
    const auto shownIn = [](LaboratoryWindow& window) {
        const LabEventsModel* table = window.events();
        int row = -1, column = -1;
        for (int r = 0; r < table->rowCount(); ++r)
            if (table->text(r, 0) == QStringLiteral("la perche entre"))
                row = r;
        for (int c = 0; c < table->columnCount(); ++c)
            if (table->header(c) == QStringLiteral("t (grange)"))
                column = c;
        EXPECT_TRUE(row >= 0 && column >= 0);
        window.setTime(-40.0 / 3); // the pole enters, at t = -13.333… of the barn
        window.scene()->grab();
        QString reading;
        for (const LabSceneView::ShownClock& clock : window.scene()->shownClocks())
            if (clock.name == QStringLiteral("milieu de la grange"))
                reading = clock.reading;
        return QStringList{table->text(row, column), reading, window.scene()->shownTime(), window.timeLabel()->text()};
    };
    QString copied;
    {
        LaboratoryWindow window;
        ASSERT_TRUE(window.openScenario(QStringLiteral("perche-grange")));
        window.resize(1000, 700);
        window.show();
        QApplication::processEvents();
        EXPECT_EQ(window.decimals(), 2);
        EXPECT_EQ(shownIn(window), (QStringList{QStringLiteral("-13,33"), QStringLiteral("-13,33"),
                                                QStringLiteral("t′ = -13,33 s"), QStringLiteral("t′ = -13,33 s")}));
        copied = window.tableText();
        EXPECT_TRUE(copied.contains(QStringLiteral("la perche entre\t-13,333333\t")));
        // Chosen from the keyboard, as a user does: two steps up.
        QSpinBox* box = window.decimalsBox();
        EXPECT_FALSE(box->accessibleName().isEmpty());
        EXPECT_NE(box->focusPolicy() & Qt::TabFocus, 0);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Up);
        QTest::keyClick(box, Qt::Key_Up);
        EXPECT_EQ(window.decimals(), 4);
        EXPECT_EQ(shownIn(window), (QStringList{QStringLiteral("-13,3333"), QStringLiteral("-13,3333"),
                                                QStringLiteral("t′ = -13,3333 s"), QStringLiteral("t′ = -13,3333 s")}));
        EXPECT_EQ(window.tableText(), copied);
        window.setDecimals(0);
        EXPECT_EQ(shownIn(window), (QStringList{QStringLiteral("-13"), QStringLiteral("-13"), QStringLiteral("t′ = -13 s"),
                                                QStringLiteral("t′ = -13 s")}));
        window.setDecimals(9); // beyond the box's range: its largest
        EXPECT_EQ(window.decimals(), 6);
        window.setDecimals(5);
    }
    {
        LaboratoryWindow again;
        EXPECT_EQ(again.decimals(), 5);
    }
    for (const QVariant& nonsense : {QVariant(QStringLiteral("beaucoup")), QVariant(-1), QVariant(7), QVariant(2.5)}) {
        QSettings().setValue(QLatin1String(LaboratoryWindow::DecimalsKey), nonsense);
        LaboratoryWindow again;
        EXPECT_EQ(again.decimals(), 2) << nonsense.toString().toStdString();
    }
}

// Up and Down in the diagram go from event to event in the observer's time,
// each chosen as its row would be (marked, its row current, the time moved
// to it) and said with its name and its t and x in every frame; Left and
// Right there still step the time.
TEST_F(LaboratoryWindowTest, UpAndDownInTheDiagramGoFromEventToEvent)
{
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    window->chooseFrame(1);
    LabDiagramView* diagram = window->diagram();
    diagram->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return diagram->hasFocus(); }));
    const auto& events = window->experiment()->events();
    auto trainTime = [&](int event) { return diagram->observer().fromReference(events[std::size_t(event)].at).t; };
    std::vector<int> visited;
    for (std::size_t k = 0; k <= events.size(); ++k) {
        QTest::keyClick(diagram, Qt::Key_Up);
        const int marked = diagram->marked();
        ASSERT_GE(marked, 0);
        if (!visited.empty() && visited.back() == marked)
            break; // the last: it stays
        visited.push_back(marked);
        EXPECT_NEAR(window->time(), trainTime(marked), 1e-9);
        const int row = window->events()->rowOf(marked);
        ASSERT_GE(row, 0);
        EXPECT_EQ(window->eventsView()->currentIndex().row(), row);
        EXPECT_EQ(window->announcer()->lastSaid(), window->events()->spoken(row));
        EXPECT_TRUE(window->announcer()->lastSaid().startsWith(window->events()->text(row, 0)));
    }
    // Every event once, in the train's time.
    EXPECT_EQ(visited.size(), events.size());
    for (std::size_t k = 1; k < visited.size(); ++k)
        EXPECT_LE(trainTime(visited[k - 1]), trainTime(visited[k]) + 1e-12) << k;
    QTest::keyClick(diagram, Qt::Key_Down);
    ASSERT_GE(visited.size(), 2u);
    EXPECT_EQ(diagram->marked(), visited[visited.size() - 2]);

    // The passenger's meeting with the front flash, as it is said and described.
    const int passenger = window->events()->row(rowNamed(QStringLiteral("passager reçoit éclair avant")))->event;
    while (diagram->marked() != passenger && diagram->marked() != visited.front())
        QTest::keyClick(diagram, Qt::Key_Down);
    ASSERT_EQ(diagram->marked(), passenger);
    EXPECT_EQ(window->announcer()->lastSaid(),
              QStringLiteral("passager reçoit éclair avant ; rails : t = 2,5, x = 1,5 ; train : t = 2, x = 0"));
    EXPECT_TRUE(diagram->accessibleDescription().contains(
        QStringLiteral("Événement choisi : passager reçoit éclair avant ; rails : t = 2,5")))
        << diagram->accessibleDescription().toStdString();

    // Right steps the time, the event stays chosen.
    const double time = window->time();
    QTest::keyClick(diagram, Qt::Key_Right);
    EXPECT_GT(window->time(), time);
    EXPECT_EQ(diagram->marked(), passenger);
}

// A screen reader reads the tables' cells (Qt's accessible tree) with their
// column's header and their row's name, an empty cell as empty.
TEST_F(LaboratoryWindowTest, TheTablesReadEachCellWithItsHeader)
{
    auto cellOf = [](QTableView* view, int row, int column) -> QAccessibleInterface* {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(view);
        if (!iface || !iface->tableInterface())
            return nullptr;
        return iface->tableInterface()->cellAt(row, column);
    };
    const int row = rowNamed(QStringLiteral("passager reçoit éclair avant"));
    const struct {
        const char* header;
        const char* name;
    } cases[] = {
        {"t (rails)", "t (rails) : 2,5"},
        {"τ (passager)", "τ (passager) : 2"},
        {"τ (observateur du quai)", "τ (observateur du quai) : vide"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.header);
        QAccessibleInterface* cell = cellOf(window->eventsView(), row, column(QString::fromUtf8(c.header)));
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->text(QAccessible::Name), QString::fromUtf8(c.name));
        EXPECT_EQ(cell->text(QAccessible::Description), QStringLiteral("passager reçoit éclair avant"));
    }

    // The properties: "Propriété : label", "Valeur : value", the value's row named.
    window->objectsPanel()->select(0);
    QApplication::processEvents();
    LabPropertiesModel* properties = window->objectsPanel()->properties();
    ASSERT_GT(properties->rowCount(), 0);
    for (int r = 0; r < properties->rowCount(); ++r) {
        const QString label = properties->index(r, 0).data().toString();
        const QString value = properties->index(r, 1).data().toString();
        SCOPED_TRACE(label.toStdString());
        QAccessibleInterface* name = cellOf(window->objectsPanel()->propertiesView(), r, 0);
        QAccessibleInterface* shown = cellOf(window->objectsPanel()->propertiesView(), r, 1);
        ASSERT_NE(name, nullptr);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(name->text(QAccessible::Name), QStringLiteral("Propriété : ") + label);
        EXPECT_EQ(shown->text(QAccessible::Name),
                  QStringLiteral("Valeur : ") + (value.isEmpty() ? QStringLiteral("vide") : value));
        EXPECT_EQ(shown->text(QAccessible::Description), label);
    }
}
