/*
 * Passes each reported lesson frame on to the registered observers through one list shared by the
 * whole program. Observers are held as plain pointers and not owned, so each must be removed
 * before it is destroyed.
 */
#include "spacetime/LessonFrames.h"

#include <algorithm>
#include <vector>

namespace spacetime {

namespace {

struct Listeners {
    std::vector<FrameObserver*> observers;
    std::optional<ShownFrame> last;
};

Listeners& listeners()
{
    static Listeners l;
    return l;
}

} // namespace

void LessonFrames::shown(LessonId lesson, long frame)
{
    Listeners& l = listeners();
    l.last = ShownFrame{lesson, frame};
    if (l.observers.empty())
        return;
    // A listener may come or go while it is told.
    const std::vector<FrameObserver*> observers = l.observers;
    // Walking the copy keeps the iteration valid when the list changes; the lookup skips an
    // observer removed by an earlier one, and one added meanwhile waits for the next report.
    for (FrameObserver* o : observers)
        if (std::find(l.observers.begin(), l.observers.end(), o) != l.observers.end())
            o->lessonFrame(lesson, frame);
}

std::optional<ShownFrame> LessonFrames::last()
{
    return listeners().last;
}

void LessonFrames::addObserver(FrameObserver* observer)
{
    auto& o = listeners().observers;
    if (std::find(o.begin(), o.end(), observer) == o.end())
        o.push_back(observer);
}

void LessonFrames::removeObserver(FrameObserver* observer)
{
    auto& o = listeners().observers;
    o.erase(std::remove(o.begin(), o.end(), observer), o.end());
}

} // namespace spacetime
