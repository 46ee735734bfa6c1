/*
 * Keeps the rocket and dot positions as state that advance() moves by one frame and draw() only
 * reads. The rockets move first, because the dots leave from the centre and are then tested
 * against the rear and front rockets.
 */
#include "models/SimultaneityModel.h"

#include "platform/DrawingSurface.h"
#include "scene/Rockets.h"

using namespace num;

SimultaneityModel::SimultaneityModel(int index)
    : m_index(index)
    , m_rocketStep(toSingle(double(m_rocketSpeed) * m_timeStep))
{
}

void SimultaneityModel::advance()
{
    ++m_frame;
    if (m_index == 1)
        m_centre = 380; // the rockets' own frame: they stand still
    else
        m_centre = toSingle(double(m_centre) + m_rocketStep);
    m_rear = toSingle(m_centre - 200.0);
    m_front = toSingle(m_centre + 200.0);

    m_signalsSent = m_centre > 300;
    // Until sending, both dots ride on the centre, which gives case 2 its starting point: it steps
    // them from their last positions.
    if (!m_signalsSent) {
        m_leftFront = m_rightFront = m_centre;
        return;
    }
    if (m_index == 2) {
        // Light keeps its own speed in the laboratory.
        m_rightFront = toSingle(m_rightFront + double(m_signalSpeed) * m_timeStep);
        if (m_leftFront > m_rear)
            m_leftFront = toSingle(m_leftFront - double(m_signalSpeed) * m_timeStep);
        else
            m_leftFront = m_rear; // caught by the rear rocket, it stays there
    } else {
        // m_elapsed grows after use, so both dots still sit on the centre in the sending frame;
        // the forward one then needs 223 steps of 0.9 to exceed 200.
        m_rightFront = toSingle(m_centre + double(m_signalSpeed) * m_elapsed);
        m_leftFront = toSingle(m_centre - double(m_signalSpeed) * m_elapsed);
        m_elapsed = toSingle(double(m_elapsed) + m_timeStep);
    }
    if (m_rightFront > m_front)
        m_ended = true;
}

void SimultaneityModel::draw(DrawingSurface& picture, DrawingSurface&) const
{
    picture.SetFillColor(Color(255, 0, 0));
    picture.SetFillStyle(0);
    picture.Clear();
    const Rockets rockets;
    rockets.Rocket(picture, m_centre, m_y, true);
    rockets.Rocket(picture, m_rear, m_y, true);
    rockets.Rocket(picture, m_front, m_y, true);
    if (m_signalsSent) {
        picture.DrawCircle(m_leftFront, m_y, 3, Color(0, 0, 255));
        picture.DrawCircle(m_rightFront, m_y, 3, Color(0, 0, 255));
    }
}
