#include "labwindow/LabDiagramView.h"

#include "labwindow/LabText.h"

#include <QEvent>
#include <QPaintEngine>
#include <QPainter>

#include <cmath>

using namespace laboratory;

namespace {
constexpr double Margin = 28;
const QColor LineColor(40, 70, 140);
const QColor LightColor(225, 170, 0);
const QColor EventColor(200, 30, 30);
const QColor NowColor(0, 140, 60);
constexpr double DotRadius = 3.5;

// Thousands of antialiased ellipses are slow to fill: above the label cap
// one dot is drawn at each quarter of a device pixel and copied where the
// events are, to a quarter of a pixel from where an ellipse would be.
void stampDots(QPainter& painter, const std::vector<Event>& events, const ObserverSlice& slice, const LabPlot& p,
               qreal ratio)
{
    constexpr int Steps = 4;
    constexpr double Half = DotRadius + 1.5; // logical pixels from corner to centre
    const int side = int(std::ceil((2 * Half + 1) * ratio));
    std::vector<QImage> stamps;
    for (int j = 0; j < Steps; ++j)
        for (int i = 0; i < Steps; ++i) {
            QImage stamp(side, side, QImage::Format_ARGB32_Premultiplied);
            stamp.setDevicePixelRatio(ratio);
            stamp.fill(Qt::transparent);
            QPainter s(&stamp);
            s.setRenderHint(QPainter::Antialiasing);
            s.setPen(Qt::NoPen);
            s.setBrush(EventColor);
            s.drawEllipse(QPointF(Half + i / (Steps * ratio), Half + j / (Steps * ratio)), DotRadius, DotRadius);
            stamps.push_back(stamp);
        }
    for (const Event& event : events) {
        const spacetime::Point e = slice.observed(event.at);
        const QPointF corner = (p.point(e.t, e.x) - QPointF(Half, Half)) * ratio;
        if (!std::isfinite(corner.x()) || !std::isfinite(corner.y()))
            continue;
        const double x = std::floor(corner.x() * Steps) / Steps, y = std::floor(corner.y() * Steps) / Steps;
        const double left = std::floor(x), top = std::floor(y);
        const int i = std::clamp(int((x - left) * Steps), 0, Steps - 1), j = std::clamp(int((y - top) * Steps), 0, Steps - 1);
        painter.drawImage(QPointF(left / ratio, top / ratio), stamps[std::size_t(j * Steps + i)]);
    }
}
} // namespace

LabDiagramView::LabDiagramView(QWidget* parent)
    : QWidget(parent)
{
    setAccessibleName(tr("Diagramme d'espace-temps du laboratoire"));
}

void LabDiagramView::show(const Experiment* experiment, const FrameChange& observer, Span places, Span times,
                          double time)
{
    // The time alone only moves the "maintenant" line.
    if (experiment != m_experiment || observer.beta() != m_observer.beta() || observer.gamma() != m_observer.gamma()
        || places.from != m_places.from || places.to != m_places.to || times.from != m_times.from
        || times.to != m_times.to)
        m_stale = true;
    m_experiment = experiment;
    m_observer = observer;
    m_places = places;
    m_times = times;
    m_time = time;
    update();
}

void LabDiagramView::resizeEvent(QResizeEvent* event)
{
    m_stale = true;
    QWidget::resizeEvent(event);
}

void LabDiagramView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::LanguageChange)
        m_stale = true;
    QWidget::changeEvent(event);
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

void LabDiagramView::paintStill(const LabPlot& p, Language language)
{
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    // The images are kept while the size stays: a change of observer only
    // clears them.
    if (m_under.size() != pixels) {
        m_under = QImage(pixels, QImage::Format_RGB32);
        m_dots = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    }
    m_under.setDevicePixelRatio(ratio);
    m_under.fill(Qt::white);
    m_dots.setDevicePixelRatio(ratio);
    m_dots.fill(Qt::transparent);
    m_stale = false;
    m_stillLanguage = language;
    {
        QPainter under(&m_under);
        drawUnder(under, p, language);
    }
    QPainter dots(&m_dots);
    drawDots(dots, p, language, ratio);
}

// The frame, the axes, the worldlines and the light lines.
void LabDiagramView::drawUnder(QPainter& painter, const LabPlot& p, Language language)
{
    m_labels.clear();
    painter.save();
    painter.setFont(font());
    painter.setRenderHint(QPainter::Antialiasing);
    const ObserverSlice slice(*m_experiment, m_observer);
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

    const std::vector<Event>& events = m_experiment->events();
    const bool named = int(events.size()) <= LabelCap;
    if (!named) {
        // Thousands of names would cover one another: say they are hidden.
        const QString note = tr("%1 événements : noms masqués").arg(labtext::number(double(events.size()), language));
        const QFontMetricsF metrics(painter.font());
        painter.setPen(QColor(90, 90, 90));
        placeLabel(painter, note, QPointF(area.right() - 4 - metrics.horizontalAdvance(note), area.bottom() - 4));
    }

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
    painter.restore();
    m_stillLabels = m_labels;
}

// The events' dots, and where their names and the clocks' names go; on a
// vector device (`ratio` 0) every dot is a circle of its own.
void LabDiagramView::drawDots(QPainter& dots, const LabPlot& p, Language language, qreal ratio)
{
    m_anchors.clear();
    const ObserverSlice slice(*m_experiment, m_observer);
    const std::vector<Event>& events = m_experiment->events();
    const bool named = int(events.size()) <= LabelCap;
    dots.save();
    dots.setRenderHint(QPainter::Antialiasing);
    dots.setPen(Qt::NoPen);
    dots.setBrush(EventColor);
    if (named)
        for (const Event& event : events) {
            const spacetime::Point e = slice.observed(event.at);
            const QPointF at = p.point(e.t, e.x);
            dots.drawEllipse(at, DotRadius, DotRadius);
            m_anchors.push_back({event.name.in(language), at + QPointF(5, -4)});
        }
    else if (ratio > 0)
        stampDots(dots, events, slice, p, ratio);
    else
        for (const Event& event : events) {
            const spacetime::Point e = slice.observed(event.at);
            dots.drawEllipse(p.point(e.t, e.x), DotRadius, DotRadius);
        }
    dots.restore();
    const std::size_t eventNames = m_anchors.size();

    // The clocks' names at the top of their lines.
    for (const ClockLine& clock : m_experiment->clocks()) {
        std::optional<spacetime::Point> at = slice.crossing(clock.line, m_times.to);
        if (!at && std::isfinite(clock.line.end()))
            at = spacetime::Point{clock.line.end(), *clock.line.position(clock.line.end())};
        if (at) {
            const spacetime::Point e = slice.observed(*at);
            m_anchors.push_back({clock.name.in(language), p.point(e.t, e.x) + QPointF(3, 12)});
        }
    }
    m_clockAnchors = eventNames;
}

void LabDiagramView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!m_experiment) {
        painter.fillRect(rect(), Qt::white);
        m_labels.clear();
        return;
    }
    const LabPlot p = plot();
    const Language language = labtext::language();
    // Drawn into an SVG or a PDF (a worksheet), everything is drawn as
    // vectors; on screen the still parts come from the kept images.
    const bool vectors = painter.paintEngine() && painter.paintEngine()->type() != QPaintEngine::Raster;
    if (vectors) {
        painter.fillRect(rect(), Qt::white);
        drawUnder(painter, p, language);
    } else {
        if (m_stale || language != m_stillLanguage || m_under.deviceIndependentSize() != QSizeF(size()))
            paintStill(p, language);
        painter.drawImage(QPointF(0, 0), m_under);
    }
    m_labels = m_stillLabels;

    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area(p.point(m_times.to, m_places.from), p.point(m_times.from, m_places.to));
    painter.save();
    painter.setClipRect(area);
    painter.setPen(QPen(NowColor, 1.5, Qt::DashLine));
    painter.drawLine(p.point(m_time, m_places.from), p.point(m_time, m_places.to));
    painter.restore();
    painter.setPen(NowColor);
    placeLabel(painter, tr("maintenant"), p.point(m_time, m_places.from) + QPointF(3, -3));

    if (vectors)
        drawDots(painter, p, language, 0);
    else
        painter.drawImage(QPointF(0, 0), m_dots);
    for (std::size_t i = 0; i < m_anchors.size(); ++i) {
        painter.setPen(i < m_clockAnchors ? EventColor.darker(130) : LineColor);
        placeLabel(painter, m_anchors[i].text, m_anchors[i].at);
    }
}
