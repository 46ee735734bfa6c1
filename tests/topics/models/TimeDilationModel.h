#pragma once
// What the time-dilation lesson shows in each frame, worked out on its own:
// a short-nosed train moves right one unit a frame; when its front passes A,
// the rails' clocks A and B (two degrees a frame) and the train's clock at its
// front (half a degree a frame) start; when the front reaches B all three stop
// and the run ends with that frame.

#include "platform/Numbers.h"
#include "scene/TGV.h"

class DrawingSurface;

class TimeDilationModel {
public:
    TimeDilationModel();

    void advance(); // one frame
    void draw(DrawingSurface& picture, DrawingSurface& strip) const;

    long frame() const { return m_frame; }
    bool done() const { return m_done; }

private:
    num::Single front() const;

    long m_frame = 0;
    TGV m_train;
    num::Single m_length;
    num::Int16 m_xA = 60, m_xB;
    num::Single m_x0 = -475;
    num::Single m_angleA = 90, m_angleB = 90, m_angleTrain = 90;
    num::Flag m_stoppedA = num::FlagTrue, m_stoppedB = num::FlagTrue, m_stoppedTrain = num::FlagTrue;
    bool m_done = false;
};
