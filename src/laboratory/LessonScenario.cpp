/*
 * Turns a lesson's model into a laboratory scenario, or into nothing when the lesson, its origin
 * or one of its motions does not fit two frames sharing (0, 0). The worldlines are converted
 * first, each clock or body becoming a resting clock, and objectOf keeps where each one landed.
 * The events come second because a flash needs its emitter's object index. Receptions are dropped
 * on the way, and whatever is left becomes a named event.
 */
#include "laboratory/LessonScenario.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace laboratory {

using spacetime::LessonId;
using spacetime::Referential;
using spacetime::WorldlineKind;

namespace {

// A lesson's text: the French source and its translation into the language
// installed (English when the program runs in English).
LocalText lessonText(const char* source)
{
    // The lessons' texts are looked up in the "Spacetime" translation context, not in this class's
    // own one.
    return {QString::fromUtf8(source), QCoreApplication::translate("Spacetime", source)};
}

LocalText ownText(const char* source)
{
    return {QString::fromUtf8(source), LessonScenario::tr(source)};
}

// A line whose two ends have the same time yields 0 here, which reads as being at rest.
double velocity(const spacetime::Worldline& line)
{
    const double dt = line.to.t - line.from.t;
    return dt != 0 ? (line.to.x - line.from.x) / dt : 0;
}

// The tolerance is absolute up to magnitude 1 and relative above it: 1e-9 around 0.5, but 1e-6
// around 1000.
bool same(double a, double b)
{
    return std::abs(a - b) <= 1e-9 * std::max(1.0, std::max(std::abs(a), std::abs(b)));
}

bool samePoint(spacetime::Point a, spacetime::Point b)
{
    return same(a.t, b.t) && same(a.x, b.x);
}

} // namespace

// Acts as the gate for from(): a lesson not listed here yields no scenario, whatever its model
// holds.
bool LessonScenario::opens(LessonId lesson)
{
    switch (lesson) {
    case LessonId::TimeDilation:
    case LessonId::TrainReference:
    case LessonId::SimultaneityClassical:
    case LessonId::SimultaneityRockets:
    case LessonId::SimultaneityLab:
        return true;
    default:
        return false;
    }
}

LocalText LessonScenario::title(LessonId lesson)
{
    switch (lesson) {
    case LessonId::TimeDilation:
        // QT_TR_NOOP only marks the literal for extraction; the translation happens in ownText(),
        // at each call.
        return ownText(QT_TR_NOOP("Leçon : la dilatation du temps"));
    case LessonId::TrainReference:
        return ownText(QT_TR_NOOP("Leçon : le référentiel du train"));
    case LessonId::SimultaneityClassical:
        return ownText(QT_TR_NOOP("Leçon : simultanéité, cas non relativiste"));
    case LessonId::SimultaneityRockets:
        return ownText(QT_TR_NOOP("Leçon : simultanéité, référentiel des astronautes"));
    case LessonId::SimultaneityLab:
        return ownText(QT_TR_NOOP("Leçon : simultanéité, référentiel du labo"));
    case LessonId::MovingLength:
        return ownText(QT_TR_NOOP("Leçon : mesure d'une longueur en mouvement"));
    default:
        return ownText(QT_TR_NOOP("Leçon : mesure de la vitesse relative"));
    }
}

std::optional<Scenario> LessonScenario::from(const spacetime::LessonModel& model)
{
    const spacetime::Boost& boost = model.boost;
    // A scenario frame is given only a velocity, with no offset, so a boost about another origin
    // could not be expressed.
    if (!opens(model.lesson) || boost.origin().t != 0 || boost.origin().x != 0)
        return std::nullopt;
    const double beta = boost.velocity() / boost.c();

    Scenario s;
    s.title = title(model.lesson);
    s.commentary = ownText(QT_TR_NOOP(
        "Les horloges, les corps et les événements de la leçon, chacun au repos dans son référentiel. Les "
        "réceptions des signaux sont calculées par le laboratoire. Changez d'observateur avec la liste ou la "
        "vitesse β."));
    s.units = Units::Seconds;
    s.physics = boost.relativistic() ? Physics::Einstein : Physics::Galilee;
    s.frames = {{QString::fromUtf8(model.units.restName), lessonText(model.units.restName), 0},
                {QString::fromUtf8(model.units.movingName), lessonText(model.units.movingName), beta}};

    // Every clock and body is a clock at rest in its frame (the lessons' bodies
    // are the train's ends and the rockets, which receive the signals).
    std::vector<int> objectOf(model.worldlines.size(), -1);
    for (int i = 0; i < int(model.worldlines.size()); ++i) {
        const spacetime::Worldline& line = model.worldlines[std::size_t(i)];
        if (line.kind == WorldlineKind::Signal)
            continue;
        const double v = velocity(line);
        Referential frame = line.restsIn;
        // For a body, restsIn is ignored and the frame is deduced from its velocity; the check
        // below then confirms that a moving one really goes at beta.
        if (line.kind == WorldlineKind::Body)
            frame = same(v, 0) ? Referential::Rest : Referential::Moving;
        if (!same(v, frame == Referential::Rest ? 0 : beta))
            return std::nullopt; // a motion the two frames cannot hold
        Clock clock;
        clock.id = QStringLiteral("o%1").arg(i + 1);
        clock.name = lessonText(line.name);
        clock.frame = frame == Referential::Rest ? 0 : 1;
        // At rest in its own frame, the object has the same x all along its line, so the starting
        // point is enough.
        clock.x = model.in(frame, line.from).x;
        // Taken before the insertion, the size is the index the clock is about to get. Signals
        // keep -1, so the two numberings differ as soon as a signal precedes a body.
        objectOf[std::size_t(i)] = int(s.objects.size());
        s.objects.emplace_back(clock);
    }

    // Each event is classified by the worldlines that pass through it: a signal starting there
    // sets a direction, a signal that starts elsewhere marks an arrival, and the last line that is
    // not a signal is kept as the emitter.
    for (const spacetime::SpacetimeEvent& event : model.events) {
        int emitter = -1;
        bool left = false, right = false, arrival = false;
        for (int index : event.worldlines) {
            const spacetime::Worldline& line = model.worldlines.at(std::size_t(index));
            if (line.kind != WorldlineKind::Signal) {
                emitter = index;
            } else if (samePoint(line.from, event.rest)) {
                (line.to.x < line.from.x ? left : right) = true;
            } else {
                arrival = true;
            }
        }
        // Arrival wins over departure: an event where one signal ends and another starts is
        // skipped too.
        if (arrival)
            continue; // a reception: the laboratory finds it
        // Without a body at the event there is nothing to carry the source, so such a departure
        // falls through to a named event.
        if ((left || right) && emitter >= 0) {
            // Sent by the body it leaves: that body does not receive it.
            const int carrier = objectOf[std::size_t(emitter)];
            const Referential frame =
                std::get<Clock>(s.objects[std::size_t(carrier)]).frame == 1 ? Referential::Moving : Referential::Rest;
            Blinker blinker;
            blinker.id = QStringLiteral("signaux");
            blinker.name = ownText(QT_TR_NOOP("signal"));
            blinker.carrier = carrier;
            blinker.period = 1;
            // The source's times are read on its carrier's clock, hence the event's time in the
            // carrier's frame. With from and until equal, the window is a single instant.
            blinker.from = model.in(frame, event.rest).t;
            blinker.until = blinker.from;
            blinker.direction = left && right ? Direction::Both : left ? Direction::Left : Direction::Right;
            s.objects.emplace_back(blinker);
            continue;
        }
        // Named events are all placed in frame 0, so their coordinates are those of the frame at
        // rest.
        NamedEvent named;
        named.id = QStringLiteral("e%1").arg(s.objects.size() + 1);
        named.name = lessonText(event.name);
        named.frame = 0;
        const spacetime::Point at = model.in(Referential::Rest, event.rest);
        named.t = at.t;
        named.x = at.x;
        s.objects.emplace_back(named);
    }
    return s;
}

} // namespace laboratory
