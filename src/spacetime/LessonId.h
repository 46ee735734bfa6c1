#pragma once
// The lesson runs a spacetime diagram can follow: one per lesson routine and
// mode (the relative-velocity lesson in each of its two frames, the
// simultaneity lesson in each of its three cases).

namespace spacetime {

enum class LessonId {
    RelativeVelocityRails,
    RelativeVelocityTrain,
    MovingLength,
    TimeDilation,
    TrainReference,
    SimultaneityClassical,
    SimultaneityRockets,
    SimultaneityLab,
};

constexpr int LessonCount = 8;

} // namespace spacetime
