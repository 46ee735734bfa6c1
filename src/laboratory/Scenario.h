#pragma once
// A laboratory scenario as a teacher writes it: frames, objects and the texts
// that go with them, before any computation. Frames are referred to by their
// index in `frames` (0 is the reference frame, at rest), objects by their
// index in `objects`. Speeds are fractions of c; times and distances are in
// the scenario's units, with c = 1.

#include "spacetime/Point.h"

#include <QString>

#include <optional>
#include <variant>
#include <vector>

namespace laboratory {

enum class Language { French, English };

// A text in both languages of the program.
struct LocalText {
    QString fr;
    QString en;

    const QString& in(Language language) const { return language == Language::English ? en : fr; }
    bool isEmpty() const { return fr.isEmpty() && en.isEmpty(); }
    bool operator==(const LocalText& other) const { return fr == other.fr && en == other.en; }
    bool operator!=(const LocalText& other) const { return !(*this == other); }
};

// Seconds and light-seconds, or years and light-years.
enum class Units { Seconds, Years };

// Einstein: Lorentz transformations. Galilee: Galilean ones, one time for
// every frame and light at c relative to its source.
enum class Physics { Einstein, Galilee };

enum class Direction { Left, Right, Both };

// Which point of a train its position gives.
enum class Anchor { Rear, Centre };

struct Frame {
    QString id;        // how objects refer to it
    LocalText name;    // what the window and the table show
    double beta = 0;   // velocity relative to the reference frame, in c
};

// A clock at rest at position x of its frame, synchronised in that frame.
struct Clock {
    QString id;
    LocalText name;
    int frame = 0;
    double x = 0;
};

// A train or a rod at rest in its frame, cut into equal cars with a clock in
// the middle of each, synchronised in that frame. `x` places its rear or its
// centre (see `anchor`) in its frame.
struct Train {
    QString id;
    LocalText name;
    int frame = 0;
    double length = 1; // rest length
    int cars = 1;
    Anchor anchor = Anchor::Centre;
    double x = 0;
    LocalText clockName; // names the car clocks; empty: the train's name
};

// One inertial leg of a traveller: its velocity relative to the reference
// frame and how long it lasts in reference-frame time.
struct Leg {
    double beta = 0;
    double duration = 0;
    bool operator==(const Leg& other) const { return beta == other.beta && duration == other.duration; }
};

// A rocket or a twin: starts at `start` (reference frame) with its clock at 0
// and follows its legs one after the other. It exists only along them.
struct Traveller {
    QString id;
    LocalText name;
    spacetime::Point start;
    std::vector<Leg> legs;
};

// A flash of light at (t, x) of a frame, from a source at rest in that frame.
struct Flash {
    QString id;
    LocalText name;
    int frame = 0;
    double t = 0;
    double x = 0;
    Direction direction = Direction::Both;
};

// A source that flashes every `period` of its own proper time, from reading
// `from` to reading `until`. It rides on a clock or a traveller (`carrier`,
// an object index) or, when carrier is -1, sits at rest at x of `frame`.
struct Blinker {
    QString id;
    LocalText name;
    int carrier = -1;
    int frame = 0;
    double x = 0;
    double period = 1;
    double from = 0;
    std::optional<double> until; // none: the end of the carrier's worldline
    Direction direction = Direction::Both;
};

// How many flashes a source sends from reading `from` to reading `until`,
// every `period`: the readings from + k period up to `until`, a last one that
// misses it by a rounding counted (by at most half a period). The reader caps
// this count and the experiment makes exactly as many.
long long blinkCount(double from, double until, double period);

// An event the teacher names, at (t, x) of a frame.
struct NamedEvent {
    QString id;
    LocalText name;
    int frame = 0;
    double t = 0;
    double x = 0;
};

// Where a mirror carried by a train sits on it.
enum class MirrorPlace { Rear, Front, Offset };

// A mirror that sends light back the way it came. At rest at x of `frame`,
// or, when `carrier` (an object index) is a train, carried by it: at its
// rear, its front, or `x` from its rear (rest length) when `place` is Offset.
struct Mirror {
    QString id;
    LocalText name;
    int carrier = -1;
    MirrorPlace place = MirrorPlace::Rear;
    int frame = 0;
    double x = 0;
};

using Object = std::variant<Clock, Train, Traveller, Flash, Blinker, NamedEvent, Mirror>;

struct Scenario {
    LocalText title;
    LocalText commentary;
    Units units = Units::Seconds;
    Physics physics = Physics::Einstein; // the mode the scenario opens in
    std::vector<Frame> frames;            // frames[0] is the reference frame
    std::vector<Object> objects;
    // How many times light may be reflected in all, every mirror counted:
    // the reflections happen in the order of time, and once they are spent
    // the mirrors stop the light that meets them.
    int reflections = 20;
};

bool operator==(const Frame& a, const Frame& b);
bool operator==(const Clock& a, const Clock& b);
bool operator==(const Train& a, const Train& b);
bool operator==(const Traveller& a, const Traveller& b);
bool operator==(const Flash& a, const Flash& b);
bool operator==(const Blinker& a, const Blinker& b);
bool operator==(const NamedEvent& a, const NamedEvent& b);
bool operator==(const Mirror& a, const Mirror& b);
bool operator==(const Scenario& a, const Scenario& b);

// The id and name every kind of object has.
const QString& objectId(const Object& object);
const LocalText& objectName(const Object& object);

// Unit symbols (French source texts, translated where shown).
QString timeUnit(Units units);
QString distanceUnit(Units units);

} // namespace laboratory
