#pragma once
// A laboratory scenario as a teacher writes it: frames, objects and the texts
// that go with them, before any computation. Frames are referred to by their
// index in `frames` (0 is the reference frame, at rest), objects by their
// index in `objects`. Speeds are fractions of c; times and distances are in
// the scenario's units, with c = 1.

#include "activity/Activity.h"
#include "laboratory/Language.h"
#include "spacetime/Point.h"

#include <QMap>
#include <QString>

#include <optional>
#include <variant>
#include <vector>

namespace laboratory {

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

// The numbers of a frame or an object that the file gives as formulas over
// the scenario's quantities (Formula.h), by field: "x", "beta", "start.t",
// "legs[1].beta", "legs[0].to.x". The fields hold the formulas' values;
// a field set to a number of its own loses its formula (dropChangedFormulas).
using Formulas = QMap<QString, QString>;

// What a quantity measures, which says its unit: a speed in c, a time or a
// distance in the scenario's units, or a plain number.
enum class QuantityUnit { Speed, Time, Distance, None };

// A number of the story a scenario tells (the speed, the star's distance),
// named so that its objects' formulas refer to it, with the limits within
// which the teacher may change it.
struct Quantity {
    QString name; // as formulas write it
    LocalText label;
    QuantityUnit unit = QuantityUnit::None;
    double value = 0;
    double min = 0;
    double max = 1;
};
bool operator==(const Quantity& a, const Quantity& b);

struct Frame {
    QString id;        // how objects refer to it
    LocalText name;    // what the window and the table show
    double beta = 0;   // velocity relative to the reference frame, in c
    Formulas formulas = {};
};

// A door that a clock stands for (a barn's): shut or open as named events
// on its worldline say, by their ids. A door that only closes is open until
// it closes; one that only opens is shut until it opens. At the instant of
// either event the door is shut.
struct Door {
    QString opens;  // empty: it never opens
    QString closes; // empty: it never closes
    bool operator==(const Door& other) const { return opens == other.opens && closes == other.closes; }
};

// A clock at rest at position x of its frame, synchronised in that frame;
// the scene draws it as a door when it stands for one.
struct Clock {
    QString id;
    LocalText name;
    int frame = 0;
    double x = 0;
    std::optional<Door> door = {};
    Formulas formulas = {};
};

// How the scene draws a train: as a train (or a rod), or as a barn, which
// takes no lane of its own but stands around the lowest lane's train.
enum class TrainLook { Train, Barn };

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
    TrainLook look = TrainLook::Train;
    Formulas formulas = {};
};

// Where a leg ends: at position x of a frame.
struct Destination {
    int frame = 0;
    double x = 0;
    bool operator==(const Destination& other) const { return frame == other.frame && x == other.x; }
};

// One inertial leg of a traveller: its velocity relative to the reference
// frame and how long it lasts in reference-frame time. A leg given by its
// destination (`to`) has the duration that takes it there.
struct Leg {
    double beta = 0;
    double duration = 0;
    std::optional<Destination> to = {};
    bool operator==(const Leg& other) const
    {
        return beta == other.beta && duration == other.duration && to == other.to;
    }
};

// A rocket or a twin: starts at `start` (reference frame) with its clock at 0
// and follows its legs one after the other. It exists only along them.
struct Traveller {
    QString id;
    LocalText name;
    spacetime::Point start;
    std::vector<Leg> legs;
    Formulas formulas = {};
};

// A flash of light at (t, x) of a frame, from a source at rest in that frame.
struct Flash {
    QString id;
    LocalText name;
    int frame = 0;
    double t = 0;
    double x = 0;
    Direction direction = Direction::Both;
    Formulas formulas = {};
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
    Formulas formulas = {};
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
    Formulas formulas = {};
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
    Formulas formulas = {};
};

using Object = std::variant<Clock, Train, Traveller, Flash, Blinker, NamedEvent, Mirror>;

struct Scenario {
    LocalText title;
    LocalText commentary;
    LocalText galileanCommentary; // shown in Galileo's physics; empty: the commentary
    // A file with a list of quantities, even an empty one, may give numbers
    // as formulas and hold "{formulas}" in its commentaries; one without
    // reads as files always did.
    bool withFormulas = false;
    std::vector<Quantity> quantities;
    Units units = Units::Seconds;
    Physics physics = Physics::Einstein; // the mode the scenario opens in
    std::vector<Frame> frames;            // frames[0] is the reference frame
    std::vector<Object> objects;
    // How many times light may be reflected in all, every mirror counted:
    // the reflections happen in the order of time, and once they are spent
    // the mirrors stop the light that meets them.
    int reflections = 20;
    // The steps a student predicts through, if the scenario has them.
    std::optional<activity::Activity> activity;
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

// The field of a frame or an object that a formula sets ("x", "legs[0].to.x"),
// or null for a key that names none.
double* numberAt(Frame& frame, const QString& key);
double* numberAt(Object& object, const QString& key);

// After an edit from `before` to `after` of the same frame or object: the
// formulas of the fields the edit gave other values (a number typed, an event
// dragged) are dropped, and so is the destination of a leg whose duration was
// set, so that the edit is what the file keeps.
void dropChangedFormulas(const Frame& before, Frame& after);
void dropChangedFormulas(const Object& before, Object& after);

// The commentary for a physics: the Galilean one in Galileo's, when there is one.
const LocalText& commentaryFor(const Scenario& scenario, Physics physics);

// Unit symbols (French source texts, translated where shown).
QString timeUnit(Units units);
QString distanceUnit(Units units);
// A quantity's unit as shown beside its value: c, s, an, sl, al or nothing.
QString quantityUnit(QuantityUnit unit, Units units);

} // namespace laboratory
