#include "laboratory/LabPlot.h"

#include <algorithm>

namespace laboratory {

namespace {
// An empty or reversed span counts as length 1, so the scales never divide by zero.
double positive(double length) { return length > 1e-12 ? length : 1.0; }
} // namespace

LabPlot LabPlot::scene(Span x, const QRectF& area)
{
    LabPlot plot;
    plot.m_x0 = x.from;
    plot.m_left = area.left();
    plot.m_bottom = area.bottom();
    plot.m_scale = std::max(1e-9, area.width()) / positive(x.length());
    return plot;
}

LabPlot LabPlot::diagram(Span x, Span t, const QRectF& area)
{
    LabPlot plot;
    const double scale = std::max(1e-9, std::min(area.width() / positive(x.length()),
                                                  area.height() / positive(t.length())));
    plot.m_scale = scale;
    plot.m_x0 = x.from;
    plot.m_t0 = t.from;
    // Centred: the unused room shared on both sides.
    plot.m_left = area.left() + (area.width() - positive(x.length()) * scale) / 2;
    plot.m_bottom = area.bottom() - (area.height() - positive(t.length()) * scale) / 2;
    return plot;
}

SceneRows SceneRows::forHeight(double height, int trains, double written, double zoom)
{
    SceneRows rows;
    rows.zoom = std::max(1.0, zoom);
    const double z = rows.zoom;
    rows.trains = std::max(0, trains);
    // Clocks and readings under the track take about 90 pixels.
    rows.track = std::max(120.0 * z, height - 100 * z);
    rows.between = std::max(8.0 * z, written);
    // The room above the track, less the wider gaps, shared by the trains.
    const double room = rows.track - 110 * z - (rows.between - 8 * z) * std::max(0, rows.trains - 1);
    rows.trainHeight = std::clamp(room / std::max(1, rows.trains) - 8 * z, 20.0 * z, 44.0 * z);
    return rows;
}

} // namespace laboratory
