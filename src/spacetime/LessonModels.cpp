#include "spacetime/LessonModels.h"

#include <algorithm>
#include <cmath>

// The lessons' words are French source texts that the windows translate
// (context "Spacetime"); the marker is the one the translation tools look
// for, and leaves the text as it is.
#define QT_TRANSLATE_NOOP(context, text) text

namespace spacetime {

namespace {

constexpr double LightSpeed = 299792458.0; // m/s, for the two lessons in metres

const Units Metres{QT_TRANSLATE_NOOP("Spacetime", "s"), QT_TRANSLATE_NOOP("Spacetime", "m"),
                   QT_TRANSLATE_NOOP("Spacetime", "rails"), QT_TRANSLATE_NOOP("Spacetime", "train")};
const Units LightSeconds{QT_TRANSLATE_NOOP("Spacetime", "s"), QT_TRANSLATE_NOOP("Spacetime", "c·s"),
                         QT_TRANSLATE_NOOP("Spacetime", "rails"), QT_TRANSLATE_NOOP("Spacetime", "train")};
// The rockets' lesson counts time in its own unit (its time step is half of
// one a frame) and distance in what light covers in it.
const Units RocketUnits{QT_TRANSLATE_NOOP("Spacetime", "u"), QT_TRANSLATE_NOOP("Spacetime", "c·u"),
                        QT_TRANSLATE_NOOP("Spacetime", "labo"), QT_TRANSLATE_NOOP("Spacetime", "vaisseaux")};

// The train as the lessons draw it: x0 is the joint behind the rear end car,
// the front is four car lengths ahead of it and the rear tip one behind.
constexpr double FrontCars = 4, TrainCars = 5;

// Fills a model with lines and events given in the frame the picture shows.
class Builder {
public:
    explicit Builder(LessonModel& model)
        : m(model)
    {
    }

    // A body or clock at position x0 + v·t over the whole run.
    int line(const char* name, WorldlineKind kind, double x0, double v, Referential restsIn = Referential::Rest)
    {
        const double t1 = m.now(1), t2 = m.now(m.mapping.lastFrame);
        return segment(name, kind, {t1, x0 + v * t1}, {t2, x0 + v * t2}, restsIn);
    }

    int segment(const char* name, WorldlineKind kind, Point from, Point to, Referential restsIn = Referential::Rest)
    {
        m.worldlines.push_back({name, kind, m.toRest(m.pictured, from), m.toRest(m.pictured, to), restsIn});
        return int(m.worldlines.size()) - 1;
    }

    void event(const char* name, Point at, std::vector<int> lines)
    {
        m.events.push_back({name, m.toRest(m.pictured, at), std::move(lines)});
    }

    // Events in the order the animation reaches them.
    void finish()
    {
        // Events at one instant of the picture keep the order given.
        std::stable_sort(m.events.begin(), m.events.end(), [this](const SpacetimeEvent& a, const SpacetimeEvent& b) {
            const double ta = m.in(m.pictured, a.rest).t, tb = m.in(m.pictured, b.rest).t;
            return ta < tb - 1e-9 * std::max(1.0, std::fabs(tb));
        });
    }

private:
    LessonModel& m;
};

long lastFrameAt(double frame)
{
    return long(std::ceil(frame - 1e-9));
}

// Clocks A and B by the rails, 60 units in from each edge of the picture,
// "1 km" apart; the train starts at x0 = -500 and moves one unit a frame; A
// stops at "10 s" as the front passes it, B at "20 s".
LessonModel relativeVelocityRails(const PictureGeometry& g)
{
    const double xA = 60, xB = std::nearbyint(g.width - 60);
    const double distance = 1000, readingA = 10, readingB = 20;
    const double startX0 = -500;
    const double L = g.carLength(1.3, g.width / 40);
    const double frameAtA = xA - startX0 - FrontCars * L;
    const double pixelsPerMetre = (xB - xA) / distance;
    const double v = distance / (readingB - readingA);

    LessonModel m;
    m.lesson = LessonId::RelativeVelocityRails;
    m.units = Metres;
    m.pictured = Referential::Rest;
    m.mapping = {frameAtA, readingA, (readingB - readingA) / (xB - xA), xA, pixelsPerMetre,
                 long(std::nearbyint(std::fabs(startX0) + g.width + L)) + 1};
    m.boost = Boost::lorentz(v, LightSpeed, {readingA, 0});
    Builder b(m);
    const int a = b.line(QT_TRANSLATE_NOOP("Spacetime", "Horloge A"), WorldlineKind::Clock, 0, 0);
    const int bb = b.line(QT_TRANSLATE_NOOP("Spacetime", "Horloge B"), WorldlineKind::Clock, distance, 0);
    const int front = b.line(QT_TRANSLATE_NOOP("Spacetime", "Front du train"), WorldlineKind::Body, -v * readingA, v);
    b.line(QT_TRANSLATE_NOOP("Spacetime", "Arrière du train"), WorldlineKind::Body,
           -v * readingA - TrainCars * L / pixelsPerMetre, v);
    b.event(QT_TRANSLATE_NOOP("Spacetime", "Le front du train passe devant A"), {readingA, 0}, {front, a});
    b.event(QT_TRANSLATE_NOOP("Spacetime", "Le front du train passe devant B"), {readingB, distance}, {front, bb});
    b.finish();
    return m;
}

// Inside the train: its clocks A and B where they stood, "100 m" apart; the
// post starts 50 units past the right edge and moves one unit left a frame,
// stopping B at "1 s" and A at "2 s".
LessonModel relativeVelocityTrain(const PictureGeometry& g)
{
    const double xA = 60, xB = std::nearbyint(g.width - 60);
    const double distance = 100, readingB = 1, readingA = 2;
    const double postStart = std::nearbyint(g.width + 50);
    const double frameAtB = postStart - xB, frameAtA = postStart - xA;
    const double v = distance / (readingA - readingB);

    LessonModel m;
    m.lesson = LessonId::RelativeVelocityTrain;
    m.units = Metres;
    m.pictured = Referential::Moving;
    m.mapping = {frameAtB, readingB, (readingA - readingB) / (frameAtA - frameAtB), xA, (xB - xA) / distance,
                 long(postStart) + 1};
    m.boost = Boost::lorentz(v, LightSpeed, {readingA, 0});
    Builder b(m);
    const int a = b.line(QT_TRANSLATE_NOOP("Spacetime", "Horloge A"), WorldlineKind::Clock, 0, 0, Referential::Moving);
    const int bb =
        b.line(QT_TRANSLATE_NOOP("Spacetime", "Horloge B"), WorldlineKind::Clock, distance, 0, Referential::Moving);
    const int post = b.line(QT_TRANSLATE_NOOP("Spacetime", "Pylône"), WorldlineKind::Body, v * readingA, -v);
    b.event(QT_TRANSLATE_NOOP("Spacetime", "Le pylône passe devant B"), {readingB, distance}, {post, bb});
    b.event(QT_TRANSLATE_NOOP("Spacetime", "Le pylône passe devant A"), {readingA, 0}, {post, a});
    b.finish();
    return m;
}

// One clock in the middle of the picture; the train starts at x0 = -500 and
// moves one unit a frame. The clock starts as the front reaches it and stops
// at "2,0 s" as the point one nose radius behind the rear joint passes it;
// the closing text gives the speed, 100 m/s.
LessonModel movingLength(const PictureGeometry& g)
{
    const double clockX = std::floor(std::nearbyint(g.width) / 2);
    const double radius = g.width / 40;
    const double L = g.carLength(1.3, radius);
    const double startX0 = -500, reading = 2.0, speed = 100;
    const double frameAtStart = clockX - startX0 - FrontCars * L;
    const double frameAtStop = clockX - startX0 + radius;
    const double timePerFrame = reading / (frameAtStop - frameAtStart);
    const double pixelsPerMetre = 1 / (speed * timePerFrame); // one unit a frame

    LessonModel m;
    m.lesson = LessonId::MovingLength;
    m.units = Metres;
    m.pictured = Referential::Rest;
    m.mapping = {frameAtStart, 0, timePerFrame, clockX, pixelsPerMetre,
                 long(std::nearbyint(std::fabs(startX0) + g.width + L)) + 1};
    m.boost = Boost::lorentz(speed, LightSpeed);
    Builder b(m);
    const int clock = b.line(QT_TRANSLATE_NOOP("Spacetime", "Horloge"), WorldlineKind::Clock, 0, 0);
    const int front = b.line(QT_TRANSLATE_NOOP("Spacetime", "Front du train"), WorldlineKind::Body, 0, speed);
    b.line(QT_TRANSLATE_NOOP("Spacetime", "Arrière du train"), WorldlineKind::Body,
           -(TrainCars * L) / pixelsPerMetre, speed);
    b.event(QT_TRANSLATE_NOOP("Spacetime", "Le front du train atteint l'horloge"), {0, 0}, {front, clock});
    b.event(QT_TRANSLATE_NOOP("Spacetime", "L'horloge s'arrête : le train est presque passé"), {reading, 0}, {clock});
    b.finish();
    return m;
}

// Clocks A and B by the rails, "x/c = 4 s" apart; the train starts at
// x0 = -475 and moves one unit a frame; the front passing A starts the
// clocks, passing B stops them with B at "5 s". The train's clock rides at
// the front.
LessonModel timeDilation(const PictureGeometry& g)
{
    const double xA = 60, xB = std::nearbyint(g.width - 60);
    const double distance = 4, readingB = 5;
    const double startX0 = -475;
    const double L = g.carLength(1.0, g.width / 40);
    const double frameAtA = xA - startX0 - FrontCars * L;
    const double frameAtB = frameAtA + (xB - xA);
    const double pixelsPerUnit = (xB - xA) / distance;
    const double v = distance / readingB;

    LessonModel m;
    m.lesson = LessonId::TimeDilation;
    m.units = LightSeconds;
    m.pictured = Referential::Rest;
    m.mapping = {frameAtA, 0, readingB / (frameAtB - frameAtA), xA, pixelsPerUnit, lastFrameAt(frameAtB)};
    m.boost = Boost::lorentz(v, 1);
    Builder b(m);
    const int a = b.line(QT_TRANSLATE_NOOP("Spacetime", "Horloge A"), WorldlineKind::Clock, 0, 0);
    const int bb = b.line(QT_TRANSLATE_NOOP("Spacetime", "Horloge B"), WorldlineKind::Clock, distance, 0);
    const int front = b.line(QT_TRANSLATE_NOOP("Spacetime", "Horloge du train (front)"), WorldlineKind::Clock, 0, v,
                             Referential::Moving);
    b.line(QT_TRANSLATE_NOOP("Spacetime", "Arrière du train"), WorldlineKind::Body, -TrainCars * L / pixelsPerUnit, v);
    b.event(QT_TRANSLATE_NOOP("Spacetime", "Le front du train passe devant A"), {0, 0}, {front, a});
    b.event(QT_TRANSLATE_NOOP("Spacetime", "Le front du train passe devant B"), {readingB, distance}, {front, bb});
    b.finish();
    return m;
}

// Inside the train: Bill at x 90 and Bob 600 units to his right,
// "x/c = 2,4 s" apart; clock A starts 50 units past the right edge and moves
// one unit left a frame, clock B 600 units behind it. The clocks run from A
// in front of Bob to A in front of Bill, when Bill's and Bob's read "3 s".
LessonModel trainReference(const PictureGeometry& g)
{
    const double xBill = 90, xBob = xBill + 600;
    const double apart = 2.4, reading = 3;
    const double aStart = std::nearbyint(g.width + 50);
    const double frameAtBob = aStart - xBob, frameAtBill = aStart - xBill;
    const double pixelsPerUnit = (xBob - xBill) / apart;
    const double behind = (xBob - xBill) / pixelsPerUnit; // B trails A by as much as Bob leads Bill
    const double v = apart / reading;

    LessonModel m;
    m.lesson = LessonId::TrainReference;
    m.units = LightSeconds;
    m.pictured = Referential::Moving;
    m.mapping = {frameAtBob, 0, reading / (frameAtBill - frameAtBob), xBob, pixelsPerUnit, long(frameAtBill) + 1};
    m.boost = Boost::lorentz(v, 1);
    Builder b(m);
    const int bill =
        b.line(QT_TRANSLATE_NOOP("Spacetime", "Bill"), WorldlineKind::Clock, -apart, 0, Referential::Moving);
    const int bob = b.line(QT_TRANSLATE_NOOP("Spacetime", "Bob"), WorldlineKind::Clock, 0, 0, Referential::Moving);
    const int a = b.line(QT_TRANSLATE_NOOP("Spacetime", "Horloge A"), WorldlineKind::Clock, 0, -v);
    const int bb = b.line(QT_TRANSLATE_NOOP("Spacetime", "Horloge B"), WorldlineKind::Clock, behind, -v);
    b.event(QT_TRANSLATE_NOOP("Spacetime", "L'horloge A en face de Bob"), {0, 0}, {a, bob});
    b.event(QT_TRANSLATE_NOOP("Spacetime", "Bob en face de B"), {reading, 0}, {bob, bb});
    b.event(QT_TRANSLATE_NOOP("Spacetime", "Bill en face de A"), {reading, -apart}, {bill, a});
    b.finish();
    return m;
}

// Three rockets 200 units apart; rocket speed 0.8 and signal speed 1.8 per
// time unit, 0.5 time unit a frame; the centre rocket sends the signals once
// it is past x = 300.
struct RocketRun {
    double rocketSpeed = 0.8, signalSpeed = 1.8, timeStep = 0.5;
    double spacing = 200, threshold = 300;
};

LessonModel simultaneity(LessonId lesson)
{
    const RocketRun r;
    const double rocketStep = r.rocketSpeed * r.timeStep; // per frame
    const double beta = r.rocketSpeed / r.signalSpeed;
    const double gap = r.spacing / r.signalSpeed; // in light time units
    // Cases 0 and 2: the centre rocket starts at 0 and moves a step a frame;
    // case 1 holds it at 380 from the first frame.
    const double firstPast = std::floor(r.threshold / rocketStep) + 1;

    LessonModel m;
    m.lesson = lesson;
    m.units = RocketUnits;
    double emissionFrame = 1, emissionX = 380, rocketV = 0, forwardV = 1, backwardV = -1;
    switch (lesson) {
    case LessonId::SimultaneityClassical:
        // The signals leave on the first frame past 300 and move at the
        // signal speed relative to the centre rocket: speeds add.
        m.pictured = Referential::Rest;
        m.boost = Boost::galilean(beta);
        emissionFrame = firstPast;
        emissionX = firstPast * rocketStep;
        rocketV = beta;
        forwardV = 1 + beta;
        backwardV = -1 + beta;
        break;
    case LessonId::SimultaneityRockets:
        m.pictured = Referential::Moving;
        m.boost = Boost::lorentz(beta, 1);
        break;
    default:
        // The signals move at the signal speed in the laboratory from where
        // the centre rocket stood on the last frame at or before 300.
        m.pictured = Referential::Rest;
        m.boost = Boost::lorentz(beta, 1);
        emissionFrame = firstPast - 1;
        emissionX = emissionFrame * rocketStep;
        rocketV = beta;
        break;
    }
    const double forwardArrival = gap / (forwardV - rocketV);
    const double backwardArrival = gap / (rocketV - backwardV);
    const double lastArrival = std::max(forwardArrival, backwardArrival);
    m.mapping = {emissionFrame, 0, r.timeStep, emissionX, r.signalSpeed,
                 lastFrameAt(emissionFrame + lastArrival / r.timeStep)};

    Builder b(m);
    const int rear = b.line(QT_TRANSLATE_NOOP("Spacetime", "Vaisseau arrière"), WorldlineKind::Body, -gap, rocketV);
    const int centre = b.line(QT_TRANSLATE_NOOP("Spacetime", "Vaisseau central"), WorldlineKind::Body, 0, rocketV);
    const int front = b.line(QT_TRANSLATE_NOOP("Spacetime", "Vaisseau avant"), WorldlineKind::Body, gap, rocketV);
    const int backward = b.segment(QT_TRANSLATE_NOOP("Spacetime", "Signal vers l'arrière"), WorldlineKind::Signal,
                                   {0, 0}, {backwardArrival, backwardV * backwardArrival});
    const int forward = b.segment(QT_TRANSLATE_NOOP("Spacetime", "Signal vers l'avant"), WorldlineKind::Signal, {0, 0},
                                  {forwardArrival, forwardV * forwardArrival});
    b.event(QT_TRANSLATE_NOOP("Spacetime", "Le vaisseau central émet les deux signaux"), {0, 0},
            {centre, backward, forward});
    b.event(QT_TRANSLATE_NOOP("Spacetime", "Le signal atteint le vaisseau arrière"),
            {backwardArrival, backwardV * backwardArrival}, {rear, backward});
    b.event(QT_TRANSLATE_NOOP("Spacetime", "Le signal atteint le vaisseau avant"),
            {forwardArrival, forwardV * forwardArrival}, {front, forward});
    b.finish();
    return m;
}

} // namespace

LessonModel lessonModel(LessonId lesson, const PictureGeometry& picture)
{
    switch (lesson) {
    case LessonId::RelativeVelocityRails:
        return relativeVelocityRails(picture);
    case LessonId::RelativeVelocityTrain:
        return relativeVelocityTrain(picture);
    case LessonId::MovingLength:
        return movingLength(picture);
    case LessonId::TimeDilation:
        return timeDilation(picture);
    case LessonId::TrainReference:
        return trainReference(picture);
    default:
        return simultaneity(lesson);
    }
}

} // namespace spacetime
