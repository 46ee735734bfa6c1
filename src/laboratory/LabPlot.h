#pragma once
// From the observer's coordinates to pixels, for the laboratory's scene and
// diagram: x to the right; t upwards in the diagram, with the same scale as x
// so that light lines stand at 45 degrees. Plain arithmetic.

#include "laboratory/ObserverSlice.h"

#include <QPointF>
#include <QRectF>

namespace laboratory {

class LabPlot {
public:
    // The places `x` across `area`, left to right.
    static LabPlot scene(Span x, const QRectF& area);
    // The events (t, x) of both spans inside `area`, centred, one scale.
    static LabPlot diagram(Span x, Span t, const QRectF& area);

    double px(double x) const { return m_left + (x - m_x0) * m_scale; }
    double py(double t) const { return m_bottom - (t - m_t0) * m_scale; }
    QPointF point(double t, double x) const { return {px(x), py(t)}; }
    // Pixels per unit of distance (and of time in the diagram).
    double scale() const { return m_scale; }
    double xAt(double pixel) const { return m_x0 + (pixel - m_left) / m_scale; }
    double tAt(double pixel) const { return m_t0 + (m_bottom - pixel) / m_scale; }

private:
    double m_x0 = 0, m_t0 = 0;
    double m_left = 0, m_bottom = 0;
    double m_scale = 1;
};

// Where the scene's rows stand, in pixels from the top, for a scene `height`
// pixels high with `trains` trains: the track, each train's body above it
// (stacked upwards, `between` apart), the light on the track's level inside
// the trains, the clocks at rest under the track and the travellers above
// the trains. `written` is the height of what is written under a clock (its
// reading and name): a train above another leaves that room under it, so
// that its clocks' texts stay clear of the body below. At a `zoom` above 1
// (a larger display) every gap and body is that many times larger.
struct SceneRows {
    double track = 0;
    double trainHeight = 0;
    double between = 8;
    int trains = 0;
    double zoom = 1;

    static SceneRows forHeight(double height, int trains, double written = 0, double zoom = 1);
    double trainTop(int train) const { return track - 14 * zoom - trainHeight - train * (trainHeight + between); }
    double trainMiddle(int train) const { return trainTop(train) + trainHeight / 2; }
    double light() const { return track - (6 + 8) * zoom - trainHeight / 2; }
    double restingClocks() const { return track + 34 * zoom; }
    double travellers() const { return trainTop(trains > 0 ? trains - 1 : 0) - 44 * zoom; }
};

} // namespace laboratory
