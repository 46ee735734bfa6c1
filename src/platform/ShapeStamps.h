#pragma once
// The pixels QPainter sets for a wide-pen shape at whole device coordinates,
// kept as runs of pixels relative to the shape's anchor point. The raster
// engine's aliased drawing moves with the shape when it moves by whole pixels,
// so a shape drawn again elsewhere (a moving train's shading lines, a clock
// face) is copied from its stamp instead of being stroked once more.

#include <QPoint>
#include <QRect>

#include <cstddef>
#include <functional>
#include <unordered_map>
#include <vector>

class QPainter;

class ShapeStamps {
public:
    // One row's run of pixels, columns inclusive; `pen` for the outline, else
    // the fill.
    struct Run {
        int dy, left, right;
        bool pen;
    };

    // What identifies a shape up to a move: its kind and sizes, pen width and
    // whether it is filled.
    struct Key {
        int kind, a, b, penWidth;
        bool filled;
        bool operator==(const Key& o) const
        {
            return kind == o.kind && a == o.a && b == o.b && penWidth == o.penWidth && filled == o.filled;
        }
    };

    // The runs of the shape `draw` paints with its anchor at the origin;
    // `reach` holds every pixel it may set, relative to the anchor. `draw`
    // gets a painter whose pen and brush it sets itself (colours are the
    // stamp's own) and the point to use as the anchor. Rendered on first use.
    const std::vector<Run>& runs(const Key& key, const QRect& reach,
                                 const std::function<void(QPainter&, QPoint)>& draw);

    // Stamps kept; the cache is emptied when it would hold more than this.
    static constexpr std::size_t Capacity = 4096;

    // Colours the stamp is painted in: pen, brush and background.
    static constexpr unsigned PenColour = 0xffff0000u, BrushColour = 0xff00ff00u, Background = 0xff000000u;

private:
    struct KeyHash {
        std::size_t operator()(const Key& k) const
        {
            std::size_t h = std::size_t(k.kind) * 0x9e3779b1u;
            for (int v : {k.a, k.b, k.penWidth, int(k.filled)})
                h = (h ^ std::size_t(unsigned(v))) * 0x100000001b3ull;
            return h;
        }
    };
    std::unordered_map<Key, std::vector<Run>, KeyHash> m_stamps;
};
