/*
 * Steps a train past one clock and paints the result. advance() alone changes the position, the
 * clock's flag and its angle. draw() only reads them, so repeating it does not move the lesson on.
 */
#include "models/MovingLengthModel.h"

#include "platform/DrawingSurface.h"
#include "scene/Clocks.h"
#include "scene/Sky.h"

using namespace num;

namespace {
constexpr double PictureWidth = 777;
}

MovingLengthModel::MovingLengthModel()
    : m_radius(toSingle(PictureWidth / 40))
    , m_clockX(intDiv16(PictureWidth, 2))
{
    m_train.angle(1.3f);
    m_train.radius(m_radius);
    m_length = m_train.WagonLength();
}

long MovingLengthModel::frames() const
{
    // The + 1 counts the starting frame, which needs no advance().
    return toInt16(double(toSingle(500 + PictureWidth)) + m_length) + 1;
}

void MovingLengthModel::advance()
{
    ++m_frame;
    m_x0 = toSingle(m_x0 + 1.0);
    if (toSingle(m_x0 + 4.0 * m_length) >= m_clockX) // the front has reached the clock
        m_running = FlagTrue;
    // Once the rear is past, the test above still holds, so this one must come after it to leave
    // the clock stopped.
    if (toSingle(double(m_x0) - m_radius) >= m_clockX) // one radius behind the rear joint has passed it
        m_running = FlagFalse;
    if (m_running != FlagFalse)
        m_angle = toSingle(m_angle - 1.0);
}

void MovingLengthModel::draw(DrawingSurface& picture, DrawingSurface& strip) const
{
    Sky().MySky(picture, strip);
    Clocks().Clock(picture, m_clockX, 20, degreesToRadians(m_angle), m_running);
    m_train.Train(picture, m_x0, 140);
}
