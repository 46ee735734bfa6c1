#pragma once

namespace spacetime {

// The two frames of every lesson: the one at rest (rails, laboratory) and the
// one moving along +x (train, rockets).
enum class Referential { Rest, Moving };

} // namespace spacetime
