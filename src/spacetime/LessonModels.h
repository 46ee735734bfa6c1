#pragma once
// The physics model of each lesson run, built from the lesson's own figures:
// where it places things in the picture, how far it moves them each frame,
// and the distances and clock readings its captions and texts state. Every
// other number (speeds, the train clock's 3 s, the 2.4 light-seconds, clock
// A's 1.8 s, the order of the signals' arrivals) follows from those.

#include "spacetime/LessonModel.h"
#include "spacetime/PictureGeometry.h"

namespace spacetime {

LessonModel lessonModel(LessonId lesson, const PictureGeometry& picture);

} // namespace spacetime
