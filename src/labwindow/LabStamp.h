#pragma once
// A small antialiased drawing (a light pulse, a clock's face) rendered once
// at each quarter of a device pixel and then copied where it goes: copying
// a few hundred small images costs far less than filling as many
// antialiased shapes, and lands within a quarter of a pixel of them.

#include <QImage>
#include <QtGlobal>
#include <QPointF>
#include <QRect>

#include <functional>
#include <vector>

class QPainter;

class LabStamp {
public:
    // The drawing `draw` makes around `centre`, within `half` logical
    // pixels of it, for a device of pixel ratio `ratio`. `draw` is kept and
    // called later: it must hold what it uses by value.
    using Drawing = std::function<void(QPainter& painter, QPointF centre)>;
    LabStamp(double half, double ratio, Drawing draw);

    bool fits(double half, double ratio) const { return half == m_half && ratio == m_ratio; }
    // Copies the drawing centred on `centre` (logical pixels).
    void draw(QPainter& painter, QPointF centre) const;

    // The copy that goes to `centre`: the whole device pixel of its top-left
    // corner and the image of the right quarter-pixel offset (none when the
    // centre is not a finite point).
    struct Placement {
        QPointF corner; // device pixels, whole numbers
        const QImage* image = nullptr;
    };
    Placement place(QPointF centre) const;
    // Copies each placement, once where several land on the same pixels
    // with the same offset (a copy over itself would only darken its edge).
    void drawOnce(QPainter& painter, const std::vector<Placement>& placements) const;
    // Each quarter-pixel offset's image, every one `side()` pixels square.
    const std::vector<QImage>& images() const;
    int side() const { return m_side; }

private:
    static constexpr int Steps = 4;
    const QImage& image(int index) const;
    // The inked part of image `index`, its top-left corner at `corner` (device pixels).
    void copy(QPainter& painter, QPointF corner, std::size_t index) const;

    double m_half;
    double m_ratio;
    int m_side;
    Drawing m_draw; // kept: the images are drawn when first asked for
    mutable std::vector<QImage> m_images; // [row offset * Steps + column offset]
    mutable std::vector<QRect> m_inked;   // where each image has ink
    mutable std::vector<qint64> m_keys; // drawOnce's, kept to spare allocations
};
