// The diagram's calibration: the invariant hyperbolae, the other frame's line
// of simultaneity through the selected event, and one selection shared by the
// diagram and the table, with the event's coordinates in both frames as a
// tooltip in the language's number format.
#include "LanguageScope.h"

#include "diagram/DiagramOptions.h"
#include "diagram/SpacetimeDiagramView.h"
#include "diagram/SpacetimeEventsTable.h"
#include "diagram/SpacetimePicture.h"
#include "diagram/SpacetimeWindow.h"
#include "spacetime/LessonFrames.h"
#include "spacetime/LessonModels.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QImage>
#include <QItemSelectionModel>
#include <QPainter>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace spacetime;

namespace {

double distanceToSegment(QPointF p, QPointF a, QPointF b)
{
    const QPointF ab = b - a;
    const double length2 = QPointF::dotProduct(ab, ab);
    const double f = length2 > 0 ? std::clamp(QPointF::dotProduct(p - a, ab) / length2, 0.0, 1.0) : 0.0;
    const QPointF d = a + ab * f - p;
    return std::hypot(d.x(), d.y());
}

double distanceToCurves(QPointF p, const std::vector<QPolygonF>& curves)
{
    double best = std::numeric_limits<double>::infinity();
    for (const QPolygonF& c : curves)
        for (int i = 0; i + 1 < c.size(); ++i)
            best = std::min(best, distanceToSegment(p, c[i], c[i + 1]));
    return best;
}

// The index of the event called `name` in the lesson.
int eventNamed(const LessonModel& m, const char* name)
{
    for (std::size_t i = 0; i < m.events.size(); ++i)
        if (QString::fromUtf8(m.events[i].name) == QString::fromUtf8(name))
            return int(i);
    return -1;
}

class DiagramCalibration : public ::testing::Test {
protected:
    void show(LessonId id, double fraction)
    {
        model = lessonModel(id, spacetimePicture(777));
        view.setHyperbolae(false);
        view.setSimultaneity(false);
        view.setSelected(-1);
        view.resize(700, 540);
        view.setFraction(fraction);
        view.setLesson(&model, model.mapping.lastFrame);
    }
    QRectF area() const { return QRectF(QPointF(0, 0), QSizeF(view.size())); }

    LessonModel model;
    SpacetimeDiagramView view;
};

} // namespace

// In the time-dilation lesson the train's clock reads 3 s when its front
// passes B, 3 units of proper time from the origin the frames share: the
// curve c²t² − x² = 9 runs through B's dot in both frames, drawn in the
// hyperbolae' colour just outside the dot on either side.
TEST_F(DiagramCalibration, HyperbolaRunsThroughTheEventItCalibrates)
{
    for (double fraction : {0.0, 1.0}) {
        show(LessonId::TimeDilation, fraction);
        const int atB = eventNamed(model, "Le front du train passe devant B");
        ASSERT_GE(atB, 0);
        EXPECT_TRUE(view.hyperbolaCurves(area()).empty()) << "off by default";
        view.setHyperbolae(true);
        const auto curves = view.hyperbolaCurves(area());
        ASSERT_GE(curves.size(), 3u) << "n = 1, 2, 3 at least";
        const QPointF e = view.eventPixel(atB, area());
        EXPECT_LE(distanceToCurves(e, curves), 1.0) << "fraction " << fraction;
        // The origin's event lies on none of them (its interval is zero).
        EXPECT_GT(distanceToCurves(view.eventPixel(0, area()), curves), 10.0);

        QImage image(view.size(), QImage::Format_RGB32);
        QPainter p(&image);
        view.render(p, area());
        p.end();
        int purple = 0;
        for (int dx = -12; dx <= 12; ++dx)
            for (int dy = -12; dy <= 12; ++dy) {
                const double r = std::hypot(dx, dy);
                if (r < 7 || r > 12)
                    continue;
                const QColor c = image.pixelColor(QPoint(int(e.x()) + dx, int(e.y()) + dy));
                purple += c.red() > c.green() + 15 && c.blue() > c.green() + 15;
            }
        EXPECT_GE(purple, 4) << "the curve is drawn by the dot, fraction " << fraction;
    }
}

TEST_F(DiagramCalibration, NoHyperbolaeInTheGalileanPicture)
{
    show(LessonId::SimultaneityClassical, 0);
    view.setHyperbolae(true);
    EXPECT_TRUE(view.hyperbolaCurves(area()).empty());
}

// The line through the selected event of all the events simultaneous with it
// in the other frame: slope β in c·t against x in the frame at rest, -β in the
// moving frame; flat in the Galilean picture, where time is the same for all.
TEST_F(DiagramCalibration, SimultaneityLineHasSlopeBetaThroughTheSelectedEvent)
{
    const struct {
        LessonId lesson;
        double fraction;
        double sign; // of the slope, times β
    } cases[] = {{LessonId::TimeDilation, 0, 1},          {LessonId::TimeDilation, 1, -1},
                 {LessonId::TrainReference, 0, 1},        {LessonId::TrainReference, 1, -1},
                 {LessonId::SimultaneityRockets, 0, 1},   {LessonId::SimultaneityRockets, 1, -1},
                 {LessonId::SimultaneityClassical, 0, 0}};
    for (const auto& c : cases) {
        show(c.lesson, c.fraction);
        const int event = int(model.events.size()) - 1;
        view.setSelected(event);
        EXPECT_FALSE(view.simultaneityLine(area())) << "off by default";
        view.setSimultaneity(true);
        const auto line = view.simultaneityLine(area());
        ASSERT_TRUE(line) << int(c.lesson);
        const DiagramScale s = view.scaleFor(area());
        const double speedOfLight = model.boost.c();
        const double slope = speedOfLight * (s.timeAt(line->p2().y()) - s.timeAt(line->p1().y())) /
                             (s.positionAt(line->p2().x()) - s.positionAt(line->p1().x()));
        const double beta = model.boost.velocity() / speedOfLight;
        EXPECT_NEAR(slope, c.sign * beta, 1e-9) << "lesson " << int(c.lesson) << ", fraction " << c.fraction;
        EXPECT_LE(distanceToSegment(view.eventPixel(event, area()), line->p1(), line->p2()), 1.0);
        view.setSelected(-1);
        EXPECT_FALSE(view.simultaneityLine(area())) << "none without a selected event";
    }
}

namespace {

// A diagram window of its own, told the last frame of a lesson as the
// lessons tell it.
class DiagramSelection : public ::testing::Test {
protected:
    DiagramSelection()
    {
        window.show();
        LessonFrames::shown(LessonId::TrainReference, 738);
    }
    int selectedRowEvent() const
    {
        const QModelIndexList rows = window.tableView()->selectionModel()->selectedRows();
        return rows.isEmpty() ? -1 : window.events()->eventAt(rows.first().row());
    }
    SpacetimeWindow window{777};
};

} // namespace

TEST_F(DiagramSelection, AClickOnADotOrARowSelectsTheEventInBoth)
{
    SpacetimeDiagramView* view = window.diagram();
    const QRectF area = view->rect();
    ASSERT_EQ(window.events()->rowCount(), 3);
    // A click on a dot: the table selects its row.
    for (int event : {2, 0}) {
        QTest::mouseClick(view, Qt::LeftButton, {}, view->eventPixel(event, area).toPoint() + QPoint(2, -1));
        EXPECT_EQ(view->selected(), event);
        EXPECT_EQ(selectedRowEvent(), event);
        EXPECT_EQ(view->toolTip(), window.events()->index(window.events()->rowOf(event), 2).data(Qt::ToolTipRole));
    }
    // A click beside every dot selects nothing, in both.
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(view->selected(), -1);
    EXPECT_EQ(selectedRowEvent(), -1);
    EXPECT_TRUE(view->toolTip().isEmpty());
    // A row chosen in the table: the diagram selects its event.
    for (int row : {0, 2}) {
        window.tableView()->selectRow(row);
        EXPECT_EQ(view->selected(), window.events()->eventAt(row));
    }
    // Turning to the other frame reorders the rows; the selection follows its event.
    const int chosen = view->selected();
    window.showFrame(Referential::Moving, false);
    EXPECT_EQ(selectedRowEvent(), chosen);
    // Another lesson starts with nothing selected.
    LessonFrames::shown(LessonId::TimeDilation, 1017);
    EXPECT_EQ(view->selected(), -1);
    EXPECT_EQ(selectedRowEvent(), -1);
}

// The options outlive the window: its check boxes show them and set them.
TEST_F(DiagramSelection, CheckBoxesFollowTheOptions)
{
    DiagramOptions* options = window.options();
    ASSERT_FALSE(options->hyperbolae()->isChecked());
    ASSERT_FALSE(options->simultaneity()->isChecked());
    QCheckBox* hyperbolae = nullptr;
    for (QCheckBox* box : window.findChildren<QCheckBox*>())
        if (box->text() == QStringLiteral("Hyperboles"))
            hyperbolae = box;
    ASSERT_TRUE(hyperbolae);
    hyperbolae->click();
    EXPECT_TRUE(options->hyperbolae()->isChecked());
    EXPECT_TRUE(window.diagram()->hyperbolae());
    options->hyperbolae()->setChecked(false);
    EXPECT_FALSE(hyperbolae->isChecked());
    EXPECT_FALSE(window.diagram()->hyperbolae());
    options->simultaneity()->setChecked(true);
    EXPECT_TRUE(window.diagram()->simultaneity());
}

// A passes Bill at t = 1,8 s, x = 0 in the rails' frame and t′ = 3 s,
// x′ = −2,4 c·s in the train's: the tooltip gives both, as the language
// writes numbers.
TEST(DiagramTooltip, GivesBothFramesInTheLanguagesNumbers)
{
    LanguageScope scope;
    ASSERT_TRUE(scope.valid());
    const LessonModel model = lessonModel(LessonId::TrainReference, spacetimePicture(777));
    const int atBill = int(model.events.size()) - 1;
    const struct {
        const char* language;
        QStringList lines;
    } cases[] = {
        {"fr", {QStringLiteral("rails : t = 1,8 s, x = 0 c·s"), QStringLiteral("train : t′ = 3 s, x′ = ")}},
        {"en", {QStringLiteral("rails: t = 1.8 s, x = 0 c·s"), QStringLiteral("train: t′ = 3 s, x′ = ")}},
    };
    for (const auto& c : cases) {
        Language::instance().choose(QString::fromLatin1(c.language));
        QCoreApplication::processEvents();
        const QStringList lines = SpacetimeEventsTable::tip(model, atBill).split(QLatin1Char('\n'));
        ASSERT_EQ(lines.size(), 3) << c.language;
        EXPECT_TRUE(lines[1].startsWith(c.lines[0])) << lines[1].toStdString();
        EXPECT_TRUE(lines[2].startsWith(c.lines[1])) << lines[2].toStdString();
        const QString x = lines[2].mid(c.lines[1].size());
        EXPECT_TRUE(x.endsWith(QString::fromLatin1(c.language) == QLatin1String("fr") ? QStringLiteral("2,4 c·s")
                                                                                       : QStringLiteral("2.4 c·s")))
            << x.toStdString();
    }
}
