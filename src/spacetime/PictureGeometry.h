#pragma once
// What the lessons' motions depend on in the picture: its width in scale
// units and the length of a car of the train for a nose angle and radius.
// The caller measures them on the picture classes, so the model draws nothing.

#include <functional>

namespace spacetime {

struct PictureGeometry {
    double width = 777;
    std::function<double(double noseAngle, double noseRadius)> carLength;
};

} // namespace spacetime
