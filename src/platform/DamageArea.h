#pragma once
// The parts of a picture that changed, as a few rectangles. A new rectangle
// is merged with one it meets when their bounding rectangle is hardly larger
// than the two (a moving train's many shapes become one rectangle, a thin
// tall line beside it stays apart); past MaxRects the two whose merging adds
// the least area are merged, so the list stays short however many shapes
// changed. Rectangles may overlap.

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
