#include "web/Session.h"

#include "web/CoreText.h"

#include "laboratory/BuiltInScenarios.h"
#include "laboratory/Commentary.h"
#include "laboratory/EventsTable.h"
#include "laboratory/ScenarioWriter.h"
#include "laboratory/SliceIndex.h"
#include "laboratory/Wording.h"
#include "spacetime/AxisTicks.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numeric>

using laboratory::Event;
using laboratory::EventsTable;
using laboratory::Experiment;
using laboratory::FrameChange;
using laboratory::Language;
using laboratory::ObserverSlice;
using laboratory::Physics;
using laboratory::Span;
using laboratory::Worldline;

namespace web {

namespace {

// The page's sentences around the model's numbers and names, in both
// languages (the desktop window's wording).
struct Words {
    const char* freeBeta;
    const char* event;
    const char* betaText;  // β = %1   γ = %2
    const char* betaSpoken;
    const char* observerSaid;
    const char* paused;
    const char* forObserver;
    const char* clocks;
    const char* clockReads;
    const char* happened;
};

const Words& words(Language language)
{
    static const Words fr{"β libre",
                          "Événement",
                          "β = %1   γ = %2",
                          "β = %1 ; γ = %2",
                          "Observateur : %1, β = %2, γ = %3",
                          "Pause, t = %1",
                          "Pour l'observateur %1, %2.",
                          "Horloges : %1.",
                          "%1 lit %2 en x′ = %3",
                          "Événements arrivés : %1 sur %2%3."};
    static const Words en{"free β",
                          "Event",
                          "β = %1   γ = %2",
                          "β = %1; γ = %2",
                          "Observer: %1, β = %2, γ = %3",
                          "Paused, t = %1",
                          "For the observer %1, %2.",
                          "Clocks: %1.",
                          "%1 reads %2 at x′ = %3",
                          "Events so far: %1 of %2%3."};
    return language == Language::English ? en : fr;
}

// `pattern` with %1, %2... replaced by `args`, in one pass (an argument
// holding "%2" stays as it is).
std::string arg(const char* pattern, std::initializer_list<std::string> args)
{
    const std::vector<std::string> values(args);
    std::string out;
    for (const char* p = pattern; *p; ++p) {
        if (*p == '%' && p[1] >= '1' && p[1] <= '9' && std::size_t(p[1] - '1') < values.size()) {
            out += values[std::size_t(p[1] - '1')];
            ++p;
        } else {
            out += *p;
        }
    }
    return out;
}

std::string joined(const std::vector<std::string>& parts, const std::string& between)
{
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i)
        out += (i ? between : std::string()) + parts[i];
    return out;
}

const char* physicsName(Physics physics)
{
    return physics == Physics::Galilee ? "galilee" : "einstein";
}

const char* kindName(Event::Kind kind)
{
    switch (kind) {
    case Event::Kind::Named: return "named";
    case Event::Kind::Flash: return "flash";
    case Event::Kind::Reception: return "reception";
    case Event::Kind::Reflection: return "reflection";
    }
    return "named";
}

Session::Json span(Span s)
{
    return {{"from", s.from}, {"to", s.to}};
}

// The observer's time as a linear function of reference coordinates:
// t' = a t + b x (both physics share the origin).
struct TimeLine {
    double a = 1, b = 0;
    explicit TimeLine(const FrameChange& observer)
    {
        const double t0 = observer.fromReference({0, 0}).t;
        a = observer.fromReference({1, 0}).t - t0;
        b = observer.fromReference({0, 1}).t - t0;
    }
};

// A straight piece through `anchor` at `velocity`, over reference times
// [from, to], cut to the observer times [T0, T1]: its two ends in the
// observer's coordinates, or nothing when it does not show then.
std::optional<std::pair<spacetime::Point, spacetime::Point>> cut(const FrameChange& observer, const TimeLine& line,
                                                                 spacetime::Point anchor, double velocity,
                                                                 double from, double to, Span times)
{
    const double k = line.a + line.b * velocity; // dt'/dt along the piece
    if (!(k > 0))
        return std::nullopt;
    const double offset = line.b * (anchor.x - velocity * anchor.t);
    const double lo = std::max(from, (times.from - offset) / k);
    const double hi = std::min(to, (times.to - offset) / k);
    if (!(lo <= hi))
        return std::nullopt;
    auto at = [&](double t) { return observer.fromReference({t, anchor.x + velocity * (t - anchor.t)}); };
    return std::make_pair(at(lo), at(hi));
}

Session::Json polyline(const FrameChange& observer, const TimeLine& line, const Worldline& worldline, Span times)
{
    Session::Json points = Session::Json::array();
    for (const Worldline::Piece& piece : worldline.pieces()) {
        const auto ends = cut(observer, line, piece.anchor, piece.velocity, piece.from, piece.to, times);
        if (!ends)
            continue;
        if (points.empty())
            points.push_back({ends->first.t, ends->first.x});
        points.push_back({ends->second.t, ends->second.x});
    }
    return points;
}

} // namespace

Session::Session() = default;
Session::~Session() = default;
Session::Session(Session&&) noexcept = default;
Session& Session::operator=(Session&&) noexcept = default;

std::vector<std::string> Session::builtIns()
{
    std::vector<std::string> names;
    for (const auto& name : laboratory::BuiltInScenarios::names())
        names.push_back(utf8(name));
    return names;
}

std::string Session::open(const std::string& nameOrJson)
{
    // A plain word was meant as a built-in's name: the message says which exist.
    const bool word = !nameOrJson.empty() && nameOrJson.size() <= 64
        && std::all_of(nameOrJson.begin(), nameOrJson.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_'; });
    const laboratory::ReadResult read =
        word ? laboratory::BuiltInScenarios::load(modelText(nameOrJson),
                                                  laboratory::BuiltInScenarios::resourceDirectory(), m_language)
             : laboratory::ScenarioReader::fromJson(modelBytes(nameOrJson), m_language);
    if (!read.ok())
        return utf8(read.error);
    show(*read.scenario, false);
    return {};
}

std::string Session::openFile(const std::string& fileName, const std::string& bytes)
{
    const std::string error = open(bytes);
    return error.empty() ? error : laboratory::Wording::message(m_language, "%1 : %2").arg(fileName, error).text();
}

std::string Session::refuseFile(const std::string& fileName, double size) const
{
    return laboratory::Wording::message(m_language,
                                        "%1 : le fichier fait %2 octets, plus que les %3 qu'un scénario peut faire")
        .arg(fileName)
        .arg(static_cast<long long>(size))
        .arg(static_cast<long long>(laboratory::limits::fileBytes))
        .text();
}

void Session::show(const laboratory::Scenario& scenario, bool keepView)
{
    m_scenario = scenario;
    if (!keepView) {
        m_physics = scenario.physics;
        m_frame = 0;
        m_beta = scenario.frames.empty() ? 0 : scenario.frames.front().beta;
    } else if (m_frame >= int(scenario.frames.size())) {
        m_frame = 0;
    }
    if (m_frame >= 0 && !scenario.frames.empty())
        m_beta = scenario.frames[std::size_t(m_frame)].beta;
    const double time = m_time;
    compute();
    setTime(keepView ? time : m_times.from);
}

void Session::compute()
{
    m_index.reset(); // it points into the experiment
    m_experiment = std::make_unique<Experiment>(*m_scenario, m_physics);
    observerChanged();
}

FrameChange Session::observer() const
{
    if (!m_experiment)
        return {};
    if (m_frame >= 0 && m_frame < int(m_experiment->frames().size()))
        return m_experiment->frames()[std::size_t(m_frame)];
    return m_experiment->observer(m_beta);
}

void Session::observerChanged()
{
    m_index = std::make_unique<laboratory::SliceIndex>(*m_experiment, observer());
    const ObserverSlice slice(*m_experiment, observer());
    m_times = slice.timeSpan();
    m_places = slice.placeSpan();
    setTime(m_time);
}

void Session::chooseFrame(int frame)
{
    if (!m_scenario || frame < 0 || frame >= int(m_scenario->frames.size()))
        return;
    m_frame = frame;
    m_beta = m_scenario->frames[std::size_t(frame)].beta;
    observerChanged();
}

void Session::setFreeBeta(double beta)
{
    if (!m_scenario || !std::isfinite(beta))
        return;
    m_frame = -1;
    m_beta = std::clamp(beta, -MaxBeta, MaxBeta);
    observerChanged();
}

void Session::setPhysics(Physics physics)
{
    if (!m_scenario || physics == m_physics)
        return;
    m_physics = physics;
    compute();
}

void Session::setTime(double time)
{
    if (!std::isfinite(time))
        return;
    m_time = std::clamp(time, m_times.from, m_times.to);
}

void Session::step(int direction)
{
    const double size = m_times.length() / 100;
    setTime(m_time + (direction < 0 ? -size : size));
}

bool Session::advance(double seconds)
{
    setTime(m_time + seconds);
    return m_time < m_times.to;
}

std::string Session::setQuantity(const std::string& name, double value)
{
    if (!m_scenario)
        return {};
    const laboratory::ReadResult read =
        laboratory::ScenarioReader::withValues(*m_scenario, {{modelText(name), value}}, m_language);
    if (!read.ok())
        return utf8(read.error);
    show(*read.scenario, true);
    return {};
}

std::string Session::observerName() const
{
    if (m_frame >= 0 && m_scenario && m_frame < int(m_scenario->frames.size()))
        return utf8(m_scenario->frames[std::size_t(m_frame)].name.in(m_language));
    return words(m_language).freeBeta;
}

std::string Session::timeText(double time) const
{
    return arg("t′ = %1 %2", {fixed(time, 2, m_language), timeUnit(m_scenario->units, m_language)});
}

std::string Session::description() const
{
    const Words& w = words(m_language);
    const ObserverSlice slice(*m_experiment, observer());
    std::vector<std::string> clocks;
    for (const ObserverSlice::ClockAt& clock : slice.bodiesAt(m_time).clocks)
        clocks.push_back(arg(w.clockReads, {utf8(m_experiment->clocks()[std::size_t(clock.clock)].name.in(m_language)),
                                            fixed(clock.reading, 2, m_language), fixed(clock.x, 2, m_language)}));
    std::vector<std::string> happened;
    int count = 0;
    for (const Event& event : m_experiment->events())
        if (slice.observed(event.at).t <= m_time + 1e-9) {
            ++count;
            if (event.kind != Event::Kind::Reception)
                happened.push_back(utf8(m_experiment->name(event).in(m_language)));
        }
    std::string text = arg(w.forObserver, {observerName(), timeText(m_time)});
    if (!clocks.empty())
        text += " " + arg(w.clocks, {joined(clocks, " ; ")});
    text += " "
        + arg(w.happened, {std::to_string(count), std::to_string(m_experiment->events().size()),
                           happened.empty() ? std::string() : " (" + joined(happened, ", ") + ")"});
    return text;
}

Session::Json Session::state() const
{
    if (!m_scenario)
        return Json::object();
    const Words& w = words(m_language);
    const FrameChange seen = observer();
    Json frames = Json::array();
    for (const laboratory::Frame& frame : m_scenario->frames)
        frames.push_back({{"name", utf8(frame.name.in(m_language))}, {"beta", frame.beta}});
    Json quantities = Json::array();
    for (const laboratory::Quantity& q : m_scenario->quantities)
        quantities.push_back({{"name", utf8(q.name)},
                              {"label", utf8(q.label.in(m_language))},
                              {"unit", quantityUnit(q.unit, m_scenario->units, m_language)},
                              {"value", q.value},
                              {"min", q.min},
                              {"max", q.max},
                              {"valueText", number(q.value, m_language)}});
    return {{"title", utf8(m_scenario->title.in(m_language))},
            {"commentary", utf8(laboratory::Commentary::text(*m_experiment, m_language))},
            {"units", m_scenario->units == laboratory::Units::Years ? "years" : "seconds"},
            {"timeUnit", timeUnit(m_scenario->units, m_language)},
            {"physics", physicsName(m_physics)},
            {"frames", frames},
            {"frame", m_frame},
            {"frameName", observerName()},
            {"beta", m_beta},
            {"gamma", seen.gamma()},
            {"betaText", arg(w.betaText, {fixed(m_beta, 2, m_language), fixed(seen.gamma(), 3, m_language)})},
            {"betaSpoken", arg(w.betaSpoken, {fixed(m_beta, 2, m_language), fixed(seen.gamma(), 2, m_language)})},
            {"observerSaid", arg(w.observerSaid, {observerName(), fixed(m_beta, 2, m_language),
                                                  fixed(seen.gamma(), 2, m_language)})},
            {"time", m_time},
            {"timeText", timeText(m_time)},
            {"pausedSaid", arg(w.paused, {fixed(m_time, 2, m_language)})},
            {"times", span(m_times)},
            {"places", span(m_places)},
            {"step", m_times.length() / 100},
            {"quantities", quantities},
            {"description", description()},
            {"truncated", m_experiment->truncated()},
            {"events", m_experiment->events().size()}};
}

Session::Json Session::scene() const
{
    if (!m_experiment)
        return Json::object();
    const FrameChange seen = observer();
    const ObserverSlice slice(*m_experiment, seen);
    const laboratory::SliceIndex& index = *m_index;
    const ObserverSlice::Now now = slice.bodiesAt(m_time);
    const auto& lines = m_experiment->clocks();
    const auto& bodies = m_experiment->trains();
    auto trainOf = [&bodies](int object) {
        for (std::size_t i = 0; i < bodies.size(); ++i)
            if (bodies[i].object == object)
                return int(i);
        return -1;
    };
    // A barn takes no lane of its own: it stands around the lowest lane's train.
    auto isBarn = [this, &bodies](std::size_t train) {
        const auto* t = std::get_if<laboratory::Train>(&m_scenario->objects[std::size_t(bodies[train].object)]);
        return t && t->look == laboratory::TrainLook::Barn;
    };
    std::vector<int> lanes;
    int next = 0;
    for (std::size_t i = 0; i < bodies.size(); ++i)
        lanes.push_back(isBarn(i) ? 0 : next++);
    Json clocks = Json::array();
    for (const ObserverSlice::ClockAt& c : now.clocks) {
        const laboratory::ClockLine& line = lines[std::size_t(c.clock)];
        // A car's clock rides on its train's lane; a barn's stand under the track.
        int train = line.car >= 0 ? trainOf(line.object) : -1;
        if (train >= 0 && isBarn(std::size_t(train)))
            train = -1;
        clocks.push_back({{"x", c.x},
                          {"reading", c.reading},
                          {"readingText", fixed(c.reading, 2, m_language)},
                          {"name", utf8(line.name.in(m_language))},
                          {"lane", train >= 0 ? lanes[std::size_t(train)] : -1},
                          {"traveller", line.frame < 0}});
    }
    Json trains = Json::array();
    for (const ObserverSlice::TrainAt& t : now.trains) {
        const int object = bodies[std::size_t(t.train)].object;
        trains.push_back({{"train", t.train},
                          {"lane", lanes[std::size_t(t.train)]},
                          {"barn", isBarn(std::size_t(t.train))},
                          {"rear", t.rear},
                          {"front", t.front},
                          {"name", utf8(laboratory::objectName(m_scenario->objects[std::size_t(object)]).in(m_language))}});
    }
    Json mirrors = Json::array();
    for (const ObserverSlice::MirrorAt& m : now.mirrors) {
        const int object = m_experiment->mirrors()[std::size_t(m.mirror)].object;
        const auto* mirror = std::get_if<laboratory::Mirror>(&m_scenario->objects[std::size_t(object)]);
        const int train = mirror && mirror->carrier >= 0 ? trainOf(mirror->carrier) : -1;
        mirrors.push_back({{"x", m.x}, {"lane", train >= 0 ? lanes[std::size_t(train)] : -1}});
    }
    Json pulses = Json::array();
    const Span reach{m_places.from - m_places.length(), m_places.to + m_places.length()};
    for (const ObserverSlice::PulseAt& p : index.pulses(m_time, reach)) {
        const laboratory::Pulse& pulse = m_experiment->pulses()[std::size_t(p.pulse)];
        // Which way it goes for the observer (in Galileo's physics light can
        // turn back for an observer who outruns it).
        spacetime::Point later = pulse.emission;
        later.t += 1;
        later.x += pulse.speed;
        const double dx = seen.fromReference(later).x - seen.fromReference(pulse.emission).x;
        pulses.push_back({{"x", p.x}, {"direction", dx > 0 || (dx == 0 && pulse.speed >= 0) ? 1 : -1}});
    }
    Json flashes = Json::array();
    for (const ObserverSlice::FlashAt& f : index.flashes(m_time, FlashTime))
        flashes.push_back({{"x", f.x}, {"age", f.age / FlashTime}});
    return {{"time", m_time}, {"places", span(m_places)}, {"clocks", clocks}, {"trains", trains},
            {"lanes", next}, {"mirrors", mirrors}, {"pulses", pulses}, {"flashes", flashes}};
}

Session::Json Session::diagram() const
{
    if (!m_experiment)
        return Json::object();
    const FrameChange seen = observer();
    const TimeLine line(seen);
    Json lines = Json::array();
    auto add = [&lines](const char* kind, Json points) {
        if (points.size() >= 2)
            lines.push_back({{"kind", kind}, {"points", std::move(points)}});
    };
    for (const laboratory::ClockLine& clock : m_experiment->clocks())
        if (clock.car < 0)
            add(clock.frame < 0 ? "traveller" : "clock", polyline(seen, line, clock.line, m_times));
    for (const laboratory::TrainBody& train : m_experiment->trains()) {
        add("train", polyline(seen, line, train.rear, m_times));
        add("train", polyline(seen, line, train.front, m_times));
    }
    for (const laboratory::MirrorLine& mirror : m_experiment->mirrors())
        add("mirror", polyline(seen, line, mirror.line, m_times));
    for (const laboratory::Pulse& pulse : m_experiment->pulses()) {
        const auto ends = cut(seen, line, pulse.emission, pulse.speed, pulse.emission.t, pulse.end, m_times);
        if (ends)
            add("light", Json::array({{ends->first.t, ends->first.x}, {ends->second.t, ends->second.x}}));
    }
    // Names only where the diagram writes them: over LabelCap events it
    // writes none.
    constexpr std::size_t LabelCap = 400;
    const auto& all = m_experiment->events();
    const bool named = all.size() <= LabelCap;
    Json events = Json::array();
    for (std::size_t i = 0; i < all.size(); ++i) {
        const spacetime::Point p = m_frame >= 0 ? m_experiment->coordinates(all[i], m_frame) : seen.fromReference(all[i].at);
        events.push_back({{"t", p.t},
                          {"x", p.x},
                          {"kind", kindName(all[i].kind)},
                          {"name", named ? utf8(m_experiment->name(all[i]).in(m_language)) : std::string()}});
    }
    return {{"times", span(m_times)}, {"places", span(m_places)}, {"lines", lines}, {"events", events},
            {"named", named}};
}

Session::Json Session::ticks(double pixelsPerUnit, double minPixels) const
{
    Json out{{"time", Json::array()}, {"place", Json::array()}, {"step", 0}};
    if (!m_experiment || !(pixelsPerUnit > 0) || !std::isfinite(pixelsPerUnit))
        return out;
    const double step = spacetime::tickStep(pixelsPerUnit, minPixels);
    if (!(step > 0))
        return out;
    out["step"] = step;
    for (double t : spacetime::ticksIn(m_times.from, m_times.to, step))
        out["time"].push_back({{"value", t}, {"text", number(t, m_language)}});
    for (double x : spacetime::ticksIn(m_places.from, m_places.to, step))
        out["place"].push_back({{"value", x}, {"text", number(x, m_language)}});
    return out;
}

namespace {

// The rows of `table` in the order of frame `frame`'s time, stable (the
// reference frame's order, as listed, for a free observer).
std::vector<std::size_t> orderFor(const EventsTable& table, int frame)
{
    const auto& rows = table.rows();
    std::vector<std::size_t> order(rows.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    const int frames = int(table.frameNames().size());
    if (frame > 0 && frame < frames)
        std::stable_sort(order.begin(), order.end(), [&rows, frame](std::size_t a, std::size_t b) {
            return rows[a].coordinates[std::size_t(frame)].t < rows[b].coordinates[std::size_t(frame)].t;
        });
    return order;
}

} // namespace

Session::Json Session::table() const
{
    Json out{{"headers", Json::array()}, {"rows", Json::array()}};
    if (!m_experiment)
        return out;
    const EventsTable table(*m_experiment, m_language);
    out["headers"].push_back(words(m_language).event);
    for (const auto& frame : table.frameNames()) {
        out["headers"].push_back(arg("t (%1)", {utf8(frame)}));
        out["headers"].push_back(arg("x (%1)", {utf8(frame)}));
    }
    for (const auto& clock : table.clockNames())
        out["headers"].push_back(arg("τ (%1)", {utf8(clock)}));
    const FrameChange seen = observer();
    for (std::size_t i : orderFor(table, m_frame)) {
        const EventsTable::Row& row = table.rows()[i];
        Json cells = Json::array({utf8(table.name(row))});
        for (const spacetime::Point& p : row.coordinates) {
            cells.push_back(number(p.t, m_language));
            cells.push_back(number(p.x, m_language));
        }
        for (const std::optional<double>& reading : row.readings)
            cells.push_back(reading ? number(*reading, m_language) : std::string());
        // The observer's time of the event, where a click on the row goes.
        const double t = m_frame >= 0 && m_frame < int(row.coordinates.size())
            ? row.coordinates[std::size_t(m_frame)].t
            : seen.fromReference(m_experiment->events()[std::size_t(row.event)].at).t;
        out["rows"].push_back({{"event", row.event}, {"t", t}, {"cells", std::move(cells)}});
    }
    return out;
}

std::string Session::tableTsv() const
{
    const Json t = table();
    auto line = [](const Json& cells) {
        std::string text;
        for (std::size_t i = 0; i < cells.size(); ++i)
            text += (i ? "\t" : "") + cells[i].get<std::string>();
        return text + "\n";
    };
    std::string tsv = line(t["headers"]);
    for (const Json& row : t["rows"])
        tsv += line(row["cells"]);
    return tsv;
}

std::string Session::eventsTsv() const
{
    if (!m_experiment)
        return {};
    return utf8(EventsTable(*m_experiment, m_language).toTsv());
}

std::string Session::scenarioFile() const
{
    if (!m_scenario)
        return {};
    const auto bytes = laboratory::ScenarioWriter::toJson(*m_scenario);
    return std::string(bytes.begin(), bytes.end());
}

std::string Session::fileName() const
{
    if (!m_scenario)
        return {};
    return utf8(laboratory::ScenarioWriter::fileName(m_scenario->title.in(m_language)));
}

} // namespace web
