/*
 * Steps a train and two clocks past each other in one of two views. In the rails view the train
 * moves right; in the other, m_post moves left. The view chosen at construction steers every
 * method: advance() changes the state and draw() paints from it.
 */
#include "models/RelativeVelocityModel.h"

#include "platform/DrawingSurface.h"
#include "scene/Clocks.h"
#include "scene/Sky.h"

using namespace num;

namespace {
constexpr double PictureWidth = 777;
}

RelativeVelocityModel::RelativeVelocityModel(View view)
    : m_view(view)
    , m_xB(toInt16(PictureWidth - 60))
    , m_post(toInt16(PictureWidth + 50))
{
    // The other view never reads m_length, so the wagon is measured for this one alone.
    if (m_view == View::Rails) {
        m_train.angle(1.3f);
        m_train.radius(toSingle(PictureWidth / 40));
        m_length = m_train.WagonLength();
    }
}

long RelativeVelocityModel::frames() const
{
    // The loop runs from index 0 to the count inclusive.
    if (m_view == View::Rails)
        return toInt16(500 + PictureWidth + double(m_length)) + 1;
    // m_post starts at 827, so 827 advances bring it to 0; the starting frame makes 828.
    return toInt16(PictureWidth + 50) + 1;
}

void RelativeVelocityModel::advance()
{
    ++m_frame;
    // Both clocks run before anything reaches them.
    if (m_stoppedA == FlagFalse)
        m_angleA = toSingle(m_angleA - 1.0);
    if (m_stoppedB == FlagFalse)
        m_angleB = toSingle(m_angleB - 1.0);

    // Moving after the angles lets a clock still turn one degree in the advance that reaches it.
    // Its flag then stays set.
    if (m_view == View::Rails) {
        m_x0 = toSingle(m_x0 + 1.0);
        const Single front = toSingle(m_x0 + 4.0 * m_length);
        if (front >= m_xA)
            m_stoppedA = FlagTrue;
        if (front >= m_xB)
            m_stoppedB = FlagTrue;
    } else {
        m_post = Int16(m_post - 1);
        if (m_post <= m_xA)
            m_stoppedA = FlagTrue;
        // Clock B sits at 717, so the 110th advance stops it.
        if (m_post <= m_xB)
            m_stoppedB = FlagTrue;
    }
}

void RelativeVelocityModel::draw(DrawingSurface& picture, DrawingSurface& strip) const
{
    if (m_view == View::Rails)
        Sky().MySky(picture, strip);
    else
        m_train.WagonReference(picture, strip, m_post, FlagTrue);
    const Clocks clocks;
    clocks.Clock(picture, m_xA, 20, degreesToRadians(m_angleA), m_stoppedA);
    clocks.Clock(picture, m_xB, 20, degreesToRadians(m_angleB), m_stoppedB);
    if (m_view == View::Rails)
        m_train.Train(picture, m_x0, 140);
}
