#pragma once
// Room web/: what the browser page shows of the laboratory, computed by the
// laboratory's model, handed to the page as JSON (web/core/Bindings.cpp
// binds this class for the WebAssembly build; the page only draws).
//
// One session is the state of the laboratory as a user left it: the
// scenario (with its quantities' values), the physics, the observer (a
// scenario frame, or any β up to MaxBeta), the observer's time kept inside
// the span its events cover, and the language. A scenario that cannot be
// read leaves the one shown as it was and gives the reader's message.
//
// The JSON the page reads (numbers in the observer's coordinates, texts
// already written in the language, numbers as the desktop's window writes
// them):
//   state():   {title, commentary, units, physics ("einstein"|"galilee"),
//               frames: [{name, beta}], frame (-1: free β), beta, gamma,
//               betaText ("β = 0,60   γ = 1,250"), betaSpoken ("β = 0,60 ; γ = 1,25"),
//               observerSaid, time, timeText ("t′ = 1,00 s"), pausedSaid,
//               times: {from, to}, places: {from, to}, step,
//               quantities: [{name, label, unit, value, min, max, valueText}],
//               description, truncated, events (count)}
//   scene():   {time, places, lanes, clocks: [{x, reading, readingText, name, train, lane, traveller}],
//               trains: [{train, lane, barn, rear, front, name}], mirrors: [{x, lane}],
//               pulses: [{x, direction}], flashes: [{x, age}]}
//   diagram(): {times, places, lines: [{kind ("clock"|"train"|"traveller"|"mirror"|"light"),
//               points: [[t, x], ...]}], events: [{t, x, name, kind}]}
//   ticks(pixelsPerUnit, minPixels): {time: [{value, text}], place: [...], step}
//   table():   {headers: [...], rows: [{event, t, cells: [...]}]}
//              in the order of the observer frame's time (the window's)

#include "laboratory/Experiment.h"
#include "laboratory/Limits.h"
#include "laboratory/ObserverSlice.h"
#include "laboratory/ScenarioReader.h"

#include <nlohmann/json.hpp>

namespace laboratory {
class SliceIndex;
}

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace web {

class Session {
public:
    using Json = nlohmann::json;
    static constexpr double MaxBeta = 0.99;
    // How long an event shows as a flash in the scene, in observer time.
    static constexpr double FlashTime = 0.4;

    Session();
    ~Session();
    Session(Session&&) noexcept;
    Session& operator=(Session&&) noexcept;

    // The built-in scenarios' names, for ?lab= and the list.
    static std::vector<std::string> builtIns();

    // A built-in scenario by its name (a plain word is taken for one), or
    // else a scenario file's bytes (JSON). Empty once shown, from its start, in its physics and its
    // reference frame; else the reader's message, and nothing changes.
    std::string open(const std::string& nameOrJson);
    // A scenario file the user gave, by its name and bytes: as open(), the
    // reader's message naming the file, as the desktop gives it.
    std::string openFile(const std::string& fileName, const std::string& bytes);
    // The message for a file of `size` bytes, over the reader's cap: the page
    // refuses it before reading it.
    std::string refuseFile(const std::string& fileName, double size) const;
    static constexpr long long FileBytes = laboratory::limits::fileBytes;
    bool hasScenario() const { return m_scenario.has_value(); }

    void setLanguage(laboratory::Language language) { m_language = language; }
    laboratory::Language language() const { return m_language; }

    // The observer: a scenario frame, or a free β (clamped to ±MaxBeta).
    void chooseFrame(int frame);
    void setFreeBeta(double beta);
    int frame() const { return m_frame; }
    double beta() const { return m_beta; }

    void setPhysics(laboratory::Physics physics);
    laboratory::Physics physics() const { return m_physics; }

    // Observer time, kept inside the span of the events.
    void setTime(double time);
    double time() const { return m_time; }
    // "t′ = 1,00 s": the time as the window writes it.
    std::string timeText() const { return timeText(m_time); }
    void restart() { setTime(m_times.from); }
    void goToEnd() { setTime(m_times.to); }
    // A hundredth of the span, back (-1) or forward (+1).
    void step(int direction);
    // Moves the time on by `seconds` of play at one unit of scenario time a
    // second; true while the end is not reached.
    bool advance(double seconds);

    // A quantity given another value: empty once done (observer, physics and
    // time kept), else the reader's message and nothing changes.
    std::string setQuantity(const std::string& name, double value);

    Json state() const;
    Json scene() const;
    Json diagram() const;
    Json ticks(double pixelsPerUnit, double minPixels) const;
    Json table() const;
    // The table shown, as the window copies it: header, then a line a row.
    std::string tableTsv() const;
    // The events table as the command line prints it (kestravo --lab NAME --print-events).
    std::string eventsTsv() const;
    // The scenario as a file, with its quantities' values.
    std::string scenarioFile() const;
    // A file name for it.
    std::string fileName() const;

private:
    void show(const laboratory::Scenario& scenario, bool keepView);
    void compute();
    void observerChanged();
    laboratory::FrameChange observer() const;
    std::string observerName() const;
    std::string timeText(double time) const;
    std::string description() const;

    std::optional<laboratory::Scenario> m_scenario;
    std::unique_ptr<laboratory::Experiment> m_experiment;
    // The observer's order of events and pulses, for the scene at each frame.
    std::unique_ptr<laboratory::SliceIndex> m_index;
    laboratory::Physics m_physics = laboratory::Physics::Einstein;
    laboratory::Language m_language = laboratory::Language::French;
    int m_frame = 0;
    double m_beta = 0;
    double m_time = 0;
    laboratory::Span m_times{0, 1};
    laboratory::Span m_places{-1, 1};
};

} // namespace web
