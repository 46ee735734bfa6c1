#pragma once
// The kinds of object a teacher can add to a scenario, their names, and a new
// object of each kind as it is added: a name and an id of its own in the
// scenario ("Horloge 2", "horloge2"), at the origin of the reference frame,
// with values the reader accepts; and a new frame.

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

} // namespace laboratory
