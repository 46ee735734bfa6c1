/*
 * Supplies the lesson models with the picture's width and a function that measures the car length
 * on a freshly configured TGV.
 */
#include "diagram/SpacetimePicture.h"

#include "scene/TGV.h"

spacetime::PictureGeometry spacetimePicture(double pictureWidth)
{
    spacetime::PictureGeometry g;
    g.width = pictureWidth;
    g.carLength = [](double noseAngle, double noseRadius) {
        TGV train;
        train.angle(static_cast<num::Single>(noseAngle));
        train.radius(static_cast<num::Single>(noseRadius));
        return double(train.WagonLength());
    };
    return g;
}
