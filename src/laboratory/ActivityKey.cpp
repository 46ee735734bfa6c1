#include "laboratory/ActivityKey.h"

#include "laboratory/SeenBy.h"

#include <cmath>
#include <optional>
#include <type_traits>

namespace laboratory {

namespace {

using activity::Guess;
using activity::Kind;
using activity::Mistake;
using activity::Quantity;
using activity::Step;
using activity::Value;

// The scenario's texts as the activity's model holds them, UTF-8.
template <typename S>
std::string utf8(const S& s)
{
    if constexpr (std::is_same_v<S, std::string>)
        return s;
    else
        return s.toStdString();
}

activity::Text text(const LocalText& t)
{
    return {utf8(t.fr), utf8(t.en)};
}

int objectIndex(const Scenario& s, const std::string& id)
{
    for (int i = 0; i < int(s.objects.size()); ++i)
        if (utf8(objectId(s.objects[std::size_t(i)])) == id)
            return i;
    return -1;
}

int frameIndex(const Scenario& s, const std::string& id)
{
    for (int f = 0; f < int(s.frames.size()); ++f)
        if (utf8(s.frames[std::size_t(f)].id) == id)
            return f;
    return -1;
}

const Event* eventOf(const Experiment& x, const std::string& id)
{
    const int object = objectIndex(x.scenario(), id);
    if (object < 0)
        return nullptr;
    for (const Event& e : x.events())
        if (e.object == object && (e.kind == Event::Kind::Named || e.kind == Event::Kind::Flash))
            return &e;
    return nullptr;
}

// The reading at the event of the clock, traveller or train (any of its car
// clocks, the first that passes there).
std::optional<double> readingOf(const Experiment& x, const std::string& clock, const Event& e)
{
    const int object = objectIndex(x.scenario(), clock);
    for (int c = 0; c < int(x.clocks().size()); ++c)
        if (x.clocks()[std::size_t(c)].object == object)
            if (const std::optional<double> reading = x.reading(c, e))
                return reading;
    return std::nullopt;
}

// The first time the light sent at the event (not its reflections) reaches
// the observer (any of a train's car clocks).
const Event* receptionOf(const Experiment& x, const std::string& observer, const Event& e)
{
    const int object = objectIndex(x.scenario(), observer);
    const Event* first = nullptr;
    for (int c = 0; c < int(x.clocks().size()); ++c)
        if (x.clocks()[std::size_t(c)].object == object)
            if (const Event* r = SeenBy::firstReception(x, c, e); r && (!first || r->at.t < first->at.t))
                first = r;
    return first;
}

// The train's length measured in frame f: its rear and front at one time of f.
double lengthIn(const Experiment& x, const Train& train, int f)
{
    const FrameChange& own = x.frames()[std::size_t(train.frame)];
    const FrameChange& in = x.frames()[std::size_t(f)];
    const spacetime::Point a = in.fromReference(own.toReference({0, 0}));
    const spacetime::Point b = in.fromReference(own.toReference({1, 0}));
    const double v = (b.x - a.x) / (b.t - a.t);
    return x.physics() == Physics::Einstein ? train.length * std::sqrt(std::max(0.0, 1 - v * v)) : train.length;
}

// dt/dx, in frame d, of frame o's line of simultaneity.
double simultaneitySlope(const Experiment& x, int o, int d)
{
    const FrameChange& of = x.frames()[std::size_t(o)];
    const FrameChange& in = x.frames()[std::size_t(d)];
    const spacetime::Point a = in.fromReference(of.toReference({0, 0}));
    const spacetime::Point b = in.fromReference(of.toReference({0, 1}));
    return (b.t - a.t) / (b.x - a.x);
}

struct Problem {
    activity::Text text;
};

class Values {
public:
    explicit Values(const Experiment& x) : m_x(x), m_s(x.scenario()) {}

    const Event& event(const std::string& id) const
    {
        if (const Event* e = eventOf(m_x, id))
            return *e;
        throw Problem{{"l'événement « " + id + " » n'est pas dans le scénario",
                       "the event “" + id + "” is not in the scenario"}};
    }

    int frame(const std::string& id) const
    {
        const int f = frameIndex(m_s, id);
        if (f < 0)
            throw Problem{{"le référentiel « " + id + " » n'est pas dans le scénario",
                           "the frame “" + id + "” is not in the scenario"}};
        return f;
    }

    spacetime::Point at(const std::string& event, int f) const { return m_x.coordinates(this->event(event), f); }

    double reading(const std::string& clock, const std::string& event) const
    {
        if (const std::optional<double> r = readingOf(m_x, clock, this->event(event)))
            return *r;
        throw Problem{{"« " + clock + " » ne passe pas par l'événement « " + event + " » : rien à y lire",
                       "“" + clock + "” does not pass the event “" + event + "”: nothing to read there"}};
    }

    const Event& reception(const std::string& observer, const std::string& event) const
    {
        if (const Event* r = receptionOf(m_x, observer, this->event(event)))
            return *r;
        throw Problem{{"la lumière de « " + event + " » n'atteint jamais « " + observer + " »",
                       "the light of “" + event + "” never reaches “" + observer + "”"}};
    }

    double receptionReading(const std::string& observer, const std::string& event) const
    {
        const Event& r = reception(observer, event);
        if (const std::optional<double> reading = readingOf(m_x, observer, r))
            return *reading;
        return r.at.t;
    }

    const Train& train(const std::string& id) const
    {
        const int object = objectIndex(m_s, id);
        if (object >= 0)
            if (const auto* t = std::get_if<Train>(&m_s.objects[std::size_t(object)]))
                return *t;
        throw Problem{{"le train « " + id + " » n'est pas dans le scénario",
                       "the train “" + id + "” is not in the scenario"}};
    }

    // The step's value in this experiment.
    Value of(const Step& step) const
    {
        Value v;
        switch (step.kind) {
        case Kind::Number:
            switch (step.quantity) {
            case Quantity::Reading: v.number = reading(step.clock, step.event); break;
            case Quantity::Time: v.number = at(step.event, frame(step.frame)).t; break;
            case Quantity::Place: v.number = at(step.event, frame(step.frame)).x; break;
            case Quantity::Between: {
                const int f = frame(step.frame);
                v.number = at(step.second, f).t - at(step.event, f).t;
                break;
            }
            case Quantity::Length: v.number = lengthIn(m_x, train(step.clock), frame(step.frame)); break;
            case Quantity::Reception: v.number = receptionReading(step.observer, step.event); break;
            }
            break;
        case Kind::Order: {
            const int f = frame(step.frame);
            for (const std::string& e : step.events)
                v.times.push_back(at(e, f).t);
            break;
        }
        case Kind::Spot: {
            const spacetime::Point p = at(step.event, frame(step.frame));
            v.point = {p.t, p.x};
            break;
        }
        case Kind::Line: {
            const spacetime::Point p = at(step.event, frame(step.frame));
            v.point = {p.t, p.x};
            v.slope = simultaneitySlope(m_x, frame(step.of), frame(step.frame));
            break;
        }
        case Kind::Choice: break;
        }
        return v;
    }

    // The values the common mistakes give, those that can be computed.
    std::vector<Guess> mistakes(const Step& step) const
    {
        std::vector<Guess> guesses;
        auto add = [&](Mistake m, auto compute, activity::Text frame = {}) {
            try {
                Guess g;
                g.mistake = m;
                g.value = compute();
                g.frame = std::move(frame);
                guesses.push_back(std::move(g));
            } catch (const Problem&) {
                // A mistake this scenario cannot give (the light never reaches the observer).
            }
        };
        auto number = [](double n) {
            Value v;
            v.number = n;
            return v;
        };
        const int frames = int(m_s.frames.size());
        auto others = [&](int asked, auto valueIn) {
            for (int g = 0; g < frames; ++g)
                if (g != asked)
                    add(Mistake::OtherFrame, [&] { return valueIn(g); }, text(m_s.frames[std::size_t(g)].name));
        };
        switch (step.kind) {
        case Kind::Number: {
            const int f = step.frame.empty() ? -1 : frame(step.frame);
            switch (step.quantity) {
            case Quantity::Time:
                if (!step.observer.empty())
                    add(Mistake::Reception, [&] { return number(m_x.coordinates(reception(step.observer, step.event), f).t); });
                for (int c = 0; c < int(m_x.clocks().size()); ++c)
                    if (const std::optional<double> r = m_x.reading(c, event(step.event)))
                        add(Mistake::ProperForCoordinate, [&] { return number(*r); });
                others(f, [&](int g) { return number(at(step.event, g).t); });
                break;
            case Quantity::Place: others(f, [&](int g) { return number(at(step.event, g).x); }); break;
            case Quantity::Reading:
                for (int g = 0; g < frames; ++g)
                    add(Mistake::CoordinateForProper, [&] { return number(at(step.event, g).t); });
                break;
            case Quantity::Between:
                for (int c = 0; c < int(m_x.clocks().size()); ++c) {
                    const std::optional<double> a = m_x.reading(c, event(step.event));
                    const std::optional<double> b = m_x.reading(c, event(step.second));
                    if (a && b)
                        add(Mistake::ProperForCoordinate, [&] { return number(*b - *a); });
                }
                if (!step.observer.empty())
                    add(Mistake::Reception, [&] {
                        return number(m_x.coordinates(reception(step.observer, step.second), f).t
                                      - m_x.coordinates(reception(step.observer, step.event), f).t);
                    });
                others(f, [&](int g) { return number(at(step.second, g).t - at(step.event, g).t); });
                break;
            case Quantity::Length:
                add(Mistake::RestLength, [&] { return number(train(step.clock).length); });
                others(f, [&](int g) { return number(lengthIn(m_x, train(step.clock), g)); });
                break;
            case Quantity::Reception: break;
            }
            break;
        }
        case Kind::Order: {
            const int f = frame(step.frame);
            if (!step.observer.empty())
                add(Mistake::OrderOfReceptions, [&] {
                    Value v;
                    for (const std::string& e : step.events)
                        v.times.push_back(receptionReading(step.observer, e));
                    return v;
                });
            others(f, [&](int g) {
                Value v;
                for (const std::string& e : step.events)
                    v.times.push_back(at(e, g).t);
                return v;
            });
            break;
        }
        case Kind::Spot:
            others(frame(step.frame), [&](int g) {
                Value v;
                const spacetime::Point p = at(step.event, g);
                v.point = {p.t, p.x};
                return v;
            });
            break;
        case Kind::Line:
            add(Mistake::DiagramAxes, [&] {
                Value v = of(step);
                v.slope = 0;
                return v;
            });
            break;
        case Kind::Choice: break;
        }
        return guesses;
    }

private:
    const Experiment& m_x;
    const Scenario& m_s;
};

} // namespace

ActivityKey::ActivityKey(const Scenario& scenario)
    : m_experiment(scenario, scenario.physics)
{
    if (scenario.physics == Physics::Einstein)
        m_galilean = std::make_unique<Experiment>(scenario, Physics::Galilee);
}

activity::Expected ActivityKey::expected(const Step& step) const
{
    activity::Expected expected;
    if (step.kind == Kind::Choice)
        return expected;
    try {
        const Values values(m_experiment);
        expected.right = values.of(step);
        expected.mistakes = values.mistakes(step);
    } catch (const Problem& problem) {
        expected.problem = problem.text;
        return expected;
    }
    if (m_galilean)
        try {
            Guess g;
            g.mistake = Mistake::Galilean;
            g.value = Values(*m_galilean).of(step);
            expected.mistakes.push_back(g);
        } catch (const Problem&) {
            // What Galileo's physics cannot say (light that never arrives) is no mistake to name.
        }
    return expected;
}

const Event* ActivityKey::event(const std::string& id) const
{
    return eventOf(m_experiment, id);
}

int ActivityKey::frame(const std::string& id) const
{
    return frameIndex(m_experiment.scenario(), id);
}

} // namespace laboratory
