// The diagram's panel at a screen scale factor above 1, where it has fewer
// (larger) pixels: as a window of its own and docked in another, small or at
// its usual size, the notes "À savoir" and the units line are given all the
// height their wrapped text needs, the table holds its header and three rows
// at once, and what does not fit scrolls. The scale factor is read when the
// program starts: each factor runs in a child process of its own.
#include "ChildProcess.h"

#include "diagram/SpacetimeDiagramView.h"
#include "diagram/SpacetimePicture.h"
#include "diagram/SpacetimeWindow.h"
#include "spacetime/LessonModels.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace spacetime;

namespace {

void checkPanel(SpacetimeWindow& window, const std::string& where)
{
    SCOPED_TRACE(where);
    QApplication::processEvents();
    for (const char* name : {"spacetimeNotes", "spacetimeUnits"}) {
        const auto* label = window.findChild<QLabel*>(QString::fromLatin1(name));
        ASSERT_NE(label, nullptr) << name;
        ASSERT_FALSE(label->text().isEmpty()) << name;
        EXPECT_GE(label->height(), label->heightForWidth(label->width())) << name << " cut";
    }
    const QTableView* table = window.tableView();
    const int shown = std::min(3, table->model()->rowCount());
    ASSERT_EQ(shown, 3);
    int rows = 0;
    for (int r = 0; r < shown; ++r)
        rows += table->verticalHeader()->sectionSize(r);
    EXPECT_GE(table->viewport()->height(), rows) << "three rows at once";
    EXPECT_FALSE(table->horizontalHeader()->isHidden());
    // The panel holding them: whatever it cannot show, it scrolls to.
    const auto* panel = table->parentWidget();
    while (panel && !qobject_cast<const QScrollArea*>(panel))
        panel = panel->parentWidget();
    ASSERT_NE(panel, nullptr);
    const auto* scroll = static_cast<const QScrollArea*>(panel);
    // Scrolled to the table, its header and three rows are in view at once.
    const int wanted = table->horizontalHeader()->height() + rows + 2 * table->frameWidth();
    EXPECT_GE(scroll->viewport()->height(), wanted)
        << "panel " << scroll->height() << ", diagram " << window.diagram()->height() << ", window " << window.height();
    if (scroll->widget()->height() > scroll->viewport()->height()) {
        EXPECT_TRUE(scroll->verticalScrollBar()->isVisible());
    }
}

void panelAtScale()
{
    const QSize sizes[] = {{700, 780}, {420, 520}, {360, 440}};
    // Its last frame: every event in the table.
    const long last = lessonModel(LessonId::TrainReference, spacetimePicture(777)).mapping.lastFrame;
    for (const QSize& size : sizes) {
        const std::string at = std::to_string(size.width()) + "x" + std::to_string(size.height());
        {
            SpacetimeWindow window(777);
            window.showLessonFrame(LessonId::TrainReference, last);
            window.resize(size);
            window.show();
            checkPanel(window, "window " + at);
        }
        {
            // Docked: a panel in another window's layout.
            QWidget main;
            auto* layout = new QVBoxLayout(&main);
            auto* window = new SpacetimeWindow(777);
            window->setWindowFlags(Qt::Widget);
            layout->addWidget(window);
            window->showLessonFrame(LessonId::TrainReference, last);
            main.resize(size);
            main.show();
            checkPanel(*window, "docked " + at);
        }
    }
    child::mark("checked");
}

} // namespace

TEST(SpacetimeScaleFactor, DISABLED_Panel)
{
    if (child::isChild("Panel"))
        panelAtScale();
}

TEST(SpacetimeScaleFactor, NotesWrapAndTheTableKeepsThreeRows)
{
    child::expectCheckedAtEachScaleFactor("SpacetimeScaleFactor", "Panel");
}
