/*
 * Slides two clocks left past two fixed ones and turns four hands under one shared stop flag.
 * advance() starts the clocks before turning the hands and tests for the stop after the move, so
 * the starting frame already counts a step.
 */
#include "models/TrainReferenceModel.h"

#include "platform/DrawingSurface.h"
#include "scene/Clocks.h"

using namespace num;

namespace {
constexpr double PictureWidth = 777;
}

// Each value builds on members declared before it: m_bob is 690, m_xA 827 and m_xB 1427.
TrainReferenceModel::TrainReferenceModel()
    : m_bob(Int16(m_bill + 600))
    , m_xA(toInt16(PictureWidth + 50))
    , m_xB(Int16(m_xA + (m_bob - m_bill)))
{
}

void TrainReferenceModel::advance()
{
    ++m_frame;
    // Also true in the extra last frame, so the hands turn once more before the test below stops
    // them again.
    if (m_xA <= m_bob)
        m_stopped = FlagFalse;
    if (m_stopped == FlagFalse) {
        m_angleBill = toSingle(m_angleBill - 2.0);
        m_angleBob = toSingle(m_angleBob - 2.0);
        m_angleA = toSingle(m_angleA - 1.0);
        m_angleB = toSingle(m_angleB - 3.0);
    }
    m_xA = Int16(m_xA - 1);
    m_xB = Int16(m_xB - 1);
    if (m_xA <= m_bill)
        m_stopped = FlagTrue;
}

void TrainReferenceModel::draw(DrawingSurface& picture, DrawingSurface& strip) const
{
    m_train.WagonReference(picture, strip, m_xA, FlagFalse);
    const Clocks clocks;
    clocks.Clock(picture, m_bill, 20, degreesToRadians(m_angleBill), m_stopped);
    clocks.Clock(picture, m_bob, 20, degreesToRadians(m_angleBob), m_stopped);
    clocks.Observer(picture, m_bob, 20);
    clocks.Observer(picture, m_bill, 20);
    // The rails' clocks show only once they are near the right edge.
    if (m_xA < 720)
        clocks.Clock(picture, m_xA, 135, degreesToRadians(m_angleA), m_stopped);
    if (m_xB < 730)
        clocks.Clock(picture, m_xB, 135, degreesToRadians(m_angleB), m_stopped);
}
