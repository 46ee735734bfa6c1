#pragma once
// What the relative-velocity lesson shows in each frame, worked out on its
// own: clocks A and B run from the first frame at one degree a frame; from the
// rails a train moves right one unit a frame and stops A, then B, with its
// front; from inside the car a post moves left and stops B, then A.

#include "platform/Numbers.h"
#include "scene/TGV.h"

class DrawingSurface;

class RelativeVelocityModel {
public:
    enum class View { Rails, Train };
    explicit RelativeVelocityModel(View view);

    void advance(); // one frame
    void draw(DrawingSurface& picture, DrawingSurface& strip) const;

    long frame() const { return m_frame; }
    long frames() const; // how many frames the run draws

    num::Int16 xA() const { return m_xA; }
    num::Int16 xB() const { return m_xB; }
    num::Single angleA() const { return m_angleA; }
    num::Single angleB() const { return m_angleB; }
    num::Flag stoppedA() const { return m_stoppedA; }
    num::Flag stoppedB() const { return m_stoppedB; }

private:
    View m_view;
    long m_frame = 0;
    TGV m_train;
    num::Single m_length = 0;
    num::Int16 m_xA = 60, m_xB;
    num::Flag m_stoppedA = num::FlagFalse, m_stoppedB = num::FlagFalse;
    num::Single m_angleA = 90, m_angleB = 90;
    num::Single m_x0 = -500;   // train, seen from the rails
    num::Int16 m_post;         // post, seen from the car
};
