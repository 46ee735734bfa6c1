#pragma once
// The parts of a picture that changed, as a few rectangles: one that touches
// or overlaps another is merged with it, and past MaxRects they all become
// their bounding rectangle, so the list stays short however many shapes
// changed.

#include <QRect>

#include <vector>

class DamageArea {
public:
    static constexpr int MaxRects = 8;

    void add(const QRect& rect);
    void clear() { m_rects.clear(); }
    bool isEmpty() const { return m_rects.empty(); }
    const std::vector<QRect>& rects() const { return m_rects; }

private:
    std::vector<QRect> m_rects;
};
