#pragma once
// What the moving-length lesson shows in each frame, worked out on its own:
// a train moves right one unit a frame; the clock in the middle runs, one
// degree a frame, from when the front reaches it until a point one nose
// radius behind the rear joint has passed it.

#include "platform/Numbers.h"
#include "scene/TGV.h"

class DrawingSurface;

class MovingLengthModel {
public:
    MovingLengthModel();

    void advance(); // one frame
    void draw(DrawingSurface& picture, DrawingSurface& strip) const;

    long frame() const { return m_frame; }
    long frames() const;

    num::Int16 clockX() const { return m_clockX; }
    num::Single angle() const { return m_angle; }
    num::Flag running() const { return m_running; }

private:
    long m_frame = 0;
    TGV m_train;
    num::Single m_radius, m_length;
    num::Int16 m_clockX;
    num::Flag m_running = num::FlagFalse;
    num::Single m_angle = 90;
    num::Single m_x0 = -500;
};
