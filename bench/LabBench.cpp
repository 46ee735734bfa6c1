// The laboratory window's rows, for three scenarios at the reader's caps
// (clocks-heavy: 100 clocks and 200 pulses; pulses-heavy: 2000 pulses and 10
// clocks; receptions-heavy: 20 clocks and 1000 pulses, 20000 receptions, with
// 170 named events) in the window sized 1920 x 1080 and 3840 x 2160:
//   play     played at 60 frames a second: process CPU time per second of
//            wall time, in % of one core (goal 5 % at 1080p, 7 % at 4K);
//   switch   from a change of observer to the window repainted (the change
//            made at once, the whole window painted), median and worst of
//            switches back and forth between the scenario's two frames (goal
//            16 ms); and one step of the animated turn, likewise (goal 16 ms);
//   read     the largest file the reader accepts (the same scenario with
//            names of the longest length, padded to the size cap), read and
//            checked, then computed (Experiment), median of repeated reads
//            (goal 100 ms);
//   table    the events table of a scenario at the reader's caps of clocks,
//            pulses times clocks and receptions (5 travellers of 20 legs
//            carrying sources of 20 blinks both ways, 95 clocks at rest: 200
//            pulses for 100 clocks), built from its experiment, median of
//            repeated builds (goal 100 ms).

#include "LabBench.h"

#include "laboratory/EventsTable.h"
#include "laboratory/Experiment.h"
#include "laboratory/Limits.h"
#include "laboratory/ScenarioReader.h"
#include "laboratory/ScenarioWriter.h"
#include "laboratory/BuiltInScenarios.h"
#include "labwindow/FrameTurn.h"
#include "labwindow/LabWorksheet.h"
#include "worksheet/WorksheetLayout.h"
#include "worksheet/WorksheetPrint.h"
#include "labwindow/LabDiagramView.h"
#include "labwindow/LabSceneView.h"
#include "labwindow/LaboratoryWindow.h"
#include "worksheetwindow/WorksheetDialog.h"
#include "worksheetwindow/WorksheetPreview.h"
#include "labwindow/LabEventsModel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QVariantAnimation>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <numeric>
#include <vector>

using namespace laboratory;

namespace {

double cpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

LocalText text(const QString& fr, int length)
{
    LocalText t{fr, fr};
    if (length > 0) {
        t.fr = (fr + QString(length, QLatin1Char('x'))).left(length);
        t.en = t.fr;
    }
    return t;
}

// A blinking source named by its number.
Blinker source(int i, int nameLength)
{
    Blinker b;
    b.id = QStringLiteral("b%1").arg(i);
    b.name = text(QStringLiteral("source %1").arg(i), nameLength);
    return b;
}

// Named events, one after the other, up to the cap of objects.
void fillWithEvents(Scenario& s, int nameLength)
{
    while (s.objects.size() < std::size_t(limits::objects)) {
        NamedEvent e;
        const int n = int(s.objects.size());
        e.id = QStringLiteral("e%1").arg(n);
        e.name = text(QStringLiteral("événement %1").arg(n), nameLength);
        e.t = 0.3 * n;
        e.x = 0.2 * n;
        s.objects.emplace_back(e);
    }
}

// 20 clocks (10 on the rails, 10 in the train), 10 sources flashing 100 times
// to the right: 1000 pulses and up to 20000 receptions, the reader's caps.
Scenario busyScenario(int nameLength)
{
    Scenario s;
    s.title = text(QStringLiteral("banc d'essai"), nameLength);
    s.commentary = text(QStringLiteral("commentaire"), nameLength ? limits::commentaryCharacters : 0);
    s.frames = {{QStringLiteral("rails"), text(QStringLiteral("rails"), nameLength), 0},
                {QStringLiteral("train"), text(QStringLiteral("train"), nameLength), 0.6}};
    for (int i = 0; i < 20; ++i) {
        Clock c;
        c.id = QStringLiteral("c%1").arg(i);
        c.name = text(QStringLiteral("horloge %1").arg(i), nameLength);
        c.frame = i % 2;
        c.x = 2.0 * i;
        s.objects.emplace_back(c);
    }
    for (int i = 0; i < 10; ++i) {
        Blinker b = source(i, nameLength);
        b.frame = 0;
        b.x = -5.0 - i;
        b.period = 0.5;
        b.from = 0;
        b.until = 49.5;
        b.direction = Direction::Right;
        s.objects.emplace_back(b);
    }
    fillWithEvents(s, nameLength);
    return s;
}

// At the caps of clocks, of pulses times clocks and of receptions: 5
// travellers of 20 legs, zigzagging, each carrying a source of 20 blinks both
// ways (200 pulses), and 95 clocks at rest among them, all within light's
// reach of each other while the travellers live (about 20000 receptions);
// named events fill the objects up to the cap.
Scenario cappedTravellers()
{
    Scenario s;
    s.title = text(QStringLiteral("voyageurs aux limites"), 0);
    s.commentary = text(QStringLiteral("commentaire"), 0);
    s.frames = {{QStringLiteral("sol"), text(QStringLiteral("sol"), 0), 0},
                {QStringLiteral("fusée"), text(QStringLiteral("fusée"), 0), 0.5}};
    constexpr int travellers = 5;
    for (int i = 0; i < travellers; ++i) {
        Traveller v;
        v.id = QStringLiteral("v%1").arg(i);
        v.name = text(QStringLiteral("voyageur %1").arg(i), 0);
        v.start = {0, 2.0 * i};
        for (int leg = 0; leg < limits::legs; ++leg)
            v.legs.push_back({leg % 2 ? -0.5 : 0.6, 1.0});
        s.objects.emplace_back(v);
    }
    for (int i = travellers; i < limits::clocks; ++i) {
        Clock c;
        c.id = QStringLiteral("c%1").arg(i);
        c.name = text(QStringLiteral("horloge %1").arg(i), 0);
        c.x = 0.1 * i;
        s.objects.emplace_back(c);
    }
    for (int i = 0; i < travellers; ++i) {
        Blinker b = source(i, 0);
        b.carrier = i;
        b.period = 1;
        b.from = 0;
        b.until = 19.5;
        b.direction = Direction::Both;
        s.objects.emplace_back(b);
    }
    fillWithEvents(s, 0);
    return s;
}

Frame railsAndTrain(int index)
{
    return index == 0 ? Frame{QStringLiteral("rails"), text(QStringLiteral("rails"), 0), 0}
                      : Frame{QStringLiteral("train"), text(QStringLiteral("train"), 0), 0.6};
}

Blinker source(int i, double x, double period, double until, Direction direction)
{
    Blinker b;
    b.id = QStringLiteral("b%1").arg(i);
    b.name = text(QStringLiteral("source %1").arg(i), 0);
    b.x = x;
    b.period = period;
    b.from = 0;
    b.until = until;
    b.direction = direction;
    return b;
}

Clock clockAt(int i, int frame, double x)
{
    Clock c;
    c.id = QStringLiteral("c%1").arg(i);
    c.name = text(QStringLiteral("horloge %1").arg(i), 0);
    c.frame = frame;
    c.x = x;
    return c;
}

// `clocks` clocks `spacing` apart, every other one in the train, and two
// sources `apart` from each other flashing both ways every `period` for 50
// units of time.
Scenario clocksAndSources(const QString& title, int clocks, double spacing, double apart, double period)
{
    Scenario s;
    s.title = text(title, 0);
    s.commentary = text(QStringLiteral("commentaire"), 0);
    s.frames = {railsAndTrain(0), railsAndTrain(1)};
    for (int i = 0; i < clocks; ++i)
        s.objects.emplace_back(clockAt(i, i % 2, spacing * i));
    for (int i = 0; i < 2; ++i)
        s.objects.emplace_back(source(i, -5.0 + apart * i, period, 50 - period / 2, Direction::Both));
    return s;
}

// 100 clocks and 200 pulses, 20000 pairs of a pulse and a clock.
Scenario clocksHeavy()
{
    return clocksAndSources(QStringLiteral("cent horloges"), 100, 0.5, 60, 1);
}

// 2000 pulses, past 10 clocks.
Scenario pulsesHeavy()
{
    return clocksAndSources(QStringLiteral("deux mille impulsions"), 10, 3, 40, 0.1);
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QObject* watched) { watched->installEventFilter(this); }
    long paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// Plays the whole span in `frames` frames of 1/60 s, back to back from the
// start, each painted before the next; returns the process CPU time of each,
// in milliseconds.
// The same frames every run, unlike the paced play: under callgrind this is
// the part to count (--toggle-collect='*playFrames*', hence not inlined).
[[gnu::noinline]] std::vector<double> playFrames(LaboratoryWindow& window, int frames)
{
    window.setPace(window.timeSpan().length() / (frames / 60.0));
    window.restart();
    std::vector<double> cpu;
    for (int i = 0; i < frames; ++i) {
        const double c0 = cpuSeconds();
        window.advance(1.0 / 60);
        QCoreApplication::processEvents();
        cpu.push_back((cpuSeconds() - c0) * 1000);
    }
    return cpu;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// The events table of the scenario at the caps, through the reader as a
// file would come.
void eventsTableRow()
{
    const ReadResult read = ScenarioReader::fromJson(ScenarioWriter::toJson(cappedTravellers()));
    if (!read.ok()) {
        std::fprintf(stderr, "kestravo_bench: the scenario at the caps was refused: %s\n", qPrintable(read.error));
        return;
    }
    const Experiment experiment(*read.scenario, read.scenario->physics);
    std::vector<double> builds;
    std::size_t rows = 0;
    for (int i = 0; i < 7; ++i) {
        QElapsedTimer t;
        t.start();
        const EventsTable table(experiment);
        builds.push_back(double(t.nsecsElapsed()) / 1e6);
        rows = table.rows().size();
    }
    std::printf("%-34s %9.2f ms median %9.2f ms worst (goal 100 ms), %zu events x %zu clocks\n",
                "laboratory events table at caps", median(builds), *std::max_element(builds.begin(), builds.end()),
                rows, experiment.clocks().size());
    std::fflush(stdout);
}

// A change of observer to the window repainted; the milliseconds of the
// change alone. Not inlined, for callgrind's --toggle-collect.
[[gnu::noinline]] double switchObserver(LaboratoryWindow& window, int frame)
{
    QElapsedTimer t;
    t.start();
    window.chooseFrame(frame);
    const double change = double(t.nsecsElapsed()) / 1e6;
    window.repaint();
    return change;
}

// A step half way through a turn of observer, the window repainted.
[[gnu::noinline]] void turnStep(LaboratoryWindow& window)
{
    window.frameTurn()->animation()->setCurrentTime(FrameTurn::Milliseconds / 2);
    window.repaint();
}

// The window's rows for one scenario (as the reader takes it from its file)
// at one size.
void windowRows(const char* name, const Scenario& scenario, QSize size, double playGoal, double pacedSeconds)
{
    const ReadResult read = ScenarioReader::fromJson(ScenarioWriter::toJson(scenario));
    if (!read.ok()) {
        std::fprintf(stderr, "kestravo_bench: the %s scenario was refused: %s\n", name, qPrintable(read.error));
        return;
    }
    LaboratoryWindow window;
    window.setScenario(*read.scenario);
    window.setWindowState(Qt::WindowNoState);
    window.setGeometry(0, 0, size.width(), size.height());
    window.show();
    QCoreApplication::processEvents();
    const Experiment& lab = *window.experiment();
    std::printf("laboratory %s %dx%d: %zu clocks, %zu pulses, %zu events; scene %dx%d, diagram %dx%d\n", name,
                window.width(), window.height(), lab.clocks().size(), lab.pulses().size(), lab.events().size(),
                window.scene()->width(), window.scene()->height(), window.diagram()->width(),
                window.diagram()->height());

    // Played at 60 frames a second, from the start, for pacedSeconds, as
    // Lecture plays: by the window's own timer (a moment playing is not
    // described to screen readers at each frame, as one shown still is).
    window.setPace(window.timeSpan().length() / std::max(1.0, pacedSeconds * 1.5));
    window.restart();
    QElapsedTimer wall;
    PaintCounter scenePaints(window.scene()), diagramPaints(window.diagram());
    const double cpu0 = cpuSeconds();
    wall.start();
    window.play();
    // An event loop that sleeps between ticks: processEvents with a time
    // limit drops WaitForMoreEvents and would spin, counting its own polling.
    QEventLoop loop;
    QTimer::singleShot(int(pacedSeconds * 1000), &loop, &QEventLoop::quit);
    loop.exec();
    window.pause();
    const double cpu = cpuSeconds() - cpu0, seconds = double(wall.elapsed()) / 1000;
    std::printf("%-34s %9.2f%% of a core (goal %.0f %%) over %.1f s\n", "laboratory play at 60 f/s", 100 * cpu / seconds,
                playGoal, seconds);
    std::printf("%-34s %9.1f scene, %.1f diagram paints a second\n", "  painted", double(scenePaints.paints) / seconds,
                double(diagramPaints.paints) / seconds);
    const std::vector<double> frames = playFrames(window, 300);
    std::printf("%-34s %9.3f ms median %9.3f ms mean, CPU (%zu frames back to back)\n", "laboratory played frame",
                median(frames), std::accumulate(frames.begin(), frames.end(), 0.0) / double(frames.size()),
                frames.size());

    // A change of observer to the window repainted.
    window.setTime((window.timeSpan().from + window.timeSpan().to) / 2);
    // The process CPU time of each is kept too: on a loaded machine the
    // wall time mostly measures the waiting for a core.
    std::vector<double> switches, steps, changes, scenes, diagrams, switchCpu, stepCpu;
    for (int i = 0; i < 20; ++i) {
        QElapsedTimer t;
        const double c0 = cpuSeconds();
        t.start();
        changes.push_back(switchObserver(window, i % 2 == 0 ? 1 : 0));
        switches.push_back(double(t.nsecsElapsed()) / 1e6);
        switchCpu.push_back((cpuSeconds() - c0) * 1000);
        // Where the time goes: each view painted again on its own.
        QElapsedTimer part;
        part.start();
        window.scene()->repaint();
        scenes.push_back(double(part.nsecsElapsed()) / 1e6);
        part.restart();
        window.diagram()->repaint();
        diagrams.push_back(double(part.nsecsElapsed()) / 1e6);
    }
    for (int i = 0; i < 20; ++i) {
        window.turnObserver([&window, i] { window.chooseFrame(i % 2 == 0 ? 1 : 0); });
        QElapsedTimer t;
        const double c0 = cpuSeconds();
        t.start();
        turnStep(window);
        steps.push_back(double(t.nsecsElapsed()) / 1e6);
        stepCpu.push_back((cpuSeconds() - c0) * 1000);
        window.frameTurn()->stop();
    }
    std::printf("%-34s %9.2f ms median %9.2f ms worst (goal 16 ms)\n", "laboratory frame switch", median(switches),
                *std::max_element(switches.begin(), switches.end()));
    std::printf("%-34s %9.2f ms change, %.2f ms scene, %.2f ms diagram (medians)\n", "  of which", median(changes),
                median(scenes), median(diagrams));
    std::printf("%-34s %9.2f ms median %9.2f ms worst (goal 16 ms)\n", "laboratory turn step", median(steps),
                *std::max_element(steps.begin(), steps.end()));
    std::printf("%-34s %9.2f ms frame switch, %.2f ms turn step (medians)\n", "  process CPU time", median(switchCpu),
                median(stepCpu));
    window.hide();
}

// The busy scenario as a file in `dir`: its path, or empty (and said) when
// it could not be written.
QString writeBusyScenario(const QTemporaryDir& dir)
{
    const QString path = dir.filePath(QStringLiteral("busy.kestravo"));
    QFile busy(path);
    if (!busy.open(QIODevice::WriteOnly) || busy.write(ScenarioWriter::toJson(busyScenario(0))) < 0) {
        std::fprintf(stderr, "kestravo_bench: cannot write %s\n", qPrintable(path));
        return QString();
    }
    return path;
}

} // namespace

void laboratoryRows(double pacedSeconds, const QString& only, int width)
{
    const std::pair<const char*, Scenario> scenarios[] = {{"clocks-heavy", clocksHeavy()},
                                                          {"pulses-heavy", pulsesHeavy()},
                                                          {"receptions-heavy", busyScenario(0)}};
    for (const auto& [size, goal] : {std::pair{QSize(1920, 1080), 5.0}, std::pair{QSize(3840, 2160), 7.0}})
        for (const auto& [name, scenario] : scenarios)
            if ((only.isEmpty() || only == QLatin1String(name)) && (width <= 0 || width == size.width()))
                windowRows(name, scenario, size, goal, pacedSeconds);
    if (!only.isEmpty() || width > 0)
        return;

    // The largest file the reader takes: long names, padded to the cap.
    QTemporaryDir dir;
    QByteArray json = ScenarioWriter::toJson(busyScenario(limits::nameCharacters));
    const int end = json.lastIndexOf('}');
    if (json.size() < limits::fileBytes)
        json.insert(end, QByteArray(limits::fileBytes - json.size(), ' '));
    const QString bigPath = dir.filePath(QStringLiteral("largest.kestravo"));
    QFile big(bigPath);
    if (!big.open(QIODevice::WriteOnly) || big.write(json) != json.size()) {
        std::fprintf(stderr, "kestravo_bench: cannot write %s\n", qPrintable(bigPath));
        return;
    }
    big.close();
    std::vector<double> reads, computes;
    for (int i = 0; i < 15; ++i) {
        QElapsedTimer t;
        t.start();
        const ReadResult read = ScenarioReader::fromFile(bigPath);
        reads.push_back(double(t.nsecsElapsed()) / 1e6);
        if (!read.ok()) {
            std::fprintf(stderr, "kestravo_bench: the largest file was refused: %s\n", qPrintable(read.error));
            return;
        }
        const Experiment computed(*read.scenario, read.scenario->physics);
        computes.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::printf("%-34s %9.2f ms median, %9.2f ms with the experiment (goal 100 ms), %lld bytes\n",
                "laboratory read largest file", median(reads), median(computes), static_cast<long long>(json.size()));
    std::fflush(stdout);
    eventsTableRow();
}

// VmHWM, unlike ru_maxrss, can be set back to what is resident now (Linux's
// clear_refs), so that each row shows its own peak.
double peakRssMiB()
{
    std::FILE* status = std::fopen("/proc/self/status", "r");
    char line[256];
    long kib = 0;
    while (status && std::fgets(line, sizeof line, status))
        if (std::sscanf(line, "VmHWM: %ld kB", &kib) == 1)
            break;
    if (status)
        std::fclose(status);
    return double(kib) / 1024.0;
}

void resetPeakRss()
{
    if (std::FILE* refs = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", refs);
        std::fclose(refs);
    }
}

void worksheetScenarioRows()
{
    QTemporaryDir dir;
    const QString busyPath = writeBusyScenario(dir);
    if (busyPath.isEmpty())
        return;
    QStringList scenarios = BuiltInScenarios::names();
    scenarios << busyPath;
    for (const QString& name : scenarios) {
        resetPeakRss();
        QElapsedTimer wall;
        wall.start();
        const double cpu0 = cpuSeconds();
        LaboratoryWindow window;
        window.setAttribute(Qt::WA_DontShowOnScreen);
        if (!window.openScenario(name)) {
            std::fprintf(stderr, "kestravo_bench: %s was refused\n", qPrintable(name));
            continue;
        }
        window.show();
        const worksheet::Content content = LabWorksheet::gather(window);
        const QByteArray pdf = worksheet::WorksheetPrint::pdf(content, worksheet::Options(), QPageSize::A4);
        const double seconds = wall.elapsed() / 1000.0, cpu = cpuSeconds() - cpu0;
        const bool caps = name == busyPath;
        const QString shown = caps ? QStringLiteral("caps, %1 events").arg(window.events()->rowCount()) : name;
        std::printf("%-26s %8.2f %8.2f %9.2f %8.0f %6zu%s\n", qPrintable(shown.left(26)), seconds, cpu,
                    double(pdf.size()) / (1024.0 * 1024.0), peakRssMiB(),
                    worksheet::WorksheetLayout(content,
                                               worksheet::WorksheetPrint::pageLayout(QPageSize::A4).paintRect(QPageLayout::Point).size())
                        .pages()
                        .size(),
                    caps ? "  (goals at the caps: 5 s, 300 MB)" : "");
        std::fflush(stdout);
    }

    // The dialog over the scenario at the caps, the pages of its preview in view drawn.
    resetPeakRss();
    QElapsedTimer wall;
    wall.start();
    LaboratoryWindow window;
    window.setAttribute(Qt::WA_DontShowOnScreen);
    if (!window.openScenario(busyPath))
        return;
    window.show();
    const double before = peakRssMiB();
    WorksheetDialog* dialog = window.openWorksheet();
    dialog->setAttribute(Qt::WA_DontShowOnScreen);
    dialog->grab(); // the pages in view drawn
    std::printf("%-26s %8.2f %8s %9s %8.0f %6d  (goal: 300 MB; %.0f MB before the dialog)\n", "dialog at the caps",
                wall.elapsed() / 1000.0, "", "", peakRssMiB(), dialog->preview()->pageCount(), before);
    dialog->close();
}
