#include "labwindow/LabDiagramView.h"

#include "labwindow/LabLines.h"
#include "labwindow/LabStamp.h"

#include "labwindow/LabText.h"
#include "labwindow/LabZoom.h"
#include "laboratory/SeenBy.h"
#include "spacetime/AxisTicks.h"
#include "spacetime/DiagramPalette.h"
#include "bridge/QtLabelPlacer.h"

#include "platform/HighContrast.h"
#include <QEvent>
#include <QKeyEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <tuple>
#include <utility>

using namespace laboratory;

namespace {
constexpr double Margin = 28;
QColor rgb(unsigned colour)
{
    return QColor::fromRgb(QRgb(colour));
}
const QColor LineColor = rgb(spacetime::palette::Worldline);
const QColor LightColor = rgb(spacetime::palette::Light);
const QColor EventColor = rgb(spacetime::palette::Event);
const QColor NowColor = rgb(spacetime::palette::Now);
const QColor AxesColor = rgb(spacetime::palette::ShownAxes);
const QColor NumberColor = rgb(spacetime::palette::Numbers);
const QColor GridColor = rgb(spacetime::palette::Grid);
const QColor OtherAxesColor = rgb(spacetime::palette::OtherAxes);
// How far from its point a name may go (spacetime::LabelPlacer's rings):
// over a worldline only near it, with a short leader line; off the lines an
// event's name farther, a clock's as near.
constexpr int NearRings = 3;
constexpr int FarRings = 8;
constexpr double OtherTickHalf = 4; // half a tick across the other frame's axis, at the usual size
constexpr double AxisTick = 4; // a tick's length out of the plot, at the usual size
constexpr double LabelPadding = 2; // a label's box beyond its letters, left and right
const QColor LabelGround = rgb(spacetime::palette::LabelGround); // as the lessons' diagram's labels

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
               qreal ratio, double radius, std::vector<quint16>& laid, const QColor& colour)
{
    const double half = radius + 1.5; // logical pixels from corner to centre
    const LabStamp dot(half, ratio, [radius, colour](QPainter& s, QPointF centre) {
        s.setPen(Qt::NoPen);
        s.setBrush(colour);
        s.drawEllipse(centre, radius, radius);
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
        shade[a] = qPremultiply(qRgba(colour.red(), colour.green(), colour.blue(), a));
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
    const QImage* const first = dot.images().data();
    for (const Event& event : events) {
        const spacetime::Point e = slice.observed(event.at);
        const LabStamp::Placement placed = dot.place(p.point(e.t, e.x));
        // Whole pixels: at -side or more, some column of the dot may be in the image.
        const QPointF corner = placed.corner;
        if (!placed.image || !(corner.x() >= -side && corner.x() < width && corner.y() >= -side && corner.y() < height))
            continue;
        const int x0 = int(corner.x()), y0 = int(corner.y());
        const std::size_t offset = std::size_t(placed.image - first);
        const std::size_t cell = std::size_t(y0 + side) * std::size_t(gridWidth) + std::size_t(x0 + side);
        quint16& here = laid[cell];
        if (here & (1u << offset))
            continue;
        if (!here)
            touched.push_back(cell);
        here |= quint16(1u << offset);
        if (x0 >= 0 && y0 >= 0 && x0 + side <= width && y0 + side <= height) {
            // Wholly inside, as nearly every dot is: no pixel to leave out.
            uchar* const origin = bits + y0 * stride + qsizetype(x0) * qsizetype(sizeof(QRgb));
            for (const Cover& c : stamps[offset]) {
                QRgb& pixel = reinterpret_cast<QRgb*>(origin + c.y * stride)[c.x];
                const int below = qAlpha(pixel);
                if (below != 255)
                    pixel = shade[c.a + below - (c.a * below + 127) / 255];
            }
            continue;
        }
        for (const Cover& c : stamps[offset]) {
            const int column = x0 + c.x, row = y0 + c.y;
            if (column < 0 || column >= width || row < 0 || row >= height)
                continue;
            QRgb& pixel = reinterpret_cast<QRgb*>(bits + row * stride)[column];
            const int below = qAlpha(pixel);
            if (below != 255) // opaque stays so: nothing but dots is in the image yet
                pixel = shade[c.a + below - (c.a * below + 127) / 255];
        }
    }
    for (const std::size_t cell : touched)
        laid[cell] = 0;
}
// Light lines closer than LightGap pixels (times the zoom) would merge into
// one band, where no single pulse can be seen: of lines running the same way,
// only those at least `gap` from the last one kept, across them, are kept.
constexpr double LightGap = 3;
void spaceOut(std::vector<QLineF>& lines, double gap)
{
    struct Ray {
        long long way; // the direction, to a thousandth of a radian
        double across; // the distance of its line from the origin, across it
        std::size_t line;
    };
    std::vector<Ray> rays;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const QLineF& l = lines[i];
        const double length = l.length();
        if (!(length > 0)) {
            rays.push_back({std::numeric_limits<long long>::min(), 0, i}); // a point: kept
            continue;
        }
        const QPointF along = (l.p2() - l.p1()) / length;
        rays.push_back({std::llround(std::atan2(along.y(), along.x()) * 1000),
                        l.p1().x() * -along.y() + l.p1().y() * along.x(), i});
    }
    std::sort(rays.begin(), rays.end(),
              [](const Ray& a, const Ray& b) { return std::tie(a.way, a.across) < std::tie(b.way, b.across); });
    std::vector<QLineF> kept;
    const Ray* last = nullptr;
    for (const Ray& ray : rays) {
        if (last && ray.way != std::numeric_limits<long long>::min() && ray.way == last->way
            && ray.across - last->across < gap)
            continue;
        kept.push_back(lines[ray.line]);
        last = &ray;
    }
    lines = std::move(kept);
}
} // namespace

LabDiagramView::LabDiagramView(QWidget* parent)
    : QWidget(parent)
    , m_colours(this)
{
    setAccessibleName(tr("Diagramme d'espace-temps du laboratoire"));
    // Every paint covers what it is asked for: nothing need be cleared under it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(HighContrast::notifier(), &HighContrast::changed, this, [this] {
        m_stale = true;
        m_nowValid = false;
        update();
    });
}


void LabDiagramView::show(const Experiment* experiment, const FrameChange& observer, Span places, Span times,
                          double time)
{
    // The time alone only moves the "maintenant" line.
    if (experiment != m_experiment || observer.beta() != m_observer.beta() || observer.gamma() != m_observer.gamma()
        || places.from != m_places.from || places.to != m_places.to || times.from != m_times.from
        || times.to != m_times.to)
        m_stale = true;
    if (experiment != m_experiment)
        m_marked = -1;
    m_experiment = experiment;
    m_observer = observer;
    m_places = places;
    m_times = times;
    const double before = m_time;
    m_time = time;
    if (m_stale || !m_nowValid || !m_experiment || labtext::language() != m_stillLanguage) {
        m_nowValid = false;
        update();
        return;
    }
    // Only the time moved: the old and new lines' bands, and the old and new
    // places of "maintenant".
    const LabPlot p = plot();
    const std::optional<Written> old = m_now;
    layoutNow(p);
    QRegion dirty(nowBand(p, before));
    dirty += nowBand(p, m_time);
    for (const std::optional<Written>& now : {old, m_now})
        if (now)
            dirty += now->label.box.toAlignedRect().adjusted(-2, -2, 2, 2);
    update(dirty);
}

void LabDiagramView::setZoom(double zoom)
{
    zoom = std::clamp(zoom, labzoom::Min, labzoom::Max);
    if (zoom == m_zoom)
        return;
    m_zoom = zoom;
    // The font inherited at the usual size; a larger one of its own else.
    setFont(zoom == 1 ? QFont() : labzoom::zoomed(parentWidget() ? parentWidget()->font() : QFont(), zoom));
    m_stale = true;
    m_nowValid = false;
    update();
}

QLineF LabDiagramView::leader(const Label& label)
{
    const QRectF& box = label.box;
    return QLineF(label.anchor, QPointF(std::clamp(label.anchor.x(), box.left(), box.right()),
                                        std::clamp(label.anchor.y(), box.top(), box.bottom())));
}

void LabDiagramView::setOtherFrame(const std::optional<FrameChange>& other, const QString& name)
{
    auto same = [](const std::optional<FrameChange>& a, const std::optional<FrameChange>& b) {
        return a.has_value() == b.has_value() && (!a || (a->beta() == b->beta() && a->gamma() == b->gamma()));
    };
    if (same(other, m_other) && name == m_otherName)
        return;
    m_other = other;
    m_otherName = name;
    m_stale = true;
    m_nowValid = false;
    update();
}

void LabDiagramView::setSeenBy(int clock)
{
    if (clock == m_seenBy)
        return;
    m_seenBy = clock;
    m_stale = true;
    m_nowValid = false;
    update();
}

void LabDiagramView::drawSeenBy(QPainter& painter, const ObserverSlice& slice, const LabPlot& p,
                                const QRectF& area) const
{
    if (!m_experiment || m_seenBy < 0 || m_seenBy >= int(m_experiment->clocks().size()))
        return;
    const laboratory::SeenBy seen(*m_experiment, m_seenBy);
    const std::vector<Event>& events = m_experiment->events();
    std::vector<QLineF> lines;
    for (std::size_t i = 0; i < events.size(); ++i) {
        const std::optional<laboratory::Sighting>& s = seen.sightings()[i];
        if (!s || events[i].kind == Event::Kind::Reception)
            continue;
        const spacetime::Point from = slice.observed(events[i].at);
        const spacetime::Point to = slice.observed(s->at);
        if (const auto inside =
                bridge::QtLabelPlacer::clipped(QLineF(p.point(from.t, from.x), p.point(to.t, to.x)), area))
            lines.push_back(*inside);
    }
    painter.setPen(QPen(m_colours.pen(LightColor), m_colours.lineWidth(1.5 * m_zoom), Qt::DashLine));
    painter.drawLines(lines.data(), int(lines.size()));
}

bool LabDiagramView::otherShown() const
{
    return m_other && (m_other->beta() != m_observer.beta() || m_other->gamma() != m_observer.gamma());
}

void LabDiagramView::resizeEvent(QResizeEvent* event)
{
    m_stale = true;
    QWidget::resizeEvent(event);
}

void LabDiagramView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::LanguageChange
        || event->type() == QEvent::PaletteChange) {
        m_stale = true;
        m_nowValid = false;
    }
    QWidget::changeEvent(event);
}

LabPlot LabDiagramView::plot() const
{
    const Language language = labtext::language();
    const PlotKey key{size(), m_places.from, m_places.to, m_times.from, m_times.to, m_zoom, language, font()};
    if (m_plotKey && *m_plotKey == key)
        return m_plot;
    const double margin = Margin * m_zoom;
    auto fitted = [&](double left) {
        return LabPlot::diagram(m_places, m_times,
                                QRectF(left, margin / 2, std::max(1.0, width() - left - margin / 2),
                                       std::max(1.0, height() - 1.5 * margin)));
    };
    // The times' numbers left of the plot, beside their ticks: as much room
    // as the widest takes.
    LabPlot p = fitted(margin);
    const QFontMetricsF metrics(font());
    double widest = 0;
    for (const Tick& t : ticksFor(p, language))
        if (t.time)
            widest = std::max(widest, metrics.horizontalAdvance(t.text));
    const double room = std::ceil(widest + (AxisTick + 4) * m_zoom);
    if (room > margin)
        p = fitted(room);
    m_plotLeft = std::max(room, margin);
    m_plot = p;
    m_plotKey = key;
    return p;
}

std::vector<LabDiagramView::Tick> LabDiagramView::ticks() const
{
    return ticksFor(plot(), labtext::language());
}

std::vector<LabDiagramView::Tick> LabDiagramView::ticksFor(const LabPlot& p, Language language) const
{
    std::vector<Tick> out;
    const QRectF area = plotArea(p);
    const QFontMetricsF metrics(font());
    // Up the time axis two lines apart; across, the widest number and a space.
    const double tStep = spacetime::tickStep(p.scale(), 2 * metrics.height());
    for (double t : spacetime::ticksIn(m_times.from, m_times.to, tStep))
        out.push_back({true, t, QPointF(area.left(), p.py(t)), labtext::number(t, language)});
    double need = 2 * metrics.height();
    for (int tries = 0; tries < 4; ++tries) {
        const double step = spacetime::tickStep(p.scale(), need);
        std::vector<Tick> across;
        double widest = 0;
        for (double x : spacetime::ticksIn(m_places.from, m_places.to, step)) {
            across.push_back({false, x, QPointF(p.px(x), area.bottom()), labtext::number(x, language)});
            widest = std::max(widest, metrics.horizontalAdvance(across.back().text));
        }
        const double wanted = std::max(need, widest + metrics.height());
        if (step * p.scale() >= wanted * (1 - 1e-9) || tries == 3) {
            out.insert(out.end(), across.begin(), across.end());
            break;
        }
        need = wanted;
    }
    return out;
}

// The grid under everything, the ticks out of the plot and their numbers.
void LabDiagramView::drawAxes(QPainter& painter, const LabPlot& p, Language language)
{
    const QRectF area = plotArea(p);
    const QFontMetricsF metrics(painter.font());
    const double tick = AxisTick * m_zoom;
    const std::vector<Tick> ticks = ticksFor(p, language);
    std::vector<QLineF> grid, strokes;
    for (const Tick& t : ticks) {
        if (t.time)
            grid.emplace_back(QPointF(area.left(), m_colours.faintAt(t.at.y())),
                              QPointF(area.right(), m_colours.faintAt(t.at.y())));
        else
            grid.emplace_back(QPointF(m_colours.faintAt(t.at.x()), area.top()),
                              QPointF(m_colours.faintAt(t.at.x()), area.bottom()));
        strokes.emplace_back(t.at, t.at + (t.time ? QPointF(-tick, 0) : QPointF(0, tick)));
    }
    const QRectF everywhere(QPointF(0, 0), QSizeF(size()));
    solidLines(painter, grid, m_colours.lineWidth(1), m_colours.faint(GridColor), everywhere); // under everything, faint
    solidLines(painter, strokes, m_colours.lineWidth(m_zoom), m_colours.pen(AxesColor), everywhere);
    painter.setPen(m_colours.pen(NumberColor));
    for (const Tick& t : ticks) {
        const double width = metrics.horizontalAdvance(t.text);
        if (t.time)
            write(painter, QPointF(area.left() - tick - 2 * m_zoom - width, t.at.y() + metrics.ascent() / 2 - 1),
                  t.text);
        else
            write(painter, QPointF(t.at.x() - width / 2, area.bottom() + tick + 1 + metrics.ascent()), t.text);
    }
}

std::vector<LabDiagramView::Tick> LabDiagramView::otherTicks() const
{
    return otherTicksFor(plot(), labtext::language());
}

std::array<std::optional<QLineF>, 2> LabDiagramView::otherAxes(const LabPlot& p) const
{
    if (!otherShown())
        return {};
    // Its time axis (its x = 0) and its space axis (its t = 0), far enough
    // both ways to cross the whole plot: a change of frame never shortens a
    // stretch of either axis.
    const double far = 2 * std::max({std::fabs(m_places.from), std::fabs(m_places.to), std::fabs(m_times.from),
                                     std::fabs(m_times.to)}) + 1;
    auto seen = [&](spacetime::Point inOther) {
        const spacetime::Point e = m_observer.fromReference(m_other->toReference(inOther));
        return p.point(e.t, e.x);
    };
    const QRectF area = plotArea(p);
    return {bridge::QtLabelPlacer::clipped(QLineF(seen({-far, 0}), seen({far, 0})), area),
            bridge::QtLabelPlacer::clipped(QLineF(seen({0, -far}), seen({0, far})), area)};
}

std::vector<LabDiagramView::Tick> LabDiagramView::otherTicksFor(const LabPlot& p, Language language) const
{
    std::vector<Tick> out;
    const auto axes = otherAxes(p);
    const QRectF area = plotArea(p);
    const QFontMetricsF metrics(font());
    for (const bool time : {true, false}) {
        const std::optional<QLineF>& axis = axes[time ? 0 : 1];
        if (!axis)
            continue;
        // Its events (v, 0) or (0, v) where the observer sees them: where the
        // hyperbolae t² − x² = v² (or, in Galileo's physics, its clocks and
        // rulers) put its units.
        auto point = [&](double v) {
            const spacetime::Point e =
                m_observer.fromReference(m_other->toReference(time ? spacetime::Point{v, 0} : spacetime::Point{0, v}));
            return p.point(e.t, e.x);
        };
        const QPointF zero = point(0), unit = point(1) - zero;
        const double perUnit = std::hypot(unit.x(), unit.y());
        if (!(perUnit > 0) || !std::isfinite(perUnit))
            continue;
        auto valueAt = [&](const QPointF& at) {
            const QPointF d = at - zero;
            return (d.x() * unit.x() + d.y() * unit.y()) / (perUnit * perUnit);
        };
        // The widest number and a space between two ticks.
        double need = 2 * metrics.height();
        for (int tries = 0; tries < 4; ++tries) {
            const double step = spacetime::tickStep(perUnit, need);
            std::vector<Tick> found;
            double widest = 0;
            for (double v : spacetime::ticksIn(valueAt(axis->p1()), valueAt(axis->p2()), step)) {
                const QPointF at = point(v);
                if (std::fabs(v) < 1e-12 || !area.contains(at))
                    continue; // the origin is the observer's to number
                found.push_back({time, v, at, labtext::number(v, language)});
                widest = std::max(widest, metrics.horizontalAdvance(found.back().text));
            }
            const double wanted = std::max(need, widest + metrics.height());
            if (step * perUnit >= wanted * (1 - 1e-9) || tries == 3) {
                out.insert(out.end(), found.begin(), found.end());
                break;
            }
            need = wanted;
        }
    }
    return out;
}

// A short stroke across the other frame's axis at a tick.
QLineF LabDiagramView::otherStroke(const Tick& tick, const LabPlot& p) const
{
    const spacetime::Point a = m_observer.fromReference(m_other->toReference({0, 0}));
    const spacetime::Point b =
        m_observer.fromReference(m_other->toReference(tick.time ? spacetime::Point{1, 0} : spacetime::Point{0, 1}));
    const QPointF along = p.point(b.t, b.x) - p.point(a.t, a.x);
    const double length = std::hypot(along.x(), along.y());
    const QPointF across =
        length > 0 ? QPointF(-along.y(), along.x()) * (OtherTickHalf * m_zoom / length) : QPointF();
    return QLineF(tick.at - across, tick.at + across);
}

// Dashed, over the worldlines so that one lying on a worldline still shows
// its dashes; its ticks solid across it.
void LabDiagramView::drawOtherAxes(QPainter& painter, const LabPlot& p, Language language) const
{
    if (!otherShown())
        return;
    const QColor colour = m_colours.pen(OtherAxesColor);
    painter.setPen(QPen(colour, m_colours.lineWidth(1.5 * m_zoom), Qt::DashLine));
    for (const std::optional<QLineF>& axis : otherAxes(p))
        if (axis)
            painter.drawLine(*axis);
    painter.setPen(QPen(colour, m_colours.lineWidth(1.5 * m_zoom)));
    const QRectF area = plotArea(p);
    for (const Tick& t : otherTicksFor(p, language))
        if (const auto inside = bridge::QtLabelPlacer::clipped(otherStroke(t, p), area))
            painter.drawLine(*inside);
}

int LabDiagramView::widthFor(int height) const
{
    plot(); // the room its time numbers take, as now
    const double margin = Margin * m_zoom;
    const double high = std::max(1.0, height - 1.5 * margin);
    return int(std::ceil(high * m_places.length() / std::max(1e-12, m_times.length()) + m_plotLeft + margin / 2));
}

QRectF LabDiagramView::plotArea(const LabPlot& p) const
{
    return QRectF(p.point(m_times.to, m_places.from), p.point(m_times.from, m_places.to));
}

bool LabDiagramView::isFree(const QRectF& box) const
{
    if (!m_bounds.contains(box))
        return false;
    auto meets = [&box](const QRectF& other) { return other.intersects(box); };
    return std::none_of(m_labels.begin(), m_labels.end(), [&](const Label& l) { return meets(l.box); })
        && std::none_of(m_dotBoxes.begin(), m_dotBoxes.end(), meets)
        && std::none_of(m_keptClear.begin(), m_keptClear.end(),
                        [&box](const QLineF& line) { return bridge::QtLabelPlacer::crosses(line, box); });
}

std::optional<LabDiagramView::Written> LabDiagramView::takePlace(const QFontMetricsF& metrics, const QString& text,
                                                                 double textWidth, QPointF point, QPointF offset,
                                                                 double clear, const QColor& colour)
{
    // On whole pixels, so that its box's edges are sharp.
    const QSizeF size(std::ceil(textWidth + 2 * LabelPadding), std::ceil(metrics.height()));
    point = QPointF(std::round(point.x()), std::round(point.y()));
    // As asked, mirrored left of the point, above or below it, both, then
    // centred over or under it; then the same pushed inside the plot.
    const double w = size.width(), h = size.height();
    const QPointF corners[] = {offset,
                               {-offset.x() - w, offset.y()},
                               {offset.x(), -offset.y() - h},
                               {-offset.x() - w, -offset.y() - h},
                               {-w / 2, -clear - h},
                               {-w / 2, clear}};
    auto inside = [this](QRectF box) {
        box.moveLeft(std::clamp(box.left(), m_bounds.left(), std::max(m_bounds.left(), m_bounds.right() - box.width())));
        box.moveTop(std::clamp(box.top(), m_bounds.top(), std::max(m_bounds.top(), m_bounds.bottom() - box.height())));
        return box;
    };
    for (const bool pushed : {false, true})
        for (const QPointF& corner : corners) {
            QRectF box(point + QPointF(std::round(corner.x()), std::round(corner.y())), size);
            if (pushed)
                box = inside(box);
            if (isFree(box)) {
                m_labels.push_back({text, box, false, {}});
                return Written{m_labels.back(), box.topLeft() + QPointF(LabelPadding, metrics.ascent()), colour};
            }
        }
    return std::nullopt;
}

// An axis' name or the note: its text starting at `at`, on its base line,
// where it has room; `drawUnder` writes it on its box over the lines.
bool LabDiagramView::placeLabel(QPainter& painter, const QString& text, QPointF at)
{
    const QFontMetricsF metrics(painter.font());
    const std::optional<Written> placed = takePlace(metrics, text, metrics.horizontalAdvance(text), at,
                                                    QPointF(-LabelPadding, -metrics.ascent()), 0,
                                                    painter.pen().color());
    // Written once the lines are drawn, over them.
    if (placed)
        m_axisNames.push_back(*placed);
    return bool(placed);
}

void LabDiagramView::layoutNow(const LabPlot& p)
{
    m_labels = m_stillLabels;
    const QFontMetricsF metrics(font());
    const QString text = tr("maintenant");
    if (m_nowWidth < 0)
        m_nowWidth = metrics.horizontalAdvance(text);
    // Above its line by its left end, or farther along it; else over dots,
    // which are drawn over it.
    const QRectF area = plotArea(p);
    auto along = [&] {
        for (int eighth = 0; eighth <= 8 && !m_now; ++eighth) {
            const QPointF point(area.left() + eighth * area.width() / 8, p.py(m_time));
            m_now = takePlace(metrics, text, m_nowWidth, point, QPointF(1, -3 - metrics.ascent()), 2, m_colours.pen(NowColor));
        }
    };
    m_now.reset();
    along();
    if (!m_now) {
        const std::vector<QRectF> dots = std::exchange(m_dotBoxes, {});
        along();
        m_dotBoxes = dots;
    }
    m_nowValid = true;
}

// Where the "maintenant" line at `time` paints, with its antialiasing.
QRect LabDiagramView::nowBand(const LabPlot& p, double time) const
{
    const QPointF from = p.point(time, m_places.from), to = p.point(time, m_places.to);
    const double half = 3 * m_zoom;
    return QRectF(from.x() - 2 * m_zoom, from.y() - half, to.x() - from.x() + 4 * m_zoom, 2 * half).toAlignedRect();
}

// A worldline from where it enters the diagram's times to where it leaves,
// through the joints of its pieces, in the observer's coordinates.
void LabDiagramView::paintLine(QPainter& painter, const ObserverSlice& slice, const LabPlot& p, const Worldline& line)
{
    // Cut to the plot, not only clipped: a saved drawing keeps no part of it
    // over the numbers.
    const QRectF area = plotArea(p);
    const std::vector<QPointF> joints = lineJoints(slice, p, line);
    for (std::size_t i = 1; i < joints.size(); ++i)
        if (const auto inside = bridge::QtLabelPlacer::clipped(QLineF(joints[i - 1], joints[i]), area))
            painter.drawLine(*inside);
}

void LabDiagramView::addLine(std::vector<QLineF>& lines, const ObserverSlice& slice, const LabPlot& p,
                             const Worldline& line) const
{
    // Cut to the plot, as paintLine's are.
    const QRectF area = plotArea(p);
    const std::vector<QPointF> joints = lineJoints(slice, p, line);
    for (std::size_t i = 1; i < joints.size(); ++i)
        if (const auto inside = bridge::QtLabelPlacer::clipped(QLineF(joints[i - 1], joints[i]), area))
            lines.push_back(*inside);
}

std::vector<QPointF> LabDiagramView::lineJoints(const ObserverSlice& slice, const LabPlot& p,
                                                const Worldline& line) const
{
    std::vector<QPointF> joints;
    if (line.pieces().empty())
        return joints;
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
    for (const spacetime::Point& e : events)
        joints.push_back(p.point(e.t, e.x));
    return joints;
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
    m_under.fill(m_colours.ground(Qt::white));
    m_dots.setDevicePixelRatio(ratio);
    m_dots.fill(Qt::transparent);
    m_stale = false;
    m_stillLanguage = language;
    {
        QPainter under(&m_under);
        drawUnder(under, p, language);
    }
    placeNames(p, language);
    QPainter dots(&m_dots);
    drawDots(dots, p, ratio);
    drawNames(dots);
}

// Into the kept images, laid out once in the cache (the same numbers and
// names come back at each change of observer); as a painter writes it on
// any other device.
void LabDiagramView::write(QPainter& painter, QPointF baseline, const QString& text)
{
    if (painter.device() && painter.device()->devType() == QInternal::Image)
        m_texts.draw(painter, baseline, m_texts.text(text, painter.font()));
    else
        painter.drawText(baseline, text);
}

// Laid straight onto the kept image's pixels (far cheaper than a painter's
// stroke, see LabLines.h); drawn as vectors on any other device.
void LabDiagramView::solidLines(QPainter& painter, const std::vector<QLineF>& lines, double width,
                                const QColor& colour, const QRectF& clip)
{
    if (QPaintDevice* device = painter.device(); device && device->devType() == QInternal::Image) {
        auto* image = static_cast<QImage*>(device);
        if (image->format() == QImage::Format_RGB32) {
            lablines::draw(*image, lines, width, colour, clip);
            return;
        }
    }
    painter.setPen(QPen(colour, width));
    painter.drawLines(lines.data(), int(lines.size()));
}

// The frame, the axes, the worldlines and the light lines.
void LabDiagramView::drawUnder(QPainter& painter, const LabPlot& p, Language language)
{
    m_labels.clear();
    m_keptClear.clear();
    m_axisNames.clear();
    m_dotBoxes.clear();
    painter.save();
    painter.setFont(font());
    painter.setRenderHint(QPainter::Antialiasing);
    const ObserverSlice slice(*m_experiment, m_observer);
    const QRectF area = plotArea(p);
    // Labels inside the frame, clear of its line, on whole pixels.
    const QPointF topLeft(std::ceil(area.left() + 1), std::ceil(area.top() + 1));
    m_bounds = QRectF(topLeft, QPointF(std::floor(area.right() - 1), std::floor(area.bottom() - 1)));
    drawAxes(painter, p, language);
    painter.setPen(m_colours.pen(QColor(200, 200, 200)));
    painter.drawRect(area);

    // Axes through the origin where it is in view, named after the observer.
    painter.setPen(QPen(m_colours.pen(AxesColor), m_colours.lineWidth(m_zoom)));
    if (m_times.from <= 0 && m_times.to >= 0)
        painter.drawLine(p.point(0, m_places.from), p.point(0, m_places.to));
    if (m_places.from <= 0 && m_places.to >= 0)
        painter.drawLine(p.point(m_times.from, 0), p.point(m_times.to, 0));
    painter.setPen(m_colours.pen(NumberColor));
    placeLabel(painter, QStringLiteral("x′"), p.point(0, m_places.to) + QPointF(-14, -4));
    placeLabel(painter, QStringLiteral("t′"), QPointF(area.left() + 4, area.top() + 14));

    const std::vector<Event>& events = m_experiment->events();
    const bool named = int(events.size()) <= LabelCap;
    if (!named) {
        // Thousands of names would cover one another: say they are hidden.
        const QString note = tr("%1 événements : noms masqués").arg(labtext::number(double(events.size()), language));
        const QFontMetricsF metrics(painter.font());
        painter.setPen(m_colours.pen(QColor(90, 90, 90)));
        placeLabel(painter, note, QPointF(area.right() - 4 - metrics.horizontalAdvance(note), area.bottom() - 4));
    }

    painter.setClipRect(area);
    std::vector<QLineF> lines;
    for (const ClockLine& clock : m_experiment->clocks())
        addLine(lines, slice, p, clock.line);
    // A mirror's worldline is drawn like a clock's.
    for (const MirrorLine& mirror : m_experiment->mirrors())
        addLine(lines, slice, p, mirror.line);
    solidLines(painter, lines, m_colours.lineWidth(1.5 * m_zoom), m_colours.pen(LineColor), area);
    painter.setPen(QPen(m_colours.pen(LineColor), m_colours.lineWidth(m_zoom), Qt::DashLine));
    for (const TrainBody& train : m_experiment->trains()) {
        paintLine(painter, slice, p, train.rear);
        paintLine(painter, slice, p, train.front);
    }
    // Pulses sent along the same ray (same speed, same place at t = 0) are
    // one line from the first emission: a blinking source's pulses often
    // follow one another's rays, and each line costs a stroke.
    const std::vector<Pulse>& pulses = m_experiment->pulses();
    std::vector<std::size_t> drawn;
    std::map<std::pair<double, double>, std::size_t> rays; // (speed, place at 0) -> drawn index
    for (std::size_t i = 0; i < pulses.size(); ++i) {
        const Pulse& pulse = pulses[i];
        // One a mirror stops is a segment of its own.
        if (std::isfinite(pulse.end)) {
            drawn.push_back(i);
            continue;
        }
        const auto ray = std::make_pair(pulse.speed, pulse.emission.x - pulse.speed * pulse.emission.t);
        const auto [found, added] = rays.emplace(ray, drawn.size());
        if (added)
            drawn.push_back(i);
        else if (pulse.emission.t < pulses[drawn[found->second]].emission.t)
            drawn[found->second] = i;
    }
    lines.clear();
    for (std::size_t i : drawn) {
        const Pulse& pulse = pulses[i];
        const spacetime::Point from = slice.observed(pulse.emission);
        spacetime::Point to;
        if (std::isfinite(pulse.end)) {
            to = slice.observed({pulse.end, pulse.emission.x + pulse.speed * (pulse.end - pulse.emission.t)});
            if (to.t > m_times.to) {
                const std::optional<double> x = slice.pulseAt(pulse, m_times.to);
                if (!x)
                    continue;
                to = {m_times.to, *x};
            }
        } else {
            const std::optional<double> x = slice.pulseAt(pulse, m_times.to);
            if (!x)
                continue;
            to = {m_times.to, *x};
        }
        if (const auto inside =
                bridge::QtLabelPlacer::clipped(QLineF(p.point(from.t, from.x), p.point(to.t, to.x)), area))
            lines.push_back(*inside);
    }
    const std::size_t every = lines.size();
    spaceOut(lines, LightGap * m_zoom);
    solidLines(painter, lines, m_colours.lineWidth(1.5 * m_zoom), m_colours.pen(LightColor), area);
    if (lines.size() < every) {
        // Say that some are left out, on a light box over the lines.
        // Left out, light lines closer than a few pixels: how many are drawn.
        const QString note = tr("lumière : %1 lignes sur %2")
                                 .arg(labtext::number(double(lines.size()), language),
                                      labtext::number(double(every), language));
        const QFontMetricsF metrics(painter.font());
        const QColor colour = m_colours.pen(QColor(90, 90, 90));
        // By the bottom's left corner, else over the line at the bottom's right.
        const double width = metrics.horizontalAdvance(note);
        for (const QPointF at : {QPointF(area.left() + 4, area.bottom() - 4),
                                 QPointF(area.right() - 4 - width, area.bottom() - 8 - metrics.height())})
            if (const std::optional<Written> placed =
                    takePlace(metrics, note, width, at, QPointF(-LabelPadding, -metrics.ascent()), 0, colour)) {
                painter.fillRect(placed->label.box, m_colours.ground(LabelGround));
                painter.setPen(colour);
                painter.drawText(placed->at, note);
                break;
            }
    }
    drawSeenBy(painter, slice, p, area);
    drawOtherAxes(painter, p, language);
    // The axes' names and the note on their boxes, over the lines.
    for (const Written& w : m_axisNames) {
        painter.fillRect(w.label.box, m_colours.ground(LabelGround));
        painter.setPen(w.colour);
        write(painter, w.at, w.label.text);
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
        stampDots(m_dots, events, slice, p, ratio, dotRadius(), m_laid, m_colours.pen(EventColor));
        return;
    }
    dots.save();
    dots.setRenderHint(QPainter::Antialiasing);
    dots.setPen(Qt::NoPen);
    dots.setBrush(m_colours.pen(EventColor));
    for (const Event& event : events) {
        const spacetime::Point e = slice.observed(event.at);
        dots.drawEllipse(p.point(e.t, e.x), dotRadius(), dotRadius());
    }
    dots.restore();
}

// The clocks' names at the top of their lines (a line is read by its name),
// the other frame's axes' names and numbers, then the events' names (up to
// the cap) by their dots: each beside its point where it has room, clear of
// the worldlines where it can be, else farther out with a leader line back
// to its point; left out when nothing is free. "maintenant" goes where these
// leave room.
void LabDiagramView::placeNames(const LabPlot& p, Language language)
{
    m_names.clear();
    m_nowWidth = -1; // measured again, in the font and language of now
    const QFontMetricsF metrics(font());
    const ObserverSlice slice(*m_experiment, m_observer);
    const std::vector<Event>& events = m_experiment->events();
    const bool named = int(events.size()) <= LabelCap;
    bridge::QtLabelPlacer placer(m_bounds, dotRadius() + 2 * m_zoom);
    // The axes' names and the notes written by now.
    for (const Label& l : m_labels)
        placer.addObstacle(l.box);
    std::vector<QPointF> dots;
    if (named)
        for (const Event& event : events) {
            const spacetime::Point e = slice.observed(event.at);
            dots.push_back(p.point(e.t, e.x));
            m_dotBoxes.push_back(QRectF(dots.back() - QPointF(dotRadius(), dotRadius()), QSizeF(2, 2) * dotRadius()));
            placer.addObstacle(m_dotBoxes.back());
        }
    // Every worldline and the other frame's axes with their ticks, which a
    // name keeps off where it has room.
    const double spare = m_zoom + 1;
    auto keepOff = [&](const Worldline& line) {
        const std::vector<QPointF> joints = lineJoints(slice, p, line);
        for (std::size_t i = 1; i < joints.size(); ++i)
            placer.addClearLine(QLineF(joints[i - 1], joints[i]), spare, bridge::QtLabelPlacer::Keep::WhereRoom);
    };
    for (const ClockLine& clock : m_experiment->clocks())
        keepOff(clock.line);
    for (const TrainBody& train : m_experiment->trains()) {
        keepOff(train.rear);
        keepOff(train.front);
    }
    const std::vector<Tick> otherTicks = otherTicksFor(p, language);
    const auto axes = otherAxes(p);
    for (const std::optional<QLineF>& axis : axes)
        if (axis)
            placer.addClearLine(*axis, spare, bridge::QtLabelPlacer::Keep::WhereRoom);
    for (const Tick& t : otherTicks)
        placer.addClearLine(otherStroke(t, p), spare, bridge::QtLabelPlacer::Keep::WhereRoom);

    auto sizeOf = [&](const QString& text) {
        return QSizeF(std::ceil(metrics.horizontalAdvance(text) + 2 * LabelPadding), std::ceil(metrics.height()));
    };
    auto written = [&](const QString& text, const bridge::QtLabelPlacer::Placed& placed, const QColor& colour) {
        m_labels.push_back({text, placed.box, placed.leader, placed.anchor});
        m_names.push_back({m_labels.back(), placed.box.topLeft() + QPointF(LabelPadding, metrics.ascent()), colour});
    };
    // Off the worldlines, as far out as `far` rings (with a leader line);
    // else near its point over them.
    auto name = [&](const QString& text, const std::vector<QPointF>& anchors, const QColor& colour, int far) {
        using Keep = bridge::QtLabelPlacer::Keep;
        for (const auto& [keep, rings] : {std::pair{Keep::WhereRoom, far}, std::pair{Keep::Always, NearRings}})
            if (const auto placed = placer.tryPlace(sizeOf(text), anchors, std::nullopt, keep, rings)) {
                written(text, *placed, colour);
                return;
            }
    };
    const std::vector<ClockLine>& clocks = m_experiment->clocks();
    for (const ClockLine& clock : clocks) {
        std::optional<spacetime::Point> at = slice.crossing(clock.line, m_times.to);
        if (!at && std::isfinite(clock.line.end()))
            at = spacetime::Point{clock.line.end(), *clock.line.position(clock.line.end())};
        if (!at)
            continue;
        const spacetime::Point e = slice.observed(*at);
        // Near the top of its line: a clock's name far along a leader line
        // among many clocks' lines would be read as another's.
        name(clock.name.in(language), {p.point(e.t, e.x)}, m_colours.pen(LineColor), NearRings);
    }
    // The other frame's axes named by their ends, upwards and to the right.
    const QColor other = m_colours.pen(OtherAxesColor);
    for (std::size_t i = 0; i < axes.size(); ++i) {
        if (!axes[i])
            continue;
        const QLineF& axis = *axes[i];
        const bool timeAxis = i == 0;
        const bool first = timeAxis ? axis.p1().y() < axis.p2().y() : axis.p1().x() > axis.p2().x();
        const QPointF end = first ? axis.p1() : axis.p2(), start = first ? axis.p2() : axis.p1();
        std::vector<QPointF> anchors;
        for (double f : {0.02, 0.1, 0.2, 0.3})
            anchors.push_back(end + (start - end) * f);
        name((timeAxis ? tr("t″ (%1)") : tr("x″ (%1)")).arg(m_otherName), anchors, other, NearRings);
    }
    for (std::size_t i = 0; i < dots.size(); ++i)
        name(m_experiment->name(events[i]).in(language), {dots[i]}, m_colours.pen(EventColor), FarRings);
    // The other frame's numbers right by their ticks or not at all: one drawn
    // away from its tick would seem to number another.
    for (const Tick& t : otherTicks)
        if (const auto placed = placer.placeBeside(sizeOf(t.text), {t.at}))
            written(t.text, *placed, other);
    m_stillLabels = m_labels;
    // "maintenant" keeps off the leader lines, drawn over it.
    m_keptClear.clear();
    for (const Written& w : m_names)
        if (w.label.leader)
            m_keptClear.push_back(leader(w.label));
}

// The names on their light boxes, whole: the lines behind do not cross their
// letters; the leader lines first, under every box.
void LabDiagramView::drawNames(QPainter& painter)
{
    painter.save();
    painter.setFont(font());
    for (const Written& w : m_names)
        if (w.label.leader) {
            painter.setPen(QPen(w.colour, m_colours.lineWidth(m_zoom)));
            painter.drawLine(leader(w.label));
        }
    for (const Written& w : m_names) {
        painter.fillRect(w.label.box, m_colours.ground(LabelGround));
        painter.setPen(w.colour);
        write(painter, w.at, w.label.text);
    }
    painter.restore();
}

void LabDiagramView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    if (!m_experiment) {
        painter.fillRect(rect(), m_colours.ground(Qt::white));
        m_labels.clear();
        m_nowValid = false;
        return;
    }
    const LabPlot p = plot();
    const Language language = labtext::language();
    // Drawn into an SVG or a PDF (a worksheet), everything is drawn as
    // vectors; on screen the still parts come from the kept images, copied
    // where the paint is asked only.
    const bool vectors = painter.paintEngine() && painter.paintEngine()->type() != QPaintEngine::Raster;
    // Printed and saved pictures keep the design's colours, whatever the screen shows.
    m_colours.design = vectors;
    // Each image's own ratio, read as it is copied: before the first paint
    // there is no image yet, and the one made for this paint has the screen's.
    // At a ratio of whole pixels each rectangle asked for is copied alone;
    // at another (1.25, 1.5) a rectangle's edges fall inside device pixels,
    // and the image is drawn whole under a clip, pixel for pixel.
    auto copy = [&](const QImage& image) {
        const qreal ratio = image.devicePixelRatio();
        if (ratio != std::round(ratio)) {
            painter.save();
            painter.setClipRegion(event->region());
            painter.drawImage(QPointF(0, 0), image);
            painter.restore();
            return;
        }
        for (const QRect& r : event->region())
            painter.drawImage(QRectF(r), image, QRectF(QPointF(r.topLeft()) * ratio, QSizeF(r.size()) * ratio));
    };
    if (vectors) {
        painter.fillRect(rect(), m_colours.ground(Qt::white));
        drawUnder(painter, p, language);
        placeNames(p, language);
        m_nowValid = false;
    } else {
        if (m_stale || language != m_stillLanguage || m_under.deviceIndependentSize() != QSizeF(size())) {
            paintStill(p, language);
            m_nowValid = false;
        }
        copy(m_under);
    }
    if (!m_nowValid)
        layoutNow(p);

    painter.setRenderHint(QPainter::Antialiasing);
    painter.save();
    painter.setClipRect(plotArea(p));
    painter.setPen(QPen(m_colours.pen(NowColor), m_colours.lineWidth(1.5 * m_zoom), Qt::DashLine));
    painter.drawLine(p.point(m_time, m_places.from), p.point(m_time, m_places.to));
    painter.restore();
    // On a light box, as the names; on screen laid out from the cache, and
    // only where the paint is asked for: it mostly stays where it was while
    // the time alone moves.
    if (m_now && event->region().intersects(m_now->label.box.toAlignedRect().adjusted(-2, -2, 2, 2))) {
        painter.fillRect(m_now->label.box, m_colours.ground(LabelGround));
        painter.setPen(m_colours.pen(NowColor));
        if (vectors)
            painter.drawText(m_now->at, m_now->label.text);
        else
            m_texts.draw(painter, m_now->at, m_texts.text(m_now->label.text, painter.font()));
    }

    if (vectors) {
        drawDots(painter, p, 0);
        drawNames(painter);
    } else {
        copy(m_dots);
    }

    // The event chosen in the table, ringed over its dot.
    m_markedAt.reset();
    if (m_marked >= 0 && m_marked < int(m_experiment->events().size())) {
        const spacetime::Point e = ObserverSlice(*m_experiment, m_observer)
                                       .observed(m_experiment->events()[std::size_t(m_marked)].at);
        const QPointF at = p.point(e.t, e.x);
        if (std::isfinite(at.x()) && std::isfinite(at.y())) {
            painter.save();
            painter.setClipRect(plotArea(p));
            painter.setPen(QPen(rgb(spacetime::palette::Selected), 2 * m_zoom));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(at, markRadius(), markRadius());
            painter.restore();
            m_markedAt = at;
        }
    }
}

int LabDiagramView::nextEvent(int direction) const
{
    if (!m_experiment || m_experiment->events().empty())
        return -1;
    const auto& events = m_experiment->events();
    std::vector<std::pair<double, int>> order;
    order.reserve(events.size());
    for (std::size_t i = 0; i < events.size(); ++i)
        order.emplace_back(m_observer.fromReference(events[i].at).t, int(i));
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    const auto at = std::find_if(order.begin(), order.end(), [this](const auto& e) { return e.second == m_marked; });
    if (at == order.end())
        return direction > 0 ? order.front().second : order.back().second;
    const long i = std::clamp(long(at - order.begin()) + (direction > 0 ? 1 : -1), 0L, long(order.size()) - 1);
    return order[std::size_t(i)].second;
}

namespace {
int upOrDown(const QKeyEvent* key)
{
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return 0;
    return key->key() == Qt::Key_Up ? 1 : key->key() == Qt::Key_Down ? -1 : 0;
}
} // namespace

bool LabDiagramView::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride && upOrDown(static_cast<QKeyEvent*>(event)) != 0) {
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

void LabDiagramView::keyPressEvent(QKeyEvent* event)
{
    if (const int direction = upOrDown(event)) {
        if (const int next = nextEvent(direction); next >= 0)
            emit eventStepped(next);
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void LabDiagramView::setMarked(int event)
{
    if (event == m_marked)
        return;
    m_marked = event;
    update();
}
