#include "diagram/SpacetimeDiagramView.h"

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
const QColor GridColour(232, 232, 232);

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
    if (!(mark == m_shownMark))
        update(m_shownMark.region() + mark.region());
}

void SpacetimeDiagramView::setFraction(double fraction)
{
    m_fraction = fraction;
    update();
}

void SpacetimeDiagramView::setOtherAxes(bool shown)
{
    m_otherAxes = shown;
    update();
}

QRectF SpacetimeDiagramView::plotArea(const QRectF& area) const
{
    return area.adjusted(58, 26, -18, -40);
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
    m_shownMark = nowMark(area, s);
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
    drawStill(p, area, s);
    drawNow(p, area, nowMark(area, s));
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
        const QString label = QLocale().toString(t, 'g', 6);
        p.drawText(QPointF(plot.left() - 6 - fm.horizontalAdvance(label), s.pixelY(t) + fm.ascent() / 2 - 1), label);
    }
    for (double x = std::ceil(xLo / xStep) * xStep; x <= xHi; x += xStep) {
        p.setPen(QPen(GridColour, 1));
        p.drawLine(QPointF(s.pixelX(x), plot.top()), QPointF(s.pixelX(x), plot.bottom()));
        p.setPen(Qt::black);
        const QString label = QLocale().toString(x, 'g', 6);
        p.drawText(QPointF(s.pixelX(x) - fm.horizontalAdvance(label) / 2, plot.bottom() + fm.ascent() + 4), label);
    }
    const bool moving = m_fraction >= 0.5;
    const QString prime = moving ? QStringLiteral("′") : QString();
    p.drawText(QPointF(plot.left() - 50, plot.top() - 10),
               tr("t%1 (%2)").arg(prime, translated(m.units.time)));
    const QString xTitle = tr("x%1 (%2)").arg(prime, translated(m.units.distance));
    p.drawText(QPointF(plot.right() - fm.horizontalAdvance(xTitle), area.bottom() - 6), xTitle);
    const QString frameTitle =
        tr("Référentiel : %1").arg(translated(moving ? m.units.movingName : m.units.restName));
    p.drawText(QPointF(plot.left() + (plot.width() - fm.horizontalAdvance(frameTitle)) / 2, plot.top() - 10),
               frameTitle);
    p.setPen(QPen(Qt::gray, 1));
    p.drawRect(plot);

    p.save();
    p.setClipRect(plot);
    const Boost shown = m.boost.partial(m_fraction);
    const int reached = m.reachedCount(m_frame);
    const double reach = std::hypot(plot.width(), plot.height());

    // Light lines through the events reached, at 45 degrees.
    if (m.boost.relativistic() && m.boost.c() == 1.0) {
        p.setPen(QPen(LightColour, 1, Qt::DashLine));
        for (int i = 0; i < reached; ++i) {
            const QPointF e = at(s, shown.toMoving(m.events[std::size_t(i)].rest));
            p.drawLine(e + QPointF(-reach, reach), e + QPointF(reach, -reach));
            p.drawLine(e + QPointF(-reach, -reach), e + QPointF(reach, reach));
        }
    }

    // The other frame's axes: its x = 0 and its t = 0 through the origin.
    if (m_otherAxes) {
        const Referential other = otherIsMoving() ? Referential::Moving : Referential::Rest;
        const Point o = m.boost.origin();
        const double far = 10 * std::max(tHi - tLo, xHi - xLo) + 1;
        auto line = [&](Point a, Point b) {
            p.drawLine(at(s, shown.toMoving(m.toRest(other, a))), at(s, shown.toMoving(m.toRest(other, b))));
        };
        p.setPen(QPen(OtherAxesColour, 1.5, Qt::DashDotLine));
        line({o.t - far, o.x}, {o.t + far, o.x}); // its time axis
        line({o.t, o.x - far}, {o.t, o.x + far}); // its space axis
        const QString p2 = other == Referential::Moving ? QStringLiteral("′") : QString();
        // Labels where the axes leave the plot, upwards and to the right.
        const QPointF tEnd = at(s, shown.toMoving(m.toRest(other, {tHi - 0.04 * (tHi - tLo), o.x})));
        const QPointF xEnd = at(s, shown.toMoving(m.toRest(other, {o.t, xHi - 0.04 * (xHi - xLo)})));
        p.setPen(OtherAxesColour);
        p.drawText(tEnd + QPointF(4, 0), QStringLiteral("t") + p2);
        p.drawText(xEnd + QPointF(0, -4), QStringLiteral("x") + p2);
    }

    // Worldlines, named near their lower end (signals at their middle), where
    // they are apart from the events.
    for (const Worldline& w : m.worldlines) {
        const QColor colour = w.kind == WorldlineKind::Clock ? ClockColour
                              : w.kind == WorldlineKind::Signal ? SignalColour
                                                                : BodyColour;
        p.setPen(QPen(colour, 2));
        const QPointF a = at(s, shown.toMoving(w.from)), b = at(s, shown.toMoving(w.to));
        p.drawLine(a, b);
        const QPointF low = a.y() > b.y() ? a : b, high = a.y() > b.y() ? b : a;
        const QPointF place = w.kind == WorldlineKind::Signal ? (a + b) / 2 : low + (high - low) * 0.08;
        const QString name = translated(w.name);
        p.setPen(colour);
        p.drawText(QPointF(std::clamp(place.x() + 6, plot.left() + 2, plot.right() - fm.horizontalAdvance(name) - 2),
                           std::clamp(place.y(), plot.top() + fm.ascent() + 2, plot.bottom() - 4)),
                   name);
    }

    // The events reached so far, named.
    p.setBrush(Qt::black);
    for (int i = 0; i < reached; ++i) {
        const SpacetimeEvent& e = m.events[std::size_t(i)];
        const QPointF c = at(s, shown.toMoving(e.rest));
        p.setPen(Qt::NoPen);
        p.drawEllipse(c, 4.5, 4.5);
        p.setPen(Qt::black);
        const QString name = translated(e.name);
        const double w = fm.horizontalAdvance(name);
        const double x = c.x() + 8 + w > plot.right() ? c.x() - 8 - w : c.x() + 8;
        p.drawText(QPointF(std::max(plot.left() + 2, x), c.y() - 6), name);
    }
    p.restore();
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
    mark.labelled = mark.to.y() >= plot.top() && mark.to.y() <= plot.bottom();
    for (const Worldline& w : m.worldlines)
        if (const auto c = m.crossing(w, m_frame)) {
            const QPointF d = at(s, shown.toMoving(*c));
            mark.dots.push_back({std::round(d.x()) + 0.5, std::round(d.y()) + 0.5});
        }
    return mark;
}

QRegion SpacetimeDiagramView::NowMark::region() const
{
    // A tilted line as a chain of small boxes, not one box across the plot.
    constexpr int Pieces = 24;
    QRegion r;
    for (int i = 0; i < Pieces; ++i) {
        const QPointF a = from + (to - from) * (double(i) / Pieces);
        const QPointF b = from + (to - from) * (double(i + 1) / Pieces);
        r += QRectF(a, b).normalized().adjusted(-3, -3, 3, 3).toAlignedRect();
    }
    for (const QPointF& d : dots)
        r += QRectF(d.x() - 6, d.y() - 6, 12, 12).toAlignedRect();
    if (labelled)
        r += QRectF(to.x() - 120, to.y() - 24, 122, 26).toAlignedRect();
    return r;
}

void SpacetimeDiagramView::drawNow(QPainter& p, const QRectF& area, const NowMark& mark) const
{
    p.save();
    p.setClipRect(plotArea(area), Qt::IntersectClip);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(NowColour, 1.5));
    p.drawLine(mark.from, mark.to);
    p.setPen(Qt::NoPen);
    p.setBrush(NowColour);
    for (const QPointF& d : mark.dots)
        p.drawEllipse(d, 3.5, 3.5);
    p.restore();
    if (mark.labelled) {
        p.setPen(NowColour);
        const QString now = tr("maintenant");
        p.drawText(QPointF(mark.to.x() - QFontMetricsF(p.font()).horizontalAdvance(now) - 2, mark.to.y() - 4), now);
    }
}
