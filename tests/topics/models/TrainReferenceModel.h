#pragma once
// What the train-frame reading shows in each frame, worked out on its own:
// Bill and Bob stand 600 units apart in the car beside their clocks; the
// rails' clocks A and B (600 apart) slide left one unit a frame and come into
// view near the right edge. All four clocks run from when A is in front of
// Bob until A is in front of Bill (Bill's and Bob's two degrees a frame, A's
// one, B's three); the loop lets one more frame through after that.

#include "platform/Numbers.h"
#include "scene/TGV.h"

class DrawingSurface;

class TrainReferenceModel {
public:
    TrainReferenceModel();

    bool running() const { return m_xA >= m_bill; } // the loop's test, before each frame
    void advance(); // one frame
    void draw(DrawingSurface& picture, DrawingSurface& strip) const;

    long frame() const { return m_frame; }

private:
    long m_frame = 0;
    TGV m_train; // the interior view only
    num::Int16 m_bill = 90, m_bob;
    num::Int16 m_xA, m_xB;
    num::Single m_angleBill = 90, m_angleBob = 90, m_angleA = 90, m_angleB = 90;
    num::Flag m_stopped = num::FlagTrue; // the four clocks start and stop together
};
