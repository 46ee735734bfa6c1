/*
 * Passes zoom and layout changes on to the attached controls, which it lists but does not own.
 */
#include "platform/Container.h"

#include <algorithm>
#include <cmath>

void Container::setZoom(double zoom)
{
    // Stored first, so that controls placed again below read the new zoom().
    m_zoom = zoom;
    for (Control* c : m_children)
        c->zoomChanged(zoom);
}

void Container::attach(Control* control)
{
    m_children.push_back(control);
}

void Container::detach(Control* control)
{
    m_children.erase(std::remove(m_children.begin(), m_children.end(), control), m_children.end());
}

void Container::relayoutChildren()
{
    for (Control* c : m_children)
        c->relayout();
}

int zoomed(double designPixels, double zoom)
{
    // Clamped so the cast to int cannot overflow; halves round up: 2.5 gives 3, -2.5 gives -2.
    const double v = std::clamp(designPixels * zoom, -1e6, 1e6);
    return static_cast<int>(std::floor(v + 0.5));
}
