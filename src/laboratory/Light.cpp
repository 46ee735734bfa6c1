#include "laboratory/Light.h"

#include <algorithm>
#include <cmath>

namespace laboratory {

double pulseSpeed(int direction, double sourceBeta, Physics physics)
{
    return physics == Physics::Einstein ? double(direction) : sourceBeta + direction;
}

std::vector<double> meetings(const Pulse& pulse, const Worldline& line)
{
    std::vector<double> times;
    const double start = pulse.emission.t;
    for (const Worldline::Piece& piece : line.pieces()) {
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
        const double at = std::min(std::max(t, std::max(start, piece.from)), piece.to);
        if (!times.empty() && std::abs(times.back() - at) <= tolerance)
            continue; // the same meeting, found again on the next piece
        times.push_back(at);
    }
    return times;
}

} // namespace laboratory
