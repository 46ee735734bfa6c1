#include "labwindow/LabDiagramView.h"

#include "labwindow/LabStamp.h"

#include "labwindow/LabText.h"

#include <QEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>

#include <cmath>
#include <map>
#include <utility>

using namespace laboratory;

namespace {
constexpr double Margin = 28;
const QColor LineColor(40, 70, 140);
const QColor LightColor(225, 170, 0);
const QColor EventColor(200, 30, 30);
const QColor NowColor(0, 140, 60);
constexpr double DotRadius = 3.5;

// Thousands of antialiased ellipses are slow to fill: above the label cap
// one dot is drawn at each quarter of a device pixel and its coverage laid
// where the events are, to a quarter of a pixel from where an ellipse would
// be. All dots have one colour, so laying one over the image is only its
// alpha's "over" (a + A (1 - a)), done on the pixels directly: far cheaper
// than thousands of small images drawn through a painter.
// `laid` is the caller's scratch, all zero, left all zero: kept between calls,
// it spares a grid the size of the image made and cleared at each change of
// observer.
void stampDots(QImage& image, const std::vector<Event>& events, const ObserverSlice& slice, const LabPlot& p,
               qreal ratio, std::vector<quint16>& laid)
{
    constexpr double Half = DotRadius + 1.5; // logical pixels from corner to centre
    const LabStamp dot(Half, ratio, [](QPainter& s, QPointF centre) {
        s.setPen(Qt::NoPen);
        s.setBrush(EventColor);
        s.drawEllipse(centre, DotRadius, DotRadius);
    });
    const int side = dot.side();
    struct Cover {
        int x, y, a;
    };
    // Only the pixels each offset's dot covers, as (column, row, alpha).
    std::vector<std::vector<Cover>> stamps;
    for (const QImage& stamp : dot.images()) {
        std::vector<Cover> coverage;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                if (const int a = qAlpha(stamp.pixel(x, y)))
                    coverage.push_back({x, y, a});
        stamps.push_back(std::move(coverage));
    }
    // The dots' colour at each alpha, premultiplied.
    QRgb shade[256];
    for (int a = 0; a < 256; ++a)
        shade[a] = qPremultiply(qRgba(EventColor.red(), EventColor.green(), EventColor.blue(), a));
    const int width = image.width(), height = image.height();
    uchar* const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    // Events at one place and time (a flash several pulses reach together)
    // are one dot: each corner keeps which offsets were laid there.
    Q_ASSERT(dot.images().size() <= 16); // a bit for each offset
    const int gridWidth = width + side;
    const std::size_t cells = std::size_t(gridWidth) * std::size_t(height + side);
    if (laid.size() != cells)
        laid.assign(cells, 0);
    std::vector<std::size_t> touched;
    for (const Event& event : events) {
        const spacetime::Point e = slice.observed(event.at);
        const LabStamp::Placement placed = dot.place(p.point(e.t, e.x));
        // Whole pixels: at -side or more, some column of the dot may be in the image.
        const QPointF corner = placed.corner;
        if (!placed.image || !(corner.x() >= -side && corner.x() < width && corner.y() >= -side && corner.y() < height))
            continue;
        const int x0 = int(corner.x()), y0 = int(corner.y());
        const std::size_t offset = std::size_t(placed.image - dot.images().data());
        const std::size_t cell = std::size_t(y0 + side) * std::size_t(gridWidth) + std::size_t(x0 + side);
        quint16& here = laid[cell];
        if (here & (1u << offset))
            continue;
        if (!here)
            touched.push_back(cell);
        here |= quint16(1u << offset);
        for (const Cover& c : stamps[offset]) {
            const int column = x0 + c.x, row = y0 + c.y;
            if (column < 0 || column >= width || row < 0 || row >= height)
                continue;
            QRgb& pixel = reinterpret_cast<QRgb*>(bits + row * stride)[column];
            const int below = qAlpha(pixel);
            pixel = shade[c.a + below - (c.a * below + 127) / 255];
        }
    }
    for (const std::size_t cell : touched)
        laid[cell] = 0;
}
} // namespace

LabDiagramView::LabDiagramView(QWidget* parent)
    : QWidget(parent)
{
    setAccessibleName(tr("Diagramme d'espace-temps du laboratoire"));
    // Every paint covers what it is asked for: nothing need be cleared under it.
    setAttribute(Qt::WA_OpaquePaintEvent);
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
    const double before = m_time;
    m_time = time;
    if (m_stale || !m_movingValid || !m_experiment || labtext::language() != m_stillLanguage) {
        m_movingValid = false;
        update();
        return;
    }
    // Only the time moved: the old and new lines' bands, and the labels
    // that were written and are not any more, or the other way round.
    const LabPlot p = plot();
    const std::vector<Moving> old = m_moving;
    layoutMoving(p);
    QRegion dirty(nowBand(p, before));
    dirty += nowBand(p, m_time);
    auto changed = [this, &dirty](const std::vector<Moving>& from, const std::vector<Moving>& to) {
        std::vector<const Moving*> written(m_anchors.size() + 1, nullptr);
        for (const Moving& m : to)
            written[std::size_t(m.anchor + 1)] = &m;
        for (const Moving& m : from) {
            const Moving* there = written[std::size_t(m.anchor + 1)];
            if (!there || there->label.box != m.label.box)
                dirty += m.label.box.toAlignedRect().adjusted(-2, -2, 2, 2);
        }
    };
    changed(old, m_moving);
    changed(m_moving, old);
    update(dirty);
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

bool LabDiagramView::fitLabel(const QFontMetricsF& metrics, const QString& text, QPointF at, double* width)
{
    // A label whose first sliver already overlaps one written is left out
    // before its text is measured: with thousands of events most are.
    const QRectF sliver(at.x(), at.y() - metrics.ascent(), 0.01, metrics.height());
    if (!text.isEmpty())
        for (const Label& label : m_labels)
            if (label.box.intersects(sliver))
                return false;
    // A width measured once is kept by the caller.
    const double measured = width && *width >= 0 ? *width : metrics.horizontalAdvance(text);
    if (width)
        *width = measured;
    const QRectF box(at.x(), at.y() - metrics.ascent(), measured, metrics.height());
    if (!rect().contains(box.toAlignedRect()))
        return false;
    for (const Label& label : m_labels)
        if (label.box.intersects(box))
            return false;
    m_labels.push_back({text, box});
    return true;
}

bool LabDiagramView::placeLabel(QPainter& painter, const QString& text, QPointF at)
{
    if (!fitLabel(QFontMetricsF(painter.font()), text, at))
        return false;
    painter.drawText(at, text);
    return true;
}

void LabDiagramView::layoutMoving(const LabPlot& p)
{
    m_labels = m_stillLabels;
    m_moving.clear();
    const QFontMetricsF metrics(font());
    if (fitLabel(metrics, tr("maintenant"), p.point(m_time, m_places.from) + QPointF(3, -3), &m_nowWidth))
        m_moving.push_back({m_labels.back(), p.point(m_time, m_places.from) + QPointF(3, -3), -1});
    for (std::size_t i = 0; i < m_anchors.size(); ++i)
        if (fitLabel(metrics, m_anchors[i].text, m_anchors[i].at, &m_anchors[i].width))
            m_moving.push_back({m_labels.back(), m_anchors[i].at, int(i)});
    m_movingValid = true;
}

// Where the "maintenant" line at `time` paints, with its antialiasing.
QRect LabDiagramView::nowBand(const LabPlot& p, double time) const
{
    const QPointF from = p.point(time, m_places.from), to = p.point(time, m_places.to);
    return QRectF(from.x() - 2, from.y() - 3, to.x() - from.x() + 4, 6).toAlignedRect();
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
    collectAnchors(p, language);
    QPainter dots(&m_dots);
    drawDots(dots, p, ratio);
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
    // Pulses sent along the same ray (same speed, same place at t = 0) are
    // one line from the first emission: a blinking source's pulses often
    // follow one another's rays, and each line costs a stroke.
    painter.setPen(QPen(LightColor, 1.5));
    const std::vector<Pulse>& pulses = m_experiment->pulses();
    std::vector<std::size_t> drawn;
    std::map<std::pair<double, double>, std::size_t> rays; // (speed, place at 0) -> drawn index
    for (std::size_t i = 0; i < pulses.size(); ++i) {
        const Pulse& pulse = pulses[i];
        const auto ray = std::make_pair(pulse.speed, pulse.emission.x - pulse.speed * pulse.emission.t);
        const auto [found, added] = rays.emplace(ray, drawn.size());
        if (added)
            drawn.push_back(i);
        else if (pulse.emission.t < pulses[drawn[found->second]].emission.t)
            drawn[found->second] = i;
    }
    for (std::size_t i : drawn) {
        const Pulse& pulse = pulses[i];
        const spacetime::Point from = slice.observed(pulse.emission);
        const std::optional<double> x = slice.pulseAt(pulse, m_times.to);
        if (x)
            painter.drawLine(p.point(from.t, from.x), p.point(m_times.to, *x));
    }
    painter.restore();
    m_stillLabels = m_labels;
}

// The events' dots; on a vector device (`ratio` 0) every dot is a circle of
// its own.
void LabDiagramView::drawDots(QPainter& dots, const LabPlot& p, qreal ratio)
{
    const ObserverSlice slice(*m_experiment, m_observer);
    const std::vector<Event>& events = m_experiment->events();
    const bool named = int(events.size()) <= LabelCap;
    if (!named && ratio > 0) {
        stampDots(m_dots, events, slice, p, ratio, m_laid);
        return;
    }
    dots.save();
    dots.setRenderHint(QPainter::Antialiasing);
    dots.setPen(Qt::NoPen);
    dots.setBrush(EventColor);
    for (const Event& event : events) {
        const spacetime::Point e = slice.observed(event.at);
        dots.drawEllipse(p.point(e.t, e.x), DotRadius, DotRadius);
    }
    dots.restore();
}

// Where the events' names (up to the cap) and the clocks' names go.
void LabDiagramView::collectAnchors(const LabPlot& p, Language language)
{
    m_anchors.clear();
    m_nowWidth = -1; // measured again, in the font and language of now
    const ObserverSlice slice(*m_experiment, m_observer);
    const std::vector<Event>& events = m_experiment->events();
    if (int(events.size()) <= LabelCap)
        for (const Event& event : events) {
            const spacetime::Point e = slice.observed(event.at);
            m_anchors.push_back({m_experiment->name(event).in(language), p.point(e.t, e.x) + QPointF(5, -4)});
        }
    m_clockAnchors = m_anchors.size();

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
}

void LabDiagramView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    if (!m_experiment) {
        painter.fillRect(rect(), Qt::white);
        m_labels.clear();
        m_movingValid = false;
        return;
    }
    const LabPlot p = plot();
    const Language language = labtext::language();
    // Drawn into an SVG or a PDF (a worksheet), everything is drawn as
    // vectors; on screen the still parts come from the kept images, copied
    // where the paint is asked only.
    const bool vectors = painter.paintEngine() && painter.paintEngine()->type() != QPaintEngine::Raster;
    const qreal ratio = m_under.devicePixelRatio();
    auto copy = [&](const QImage& image) {
        for (const QRect& r : event->region())
            painter.drawImage(QRectF(r), image, QRectF(QPointF(r.topLeft()) * ratio, QSizeF(r.size()) * ratio));
    };
    if (vectors) {
        painter.fillRect(rect(), Qt::white);
        drawUnder(painter, p, language);
        collectAnchors(p, language);
        m_movingValid = false;
    } else {
        if (m_stale || language != m_stillLanguage || m_under.deviceIndependentSize() != QSizeF(size())) {
            paintStill(p, language);
            m_movingValid = false;
        }
        copy(m_under);
    }
    if (!m_movingValid)
        layoutMoving(p);

    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area(p.point(m_times.to, m_places.from), p.point(m_times.from, m_places.to));
    painter.save();
    painter.setClipRect(area);
    painter.setPen(QPen(NowColor, 1.5, Qt::DashLine));
    painter.drawLine(p.point(m_time, m_places.from), p.point(m_time, m_places.to));
    painter.restore();
    // A label outside the paint asked for would be laid out for nothing:
    // most stay where they were while the time alone moves.
    const QRegion& asked = event->region();
    const double reach = 2 + QFontMetricsF(font()).height() / 4;
    auto inAsked = [&asked, reach](const Moving& m) {
        return asked.intersects(m.label.box.adjusted(-reach, -reach, reach, reach).toAlignedRect());
    };
    // On screen the labels come laid out from the cache: they are the same
    // few texts frame after frame.
    auto write = [&](const Moving& m) {
        if (vectors)
            painter.drawText(m.at, m.label.text);
        else
            m_texts.draw(painter, m.at, m_texts.text(m.label.text, painter.font()));
    };
    std::size_t next = 0;
    if (!m_moving.empty() && m_moving.front().anchor < 0) {
        if (inAsked(m_moving.front())) {
            painter.setPen(NowColor);
            write(m_moving.front());
        }
        next = 1;
    }

    if (vectors)
        drawDots(painter, p, 0);
    else
        copy(m_dots);
    for (; next < m_moving.size(); ++next) {
        const Moving& m = m_moving[next];
        if (!inAsked(m))
            continue;
        painter.setPen(std::size_t(m.anchor) < m_clockAnchors ? EventColor.darker(130) : LineColor);
        write(m);
    }
}
