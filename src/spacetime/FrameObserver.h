#pragma once
// Told of every lesson frame as it is drawn.

#include "spacetime/LessonId.h"

namespace spacetime {

class FrameObserver {
public:
    virtual ~FrameObserver() = default;
    // The lesson is drawing its frame `frame` (counted from 1 in this run).
    virtual void lessonFrame(LessonId lesson, long frame) = 0;
};

} // namespace spacetime
