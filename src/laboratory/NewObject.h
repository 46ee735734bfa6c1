#pragma once
// The kinds of object a teacher can add to a scenario, their names, and a new
// object of each kind as it is added: a name and an id of its own in the
// scenario ("Horloge 2", "horloge2"), at t = 0 of the reference frame where
// no other object is (freePlace), with values the reader accepts; a new
// frame; and the empty scenario "Nouveau laboratoire" opens.

#include "laboratory/Scenario.h"

#include <QString>

namespace laboratory {

enum class ObjectKind { Clock, Train, Traveller, Flash, Blinker, Event, Mirror };
constexpr int objectKinds = 7;

ObjectKind kindOf(const Object& object);
// French source text, translated where shown.
QString kindName(ObjectKind kind);
Object newObject(const Scenario& scenario, ObjectKind kind);
// A new frame: "Référentiel 2", id "referentiel2", moving at 0,5 c.
Frame newFrame(const Scenario& scenario);

// Where a new object goes on the reference frame's line at t = 0: the origin
// in an empty scenario; else the middle of the widest gap between the places
// the objects take then (events at their own x), when that gap is at least
// twice a spacing of a third of their span, or their mean spacing beyond
// three places (at least 2); else past the rightmost, one spacing further.
// A multiple of 0,5.
double freePlace(const Scenario& scenario);

// One frame at rest, nothing in it, in seconds.
Scenario emptyScenario();

} // namespace laboratory
