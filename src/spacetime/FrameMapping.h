#pragma once
// From a lesson's frame number to lesson time, and from a lesson position to
// the picture's x, both in the frame the picture shows. Frames count from 1;
// the lessons move things by a fixed step a frame, so both maps are linear.

namespace spacetime {

struct FrameMapping {
    double referenceFrame = 0; // a (possibly fractional) frame
    double referenceTime = 0;  // the lesson time at that frame
    double timePerFrame = 1;
    double pictureOrigin = 0;  // picture x of lesson position 0
    double pixelsPerUnit = 1;  // picture units per unit of lesson distance
    long lastFrame = 0;

    double time(double frame) const { return referenceTime + (frame - referenceFrame) * timePerFrame; }
    double pictureX(double x) const { return pictureOrigin + x * pixelsPerUnit; }
};

} // namespace spacetime
