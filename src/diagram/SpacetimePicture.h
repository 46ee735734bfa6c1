#pragma once
// The picture figures the spacetime models need, measured on the picture
// classes: the train's car length for a nose angle and radius.

#include "spacetime/PictureGeometry.h"

spacetime::PictureGeometry spacetimePicture(double pictureWidth);
