#include "diagram/SpacetimeDiagramView.h"

#include "spacetime/LabelPlacer.h"
#include "spacetime/NumberText.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLocale>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <algorithm>
#include <cmath>

using namespace spacetime;

namespace {

const QColor ClockColour(30, 90, 200);
const QColor BodyColour(60, 60, 60);
const QColor SignalColour(230, 120, 0);
const QColor LightColour(240, 190, 60);
const QColor OtherAxesColour(0, 150, 70);
const QColor NowColour(210, 0, 0);
const QColor ReadingColour(150, 0, 0);
const QColor GridColour(232, 232, 232);
constexpr double TickHalf = 5; // half the length of a clock's second stroke

QString translated(const char* text)
{
    return QCoreApplication::translate("Spacetime", text);
}

// A round step for about `count` grid lines over `span`.
double gridStep(double span, int count)
{
    const double raw = span / count;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (raw <= m * power)
            return m * power;
    return 10 * power;
}

QPointF at(const DiagramScale& s, Point p)
{
    return {s.pixelX(p.x), s.pixelY(p.t)};
}

} // namespace

SpacetimeDiagramView::SpacetimeDiagramView(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(tr("Diagramme d'espace-temps"));
}

void SpacetimeDiagramView::setLesson(const LessonModel* lesson, long frame)
{
    if (lesson == m_lesson && frame == m_frame)
        return;
    // A new frame of the same lesson with no new event moves only the line
    // "maintenant": repaint where it was and where it goes, if it moves.
    const bool sameStill = lesson && lesson == m_lesson && lesson->reachedCount(frame) == lesson->reachedCount(m_frame);
    m_lesson = lesson;
    m_frame = frame;
    if (!sameStill || !isVisible() || m_stillKey.size != size()) {
        update();
        return;
    }
    const NowMark mark = nowMark(rect(), scaleFor(rect()));
    // Kept for the paint that follows, which draws this very mark.
    m_nextMark = mark;
    m_nextMarkKey = markKey();
    if (!(mark == m_shownMark))
        update(m_shownMark.region(m_zoom) + mark.region(m_zoom));
}

SpacetimeDiagramView::MarkKey SpacetimeDiagramView::markKey() const
{
    return {m_lesson, m_frame, m_fraction, m_otherAxes, m_zoom, size(), QLocale().name() + font().key(), m_readingsShown};
}

void SpacetimeDiagramView::setFraction(double fraction)
{
    m_fraction = fraction;
    update();
}

QFont SpacetimeDiagramView::zoomedFont(QFont font, double zoom)
{
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * zoom);
    else
        font.setPixelSize(std::max(1, int(std::lround(font.pixelSize() * zoom))));
    return font;
}

void SpacetimeDiagramView::setZoom(double zoom)
{
    zoom = std::clamp(zoom, MinZoom, MaxZoom);
    if (zoom == m_zoom)
        return;
    m_zoom = zoom;
    setFont(zoomedFont(QApplication::font(), zoom));
    m_stillKey = StillKey();
    update();
}

void SpacetimeDiagramView::setReadingsShown(bool shown)
{
    m_readingsShown = shown;
    update();
}

void SpacetimeDiagramView::setOtherAxes(bool shown)
{
    m_otherAxes = shown;
    update();
}

QRectF SpacetimeDiagramView::plotArea(const QRectF& area) const
{
    // Room for the scale and titles, growing with the text.
    return area.adjusted(58 * m_zoom, 26 * m_zoom, -18 * m_zoom, -40 * m_zoom);
}

DiagramScale SpacetimeDiagramView::scaleFor(const QRectF& area) const
{
    const QRectF plot = plotArea(area);
    if (!m_lesson)
        return {};
    return DiagramScale(m_lesson->extent(m_fraction), plot.left(), plot.top(), plot.width(), plot.height(),
                        m_lesson->boost.c() == 1.0);
}

void SpacetimeDiagramView::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    const QRectF area = rect();
    if (!m_lesson) {
        p.fillRect(area, Qt::white);
        p.drawText(area, Qt::AlignCenter, tr("Choisissez une leçon dans le menu « Sujets »."));
        return;
    }
    const DiagramScale s = scaleFor(area);
    const StillKey key{m_lesson, m_lesson->reachedCount(m_frame), m_fraction, m_otherAxes, size(), devicePixelRatioF()};
    if (!(key == m_stillKey)) {
        QImage still(size() * devicePixelRatioF(), QImage::Format_RGB32);
        still.setDevicePixelRatio(devicePixelRatioF());
        QPainter sp(&still);
        drawStill(sp, area, s);
        sp.end();
        m_still = std::move(still);
        m_stillKey = key;
    }
    const qreal ratio = m_still.devicePixelRatio();
    for (const QRect& r : event->region())
        p.drawImage(r, m_still, QRectF(QPointF(r.topLeft()) * ratio, QSizeF(r.size()) * ratio));
    m_shownMark = m_nextMarkKey == markKey() ? m_nextMark : nowMark(area, s);
    drawNow(p, area, m_shownMark);
}

void SpacetimeDiagramView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        m_stillKey = StillKey(); // its texts are drawn again in the new language
        update();
    }
    QWidget::changeEvent(event);
}

void SpacetimeDiagramView::render(QPainter& p, const QRectF& area) const
{
    if (!m_lesson) {
        p.fillRect(area, Qt::white);
        return;
    }
    const DiagramScale s = scaleFor(area);
    p.save();
    p.setFont(font());
    drawStill(p, area, s);
    drawNow(p, area, nowMark(area, s));
    p.restore();
}

void SpacetimeDiagramView::drawStill(QPainter& p, const QRectF& area, const DiagramScale& s) const
{
    const LessonModel& m = *m_lesson;
    const QRectF plot = plotArea(area);
    p.fillRect(area, Qt::white);
    p.setRenderHint(QPainter::Antialiasing, true);

    // Grid and scale, in the frame shown.
    const double tLo = s.timeAt(plot.bottom()), tHi = s.timeAt(plot.top());
    const double xLo = s.positionAt(plot.left()), xHi = s.positionAt(plot.right());
    const double tStep = gridStep(tHi - tLo, 6), xStep = gridStep(xHi - xLo, 6);
    const QFontMetricsF fm(p.font());
    p.setPen(QPen(GridColour, 1));
    for (double t = std::ceil(tLo / tStep) * tStep; t <= tHi; t += tStep) {
        p.setPen(QPen(GridColour, 1));
        p.drawLine(QPointF(plot.left(), s.pixelY(t)), QPointF(plot.right(), s.pixelY(t)));
        p.setPen(Qt::black);
        const QString label = numberText(t, QLocale(), decimalsForStep(tStep));
        p.drawText(QPointF(plot.left() - 6 - fm.horizontalAdvance(label), s.pixelY(t) + fm.ascent() / 2 - 1), label);
    }
    for (double x = std::ceil(xLo / xStep) * xStep; x <= xHi; x += xStep) {
        p.setPen(QPen(GridColour, 1));
        p.drawLine(QPointF(s.pixelX(x), plot.top()), QPointF(s.pixelX(x), plot.bottom()));
        p.setPen(Qt::black);
        const QString label = numberText(x, QLocale(), decimalsForStep(xStep));
        p.drawText(QPointF(s.pixelX(x) - fm.horizontalAdvance(label) / 2, plot.bottom() + fm.ascent() + 4), label);
    }
    const bool moving = m_fraction >= 0.5;
    const QString prime = moving ? QStringLiteral("′") : QString();
    p.drawText(QPointF(plot.left() - 50 * m_zoom, plot.top() - 10 * m_zoom),
               tr("t%1 (%2)").arg(prime, translated(m.units.time)));
    const QString xTitle = tr("x%1 (%2)").arg(prime, translated(m.units.distance));
    p.drawText(QPointF(plot.right() - fm.horizontalAdvance(xTitle), area.bottom() - 6 * m_zoom), xTitle);
    const QString frameTitle =
        tr("Référentiel : %1").arg(translated(moving ? m.units.movingName : m.units.restName));
    p.drawText(QPointF(plot.left() + (plot.width() - fm.horizontalAdvance(frameTitle)) / 2, plot.top() - 10 * m_zoom),
               frameTitle);
    p.setPen(QPen(Qt::gray, 1));
    p.drawRect(plot);

    p.save();
    p.setClipRect(plot);
    const Boost shown = m.boost.partial(m_fraction);
    const int reached = m.reachedCount(m_frame);
    const double reach = std::hypot(plot.width(), plot.height());

    // Light lines through the events reached, at 45 degrees. Every line is
    // cut to the plot here, not only clipped: a saved drawing keeps no part
    // of it over the scale.
    auto drawClipped = [&p, &plot](const QPointF& a, const QPointF& b) {
        if (const auto inside = LabelPlacer::clipped(QLineF(a, b), plot))
            p.drawLine(*inside);
    };
    if (m.boost.relativistic() && m.boost.c() == 1.0) {
        p.setPen(QPen(LightColour, m_zoom, Qt::DashLine));
        for (int i = 0; i < reached; ++i) {
            const QPointF e = at(s, shown.toMoving(m.events[std::size_t(i)].rest));
            drawClipped(e + QPointF(-reach, reach), e + QPointF(reach, -reach));
            drawClipped(e + QPointF(-reach, -reach), e + QPointF(reach, reach));
        }
    }

    for (const Worldline& w : m.worldlines) {
        p.setPen(QPen(colourOf(w), 2 * m_zoom));
        drawClipped(at(s, shown.toMoving(w.from)), at(s, shown.toMoving(w.to)));
    }

    // Each clock's own seconds: a short stroke across its worldline at every
    // whole unit of the time it shows.
    for (const Worldline& w : m.worldlines) {
        if (w.kind != WorldlineKind::Clock)
            continue;
        const QPointF a = at(s, shown.toMoving(w.from)), b = at(s, shown.toMoving(w.to));
        const double length = std::hypot(b.x() - a.x(), b.y() - a.y());
        if (length <= 0)
            continue;
        const QPointF across = QPointF(a.y() - b.y(), b.x() - a.x()) * (TickHalf * m_zoom / length);
        p.setPen(QPen(colourOf(w), 1.5 * m_zoom));
        for (const Point& tick : m.properTimeTicks(w, 1.0)) {
            const QPointF c = at(s, shown.toMoving(tick));
            if (plot.contains(c))
                p.drawLine(c - across, c + across);
        }
    }

    // The other frame's axes, over the worldlines so that one lying on a
    // worldline still shows its dashes.
    if (m_otherAxes) {
        p.setPen(QPen(OtherAxesColour, 1.5 * m_zoom, Qt::DashLine));
        for (const auto& axis : otherAxes(plot, s))
            if (axis)
                p.drawLine(*axis);
    }

    // The events reached so far.
    p.setBrush(Qt::black);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < reached; ++i)
        p.drawEllipse(at(s, shown.toMoving(m.events[std::size_t(i)].rest)), eventDot(), eventDot());
    p.restore();
}

QColor SpacetimeDiagramView::colourOf(const Worldline& w)
{
    return w.kind == WorldlineKind::Clock ? ClockColour : w.kind == WorldlineKind::Signal ? SignalColour : BodyColour;
}

std::array<std::optional<QLineF>, 2> SpacetimeDiagramView::otherAxes(const QRectF& plot, const DiagramScale& s) const
{
    // Its time axis (x = 0) upwards and its space axis (t = 0) to the right,
    // through the origin the two frames share, cut to the plot.
    const LessonModel& m = *m_lesson;
    const Referential other = otherIsMoving() ? Referential::Moving : Referential::Rest;
    const Boost shown = m.boost.partial(m_fraction);
    const Point o = m.boost.origin();
    const double far = 10 * std::max(std::fabs(s.timeAt(plot.top()) - s.timeAt(plot.bottom())),
                                     std::fabs(s.positionAt(plot.right()) - s.positionAt(plot.left()))) +
                       1;
    auto line = [&](Point a, Point b) {
        return QLineF(at(s, shown.toMoving(m.toRest(other, a))), at(s, shown.toMoving(m.toRest(other, b))));
    };
    return {LabelPlacer::clipped(line({o.t - far, o.x}, {o.t + far, o.x}), plot),
            LabelPlacer::clipped(line({o.t, o.x - far}, {o.t, o.x + far}), plot)};
}

SpacetimeDiagramView::NowMark SpacetimeDiagramView::nowMark(const QRectF& area, const DiagramScale& s) const
{
    const LessonModel& m = *m_lesson;
    const QRectF plot = plotArea(area);
    const Boost shown = m.boost.partial(m_fraction);
    // The instant the picture shows: one time of the pictured frame, all places.
    const double t = m.now(m_frame);
    const Extent pictured = m.extent(m.pictured == Referential::Rest ? 0 : 1);
    const double wide = 2 * (pictured.xMax - pictured.xMin) + 1;
    const QPointF a = at(s, shown.toMoving(m.toRest(m.pictured, {t, pictured.xMin - wide})));
    const QPointF b = at(s, shown.toMoving(m.toRest(m.pictured, {t, pictured.xMax + wide})));
    // A line of simultaneity is never steeper than light: it crosses both sides.
    const double slope = (b.y() - a.y()) / (b.x() - a.x());
    auto snapped = [](double y) { return std::clamp(std::round(y), -1e5, 1e5) + 0.5; };
    NowMark mark;
    mark.from = {plot.left(), snapped(a.y() + slope * (plot.left() - a.x()))};
    mark.to = {plot.right(), snapped(a.y() + slope * (plot.right() - a.x()))};
    std::vector<std::pair<QPointF, QString>> readings; // what each clock reads "maintenant"
    for (const Worldline& w : m.worldlines)
        if (const auto c = m.crossing(w, m_frame)) {
            const QPointF d = at(s, shown.toMoving(*c));
            mark.dots.push_back({std::round(d.x()) + 0.5, std::round(d.y()) + 0.5});
            if (m_readingsShown && w.kind == WorldlineKind::Clock && plot.contains(mark.dots.back()))
                readings.push_back({mark.dots.back(), tr("%1 %2").arg(numberText(m.reading(w, *c), QLocale(), 1),
                                                                      translated(m.units.time))});
        }
    placeLabels(mark, plot, s, readings);
    return mark;
}

void SpacetimeDiagramView::placeLabels(NowMark& mark, const QRectF& plot, const DiagramScale& s,
                                       const std::vector<std::pair<QPointF, QString>>& readings) const
{
    const LessonModel& m = *m_lesson;
    const Boost shown = m.boost.partial(m_fraction);
    const QFontMetricsF fm(font());
    auto sizeOf = [&fm](const QString& text) { return QSizeF(fm.horizontalAdvance(text) + 4, fm.height()); };

    LabelPlacer placer(plot.adjusted(1, 1, -1, -1), 4);
    const QLineF now(mark.from, mark.to);
    placer.addClearLine(now);
    for (const QPointF& d : mark.dots)
        placer.addObstacle(QRectF(d.x() - nowDot(), d.y() - nowDot(), 2 * nowDot(), 2 * nowDot()));
    const int reached = m.reachedCount(m_frame);
    std::vector<QPointF> events;
    for (int i = 0; i < reached; ++i) {
        events.push_back(at(s, shown.toMoving(m.events[std::size_t(i)].rest)));
        placer.addObstacle(QRectF(events.back().x() - eventDot(), events.back().y() - eventDot(), 2 * eventDot(),
                                  2 * eventDot()));
    }

    // Labels kept on the past side of the line "maintenant" where they can
    // be: the line moves away from them and never comes back. "maintenant"
    // itself goes above its line.
    const QPointF middle = (mark.from + mark.to) / 2;
    const LabelPlacer::HalfPlane future{now, middle - QPointF(0, 1e4)};
    const LabelPlacer::HalfPlane past{now, middle + QPointF(0, 1e4)};
    auto place = [&](const QString& text, const std::vector<QPointF>& anchors, const QColor& colour,
                     const std::optional<LabelPlacer::HalfPlane>& preferred) {
        const QSizeF size = sizeOf(text);
        LabelPlacer::Placed placed;
        bool done = false;
        if (preferred) {
            LabelPlacer trial = placer;
            placed = trial.place(size, anchors, preferred);
            if (placed.free) {
                placer = trial;
                done = true;
            }
        }
        if (!done)
            placed = placer.place(size, anchors);
        mark.labels.push_back({text, placed.box, placed.anchor, placed.leader, colour});
    };

    // "maintenant" by the right end of its line, where the line is in the plot.
    if (const auto inside = LabelPlacer::clipped(now, plot)) {
        const QPointF right = inside->p1().x() > inside->p2().x() ? inside->p1() : inside->p2();
        const QPointF left = inside->p1().x() > inside->p2().x() ? inside->p2() : inside->p1();
        std::vector<QPointF> anchors;
        for (double f : {0.0, 0.1, 0.25, 0.4, 0.6, 0.8})
            anchors.push_back(right + (left - right) * f);
        place(tr("maintenant"), anchors, NowColour, past);
    }

    // The clocks' readings where "maintenant" crosses them, above the line.
    for (const auto& [dot, text] : readings)
        place(text, {dot}, ReadingColour, past);

    // The other frame's axes, named where they meet the plot's edge.
    if (m_otherAxes) {
        const QString name = translated(otherIsMoving() ? m.units.movingName : m.units.restName);
        const QString prime = otherIsMoving() ? QStringLiteral("′") : QString();
        const auto axes = otherAxes(plot, s);
        for (std::size_t i = 0; i < axes.size(); ++i) {
            if (!axes[i])
                continue;
            const QLineF& axis = *axes[i];
            // The end upwards for the time axis, to the right for the space axis.
            const bool timeAxis = i == 0;
            const QPointF end = timeAxis ? (axis.p1().y() < axis.p2().y() ? axis.p1() : axis.p2())
                                         : (axis.p1().x() > axis.p2().x() ? axis.p1() : axis.p2());
            const QPointF other = end == axis.p1() ? axis.p2() : axis.p1();
            std::vector<QPointF> anchors;
            for (double f : {0.02, 0.1, 0.2, 0.3})
                anchors.push_back(end + (other - end) * f);
            place(tr("%1%2 (%3)").arg(timeAxis ? QStringLiteral("t") : QStringLiteral("x"), prime, name), anchors,
                  OtherAxesColour, std::nullopt);
        }
    }

    // The events reached so far, by their dots.
    for (int i = 0; i < reached; ++i)
        place(translated(m.events[std::size_t(i)].name), {events[std::size_t(i)]}, Qt::black, future);

    // The worldlines, near their lower end (signals at their middle), else
    // farther along.
    for (const Worldline& w : m.worldlines) {
        const auto inside = LabelPlacer::clipped(QLineF(at(s, shown.toMoving(w.from)), at(s, shown.toMoving(w.to))), plot);
        if (!inside)
            continue;
        const QPointF low = inside->p1().y() > inside->p2().y() ? inside->p1() : inside->p2();
        const QPointF high = inside->p1().y() > inside->p2().y() ? inside->p2() : inside->p1();
        std::vector<double> along = {0.08, 0.2, 0.35, 0.5, 0.65, 0.8, 0.92};
        if (w.kind == WorldlineKind::Signal)
            along = {0.5, 0.35, 0.65, 0.2, 0.8};
        std::vector<QPointF> anchors;
        for (double f : along)
            anchors.push_back(low + (high - low) * f);
        place(translated(w.name), anchors, colourOf(w), future);
    }
}

std::vector<SpacetimeDiagramView::Label> SpacetimeDiagramView::labels(const QRectF& area) const
{
    if (!m_lesson)
        return {};
    return nowMark(area, scaleFor(area)).labels;
}

QLineF SpacetimeDiagramView::nowLine(const QRectF& area) const
{
    if (!m_lesson)
        return {};
    const NowMark mark = nowMark(area, scaleFor(area));
    return QLineF(mark.from, mark.to);
}

std::vector<QRectF> SpacetimeDiagramView::dots(const QRectF& area) const
{
    std::vector<QRectF> out;
    if (!m_lesson)
        return out;
    const DiagramScale s = scaleFor(area);
    const Boost shown = m_lesson->boost.partial(m_fraction);
    for (int i = 0; i < m_lesson->reachedCount(m_frame); ++i) {
        const QPointF c = at(s, shown.toMoving(m_lesson->events[std::size_t(i)].rest));
        out.push_back(QRectF(c.x() - eventDot(), c.y() - eventDot(), 2 * eventDot(), 2 * eventDot()));
    }
    for (const QPointF& d : nowMark(area, s).dots)
        out.push_back(QRectF(d.x() - nowDot(), d.y() - nowDot(), 2 * nowDot(), 2 * nowDot()));
    return out;
}

QRegion SpacetimeDiagramView::NowMark::region(double zoom) const
{
    // A tilted line as a chain of small boxes, not one box across the plot.
    constexpr int Pieces = 24;
    QRegion r;
    for (int i = 0; i < Pieces; ++i) {
        const QPointF a = from + (to - from) * (double(i) / Pieces);
        const QPointF b = from + (to - from) * (double(i + 1) / Pieces);
        r += QRectF(a, b).normalized().adjusted(-3 * zoom, -3 * zoom, 3 * zoom, 3 * zoom).toAlignedRect();
    }
    for (const QPointF& d : dots)
        r += QRectF(d.x() - 6 * zoom, d.y() - 6 * zoom, 12 * zoom, 12 * zoom).toAlignedRect();
    for (const Label& l : labels) {
        r += l.box.adjusted(-2, -2, 2, 2).toAlignedRect();
        if (l.leader)
            r += QRectF(l.anchor, l.box.center()).normalized().adjusted(-2, -2, 2, 2).toAlignedRect();
    }
    return r;
}

void SpacetimeDiagramView::drawNow(QPainter& p, const QRectF& area, const NowMark& mark) const
{
    p.save();
    p.setClipRect(plotArea(area), Qt::IntersectClip);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(NowColour, 1.5 * m_zoom));
    if (const auto inside = LabelPlacer::clipped(QLineF(mark.from, mark.to), plotArea(area)))
        p.drawLine(*inside);
    p.setPen(Qt::NoPen);
    p.setBrush(NowColour);
    for (const QPointF& d : mark.dots)
        if (plotArea(area).contains(d))
            p.drawEllipse(d, nowDot(), nowDot());
    // The labels, on a light ground so that lines behind them do not cross
    // their letters.
    p.setFont(font());
    for (const Label& l : mark.labels) {
        if (l.leader) {
            const QPointF nearest(std::clamp(l.anchor.x(), l.box.left(), l.box.right()),
                                  std::clamp(l.anchor.y(), l.box.top(), l.box.bottom()));
            p.setPen(QPen(l.colour, 1));
            p.drawLine(l.anchor, nearest);
        }
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 210));
        p.drawRect(l.box);
        p.setPen(l.colour);
        p.drawText(l.box, Qt::AlignCenter, l.text);
    }
    p.restore();
}
