#pragma once
// Where the lessons report the frame they are drawing: one call per frame,
// made right after the frame's event pump, so that whatever listens sees the
// frame the picture is about to show. Nested lessons report their own frames;
// the outer lesson's next call takes the listeners back to it.

#include "spacetime/FrameObserver.h"

#include <optional>

namespace spacetime {

struct ShownFrame {
    LessonId lesson;
    long frame;
};

class LessonFrames {
public:
    static void shown(LessonId lesson, long frame);

    // The last frame reported, for a listener that starts in the middle.
    static std::optional<ShownFrame> last();

    static void addObserver(FrameObserver* observer);
    static void removeObserver(FrameObserver* observer);
};

} // namespace spacetime
