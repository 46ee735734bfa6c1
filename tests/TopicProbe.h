#pragma once
// Stops a lesson after chosen frames and runs checks there. Frames count from
// 1 from the moment the probe is made; a check for frame N runs once frame N
// is fully drawn, at the start of the next frame's event pump.

#include "platform/Color.h"
#include "platform/DrawingSurface.h"
#include "platform/EventPump.h"

#include <cmath>
#include <functional>
#include <map>

class TopicProbe {
public:
    TopicProbe()
        : m_base(EventPump::instance().framesDrawn())
    {
        EventPump::instance().setFrameHook([this](long finished) {
            const auto it = m_checks.find(finished - m_base);
            if (it != m_checks.end()) {
                auto check = it->second;
                check();
            }
        });
    }
    ~TopicProbe() { EventPump::instance().setFrameHook(nullptr); }

    void at(long frame, std::function<void()> check) { m_checks[frame] = std::move(check); }
    // Frames played since the probe was made (all lessons, nested ones too).
    long frames() const { return EventPump::instance().framesDrawn() - m_base; }

private:
    long m_base;
    std::map<long, std::function<void()>> m_checks;
};

// A point inside a clock face, 9 units from the centre on the diagonal
// farthest from the hand (so neither the hand nor the guide line covers it).
inline Color faceSample(const DrawingSurface& s, int x, int y, double handDegrees)
{
    double best = -1, chosen = 45;
    for (double d : {45.0, 135.0, 225.0, 315.0}) {
        const double diff = std::fabs(std::remainder(d - handDegrees, 360.0));
        if (diff > best) {
            best = diff;
            chosen = d;
        }
    }
    const double r = chosen * M_PI / 180;
    return s.colorAt(x + 9 * std::cos(r), y + 9 * std::sin(r));
}

inline bool faceFilled(const DrawingSurface& s, int x, int y, double handDegrees)
{
    return faceSample(s, x, y, handDegrees) == Color(255, 0, 255);
}
