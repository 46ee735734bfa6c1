#pragma once
// What the simultaneity lesson shows in each frame, worked out on its own:
// three rockets 200 apart; once the centre one is past x 300 it sends a dot
// forwards and one backwards, and the run ends with the frame in which the
// forward dot passes the front rocket. Case 0 adds the rockets' speed to the
// dots', case 1 keeps the rockets still, case 2 moves the dots at their own
// speed whatever the rockets do, and the backward dot then stays with the rear
// rocket once it has reached it.

#include "platform/Numbers.h"

class DrawingSurface;

class SimultaneityModel {
public:
    explicit SimultaneityModel(int index);

    bool running() const { return !m_ended && m_frame <= 2000; }
    void advance(); // one frame
    void draw(DrawingSurface& picture, DrawingSurface& strip) const;

    long frame() const { return m_frame; }
    bool signalsSent() const { return m_signalsSent; }
    num::Single centre() const { return m_centre; }
    num::Single rear() const { return m_rear; }
    num::Single backwardDot() const { return m_leftFront; }
    num::Single forwardDot() const { return m_rightFront; }

private:
    int m_index;
    long m_frame = 0;
    const num::Single m_y = 200;
    const num::Single m_rocketSpeed = 0.8f, m_signalSpeed = 1.8f, m_timeStep = 0.5f;
    const num::Single m_rocketStep;
    num::Single m_centre = 0, m_rear = 0, m_front = 0;
    num::Single m_leftFront = 0, m_rightFront = 0;
    num::Single m_elapsed = 0;
    bool m_signalsSent = false;
    bool m_ended = false;
};
