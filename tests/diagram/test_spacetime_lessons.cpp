// The spacetime diagram against the running lessons: at a handful of frames
// of each lesson the line "maintenant" crosses every worldline where the
// picture draws that object (to one pixel of the diagram at its default
// size), the lesson plays as many frames as its model counts, and the
// figures the model is built from are those the lesson's captions show.
#include "TopicProbe.h"

#include "diagram/SpacetimeDiagramView.h"
#include "diagram/SpacetimeWindow.h"
#include "shell/MainForm.h"

#include <QMainWindow>
#include <QPushButton>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

using namespace spacetime;

namespace {

// What the picture shows, found from its pixels.
struct Seen {
    std::vector<double> guides;  // clocks' guide lines
    double front = NAN, rear = NAN; // the train's ends
    double post = NAN;
    std::vector<double> rockets; // centres
    std::vector<double> dots;    // light signals
};

// Runs of matching pixels along one row, as (first, last) x.
std::vector<std::pair<int, int>> runs(const DrawingSurface& s, double y, const std::function<bool(Color)>& match)
{
    std::vector<std::pair<int, int>> out;
    for (int x = 0; x < 777; ++x)
        if (match(s.colorAt(x, y))) {
            if (!out.empty() && out.back().second == x - 1)
                out.back().second = x;
            else
                out.push_back({x, x});
        }
    return out;
}

Seen look(const DrawingSurface& s)
{
    Seen seen;
    for (auto r : runs(s, 300, [](Color c) { return c == Color(200, 200, 200); }))
        seen.guides.push_back((r.first + r.second) / 2.0);
    const auto train = runs(s, 141, [](Color c) {
        return (c.red == 255 && c.green == c.blue && c.green >= 150 && c.green <= 210) || c == Color(0, 0, 0);
    });
    if (!train.empty()) {
        seen.rear = train.front().first;
        seen.front = train.back().second;
    }
    const auto post = runs(s, 200, [](Color c) { return c == Color(0, 0, 0); });
    if (!post.empty())
        seen.post = post.front().first;
    // The rocket's fifth body line, grey 112, starts 19 units behind its centre.
    for (auto r : runs(s, 205, [](Color c) { return c == Color(112, 112, 112); }))
        seen.rockets.push_back(r.first + 19);
    for (auto r : runs(s, 200, [](Color c) { return c == Color(255, 0, 0); }))
        seen.dots.push_back((r.first + r.second) / 2.0);
    return seen;
}

std::vector<double> candidates(const Seen& seen, const char* worldline)
{
    const std::string name = worldline;
    if (name == "Front du train" || name == "Horloge du train (front)")
        return {seen.front};
    if (name == "Arrière du train")
        return {seen.rear};
    if (name == "Pylône")
        return {seen.post};
    if (name.rfind("Vaisseau", 0) == 0)
        return seen.rockets;
    if (name.rfind("Signal", 0) == 0)
        return seen.dots;
    return seen.guides; // the clocks, Bill's and Bob's included
}

// A number in a caption, "1,8" as the lessons write it.
double captionNumber(const QString& caption)
{
    const auto match = QRegularExpression(QStringLiteral("(\\d+(?:,\\d+)?)")).match(caption);
    return match.hasMatch() ? match.captured(1).replace(QLatin1Char(','), QLatin1Char('.')).toDouble() : NAN;
}

struct CaptionFigure {
    int label;
    std::function<double(const LessonModel&)> value;
};

struct LessonRun {
    const char* name;
    LessonId lesson;
    std::function<void(MainForm&)> prepare, start;
    std::vector<long> frames;
    std::vector<CaptionFigure> captions; // checked after the last frame
};

double eventT(const LessonModel& m, int i, Referential f = Referential::Rest)
{
    return m.in(f, m.events.at(std::size_t(i)).rest).t;
}

double readingAt(const LessonModel& m, const char* clock, int event)
{
    for (const Worldline& w : m.worldlines)
        if (std::strcmp(w.name, clock) == 0)
            return m.reading(w, m.events.at(std::size_t(event)));
    return NAN;
}

void none(MainForm&) {}

const std::vector<LessonRun>& runsTable()
{
    static const std::vector<LessonRun> table = {
        {"RelativeVelocityRails", LessonId::RelativeVelocityRails, none, [](MainForm& m) { m.Menu2.Click(0); },
         {300, 500, 700, 900},
         {{0, [](const LessonModel& m) { return eventT(m, 0); }},
          {1, [](const LessonModel& m) { return eventT(m, 1); }},
          {2, [](const LessonModel& m) { return m.events[1].rest.x / 1000; }}}},
        {"RelativeVelocityTrain", LessonId::RelativeVelocityTrain, [](MainForm& m) { m.Menu2.Click(0); },
         [](MainForm& m) { m.cmdTrain.widget()->click(); }, {150, 400, 700},
         {{1, [](const LessonModel& m) { return eventT(m, 0, Referential::Moving); }},
          {0, [](const LessonModel& m) { return eventT(m, 1, Referential::Moving); }},
          {2, [](const LessonModel& m) { return m.in(Referential::Moving, m.events[0].rest).x; }}}},
        {"MovingLength", LessonId::MovingLength, none, [](MainForm& m) { m.Menu2.Click(1); }, {400, 600, 900, 1200},
         {{0, [](const LessonModel& m) { return readingAt(m, "Horloge", 1); }}}},
        {"TimeDilation", LessonId::TimeDilation, none, [](MainForm& m) { m.Menu2.Click(2); }, {300, 500, 700, 1000},
         {{1, [](const LessonModel& m) { return readingAt(m, "Horloge B", 1); }},
          {3, [](const LessonModel& m) { return readingAt(m, "Horloge du train (front)", 1); }},
          {2, [](const LessonModel& m) { return m.events[1].rest.x; }}}},
        {"TrainReference", LessonId::TrainReference,
         [](MainForm& m) {
             m.Menu2.Click(2);
             m.cmdTimeDelation.widget()->click();
             m.cmdQuestion.widget()->click();
         },
         [](MainForm& m) { m.cmdRefTrain.widget()->click(); }, {200, 400, 600, 737},
         {{0, [](const LessonModel& m) { return readingAt(m, "Bill", 2); }},
          {1, [](const LessonModel& m) { return readingAt(m, "Bob", 1); }},
          {3, [](const LessonModel& m) { return readingAt(m, "Horloge A", 2); }},
          {4, [](const LessonModel& m) { return readingAt(m, "Horloge B", 1); }},
          {2, [](const LessonModel& m) { return -m.in(Referential::Moving, m.events[2].rest).x; }}}},
        {"SimultaneityClassical", LessonId::SimultaneityClassical, none, [](MainForm& m) { m.Menu3.Click(0); },
         {300, 760, 900, 974}, {}},
        {"SimultaneityRockets", LessonId::SimultaneityRockets, none, [](MainForm& m) { m.Menu3.Click(1); },
         {1, 100, 200, 224}, {}},
        {"SimultaneityLab", LessonId::SimultaneityLab, none, [](MainForm& m) { m.Menu3.Click(2); },
         {500, 800, 905, 1100}, {}},
    };
    return table;
}

class SpacetimeLessons : public ::testing::TestWithParam<LessonRun> {};

} // namespace

TEST_P(SpacetimeLessons, NowLineCrossesEachWorldlineWhereThePictureDrawsIt)
{
    const LessonRun& run = GetParam();
    MainForm main;
    // Opened while the main window is hidden, the diagram is a window of its
    // own: docked, it would take the stage's room on this small screen and
    // the stage would no longer be at the design size the picture is read at.
    SpacetimeWindow* window = SpacetimeWindow::open(main.form.window(), main.MainPicture.surface().ScaleWidth());
    main.Show();
    run.prepare(main);
    int checked = 0;
    double worst = 0; // in diagram pixels
    TopicProbe probe;
    for (long frame : run.frames)
        probe.at(frame, [&, frame] {
            ASSERT_NE(window->lesson(), nullptr);
            const LessonModel& m = *window->lesson();
            ASSERT_EQ(m.lesson, run.lesson);
            ASSERT_EQ(window->frame(), frame);
            // The diagram in the frame the picture shows, at its default size.
            window->showFrame(m.pictured, false);
            const DiagramScale scale = window->diagram()->scaleFor(QRectF(window->diagram()->rect()));
            const double picturePerDiagramPixel = m.mapping.pixelsPerUnit / scale.pixelsPerDistance();
            const Seen seen = look(main.MainPicture.surface());
            for (const Worldline& w : m.worldlines) {
                const auto at = m.crossing(w, frame);
                if (!at)
                    continue; // a signal not sent yet, or arrived
                const double expected = m.mapping.pictureX(m.in(m.pictured, *at).x);
                if (expected < 30 || expected > 718)
                    continue; // outside the picture, or not yet drawn at its edge
                double nearest = INFINITY;
                for (double x : candidates(seen, w.name))
                    if (std::fabs(x - expected) < std::fabs(nearest - expected))
                        nearest = x;
                const double error = std::fabs(nearest - expected) / picturePerDiagramPixel;
                EXPECT_LE(error, 1.0) << w.name << " at frame " << frame << ": diagram " << expected << ", picture "
                                      << nearest;
                worst = std::max(worst, error);
                ++checked;
            }
        });
    run.start(main);
    const LessonModel& m = *window->lesson();
    EXPECT_EQ(probe.frames(), m.mapping.lastFrame) << "the lesson plays the frames its model counts";
    EXPECT_GE(checked, 2 * int(run.frames.size())) << "objects found in the picture";
    for (const CaptionFigure& c : run.captions)
        EXPECT_NEAR(captionNumber(main.lblTimer(c.label).Caption()), c.value(m), 1e-9)
            << "caption \"" << main.lblTimer(c.label).Caption().toStdString() << "\"";
    RecordProperty("worst_diagram_pixels", std::to_string(worst));
}

INSTANTIATE_TEST_SUITE_P(Lessons, SpacetimeLessons, ::testing::ValuesIn(runsTable()),
                         [](const ::testing::TestParamInfo<LessonRun>& info) { return std::string(info.param.name); });
