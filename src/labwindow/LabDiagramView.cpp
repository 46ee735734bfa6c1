#include "labwindow/LabDiagramView.h"

#include "labwindow/LabText.h"

#include <QPainter>

#include <cmath>

using namespace laboratory;

namespace {
constexpr double Margin = 28;
const QColor LineColor(40, 70, 140);
const QColor LightColor(225, 170, 0);
const QColor EventColor(200, 30, 30);
const QColor NowColor(0, 140, 60);
} // namespace

LabDiagramView::LabDiagramView(QWidget* parent)
    : QWidget(parent)
{
    setAccessibleName(tr("Diagramme d'espace-temps du laboratoire"));
}

void LabDiagramView::show(const Experiment* experiment, const FrameChange& observer, Span places, Span times,
                          double time)
{
    m_experiment = experiment;
    m_observer = observer;
    m_places = places;
    m_times = times;
    m_time = time;
    update();
}

LabPlot LabDiagramView::plot() const
{
    return LabPlot::diagram(m_places, m_times,
                            QRectF(Margin, Margin / 2, std::max(1.0, width() - 1.5 * Margin),
                                   std::max(1.0, height() - 1.5 * Margin)));
}

bool LabDiagramView::placeLabel(QPainter& painter, const QString& text, QPointF at)
{
    const QFontMetricsF metrics(painter.font());
    // A label whose first sliver already overlaps one written is left out
    // before its text is measured: with thousands of events most are.
    const QRectF sliver(at.x(), at.y() - metrics.ascent(), 0.01, metrics.height());
    if (!text.isEmpty())
        for (const Label& label : m_labels)
            if (label.box.intersects(sliver))
                return false;
    const QRectF box(at.x(), at.y() - metrics.ascent(), metrics.horizontalAdvance(text), metrics.height());
    if (!rect().contains(box.toAlignedRect()))
        return false;
    for (const Label& label : m_labels)
        if (label.box.intersects(box))
            return false;
    painter.drawText(at, text);
    m_labels.push_back({text, box});
    return true;
}

// A worldline from where it enters the diagram's times to where it leaves,
// through the joints of its pieces, in the observer's coordinates.
void LabDiagramView::paintLine(QPainter& painter, const ObserverSlice& slice, const LabPlot& p, const Worldline& line)
{
    if (line.pieces().empty())
        return;
    std::vector<spacetime::Point> events;
    auto add = [&](std::optional<spacetime::Point> reference) {
        if (reference)
            events.push_back(slice.observed(*reference));
    };
    if (std::isfinite(line.begin()))
        add(spacetime::Point{line.begin(), *line.position(line.begin())});
    else
        add(slice.crossing(line, m_times.from));
    for (const Worldline::Piece& piece : line.pieces())
        if (std::isfinite(piece.to) && piece.to < line.end())
            add(spacetime::Point{piece.to, piece.position(piece.to)});
    if (std::isfinite(line.end()))
        add(spacetime::Point{line.end(), *line.position(line.end())});
    else
        add(slice.crossing(line, m_times.to));
    for (std::size_t i = 1; i < events.size(); ++i)
        painter.drawLine(p.point(events[i - 1].t, events[i - 1].x), p.point(events[i].t, events[i].x));
}

void LabDiagramView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), Qt::white);
    m_labels.clear();
    if (!m_experiment)
        return;
    const LabPlot p = plot();
    const ObserverSlice slice(*m_experiment, m_observer);
    const Language language = labtext::language();
    const QRectF area(p.point(m_times.to, m_places.from), p.point(m_times.from, m_places.to));
    painter.setPen(QColor(200, 200, 200));
    painter.drawRect(area);

    // Axes through the origin where it is in view, named after the observer.
    painter.setPen(QPen(QColor(120, 120, 120), 1));
    if (m_times.from <= 0 && m_times.to >= 0)
        painter.drawLine(p.point(0, m_places.from), p.point(0, m_places.to));
    if (m_places.from <= 0 && m_places.to >= 0)
        painter.drawLine(p.point(m_times.from, 0), p.point(m_times.to, 0));
    placeLabel(painter, QStringLiteral("x′"), p.point(0, m_places.to) + QPointF(-14, -4));
    placeLabel(painter, QStringLiteral("t′"), QPointF(area.left() + 4, area.top() + 14));

    painter.save();
    painter.setClipRect(area);
    painter.setPen(QPen(LineColor, 1.5));
    for (const ClockLine& clock : m_experiment->clocks())
        paintLine(painter, slice, p, clock.line);
    painter.setPen(QPen(LineColor, 1, Qt::DashLine));
    for (const TrainBody& train : m_experiment->trains()) {
        paintLine(painter, slice, p, train.rear);
        paintLine(painter, slice, p, train.front);
    }
    painter.setPen(QPen(LightColor, 1.5));
    for (const Pulse& pulse : m_experiment->pulses()) {
        const spacetime::Point from = slice.observed(pulse.emission);
        const std::optional<double> x = slice.pulseAt(pulse, m_times.to);
        if (x)
            painter.drawLine(p.point(from.t, from.x), p.point(m_times.to, *x));
    }
    painter.setPen(QPen(NowColor, 1.5, Qt::DashLine));
    painter.drawLine(p.point(m_time, m_places.from), p.point(m_time, m_places.to));
    painter.restore();

    painter.setPen(NowColor);
    placeLabel(painter, tr("maintenant"), p.point(m_time, m_places.from) + QPointF(3, -3));

    // Events, then their names where they fit.
    painter.setPen(Qt::NoPen);
    painter.setBrush(EventColor);
    std::vector<spacetime::Point> shown;
    for (const Event& event : m_experiment->events()) {
        const spacetime::Point e = slice.observed(event.at);
        painter.drawEllipse(p.point(e.t, e.x), 3.5, 3.5);
        shown.push_back(e);
    }
    painter.setPen(EventColor.darker(130));
    for (std::size_t i = 0; i < shown.size(); ++i)
        placeLabel(painter, m_experiment->events()[i].name.in(language), p.point(shown[i].t, shown[i].x) + QPointF(5, -4));

    // The clocks' names at the top of their lines.
    painter.setPen(LineColor);
    for (const ClockLine& clock : m_experiment->clocks()) {
        std::optional<spacetime::Point> at = slice.crossing(clock.line, m_times.to);
        if (!at && std::isfinite(clock.line.end()))
            at = spacetime::Point{clock.line.end(), *clock.line.position(clock.line.end())};
        if (at) {
            const spacetime::Point e = slice.observed(*at);
            placeLabel(painter, clock.name.in(language), p.point(e.t, e.x) + QPointF(3, 12));
        }
    }
}
