/*
 * Runs a 0 to 1 animation and blends the values kept by start() towards targets passed in at each
 * query. moved() carries no value, so a listener asks again for what it needs. When the animation
 * is not running, the spans are the targets themselves.
 */
#include "labwindow/FrameTurn.h"

#include <QVariantAnimation>

FrameTurn::FrameTurn(QObject* parent)
    : QObject(parent)
    , m_animation(new QVariantAnimation(this))
{
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    m_animation->setDuration(Milliseconds);
    connect(m_animation, &QVariantAnimation::valueChanged, this, &FrameTurn::moved);
    connect(m_animation, &QVariantAnimation::finished, this, &FrameTurn::moved);
}

void FrameTurn::start(double fromBeta, laboratory::Span fromPlaces, laboratory::Span fromTimes)
{
    // Starting a running animation does nothing, so it is stopped first to restart from 0.
    m_animation->stop();
    m_fromBeta = fromBeta;
    m_fromPlaces = fromPlaces;
    m_fromTimes = fromTimes;
    m_animation->start();
}

void FrameTurn::stop()
{
    m_animation->stop();
}

bool FrameTurn::turning() const
{
    return m_animation->state() == QAbstractAnimation::Running;
}

double FrameTurn::fraction() const
{
    return turning() ? m_animation->currentValue().toDouble() : 1.0;
}

double FrameTurn::beta(double target, laboratory::Physics physics) const
{
    return laboratory::turnedBeta(m_fromBeta, target, fraction(), physics);
}

laboratory::Span FrameTurn::blend(laboratory::Span from, laboratory::Span to) const
{
    const double f = fraction();
    // Returning the target itself avoids rounding at the end. Before that, 0..10 towards 4..20 at
    // 0.25 gives 1..12.5.
    if (f >= 1)
        return to;
    return {from.from + f * (to.from - from.from), from.to + f * (to.to - from.to)};
}

laboratory::Span FrameTurn::places(laboratory::Span target) const
{
    return blend(m_fromPlaces, target);
}

laboratory::Span FrameTurn::times(laboratory::Span target) const
{
    return blend(m_fromTimes, target);
}
