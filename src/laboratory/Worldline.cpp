#include "laboratory/Worldline.h"

#include <algorithm>
#include <cmath>

namespace laboratory {

double sameEventTolerance(spacetime::Point p)
{
    // The 1 keeps the tolerance above zero at the origin; for t = 3, x = -6 it is 1e-8.
    return 1e-9 * (1 + std::abs(p.t) + std::abs(p.x));
}

Worldline Worldline::inertial(spacetime::Point anchor, double velocity, double reading, double rate)
{
    Worldline line;
    Piece piece;
    piece.anchor = anchor;
    piece.velocity = velocity;
    piece.readingAtAnchor = reading;
    piece.rate = rate;
    line.m_pieces.push_back(piece);
    return line;
}

Worldline Worldline::chain(spacetime::Point start, const std::vector<Step>& steps)
{
    Worldline line;
    spacetime::Point at = start;
    double reading = 0;
    // Each piece ends where the next begins, in place and in reading. From (0, 0), velocity 0.6
    // for 5 at rate 0.8 ends at t = 5, x = 3 with the clock at 4.
    for (const Step& step : steps) {
        Piece piece;
        piece.anchor = at;
        piece.velocity = step.velocity;
        piece.readingAtAnchor = reading;
        piece.rate = step.rate;
        piece.from = at.t;
        piece.to = at.t + step.duration;
        line.m_pieces.push_back(piece);
        at = {piece.to, piece.position(piece.to)};
        reading = piece.reading(piece.to);
    }
    return line;
}

double Worldline::begin() const
{
    // An empty line also gives 0, so exists() is what tells it from one starting at 0.
    return m_pieces.empty() ? 0 : m_pieces.front().from;
}

double Worldline::end() const
{
    return m_pieces.empty() ? 0 : m_pieces.back().to;
}

const Worldline::Piece* Worldline::pieceAt(double t) const
{
    if (!exists(t) || std::isnan(t))
        return nullptr;
    // The last piece starting at or before t: at a joint, the later piece.
    // The pieces follow each other in time: a binary search finds it.
    const auto after =
        std::upper_bound(m_pieces.begin(), m_pieces.end(), t, [](double v, const Piece& p) { return v < p.from; });
    return after == m_pieces.begin() ? &m_pieces.front() : &*(after - 1);
}

std::optional<double> Worldline::position(double t) const
{
    if (const Piece* piece = pieceAt(t))
        return piece->position(t);
    return std::nullopt;
}

std::optional<double> Worldline::reading(double t) const
{
    if (const Piece* piece = pieceAt(t))
        return piece->reading(t);
    return std::nullopt;
}

std::optional<double> Worldline::velocity(double t) const
{
    if (const Piece* piece = pieceAt(t))
        return piece->velocity;
    return std::nullopt;
}

int Worldline::pieceThrough(spacetime::Point event) const
{
    const double timeTolerance = sameEventTolerance(event);
    // The pieces follow each other in time: only those from the first that
    // has not ended by the event's time (less the tolerance) may hold it.
    const auto first = std::lower_bound(m_pieces.begin(), m_pieces.end(), event.t - timeTolerance,
                                        [](const Piece& p, double v) { return p.to < v; });
    for (auto it = first; it != m_pieces.end() && it->from - timeTolerance <= event.t; ++it) {
        const Piece& piece = *it;
        const double t = std::clamp(event.t, piece.from, piece.to);
        // The offset in reference coordinates, stretched to the clock's own
        // frame (1 / rate is gamma in Einstein's physics, 1 in Galileo's).
        const double stretch = piece.rate > 0 ? 1 / piece.rate : 1;
        const double offset = std::abs(event.x - piece.position(t)) * stretch;
        const double size = 1 + std::abs(event.x) + std::abs(piece.anchor.x)
            + std::abs(piece.velocity) * (std::abs(t) + std::abs(piece.anchor.t));
        if (offset <= 1e-12 * stretch * size)
            return int(it - m_pieces.begin());
    }
    return -1;
}

std::optional<double> Worldline::readingAt(spacetime::Point event) const
{
    const int piece = pieceThrough(event);
    if (piece < 0)
        return std::nullopt;
    const Piece& on = m_pieces[std::size_t(piece)];
    return on.reading(std::clamp(event.t, on.from, on.to));
}

std::optional<spacetime::Point> Worldline::eventAtReading(double reading) const
{
    for (const Piece& piece : m_pieces) {
        // A stopped clock cannot be inverted: the division below needs a positive rate.
        if (piece.rate <= 0)
            continue;
        // Inverse of Piece::reading(): from reading 0 at t = 0 with rate 0.8, reading 4 gives t =
        // 5.
        const double t = piece.anchor.t + (reading - piece.readingAtAnchor) / piece.rate;
        const double tolerance = sameEventTolerance({t, 0});
        if (t >= piece.from - tolerance && t <= piece.to + tolerance) {
            const double within = std::clamp(t, piece.from, piece.to);
            return spacetime::Point{within, piece.position(within)};
        }
    }
    return std::nullopt;
}

} // namespace laboratory
