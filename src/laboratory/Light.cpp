#include "laboratory/Light.h"

#include <algorithm>
#include <cmath>

namespace laboratory {

double pulseSpeed(int direction, double sourceBeta, Physics physics)
{
    return physics == Physics::Einstein ? double(direction) : sourceBeta + direction;
}

std::vector<double> meetings(const Pulse& pulse, const Worldline& line, Physics physics)
{
    std::vector<double> times;
    const double start = pulse.emission.t;
    // Sent from the worldline: there is the meeting, whatever the rounding
    // of a nearly parallel crossing would say.
    const int through = line.pieceThrough(pulse.emission);
    if (through >= 0) {
        times.push_back(start);
        if (physics == Physics::Einstein)
            return times;
    }
    const std::vector<Worldline::Piece>& pieces = line.pieces();
    for (int i = 0; i < int(pieces.size()); ++i) {
        if (i == through)
            continue; // a straight line meets a piece once: at the emission
        const Worldline::Piece& piece = pieces[std::size_t(i)];
        const double closing = pulse.speed - piece.velocity;
        // Parallel (possible in Galileo's physics): never one meeting alone.
        if (std::abs(closing) < 1e-12)
            continue;
        // pulse.emission.x + speed (t - t_e) = anchor.x + velocity (t - t_a)
        const double t = (piece.anchor.x - pulse.emission.x + pulse.speed * pulse.emission.t
                          - piece.velocity * piece.anchor.t) / closing;
        const double tolerance = sameEventTolerance({t, piece.position(t)});
        if (!std::isfinite(t) || t < start - tolerance || t < piece.from - tolerance || t > piece.to + tolerance)
            continue;
        times.push_back(std::min(std::max(t, std::max(start, piece.from)), piece.to));
    }
    if (std::isfinite(pulse.end))
        times.erase(std::remove_if(times.begin(), times.end(),
                                   [&](double t) { return t > pulse.end + sameEventTolerance({t, 0}); }),
                    times.end());
    std::sort(times.begin(), times.end());
    // The same meeting, found again on the next piece at a joint.
    times.erase(std::unique(times.begin(), times.end(),
                            [](double a, double b) { return std::abs(b - a) <= sameEventTolerance({b, 0}); }),
                times.end());
    if (physics == Physics::Einstein && times.size() > 1)
        times.resize(1); // one crossing, found twice through rounding
    return times;
}

} // namespace laboratory
