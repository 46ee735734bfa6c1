#include "platform/StageFit.h"

#include "platform/Container.h"

#include <algorithm>

StageFit::StageFit(double width, double height, double designLeft, double designTop)
    : m_width(width)
    , m_height(height)
    , m_left(designLeft)
    , m_top(designTop)
{
}

int StageFit::zoomedWidth(double zoom) const
{
    return zoomed(m_width, zoom);
}

int StageFit::zoomedHeight(double zoom) const
{
    return zoomed(m_height, zoom);
}

double StageFit::fittedZoom(int areaWidth, int areaHeight) const
{
    double zoom = std::min(std::max(areaWidth, 1) / m_width, std::max(areaHeight, 1) / m_height);
    zoom = std::clamp(zoom, MinZoom, MaxZoom);
    // Rounded sizes never reach past the area.
    while (zoom > MinZoom && (zoomedWidth(zoom) > areaWidth || zoomedHeight(zoom) > areaHeight))
        zoom = std::max(MinZoom, zoom - 1e-6);
    return zoom;
}

StageFit::Placement StageFit::designPlace(int areaWidth, int areaHeight) const
{
    const int w = zoomedWidth(1), h = zoomedHeight(1);
    // Centred across the area, as the start-up layout centres it on the
    // screen, whatever width the window has since taken.
    const int x = std::max(0, (areaWidth - w + 1) / 2);
    int y = zoomed(m_top, 1);
    // Moved up just enough when the area is too short for the design place.
    if (h <= areaHeight)
        y = std::clamp(y, 0, areaHeight - h);
    return {x, y, 1.0};
}

StageFit::Placement StageFit::centred(double zoom, int areaWidth, int areaHeight) const
{
    return {std::max(0, (areaWidth - zoomedWidth(zoom)) / 2), std::max(0, (areaHeight - zoomedHeight(zoom)) / 2),
            zoom};
}

StageFit::Placement StageFit::place(Mode mode, double zoom, int areaWidth, int areaHeight) const
{
    switch (mode) {
    case Mode::Design:
        if (zoomedWidth(1) <= areaWidth && zoomedHeight(1) <= areaHeight)
            return designPlace(areaWidth, areaHeight);
        return centred(fittedZoom(areaWidth, areaHeight), areaWidth, areaHeight);
    case Mode::Fitted:
        return centred(fittedZoom(areaWidth, areaHeight), areaWidth, areaHeight);
    case Mode::Fixed:
        zoom = std::clamp(zoom, MinZoom, MaxZoom);
        if (zoom == 1.0)
            return designPlace(areaWidth, areaHeight);
        return centred(zoom, areaWidth, areaHeight);
    }
    return {0, 0, 1.0};
}
