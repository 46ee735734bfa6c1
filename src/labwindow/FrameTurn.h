#pragma once
// The laboratory window's change of observer, played over a short time: the
// scene and the diagram pass through the frames between the one shown and
// the one chosen (laboratory::turnedBeta), and the places and times they span
// slide from the old ones to the new. It ends on the chosen frame exactly.

#include "laboratory/FrameChange.h"
#include "laboratory/ObserverSlice.h"

#include <QObject>

class QVariantAnimation;

class FrameTurn : public QObject {
    Q_OBJECT
public:
    static constexpr int Milliseconds = 400;

    explicit FrameTurn(QObject* parent = nullptr);

    // Starts from what is shown now; the target is given at each step, so
    // the chosen frame may change again during the turn.
    void start(double fromBeta, laboratory::Span fromPlaces, laboratory::Span fromTimes);
    void stop();
    bool turning() const;
    // From 0 to 1 over the turn (linear in time); 1 when not turning.
    double fraction() const;

    double beta(double target, laboratory::Physics physics) const;
    laboratory::Span places(laboratory::Span target) const;
    laboratory::Span times(laboratory::Span target) const;

    // The animation itself, for a test that stops it at an instant.
    QVariantAnimation* animation() const { return m_animation; }

signals:
    // Each step of the turn, and its end.
    void moved();

private:
    laboratory::Span blend(laboratory::Span from, laboratory::Span to) const;

    QVariantAnimation* m_animation;
    double m_fromBeta = 0;
    laboratory::Span m_fromPlaces, m_fromTimes;
};
