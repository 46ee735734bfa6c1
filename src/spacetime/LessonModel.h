#pragma once
// The physics behind one lesson run: its worldlines and events in the frame
// at rest, the change of frame to the moving one, and how the lesson's frames
// map to lesson time in the frame the picture shows.

#include "spacetime/Boost.h"
#include "spacetime/DiagramScale.h"
#include "spacetime/FrameMapping.h"
#include "spacetime/LessonId.h"
#include "spacetime/SpacetimeEvent.h"
#include "spacetime/Units.h"
#include "spacetime/Worldline.h"

#include <optional>
#include <vector>

namespace spacetime {

class LessonModel {
public:
    LessonId lesson = LessonId::TimeDilation;
    Units units{"s", "m", "rails", "train"};
    Boost boost;                            // rest frame to moving frame
    Referential pictured = Referential::Rest; // the frame the picture shows
    FrameMapping mapping;
    std::vector<Worldline> worldlines;
    std::vector<SpacetimeEvent> events;     // in the order the picture reaches them

    Point in(Referential frame, Point rest) const;
    Point toRest(Referential frame, Point p) const;

    // The time the picture shows at `frame`, in the pictured frame.
    double now(long frame) const { return mapping.time(double(frame)); }
    // Where the picture's "now" meets the worldline, in the frame at rest;
    // nothing when the worldline does not exist at that time.
    std::optional<Point> crossing(const Worldline& line, long frame) const;
    // Events the animation has reached by `frame`.
    int reachedCount(long frame) const;
    // Coordinates in the frame `fraction` of the way from the frame at rest
    // (0) to the moving one (1), as the diagram shows them while it turns.
    Point shown(Point rest, double fraction) const { return boost.partial(fraction).toMoving(rest); }
    // All the worldlines and events, in that frame.
    Extent extent(double fraction) const;
    // What a clock shows at an event on its worldline.
    double reading(const Worldline& clock, const SpacetimeEvent& event) const;
    // What a clock shows at a point of its worldline (in the frame at rest).
    double reading(const Worldline& clock, Point rest) const { return in(clock.restsIn, rest).t; }
    // The points of a clock's worldline where its own time is a whole
    // multiple of `step`, earliest first (in the frame at rest).
    std::vector<Point> properTimeTicks(const Worldline& clock, double step) const;
};

} // namespace spacetime
