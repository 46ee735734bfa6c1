// Frame benchmark. For each lesson it prints:
//   frame   the mean cost of drawing one frame with the lesson's own scene calls
//           on a 777 x 380 surface (sky or interior view, clocks, train or
//           rockets), swept over every position the lesson draws, and the
//           image handed to the screen;
//   unpaced the whole lesson played through the main window's commands with
//           the event pump's pacing off (every frame pumped and shown);
//   passes  the window's paint passes per frame in that play (picture and
//           status bar together are one; each pass waits on the X server);
//   paced   the process CPU time per second of wall time while the lesson
//           plays at the normal pace (60 frames a second), in % of one core,
//           measured over a few seconds from a third of the way in;
//   rss     the peak resident memory of the process so far.
// Then, for each lesson, the paced CPU share without and with the spacetime
// diagram window open at its default size, measured back to back, and the
// difference; and the diagram's own CPU time per frame (told the frame, then
// painted) over the whole lesson, with the share of one core it makes at the
// normal pace; the diagram shows every option then (the other frame's axes,
// the hyperbolae, the line of simultaneity through the first event).
//
//   kestravo_bench [--paced-seconds=S] [--min-time=S] [--frames-only] [--lesson=N]
//                  [--no-projector] [--played-only]
//   kestravo_bench --diagram-only [--diagram-loops=N] [--lesson=N] [--paced-seconds=S]
//   kestravo_bench --checksums [--zoom=Z]
//   kestravo_bench --soak [SECONDS]
//   kestravo_bench --seek [--lesson=N]
//   kestravo_bench --laboratory [--paced-seconds=S]
//   kestravo_bench --worksheets
//
// After the lessons at the design size come the train lessons on a window of a
// projector's size (1920 x 1080 and 3840 x 2160) with the stage fitted to it,
// as "Ajuster à l'écran" does; their frame cost is the sweep at the zoom the
// picture then has. A last group runs in a child process with
// QT_SCALE_FACTOR=2 on a 1920 x 1080 device-pixel window (--projector-only
// --screen=WxH runs one such group alone).
//
// --frames-only measures the frame cost alone (for a profiler), --played-only
// plays each lesson once unpaced through the window (likewise); --lesson=N
// keeps only the N-th lesson of the table (from 0). --checksums prints, for
// each lesson, a checksum of every pixel of every frame its sweep draws (the
// picture and the strip), so a change to the drawing code can be shown to
// leave every frame as it was (at zoom Z, 1 by default). --seek times moving
// each lesson on its time line, paused, through the main window: from the
// last frame to the first and back, then to random frames; each seek counts
// from the request to the frame drawn, the status bar updated and the window
// repainted; median and worst per lesson.
// --soak cycles every command of the main window, unpaced, for SECONDS (180
// by default) and prints the resident memory at the start, after the first
// cycle and at the end; it fails when the growth after the first cycle
// reaches 2 MiB (CommandSoak).
// Last come the laboratory window's rows (LabBench.cpp): a busy scenario
// played at 60 frames a second in a 1920 x 1080 window (with the paints it
// caused a second, then its whole span in 300 frames back to back: the CPU of
// a frame with the caches warm), a change of observer to the window
// repainted, and the largest scenario file read; --laboratory prints them
// alone.
// --diagram-only prints the diagram window's rows alone; --diagram-loops=N
// goes N times through each lesson's frames for its cost per frame (the mean;
// 1 by default, 1000 at most), which gives a profiler more to see.
// --worksheets writes each lesson's and each built-in scenario's worksheet
// (played to its stops or gone through its named events, then the PDF
// without the answers) as kestravo --worksheet does, and that of a scenario
// at the reader's caps, and prints the wall and CPU seconds each took, the
// PDF's size and the peak memory while it was made, against the goals of 2 s
// and 3 MB a sheet (5 s and 300 MB at the caps); the default run ends with
// the same rows.
// Runs on Qt's offscreen platform unless QT_QPA_PLATFORM says otherwise.

#include "CommandSoak.h"
#include "ActivityBench.h"
#include "LabBench.h"
#include "platform/DrawingSurface.h"
#include "platform/EventPump.h"
#include "platform/Fonts.h"
#include "platform/ImageMemory.h"
#include "platform/Numbers.h"
#include "scene/Clocks.h"
#include "scene/Rockets.h"
#include "scene/Sky.h"
#include "scene/TGV.h"
#include "shell/ClassroomMenus.h"
#include "shell/MainForm.h"
#include "diagram/DiagramOptions.h"
#include "diagram/SpacetimeWindow.h"
#include "shell/LessonWorksheet.h"
#include "worksheet/WorksheetLayout.h"
#include "worksheet/WorksheetPrint.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QProcess>
#include <QPushButton>
#include <QString>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <random>
#include <string>
#include <vector>

using namespace num;

namespace {

constexpr int Width = 777, Height = 380, StripHeight = 33;

double now()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

double cpuNow()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// A picture and a label strip with the main window's start-up scale.
struct Stage {
    DrawingSurface picture{Width, Height};
    DrawingSurface strip{Width, StripHeight};
    explicit Stage(double zoom = 1.0)
    {
        for (DrawingSurface* s : {&picture, &strip}) {
            s->setZoom(zoom);
            s->SetScale(0, s->pixelHeight(), s->pixelWidth(), 0);
            s->SetBackColor(Color(255, 255, 200));
        }
    }
};

// A train with the nose angle the lesson gives it, sized for the picture.
TGV trainShaped(Single alpha)
{
    TGV t;
    t.angle(alpha);
    t.radius(toSingle(Width / 40.0));
    return t;
}

// One lesson's frames: draws frame i of n (all of them, in order, make one sweep).
struct FrameSweep {
    int frames;
    std::function<void(Stage&, int)> draw;
};

FrameSweep railsSweep()
{
    return {1365, [](Stage& st, int i) {
                static const Sky sky;
                static const Clocks clocks;
                static const TGV tgv = trainShaped(1.3f);
                const Single x0 = Single(-499 + i);
                sky.MySky(st.picture, st.strip);
                clocks.Clock(st.picture, 60, 20, degreesToRadians(90 - std::min(i, 213)), toFlag(i >= 213));
                clocks.Clock(st.picture, 717, 20, degreesToRadians(90 - std::min(i, 870)), toFlag(i >= 870));
                tgv.Train(st.picture, x0, 140);
            }};
}

FrameSweep trainFrameSweep()
{
    return {828, [](Stage& st, int i) {
                static const Clocks clocks;
                static const TGV tgv;
                const Int16 xPos = Int16(826 - i);
                tgv.WagonReference(st.picture, st.strip, xPos, FlagTrue);
                clocks.Clock(st.picture, 60, 20, degreesToRadians(90 - std::min(i, 766)), toFlag(i >= 766));
                clocks.Clock(st.picture, 717, 20, degreesToRadians(90 - std::min(i, 109)), toFlag(i >= 109));
            }};
}

FrameSweep movingLengthSweep()
{
    return {1365, [](Stage& st, int i) {
                static const Sky sky;
                static const Clocks clocks;
                static const TGV tgv = trainShaped(1.3f);
                const bool running = i >= 541 && i < 907;
                sky.MySky(st.picture, st.strip);
                clocks.Clock(st.picture, 388, 20, degreesToRadians(90 - std::clamp(i - 541, 0, 366)), toFlag(running));
                tgv.Train(st.picture, Single(-499 + i), 140);
            }};
}

FrameSweep timeDilationSweep()
{
    return {1017, [](Stage& st, int i) {
                static const Sky sky;
                static const Clocks clocks;
                static const TGV tgv = trainShaped(1.0f);
                static const Single L = tgv.WagonLength();
                const Single x0 = Single(-474 + i);
                const Single front = toSingle(double(x0) + 4.0 * double(L));
                const bool running = i >= 359;
                sky.MySky(st.picture, st.strip);
                clocks.Clock(st.picture, 60, 20, degreesToRadians(90 - 2 * std::max(0, i - 359)), toFlag(!running));
                clocks.Clock(st.picture, 717, 20, degreesToRadians(90 - 2 * std::max(0, i - 359)), toFlag(!running));
                tgv.Train(st.picture, x0, 140);
                clocks.Clock(st.picture, Int16(std::floor(front)), 180, degreesToRadians(90 - 0.5 * std::max(0, i - 359)),
                             toFlag(!running));
            }};
}

FrameSweep trainReferenceSweep()
{
    return {738, [](Stage& st, int i) {
                static const Clocks clocks;
                static const TGV tgv;
                const Int16 xA = Int16(826 - i), xB = Int16(xA + 600);
                const Flag stopped = toFlag(xA > 690);
                tgv.WagonReference(st.picture, st.strip, xA, FlagFalse);
                clocks.Clock(st.picture, 90, 20, degreesToRadians(90 - 2 * i), stopped);
                clocks.Clock(st.picture, 690, 20, degreesToRadians(90 - 2 * i), stopped);
                clocks.Observer(st.picture, 690, 20);
                clocks.Observer(st.picture, 90, 20);
                if (xA < 720)
                    clocks.Clock(st.picture, xA, 135, degreesToRadians(90 - i), stopped);
                if (xB < 730)
                    clocks.Clock(st.picture, xB, 135, degreesToRadians(90 - 3 * i), stopped);
            }};
}

FrameSweep simultaneitySweep(int frames)
{
    return {frames, [](Stage& st, int i) {
                static const Rockets rockets;
                const Single centre = Single(0.4 * (i + 1));
                st.picture.SetFillColor(Color(255, 0, 0));
                st.picture.SetFillStyle(0);
                st.picture.Clear();
                rockets.Rocket(st.picture, centre, 200, true);
                rockets.Rocket(st.picture, centre - 200, 200, true);
                rockets.Rocket(st.picture, centre + 200, 200, true);
                if (centre > 300) {
                    st.picture.DrawCircle(centre - 0.9 * (i - 750), 200, 3, Color(0, 0, 255));
                    st.picture.DrawCircle(centre + 0.9 * (i - 750), 200, 3, Color(0, 0, 255));
                }
            }};
}

// Mean milliseconds per frame: whole sweeps repeated for at least minTime
// seconds; the fastest sweep and the mean over all of them.
struct FrameCost {
    double meanMs, bestMs;
    int sweeps;
};

FrameCost measureFrames(const FrameSweep& sweep, double minTime, double zoom = 1.0)
{
    Stage stage(zoom);
    auto oneSweep = [&] {
        const double t0 = now();
        for (int i = 0; i < sweep.frames; ++i) {
            sweep.draw(stage, i);
            stage.picture.image(); // what the screen receives at the next pump
        }
        return now() - t0;
    };
    oneSweep(); // warm-up
    double total = 0, best = 1e9;
    int sweeps = 0;
    while (total < minTime || sweeps < 3) {
        const double t = oneSweep();
        total += t;
        best = std::min(best, t);
        ++sweeps;
    }
    return {total / sweeps / sweep.frames * 1e3, best / sweep.frames * 1e3, sweeps};
}

// FNV-1a over the pixels of every frame of one sweep.
std::uint64_t sweepChecksum(const FrameSweep& sweep, double zoom)
{
    Stage stage(zoom);
    std::uint64_t h = 1469598103934665603ull;
    auto add = [&h](const QImage& image) {
        for (int y = 0; y < image.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                h ^= line[x] & 0xffffffu;
                h *= 1099511628211ull;
            }
        }
    };
    for (int i = 0; i < sweep.frames; ++i) {
        sweep.draw(stage, i);
        add(stage.picture.image());
        add(stage.strip.image());
    }
    return h;
}

struct Lesson {
    const char* name;
    FrameSweep sweep;
    std::function<void(MainForm&)> prepare; // leaves the window where the lesson's command is offered
    std::function<void(MainForm&)> start;   // the command that plays it, returns at its end
};

void click(QPushButton* button)
{
    if (!button->isVisible()) {
        std::fprintf(stderr, "kestravo_bench: button \"%s\" is not shown\n", qPrintable(button->text()));
        std::exit(1);
    }
    button->click();
}

std::vector<Lesson> lessons()
{
    auto none = [](MainForm&) {};
    return {
        {"Vitesse relative, rails", railsSweep(), none, [](MainForm& m) { m.Menu2.Click(0); }},
        {"Vitesse relative, train", trainFrameSweep(), [](MainForm& m) { m.Menu2.Click(0); },
         [](MainForm& m) { click(m.cmdTrain.widget()); }},
        {"Longueur en mouvement", movingLengthSweep(), none, [](MainForm& m) { m.Menu2.Click(1); }},
        {"Relativite", timeDilationSweep(), none, [](MainForm& m) { m.Menu2.Click(2); }},
        {"Ref. Train", trainReferenceSweep(),
         [](MainForm& m) {
             m.Menu2.Click(2);
             click(m.cmdTimeDelation.widget());
             click(m.cmdQuestion.widget());
         },
         [](MainForm& m) { click(m.cmdRefTrain.widget()); }},
        {"Simultaneite, cas 0", simultaneitySweep(974), none, [](MainForm& m) { m.Menu3.Click(0); }},
        {"Simultaneite, cas 1", simultaneitySweep(224), none, [](MainForm& m) { m.Menu3.Click(1); }},
        {"Simultaneite, cas 2", simultaneitySweep(1150), none, [](MainForm& m) { m.Menu3.Click(2); }},
    };
}

struct Played {
    long frames;
    double seconds;
    long passes; // paint passes of the main window
};

// Counts the paint passes of a window: each is one update request, sent at
// once by a repaint or posted by an update.
class PaintPasses : public QObject {
public:
    explicit PaintPasses(QWidget* window)
        : m_window(window)
    {
        m_window->installEventFilter(this);
    }
    ~PaintPasses() override { m_window->removeEventFilter(this); }
    long count() const { return m_count; }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::UpdateRequest)
            ++m_count;
        return false;
    }

private:
    QWidget* m_window;
    long m_count = 0;
};

Played playUnpaced(MainForm& main, const Lesson& lesson)
{
    EventPump& pump = EventPump::instance();
    pump.setPaced(false);
    lesson.prepare(main);
    const PaintPasses passes(main.MainFrame.host()->window());
    const long f0 = pump.framesDrawn();
    const double t0 = now();
    lesson.start(main);
    return {pump.framesDrawn() - f0, now() - t0, passes.count()};
}

// Plays the first part of the lesson unpaced, then about `seconds` of it at
// the normal pace from a third of the way in (where the train, if any, is in
// the picture), then the rest unpaced again. Returns the CPU share of one core
// over the paced part and the frame rate it reached.
struct PacedCost {
    double cpuPercent, framesPerSecond;
};

PacedCost playPaced(MainForm& main, const Lesson& lesson, double seconds)
{
    EventPump& pump = EventPump::instance();
    pump.setPaced(false);
    lesson.prepare(main);
    constexpr long WarmUp = 10; // paced frames before the measure starts
    const long frames = lesson.sweep.frames;
    const long skip = std::max(0L, std::min(frames / 3, frames - long(seconds * EventPump::NormalRate) - 2 * WarmUp));
    long base = -1, endFrame = -1;
    double wall0 = 0, cpu0 = 0, wall = 0, cpu = 0;
    pump.setFrameHook([&](long finished) {
        if (base < 0)
            base = finished;
        const long frame = finished - base;
        if (frame == skip) {
            pump.setPaced(true);
        } else if (frame == skip + WarmUp) {
            wall0 = now();
            cpu0 = cpuNow();
        } else if (frame > skip + WarmUp && endFrame < 0 && now() - wall0 >= seconds) {
            wall = now() - wall0;
            cpu = cpuNow() - cpu0;
            endFrame = frame;
            pump.setPaced(false);
        }
    });
    lesson.start(main);
    pump.setFrameHook(nullptr);
    pump.setPaced(false);
    if (endFrame < 0) {
        std::fprintf(stderr, "kestravo_bench: \"%s\" ended before %.1f s of paced play\n", lesson.name, seconds);
        return {NAN, NAN};
    }
    return {100.0 * cpu / wall, double(endFrame - skip - WarmUp) / wall};
}

// Times seeks in one lesson; see the header.
struct SeekCost {
    int seeks;
    double medianMs, worstMs;
};

SeekCost measureSeeks(MainForm& main, const Lesson& lesson, unsigned seed)
{
    EventPump& pump = EventPump::instance();
    LessonTimeline& timeline = main.timeline;
    pump.setPaced(false);
    lesson.prepare(main);
    std::vector<double> ms;
    double t0 = 0;
    auto done = [&] {
        main.form.window()->repaint();
        ms.push_back((now() - t0) * 1e3);
    };
    // First run: paused at frame 5, then straight to the end.
    pump.setFrameHook([&](long) {
        if (pump.lessonFrames() - 2 == 5) {
            pump.setPaused(true);
            t0 = now();
            timeline.goToEnd();
        }
    });
    lesson.start(main);
    done();
    const long last = timeline.frameCount() - 1;

    // From the end to the first frame, then back to the end.
    pump.setFrameHook([&](long) {
        done();
        pump.setFrameHook(nullptr);
        t0 = now();
        timeline.seek(last);
    });
    t0 = now();
    timeline.seek(0);
    done();

    // Random frames, one after another, from a replay of the ended lesson.
    std::mt19937 rng(seed);
    std::uniform_int_distribution<long> any(0, last - 1);
    int left = 12;
    pump.setFrameHook([&](long) {
        done();
        t0 = now();
        if (--left > 0) {
            timeline.seek(any(rng));
        } else {
            pump.setFrameHook(nullptr);
            timeline.stopAll();
        }
    });
    t0 = now();
    timeline.seek(any(rng));
    pump.setFrameHook(nullptr);
    pump.setPaused(false);

    std::vector<double> sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    return {int(sorted.size()), sorted[sorted.size() / 2], sorted.back()};
}

bool hasArg(int argc, char** argv, const char* name)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], name) == 0)
            return true;
    return false;
}

double argValue(int argc, char** argv, const char* name, double fallback)
{
    const std::size_t n = std::strlen(name);
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], name, n) == 0 && argv[i][n] == '=')
            return std::atof(argv[i] + n + 1);
    return fallback;
}


// The number before and after the 'x' of "--screen=WxH".
bool screenArg(int argc, char** argv, int& width, int& height)
{
    for (int i = 1; i < argc; ++i)
        if (std::sscanf(argv[i], "--screen=%dx%d", &width, &height) == 2)
            return true;
    return false;
}

// Seconds of "--soak [SECONDS]" or "--soak=SECONDS"; negative when not asked.
double soakSeconds(int argc, char** argv)
{
    constexpr double Default = 180;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--soak") == 0)
            return i + 1 < argc && std::atof(argv[i + 1]) > 0 ? std::atof(argv[i + 1]) : Default;
        if (std::strncmp(argv[i], "--soak=", 7) == 0)
            return std::atof(argv[i] + 7);
    }
    return -1;
}

// Lessons that show the train: the five first rows of the table.
constexpr std::size_t TrainLessons = 5;

struct Options {
    double pacedSeconds, minTime;
    bool framesOnly, playedOnly;
    int only;
};

void printHeader()
{
    std::printf("%-26s %6s %11s %11s %11s %12s %8s %10s %9s %9s\n", "lesson", "frames", "frame ms", "best ms",
                "unpaced s", "unpaced ms/f", "passes/f", "paced cpu", "paced fps", "rss MiB");
}

// One row per lesson of the table (the first `count`), the frame sweep drawn
// at `zoom`; with a goal for the paced CPU (% of a core), the goal and
// whether the row meets it after the row.
void runRows(MainForm& main, const std::vector<Lesson>& table, std::size_t count, double zoom, const Options& o,
             double cpuGoal = 0)
{
    for (std::size_t i = 0; i < table.size() && i < count; ++i) {
        const Lesson& lesson = table[i];
        if (o.only >= 0 && std::size_t(o.only) != i)
            continue;
        if (o.playedOnly) {
            const Played played = playUnpaced(main, lesson);
            std::printf("%-26s %6ld %11s %11s %11.3f %12.4f %8.2f\n", lesson.name, played.frames, "", "",
                        played.seconds, played.seconds / double(played.frames) * 1e3,
                        double(played.passes) / double(played.frames));
            continue;
        }
        const FrameCost cost = measureFrames(lesson.sweep, o.minTime, zoom);
        if (o.framesOnly) {
            std::printf("%-26s %6d %11.4f %11.4f\n", lesson.name, lesson.sweep.frames, cost.meanMs, cost.bestMs);
            continue;
        }
        const Played played = playUnpaced(main, lesson);
        const PacedCost paced = playPaced(main, lesson, o.pacedSeconds);
        std::printf("%-26s %6ld %11.4f %11.4f %11.3f %12.4f %8.2f %9.2f%% %9.1f %9.1f", lesson.name,
                    played.frames, cost.meanMs, cost.bestMs, played.seconds,
                    played.seconds / double(played.frames) * 1e3, double(played.passes) / double(played.frames),
                    paced.cpuPercent, paced.framesPerSecond, peakRssMiB());
        if (cpuGoal > 0)
            std::printf("   goal <= %.0f%%: %s", cpuGoal, paced.cpuPercent <= cpuGoal ? "met" : "NOT MET");
        std::printf("\n");
        std::fflush(stdout);
    }
}

// The window made the size of a screen of width x height device pixels, the
// whole of it (as in full screen, without a frame), the stage fitted to it.
// On a 4K screen the train lessons have a goal: 5 % of a core while playing.
void projectorRows(MainForm& main, const std::vector<Lesson>& table, int width, int height, const Options& o)
{
    QMainWindow* window = main.form.window();
    const double ratio = window->devicePixelRatioF();
    window->resize(int(std::lround(width / ratio)), int(std::lround(height / ratio)));
    main.classroom->fitToWindow();
    QCoreApplication::processEvents();
    const DrawingSurface& picture = main.MainPicture.surface();
    const QImage& image = picture.image();
    std::printf("fitted to %dx%d (device pixel ratio %g): stage zoom %.3f, picture %dx%d pixels\n", width, height,
                ratio, main.MainFrame.zoom(), image.width(), image.height());
    constexpr double FourKGoal = 5.0;
    runRows(main, table, TrainLessons, picture.zoom(), o, width >= 3840 ? FourKGoal : 0);
}

// The projector rows again in a child process whose screen has a device
// pixel ratio of 2 (QT_SCALE_FACTOR=2).
void projectorRowsAtRatio2(char** argv, const Options& o)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    QStringList args{QStringLiteral("--projector-only"), QStringLiteral("--screen=1920x1080"),
                     QStringLiteral("--paced-seconds=%1").arg(o.pacedSeconds),
                     QStringLiteral("--min-time=%1").arg(o.minTime), QStringLiteral("--lesson=%1").arg(o.only)};
    if (o.framesOnly)
        args << QStringLiteral("--frames-only");
    if (o.playedOnly)
        args << QStringLiteral("--played-only");
    std::fflush(stdout);
    child.start(QString::fromLocal8Bit(argv[0]), args);
    if (!child.waitForFinished(-1) || child.exitCode() != 0)
        std::fprintf(stderr, "kestravo_bench: the run at device pixel ratio 2 failed\n");
}

// The diagram window's rows; see the header. Its own cost per frame is the
// mean over `loops` passes through each lesson's frames.
void diagramRows(MainForm& main, const std::vector<Lesson>& table, const Options& options, int loops)
{
    std::printf("%-26s %14s %14s %10s %13s %11s\n", "with the diagram window", "paced cpu", "+ diagram", "extra",
                "diagram ms/f", "at 60 f/s");
    SpacetimeWindow* diagram = SpacetimeWindow::open(main.form.window(), main.MainPicture.surface().ScaleWidth());
    // Every option on: the other frame's axes, the hyperbolae and the line
    // of simultaneity through the lesson's first event.
    diagram->setOtherAxes(true);
    diagram->options()->hyperbolae()->setChecked(true);
    diagram->options()->simultaneity()->setChecked(true);
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (options.only >= 0 && std::size_t(options.only) != i)
            continue;
        diagram->hide();
        const PacedCost without = playPaced(main, table[i], options.pacedSeconds);
        diagram->show();
        const PacedCost with = playPaced(main, table[i], options.pacedSeconds);
        // The diagram's own work, frame after frame of the same lesson:
        // told the frame, then painted.
        const spacetime::LessonModel* model = diagram->lesson();
        const long last = model->mapping.lastFrame;
        diagram->selectEvent(0);
        QCoreApplication::processEvents();
        double cpu = 0;
        for (int loop = 0; loop < loops; ++loop) {
            const double cpu0 = cpuNow();
            for (long f = 1; f <= last; ++f) {
                diagram->lessonFrame(model->lesson, f);
                QCoreApplication::processEvents();
            }
            cpu += cpuNow() - cpu0;
        }
        const double perFrame = cpu / double(last) / loops;
        std::printf("%-26s %13.2f%% %13.2f%% %9.2f%% %13.4f %10.2f%%\n", table[i].name, without.cpuPercent,
                    with.cpuPercent, with.cpuPercent - without.cpuPercent, perFrame * 1e3,
                    perFrame * EventPump::NormalRate * 100);
        std::fflush(stdout);
    }
}

// The offscreen platform says so each time a window is raised or sized by
// hint (hundreds of times in a soak); every other message goes through.
QtMessageHandler previousHandler = nullptr;

void quietOffscreen(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support")))
        return;
    if (previousHandler)
        previousHandler(type, context, message);
}

// A lesson's worksheet, from its menu item to the PDF's bytes, in the time
// the command line takes for it (the program's start aside); then the
// scenarios'.
void worksheetRows()
{
    std::printf("%-26s %8s %8s %9s %8s %6s  (goals: 2 s, 3 MB a sheet)\n", "worksheet", "wall s", "cpu s", "MB",
                "peak MB", "pages");
    for (int number = 1; number <= 6; ++number) {
        resetPeakRss();
        const double t0 = now(), cpu0 = cpuNow();
        const worksheet::Content content = LessonWorksheet::gather(number);
        const QByteArray pdf = worksheet::WorksheetPrint::pdf(content, worksheet::Options(), QPageSize::A4);
        const double seconds = now() - t0, cpu = cpuNow() - cpu0;
        std::printf("lesson %-19d %8.2f %8.2f %9.2f %8.0f %6lld\n", number, seconds, cpu,
                    double(pdf.size()) / (1024.0 * 1024.0), peakRssMiB(),
                    static_cast<long long>(worksheet::WorksheetLayout(content, worksheet::WorksheetPrint::pageLayout(QPageSize::A4)
                                                                                  .paintRect(QPageLayout::Point)
                                                                                  .size())
                                               .pages()
                                               .size()));
        std::fflush(stdout);
    }
    worksheetScenarioRows();
}

} // namespace

int main(int argc, char** argv)
{
    ImageMemory::keepLargeBuffersApart(); // as the program does
    previousHandler = qInstallMessageHandler(quietOffscreen);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const Options options{argValue(argc, argv, "--paced-seconds", 3.0), argValue(argc, argv, "--min-time", 0.5),
                          hasArg(argc, argv, "--frames-only"), hasArg(argc, argv, "--played-only"), int(argValue(argc, argv, "--lesson", -1))};
    const bool checksums = hasArg(argc, argv, "--checksums");
    const bool projectorOnly = hasArg(argc, argv, "--projector-only");
    const bool seeks = hasArg(argc, argv, "--seek");

    QApplication app(argc, argv);
    Fonts::install();

    if (checksums) {
        for (const Lesson& lesson : lessons())
            std::printf("%-26s %6d frames  %016llx\n", lesson.name, lesson.sweep.frames,
                        static_cast<unsigned long long>(sweepChecksum(lesson.sweep, argValue(argc, argv, "--zoom", 1.0))));
        return 0;
    }

    if (hasArg(argc, argv, "--laboratory")) {
        // --lab-scenario=NAME and --screen=WxH keep one of its rows' runs.
        QString only;
        for (int i = 1; i < argc; ++i)
            if (std::strncmp(argv[i], "--lab-scenario=", 15) == 0)
                only = QString::fromUtf8(argv[i] + 15);
        int width = 0, height = 0;
        screenArg(argc, argv, width, height);
        laboratoryRows(options.pacedSeconds, only, width);
        return 0;
    }
    if (hasArg(argc, argv, "--worksheets")) {
        worksheetRows();
        return 0;
    }
    if (hasArg(argc, argv, "--activities")) {
        activityRows();
        return 0;
    }

    if (seeks) {
        MainForm main;
        main.Show();
        std::printf("%-26s %6s %6s %11s %11s\n", "lesson", "frames", "seeks", "median ms", "worst ms");
        const std::vector<Lesson> table = lessons();
        for (std::size_t i = 0; i < table.size(); ++i) {
            if (options.only >= 0 && std::size_t(options.only) != i)
                continue;
            const SeekCost cost = measureSeeks(main, table[i], 20240613u + unsigned(i));
            std::printf("%-26s %6ld %6d %11.1f %11.1f\n", table[i].name, main.timeline.frameCount(), cost.seeks,
                        cost.medianMs, cost.worstMs);
            std::fflush(stdout);
        }
        return 0;
    }

    MainForm main;
    main.Show();
    const std::vector<Lesson> table = lessons();

    if (const double seconds = soakSeconds(argc, argv); seconds >= 0) {
        constexpr double AllowedGrowthMiB = 2.0;
        return CommandSoak(main).run(seconds) < AllowedGrowthMiB ? 0 : 1;
    }

    const int loops = int(std::clamp(argValue(argc, argv, "--diagram-loops", 1), 1.0, 1000.0));
    if (hasArg(argc, argv, "--diagram-only")) {
        diagramRows(main, table, options, loops);
        return 0;
    }

    if (projectorOnly) {
        int width = 1920, height = 1080;
        screenArg(argc, argv, width, height);
        projectorRows(main, table, width, height, options);
        return 0;
    }

    std::printf("kestravo_bench: platform %s, picture %dx%d, normal pace %.0f frames/s\n",
                qPrintable(QGuiApplication::platformName()), Width, Height, EventPump::NormalRate);
    printHeader();
    runRows(main, table, table.size(), 1.0, options);
    if (!hasArg(argc, argv, "--no-projector")) {
        const QSize designWindow = main.form.window()->size();
        projectorRows(main, table, 1920, 1080, options);
        projectorRows(main, table, 3840, 2160, options);
        projectorRowsAtRatio2(argv, options);
        // The diagram's rows at the design size again, comparable with the first rows.
        main.classroom->setZoom(1.0);
        main.form.window()->resize(designWindow);
        QCoreApplication::processEvents();
    }
    if (!options.framesOnly && !options.playedOnly)
        diagramRows(main, table, options, loops);
    if (!options.framesOnly && !options.playedOnly && options.only < 0)
        laboratoryRows(options.pacedSeconds);
    if (!options.framesOnly && !options.playedOnly && options.only < 0)
        worksheetRows();
    if (!options.framesOnly && !options.playedOnly && options.only < 0)
        activityRows();
    std::printf("peak rss %.1f MiB\n", peakRssMiB());
    return 0;
}
