// The lessons' diagram and its table from the keyboard and a screen reader:
// the arrow keys go from event to event in the order of time in the frame
// shown, each said with its name and its coordinates in both frames; Tab
// leaves; the table's cells are read with their column's header and their
// row's event, an empty cell as empty.
#include "HighContrastScope.h"
#include "LanguageScope.h"

#include "diagram/SpacetimeDiagramView.h"
#include "diagram/SpacetimeEventsTable.h"
#include "diagram/SpacetimePicture.h"
#include "platform/FocusRing.h"
#include "spacetime/LessonModels.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace spacetime;

namespace {

// The index of the event called `name` in the lesson.
int eventNamed(const LessonModel& m, const char* name)
{
    for (std::size_t i = 0; i < m.events.size(); ++i)
        if (QString::fromUtf8(m.events[i].name) == QString::fromUtf8(name))
            return int(i);
    ADD_FAILURE() << "no event " << name;
    return -1;
}

} // namespace

// Seen from the rails, A meets Bob at 0 s, Bill meets A at 1,8 s and Bob
// meets B at 5 s; seen from the train the two meetings are both at 3 s and
// keep the order the lesson reaches them (Bob first).
TEST(DiagramKeys, ArrowsGoFromEventToEventInTheTimeOfTheFrameShown)
{
    LanguageScope scope;
    ASSERT_TRUE(scope.valid());
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    const LessonModel model = lessonModel(LessonId::TrainReference, spacetimePicture(777));
    const int aBob = eventNamed(model, "L'horloge A en face de Bob");
    const int bobB = eventNamed(model, "Bob en face de B");
    const int billA = eventNamed(model, "Bill en face de A");

    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* view = new SpacetimeDiagramView;
    auto* after = new QPushButton(QStringLiteral("après"));
    layout->addWidget(view);
    layout->addWidget(after);
    // The lesson's own Left and Right, as the main window has them.
    QAction previous(&window);
    previous.setShortcut(Qt::Key_Left);
    window.addAction(&previous);
    QSignalSpy previousTaken(&previous, &QAction::triggered);
    window.resize(700, 600);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    view->setLesson(&model, model.mapping.lastFrame);
    QSignalSpy clicked(view, &SpacetimeDiagramView::eventClicked);

    struct Step {
        Qt::Key key;
        int selected;
    };
    const struct {
        double fraction;
        std::vector<Step> steps;
    } cases[] = {
        {0, {{Qt::Key_Right, aBob}, {Qt::Key_Right, billA}, {Qt::Key_Up, bobB}, {Qt::Key_Right, bobB},
             {Qt::Key_Left, billA}, {Qt::Key_Down, aBob}, {Qt::Key_Down, aBob}}},
        // From no event, back from the last.
        {1, {{Qt::Key_Left, billA}, {Qt::Key_Down, bobB}, {Qt::Key_Left, aBob}, {Qt::Key_Up, bobB}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "fraction " << c.fraction);
        view->setFraction(c.fraction);
        view->setSelected(-1);
        view->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return view->hasFocus(); }));
        for (const Step& s : c.steps) {
            SCOPED_TRACE(testing::Message() << "key " << s.key);
            clicked.clear();
            QTest::keyClick(view, s.key);
            EXPECT_EQ(view->selected(), s.selected);
            // As a click selects it, for the table; and said, even when it stays.
            ASSERT_EQ(clicked.size(), 1);
            EXPECT_EQ(clicked.first().first().toInt(), s.selected);
            const QString said = view->lastSaid();
            EXPECT_TRUE(said.startsWith(QString::fromUtf8(model.events[std::size_t(s.selected)].name)))
                << said.toStdString();
            EXPECT_EQ(view->accessibleDescription(),
                      QStringLiteral("Événements arrivés : 3 sur 3 (L'horloge A en face de Bob, Bob en face de B, "
                                     "Bill en face de A). Événement choisi : ") + said + QLatin1Char('.'));
            if (s.selected == billA) {
                EXPECT_EQ(said.left(said.lastIndexOf(QLatin1Char('='))),
                          QStringLiteral("Bill en face de A ; rails : t = 1,8 s, x = 0 c·s ; train : t′ = 3 s, x′ "))
                    << said.toStdString();
            }
        }
    }
    EXPECT_EQ(previousTaken.size(), 0) << "Left is the diagram's while it has the focus";
    // The ring shows the focus; Tab leaves the diagram.
    auto* ring = view->findChild<FocusRing*>();
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(ring->isVisible());
    QTest::keyClick(view, Qt::Key_Tab);
    EXPECT_TRUE(after->hasFocus());
    EXPECT_FALSE(ring->isVisible());
    // Without the focus the lesson's Left is the lesson's again.
    QTest::keyClick(after, Qt::Key_Left);
    EXPECT_EQ(previousTaken.size(), 1);
    view->setLesson(nullptr, 0);
}

// In English the sentence follows the language, its numbers too.
TEST(DiagramKeys, TheEventIsSaidInTheLanguage)
{
    LanguageScope scope;
    ASSERT_TRUE(scope.valid());
    Language::instance().choose(QStringLiteral("en"));
    QCoreApplication::processEvents();
    const LessonModel model = lessonModel(LessonId::TrainReference, spacetimePicture(777));
    SpacetimeDiagramView view;
    view.resize(600, 400);
    view.setLesson(&model, model.mapping.lastFrame);
    view.stepSelection(1);
    view.stepSelection(1);
    EXPECT_TRUE(view.lastSaid().startsWith(QStringLiteral("Bill level with A ; rails: t = 1.8 s, x = 0 c·s ; train: t′ = 3 s")))
        << view.lastSaid().toStdString();
    view.setLesson(nullptr, 0);
}

// What a screen reader reads of the table's cells, from Qt's accessible tree.
TEST(DiagramTableCells, EachCellIsReadWithItsHeaderAndItsRowsEvent)
{
    LanguageScope scope;
    ASSERT_TRUE(scope.valid());
    const LessonModel model = lessonModel(LessonId::TrainReference, spacetimePicture(777));
    const struct {
        const char* language;
        int row, column;
        const char* name;
        const char* description;
    } cases[] = {
        {"fr", 0, 0, "Événement : L'horloge A en face de Bob", ""},
        {"fr", 0, 1, "Bill (s) : vide", "L'horloge A en face de Bob"},
        {"fr", 1, 3, "Horloge A (s) : 1,8", "Bill en face de A"},
        {"fr", 1, 7, "t′ (s) : 3", "Bill en face de A"},
        {"en", 0, 1, "Bill (s): empty", "Clock A level with Bob"},
        {"en", 1, 3, "Clock A (s): 1.8", "Bill level with A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.language << " row " << c.row << " column " << c.column);
        Language::instance().choose(QString::fromLatin1(c.language));
        QCoreApplication::processEvents();
        SpacetimeEventsTable table;
        table.show(&model, model.mapping.lastFrame);
        QTableView view;
        view.setModel(&table);
        view.resize(900, 300);
        view.show();
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&view);
        ASSERT_NE(iface, nullptr);
        ASSERT_NE(iface->tableInterface(), nullptr);
        QAccessibleInterface* cell = iface->tableInterface()->cellAt(c.row, c.column);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->text(QAccessible::Name), QString::fromUtf8(c.name));
        EXPECT_EQ(cell->text(QAccessible::Description), QString::fromUtf8(c.description));
        // What the screen shows stays as it was.
        EXPECT_EQ(table.data(table.index(c.row, c.column)).toString().isEmpty(),
                  QString::fromUtf8(c.name).endsWith(QStringLiteral("vide")) ||
                      QString::fromUtf8(c.name).endsWith(QStringLiteral("empty")));
    }
}

// The ring that shows the diagram's focus keeps 3:1 against the ground it
// lies on: as designed, in high contrast (its blue) and on a dark desktop.
TEST(DiagramKeys, TheFocusRingStandsOutInHighContrastAndOnADarkDesktop)
{
    const LessonModel model = lessonModel(LessonId::TrainReference, spacetimePicture(777));
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* view = new SpacetimeDiagramView;
    layout->addWidget(view);
    window.resize(600, 480);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    view->setLesson(&model, model.mapping.lastFrame);
    view->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->hasFocus(); }));
    auto ringAndGround = [&] {
        QApplication::processEvents();
        const QImage image = view->grab().toImage();
        const QColor ring = image.pixelColor(FocusRing::Width / 2, image.height() / 2);
        const QColor ground = image.pixelColor(FocusRing::Width + 2, image.height() / 2);
        return std::make_pair(Color(ring.red(), ring.green(), ring.blue()), Color(ground.red(), ground.green(), ground.blue()));
    };
    const struct {
        const char* look;
        bool contrast, dark;
    } cases[] = {{"as designed", false, false}, {"high contrast", true, false}, {"dark desktop", false, true}};
    const QPalette light = window.palette();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.look);
        const HighContrastScope scope(c.contrast);
        QPalette palette = light;
        if (c.dark) {
            palette.setColor(QPalette::Window, QColor(40, 40, 44));
            palette.setColor(QPalette::WindowText, QColor(230, 230, 230));
        }
        window.setPalette(palette);
        const auto [ring, ground] = ringAndGround();
        EXPECT_GE(HighContrast::contrast(ring, ground), 3.0)
            << std::hex << ring.argb() << " on " << ground.argb();
        if (c.contrast) {
            EXPECT_EQ(ring, HighContrast::Blue);
        }
    }
    window.setPalette(light);
    view->setLesson(nullptr, 0);
}
