/*
 * Moves a train one unit per advance() and switches three clocks by comparing its front with the
 * fixed points A and B. The stop flags carry over between calls: a flag set at the end of one
 * frame decides whether the hands turn in the next. draw() only reads that state.
 */
#include "models/TimeDilationModel.h"

#include "platform/DrawingSurface.h"
#include "scene/Clocks.h"
#include "scene/Sky.h"

using namespace num;

namespace {
constexpr double PictureWidth = 777;
}

TimeDilationModel::TimeDilationModel()
    : m_xB(toInt16(PictureWidth - 60))
{
    m_train.angle(1.0f);
    m_train.radius(toSingle(PictureWidth / 40));
    m_length = m_train.WagonLength();
}

Single TimeDilationModel::front() const
{
    return toSingle(m_x0 + 4.0 * m_length);
}

void TimeDilationModel::advance()
{
    ++m_frame;
    // The hands move before the tests, so none moves in the frame the front passes A.
    if (m_stoppedA == FlagFalse)
        m_angleA = toSingle(m_angleA - 2.0);
    if (m_stoppedB == FlagFalse)
        m_angleB = toSingle(m_angleB - 2.0);
    if (m_stoppedTrain == FlagFalse)
        m_angleTrain = toSingle(m_angleTrain - 0.5);
    m_x0 = toSingle(m_x0 + 1.0);
    // This holds in every frame from A onwards, so the test for B must come after it to have the
    // last word. From 60 to 717 the hands take 657 steps.
    if (front() >= m_xA)
        m_stoppedA = m_stoppedB = m_stoppedTrain = FlagFalse;
    if (front() >= m_xB) {
        m_stoppedA = m_stoppedB = m_stoppedTrain = FlagTrue;
        m_done = true;
    }
}

void TimeDilationModel::draw(DrawingSurface& picture, DrawingSurface& strip) const
{
    Sky().MySky(picture, strip);
    const Clocks clocks;
    clocks.Clock(picture, m_xA, 20, degreesToRadians(m_angleA), m_stoppedA);
    clocks.Clock(picture, m_xB, 20, degreesToRadians(m_angleB), m_stoppedB);
    m_train.Train(picture, m_x0, 140);
    clocks.Clock(picture, floorToInt16(front()), 180, degreesToRadians(m_angleTrain), m_stoppedTrain);
}
