#pragma once
// A worldline made of inertial pieces, in reference-frame coordinates, with
// the reading of the clock carried along it. A clock at rest in a frame has
// one piece without end; a traveller has one piece a leg and exists only
// between its start and its arrival. The pieces follow each other in time
// (each starts where the one before ends), so that finding the piece of an
// instant or an event takes a binary search, not a walk along them all.

#include "spacetime/Point.h"

#include <limits>
#include <optional>
#include <vector>

namespace laboratory {

class Worldline {
public:
    struct Piece {
        spacetime::Point anchor;  // an event on the piece
        double velocity = 0;
        double readingAtAnchor = 0;
        double rate = 1;          // clock reading per unit of reference time
        double from = -std::numeric_limits<double>::infinity(); // reference times it covers
        double to = std::numeric_limits<double>::infinity();

        double position(double t) const { return anchor.x + velocity * (t - anchor.t); }
        double reading(double t) const { return readingAtAnchor + rate * (t - anchor.t); }
    };

    Worldline() = default;
    // Always there, through `anchor` where its clock reads `reading`.
    static Worldline inertial(spacetime::Point anchor, double velocity, double reading, double rate);
    // From `start` (clock at 0), one piece after the other: each moves at its
    // velocity for its duration of reference time, its clock at its rate.
    struct Step {
        double velocity;
        double duration;
        double rate;
    };
    static Worldline chain(spacetime::Point start, const std::vector<Step>& steps);

    const std::vector<Piece>& pieces() const { return m_pieces; }
    double begin() const;
    double end() const;
    bool exists(double t) const { return !m_pieces.empty() && t >= begin() && t <= end(); }

    std::optional<double> position(double t) const;
    std::optional<double> reading(double t) const;
    // The velocity at t; at a joint, the one of the piece that starts there.
    std::optional<double> velocity(double t) const;
    // The clock's reading at an event, when the event lies on the worldline.
    std::optional<double> readingAt(spacetime::Point event) const;
    // The piece (its index) that the event lies on, or -1. Whether it lies
    // there is judged by its distance from the clock in the clock's own rest
    // frame, against the size of the numbers that distance is computed from:
    // two clocks a thousandth apart stay apart at t = 1e6, and clocks a light
    // second apart in a fast frame never meet.
    int pieceThrough(spacetime::Point event) const;
    // The event where the clock reads `reading`.
    std::optional<spacetime::Point> eventAtReading(double reading) const;

private:
    const Piece* pieceAt(double t) const;
    std::vector<Piece> m_pieces;
};

// Tolerance for "the same event" at coordinates of that size.
double sameEventTolerance(spacetime::Point p);

} // namespace laboratory
