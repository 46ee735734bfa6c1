/*
 * Draws a lesson's spacetime picture in two layers and answers clicks on it. The lower layer, an
 * image with the grid, worldlines and event dots, is redrawn by paintEvent only when its StillKey
 * differs; the line "maintenant" and all the labels go on top. A change of state must therefore
 * show in StillKey or MarkKey, or clear the first, for update() to have an effect. setLesson works
 * out the next mark before the paint so that it can ask for a small rectangle, and paintEvent
 * takes that mark over if its key still holds. render, labels, dots and nowLine use the same
 * geometry without the image.
 */
#include "diagram/SpacetimeDiagramView.h"

#include "diagram/SpacetimeEventsTable.h"
#include "spacetime/LabelPlacer.h"
#include "spacetime/NumberText.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLocale>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QToolTip>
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
const QColor HyperbolaColour(140, 80, 170);
const QColor SimultaneityColour(0, 150, 70); // the other frame's colour, as its axes
const QColor SelectedColour(0, 120, 255);
// The samples cover the whole branch, also where it lies outside the plot, so a piece inside
// usually has fewer points than this.
constexpr int HyperbolaSamples = 400; // points along each branch
// Counts values of n, not curves: each has an upper and a lower branch, so up to twice as many
// branches are sampled.
constexpr int MaxHyperbolae = 30;
constexpr double TickHalf = 5; // half the length of a clock's second stroke

// Looks the text up when it is drawn, so the lesson's names follow a change of language. They live
// in the context "Spacetime", apart from the view's own tr() texts.
QString translated(const char* text)
{
    return QCoreApplication::translate("Spacetime", text);
}

// A round step for about `count` grid lines over `span`.
double gridStep(double span, int count)
{
    // The step is rounded up to 1, 2, 5 or 10 times a power of ten, so it is never finer than
    // asked. A span of 17 with 6 lines gives raw 2.83 and power 1, hence a step of 5. The span
    // must be positive, since its logarithm is taken.
    const double raw = span / count;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (raw <= m * power)
            return m * power;
    // Reached only if rounding in the logarithm leaves raw just above ten times power.
    return 10 * power;
}

// Points of the lesson are written time first, {t, x}, whereas the pixel has its horizontal
// coordinate first; the swap is made here alone, for all the drawing.
QPointF at(const DiagramScale& s, Point p)
{
    return {s.pixelX(p.x), s.pixelY(p.t)};
}

} // namespace

SpacetimeDiagramView::SpacetimeDiagramView(QWidget* parent)
    : QWidget(parent)
{
    // Qt then leaves the background uncleared, so paintEvent must cover every rectangle it is
    // asked for, with the white fill or with the image.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(tr("Diagramme d'espace-temps"));
}

// The view keeps the pointer and copies nothing: the lesson must stay alive until another one, or
// null, is set. A lesson is recognised by its address, here and in both keys.
void SpacetimeDiagramView::setLesson(const LessonModel* lesson, long frame)
{
    if (lesson == m_lesson && frame == m_frame)
        return;
    // A new frame of the same lesson with no new event moves only the line
    // "maintenant": repaint where it was and where it goes, if it moves.
    const bool sameStill = lesson && lesson == m_lesson && lesson->reachedCount(frame) == lesson->reachedCount(m_frame);
    m_lesson = lesson;
    m_frame = frame;
    // A small repaint relies on a valid image underneath. A hidden view, or one whose image was
    // made for another size, gets a full update, and the mark is left to paintEvent.
    if (!sameStill || !isVisible() || m_stillKey.size != size()) {
        update();
        return;
    }
    // Taken after m_frame is set, so the key names the new frame and paintEvent can match it.
    // samePicture ignores the frame, which lets the labels of an earlier one be lent.
    const MarkKey key = markKey();
    const NowMark mark =
        nowMark(rect(), scaleFor(rect()), samePicture(key, m_nextMarkKey) ? &m_nextMark : nullptr);
    // Kept for the paint that follows, which draws this very mark.
    m_nextMark = mark;
    m_nextMarkKey = key;
    // The rectangle covers the old mark as well as the new one, because the old line disappears
    // only when the image is copied over it.
    if (!(mark == m_shownMark))
        update(mark.changed(m_shownMark, m_zoom));
}

// Gathers what the labels and the line depend on. The locale counts because it formats the
// readings, the font because the label boxes are measured in it.
SpacetimeDiagramView::MarkKey SpacetimeDiagramView::markKey() const
{
    return {m_lesson, m_frame, m_fraction, m_otherAxes, m_zoom, size(), QLocale().name() + fontKey(), m_readingsShown};
}

// The cached members are mutable so that const methods such as placeLabels can refresh them. The
// reference returned is to the member itself, so its text changes at the next call after a change
// of font.
const QString& SpacetimeDiagramView::fontKey() const
{
    // Spelling the font out takes longer than comparing it.
    if (!(m_keyedFont == font()) || m_fontKey.isEmpty()) {
        m_keyedFont = font();
        m_fontKey = m_keyedFont.key();
    }
    return m_fontKey;
}

// The value is stored as given, without clamping. Both keys hold it, so the next paint redraws the
// image and works out the mark again.
void SpacetimeDiagramView::setFraction(double fraction)
{
    m_fraction = fraction;
    update();
}

QFont SpacetimeDiagramView::zoomedFont(QFont font, double zoom)
{
    // A font set in pixels has no positive point size, so its pixel size is scaled instead: 13
    // pixels at zoom 1.5 give 19.5, rounded to 20. At least one pixel is kept, as Qt takes no font
    // of size zero.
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
    // Starts from the application's font, not the view's present one; otherwise successive zooms
    // would multiply, 2 then 3 giving 6.
    setFont(zoomedFont(QApplication::font(), zoom));
    // The zoom is not part of StillKey, so the image has to be invalidated by hand. A default key
    // has no lesson and never matches one made in paintEvent.
    m_stillKey = StillKey();
    update();
}

// Readings belong to the mark, so this flag is in MarkKey only: the image stays valid while the
// labels are placed again.
void SpacetimeDiagramView::setReadingsShown(bool shown)
{
    m_readingsShown = shown;
    update();
}

// The axes are drawn in the image but named by the placed labels, which is why this flag is in
// both keys.
void SpacetimeDiagramView::setOtherAxes(bool shown)
{
    m_otherAxes = shown;
    update();
}

// Only the image depends on this flag; the curves have no labels, and a mark already worked out
// can still be used.
void SpacetimeDiagramView::setHyperbolae(bool shown)
{
    m_hyperbolae = shown;
    update();
}

void SpacetimeDiagramView::setSimultaneity(bool shown)
{
    m_simultaneity = shown;
    update();
}

// An index outside the lesson becomes -1, so the drawing code need only compare it with the number
// of events reached. An event still to come stays selected and has its tooltip at once, while its
// ring waits for the frame that reaches it.
void SpacetimeDiagramView::setSelected(int event)
{
    if (!m_lesson || event < 0 || event >= int(m_lesson->events.size()))
        event = -1;
    m_selected = event;
    setToolTip(event < 0 ? QString() : SpacetimeEventsTable::tip(*m_lesson, event));
    update();
}

// Needs a lesson and a valid index: at() throws for one out of range. The event is stored in the
// rest frame and carried to the frame shown by the partial boost, as everywhere in the drawing.
QPointF SpacetimeDiagramView::eventPixel(int event, const QRectF& area) const
{
    const Boost shown = m_lesson->boost.partial(m_fraction);
    return at(scaleFor(area), shown.toMoving(m_lesson->events.at(std::size_t(event)).rest));
}

int SpacetimeDiagramView::eventAt(const QPointF& pos, const QRectF& area) const
{
    if (!m_lesson)
        return -1;
    // The nearest dot, if the point is on it or within a few pixels of it.
    int found = -1;
    // At zoom 1 the dot's radius is 4.5, so a click counts up to 7.5 pixels from its centre. The
    // margin of 3 does not grow with the zoom.
    double nearest = eventDot() + 3;
    for (int i = 0; i < m_lesson->reachedCount(m_frame); ++i) {
        const QPointF d = eventPixel(i, area) - pos;
        const double distance = std::hypot(d.x(), d.y());
        // On a tie the later event wins, the one whose dot is painted on top.
        if (distance <= nearest) {
            nearest = distance;
            found = i;
        }
    }
    return found;
}

void SpacetimeDiagramView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_lesson) {
        QWidget::mousePressEvent(event);
        return;
    }
    const int clicked = eventAt(event->position(), rect());
    // Must come before the tooltip is shown, since it sets the text that toolTip() returns. A
    // click beside every dot gives -1 and so clears the selection.
    setSelected(clicked);
    if (clicked >= 0)
        QToolTip::showText(event->globalPosition().toPoint(), toolTip(), this);
    emit eventClicked(clicked);
}

std::vector<QPolygonF> SpacetimeDiagramView::hyperbolaCurves(const QRectF& area) const
{
    std::vector<QPolygonF> out;
    if (!m_hyperbolae || !m_lesson || !m_lesson->boost.relativistic())
        return out;
    const LessonModel& m = *m_lesson;
    const DiagramScale s = scaleFor(area);
    const QRectF plot = plotArea(area);
    // The curves are the same in every frame of the lesson (each boost keeps
    // the origin), so they are drawn in the frame shown. The largest interval
    // c²t² − x² in the plot says how many reach it: the largest |t| with the
    // x nearest the origin; the largest c·t or x how far along each to go.
    const Point o = m.boost.origin();
    const double c = m.boost.c();
    const double t0 = s.timeAt(plot.bottom()) - o.t, t1 = s.timeAt(plot.top()) - o.t;
    const double x0 = s.positionAt(plot.left()) - o.x, x1 = s.positionAt(plot.right()) - o.x;
    const double ct = c * std::max(std::fabs(t0), std::fabs(t1));
    // Zero when the origin's position lies between the plot's sides, else the distance to the
    // nearer side.
    const double nearest = x0 <= 0 && x1 >= 0 ? 0 : std::min(std::fabs(x0), std::fabs(x1));
    const double interval = ct * ct - nearest * nearest;
    const double reach = std::max({ct, std::fabs(x0), std::fabs(x1)});
    // Curve n is the one of interval n², so the square root tells the last n that can reach the
    // plot. With c·t up to 10 and the origin in view it is 10; a negative interval gives no curve.
    const int count = interval > 0 ? int(std::floor(std::sqrt(interval))) : 0;
    // Division rounded up, so that at most MaxHyperbolae values of n remain: 30 keep step 1, while
    // 100 give step 4 and draw n = 4, 8, up to 100.
    const int step = std::max(1, (count + MaxHyperbolae - 1) / MaxHyperbolae);
    for (int n = step; n <= count; n += step) {
        // Chosen so that n·sinh(far) exceeds reach: both ends of the branch then lie beyond the
        // plot's sides, and no curve stops short inside.
        const double far = std::asinh(reach / n) + 0.1;
        for (double branch : {1.0, -1.0}) {
            QPolygonF piece;
            for (int i = 0; i <= HyperbolaSamples; ++i) {
                const double phi = -far + 2 * far * i / HyperbolaSamples;
                // With cosh² − sinh² = 1, every sample has c²t² − x² = n² about the origin. The
                // time is divided by c to return to the lesson's units.
                const QPointF px = at(s, {o.t + branch * n * std::cosh(phi) / c, o.x + n * std::sinh(phi)});
                if (plot.contains(px)) {
                    // A run of samples inside the plot forms one piece; leaving the plot closes
                    // it, and coming back starts another. A lone point is dropped, as it makes no
                    // line.
                    piece << px;
                } else if (!piece.isEmpty()) {
                    if (piece.size() > 1)
                        out.push_back(piece);
                    piece.clear();
                }
            }
            if (piece.size() > 1)
                out.push_back(piece);
        }
    }
    return out;
}

std::optional<QLineF> SpacetimeDiagramView::simultaneityLine(const QRectF& area) const
{
    // An event selected but not reached yet gives no line, just as it gets no ring.
    if (!m_simultaneity || !m_lesson || m_selected < 0 || m_selected >= m_lesson->reachedCount(m_frame))
        return std::nullopt;
    const LessonModel& m = *m_lesson;
    const DiagramScale s = scaleFor(area);
    const QRectF plot = plotArea(area);
    const Boost shown = m.boost.partial(m_fraction);
    // All the points at the event's time in the other frame.
    const Referential other = otherIsMoving() ? Referential::Moving : Referential::Rest;
    // The event is taken to the other frame, where the line is simply one time at all places. Its
    // two far points then return through the rest frame to the frame shown, which tilts the line.
    const Point e = m.in(other, m.events[std::size_t(m_selected)].rest);
    // Ten times the larger span of the plot, so that the ends fall well outside for clipping. The
    // 1 keeps them apart even if the spans are zero.
    const double far = 10 * std::max(std::fabs(s.timeAt(plot.top()) - s.timeAt(plot.bottom())),
                                     std::fabs(s.positionAt(plot.right()) - s.positionAt(plot.left()))) +
                       1;
    const QLineF line(at(s, shown.toMoving(m.toRest(other, {e.t, e.x - far}))),
                      at(s, shown.toMoving(m.toRest(other, {e.t, e.x + far}))));
    return LabelPlacer::clipped(line, plot);
}

// At zoom 1 an area of 640 by 440 leaves a plot of 564 by 374. All geometry passes through here,
// so the scale, the clipping and the labels agree on the same rectangle.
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
    // The last argument is true only for c equal to 1, the case in which drawStill draws light
    // lines as 45 degree diagonals.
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
    const int reached = m_lesson->reachedCount(m_frame);
    // A selected event still to come counts as -1 here, so selecting it does not redraw the image;
    // the frame that reaches it does.
    const StillKey key{m_lesson,      reached,        m_fraction,
                       m_otherAxes,   m_hyperbolae,   m_simultaneity,
                       m_selected < reached ? m_selected : -1, size(), devicePixelRatioF()};
    if (!(key == m_stillKey)) {
        // Made in device pixels but drawn in logical ones, thanks to the ratio set next; on a
        // screen of ratio 2 the image has twice the view's width and height.
        QImage still(size() * devicePixelRatioF(), QImage::Format_RGB32);
        still.setDevicePixelRatio(devicePixelRatioF());
        QPainter sp(&still);
        sp.setFont(font()); // the view's, enlarged with the zoom; an image's painter starts with the application's
        drawStill(sp, area, s);
        sp.end();
        m_still = std::move(still);
        m_stillKey = key;
    }
    // Only the exposed rectangles are copied. The target is in logical pixels and the source in
    // the image's own: at ratio 2 a rectangle at (10, 20) of 30 by 40 is read from (20, 40), 60 by
    // 80.
    const qreal ratio = m_still.devicePixelRatio();
    for (const QRect& r : event->region())
        p.drawImage(r, m_still, QRectF(QPointF(r.topLeft()) * ratio, QSizeF(r.size()) * ratio));
    // The mark prepared by setLesson is used only if nothing has changed since, such as the size
    // or the zoom. It is kept as the shown one so that the next frame knows which pixels to
    // restore.
    m_shownMark = m_nextMarkKey == markKey() ? m_nextMark : nowMark(area, s);
    const QRegion painted = event->region();
    drawNow(p, area, m_shownMark, &painted);
}

void SpacetimeDiagramView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        // StillKey does not hold the language, so it is cleared here.
        m_stillKey = StillKey(); // its texts are drawn again in the new language
        update();
    }
    QWidget::changeEvent(event);
}

// Leaves the kept image and marks alone, so saving at another size does not disturb the view. The
// pen, clip and font of the caller's painter are given back at the end.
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
    // Starts at the first multiple of the step inside the plot, so the lines fall on round values:
    // from −3 with step 2 the first is at −2.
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
    // The titles change frame halfway through the turn, at the same 0.5 at which otherIsMoving
    // changes the other frame, so the two always name different frames.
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
    // The plot's diagonal: from a point inside, going this far both across and up always leaves
    // the plot, so light lines reach its edges.
    const double reach = std::hypot(plot.width(), plot.height());

    // Light lines through the events reached, at 45 degrees. Every line is
    // cut to the plot here, not only clipped: a saved drawing keeps no part
    // of it over the scale.
    auto drawClipped = [&p, &plot](const QPointF& a, const QPointF& b) {
        if (const auto inside = LabelPlacer::clipped(QLineF(a, b), plot))
            p.drawLine(*inside);
    };
    if (m_hyperbolae) {
        p.setPen(QPen(HyperbolaColour, m_zoom));
        for (const QPolygonF& curve : hyperbolaCurves(area))
            p.drawPolyline(curve);
    }
    // The diagonals below are drawn in pixels, at 45 degrees whatever the scale, which is why they
    // are kept to lessons where c is exactly 1.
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
        // A worldline reduced to one point has no direction to cross, and its length is a divisor
        // just below.
        if (length <= 0)
            continue;
        // The worldline's direction turned by a right angle and cut to half a stroke: from (0, 0)
        // to (30, 40) the length is 50 and the vector (−4, 3), 5 pixels long at zoom 1.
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

    if (const auto line = simultaneityLine(area)) {
        p.setPen(QPen(SimultaneityColour, 1.5 * m_zoom, Qt::DashDotLine));
        p.drawLine(*line);
    }

    // The events reached so far, the selected one ringed.
    p.setBrush(Qt::black);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < reached; ++i)
        p.drawEllipse(at(s, shown.toMoving(m.events[std::size_t(i)].rest)), eventDot(), eventDot());
    // Drawn after all the dots so that none covers the ring, whose radius at zoom 1 is 7.5 against
    // the dot's 4.5.
    if (m_selected >= 0 && m_selected < reached) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(SelectedColour, 2 * m_zoom));
        const double ring = eventDot() + 3 * m_zoom;
        p.drawEllipse(at(s, shown.toMoving(m.events[std::size_t(m_selected)].rest)), ring, ring);
    }
    p.restore();
}

QColor SpacetimeDiagramView::colourOf(const Worldline& w)
{
    return w.kind == WorldlineKind::Clock ? ClockColour : w.kind == WorldlineKind::Signal ? SignalColour : BodyColour;
}

// Element 0 is the time axis and element 1 the space axis; placeLabels relies on this order to
// name them. Either is empty when it misses the plot.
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

SpacetimeDiagramView::NowMark SpacetimeDiagramView::nowMark(const QRectF& area, const DiagramScale& s,
                                                            const NowMark* previous) const
{
    const LessonModel& m = *m_lesson;
    const QRectF plot = plotArea(area);
    const Boost shown = m.boost.partial(m_fraction);
    // The instant the picture shows: one time of the pictured frame, all places.
    const double t = m.now(m_frame);
    // Uses the pictured frame's own extent, at fraction 0 or 1, because the time and positions on
    // this line are given in that frame even while the diagram turns.
    const Extent pictured = m.extent(m.pictured == Referential::Rest ? 0 : 1);
    // Puts both ends well beyond the extent and apart even if it has no width: positions 0 to 10
    // give 21, so the line is taken from −21 to 31.
    const double wide = 2 * (pictured.xMax - pictured.xMin) + 1;
    const QPointF a = at(s, shown.toMoving(m.toRest(m.pictured, {t, pictured.xMin - wide})));
    const QPointF b = at(s, shown.toMoving(m.toRest(m.pictured, {t, pictured.xMax + wide})));
    // A line of simultaneity is never steeper than light: it crosses both sides.
    const double slope = (b.y() - a.y()) / (b.x() - a.x());
    // Snaps to the middle of a pixel: 123.4 gives 123.5 and 123.7 gives 124.5. The clamp bounds
    // the ends of a line far outside the plot before they go into integer rectangles.
    auto snapped = [](double y) { return std::clamp(std::round(y), -1e5, 1e5) + 0.5; };
    NowMark mark;
    mark.from = {plot.left(), snapped(a.y() + slope * (plot.left() - a.x()))};
    mark.to = {plot.right(), snapped(a.y() + slope * (plot.right() - a.x()))};
    std::vector<std::pair<QPointF, QString>> readings; // what each clock reads "maintenant"
    for (const Worldline& w : m.worldlines)
        if (const auto c = m.crossing(w, m_frame)) {
            const QPointF d = at(s, shown.toMoving(*c));
            // Every crossing is kept, also outside the plot, where drawNow skips it. A reading is
            // made only for a clock whose dot is inside.
            mark.dots.push_back({std::round(d.x()) + 0.5, std::round(d.y()) + 0.5});
            if (m_readingsShown && w.kind == WorldlineKind::Clock && plot.contains(mark.dots.back()))
                readings.push_back({mark.dots.back(), tr("%1 %2").arg(numberText(m.reading(w, *c), QLocale(), 1),
                                                                      translated(m.units.time))});
        }
    for (const auto& reading : readings)
        mark.readings.push_back(reading.second);
    // Placing the labels is the costly part, so it is skipped when all that varies with the frame
    // came out the same. The lesson, fraction, size and texts were compared by samePicture before
    // setLesson passed `previous`.
    if (previous && previous->from == mark.from && previous->to == mark.to && previous->dots == mark.dots &&
        previous->readings == mark.readings) {
        mark.labels = previous->labels;
        return mark;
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
    // The labels are mostly the same texts frame after frame (the readings
    // go by tenths): their widths are measured once per font.
    if (m_advancesFont != fontKey() || m_advances.size() > MaxKeptAdvances) {
        m_advances.clear();
        m_advancesFont = fontKey();
    }
    auto sizeOf = [this, &fm](const QString& text) {
        auto it = m_advances.constFind(text);
        if (it == m_advances.constEnd())
            it = m_advances.insert(text, fm.horizontalAdvance(text));
        // Four pixels more than the text, which drawNow centres, leaving two on each side.
        return QSizeF(*it + 4, fm.height());
    };

    // The obstacles are entered before any label. After that the order of the calls is the order
    // of priority: "maintenant", the readings, the axes, the events, then the worldlines.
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
    // Pixels grow downwards, so the point far above the line lies in its future and the one far
    // below in its past.
    const LabelPlacer::HalfPlane future{now, middle - QPointF(0, 1e4)};
    const LabelPlacer::HalfPlane past{now, middle + QPointF(0, 1e4)};
    auto place = [&](const QString& text, const std::vector<QPointF>& anchors, const QColor& colour,
                     const std::optional<LabelPlacer::HalfPlane>& preferred) {
        const QSizeF size = sizeOf(text);
        LabelPlacer::Placed placed;
        bool done = false;
        if (preferred) {
            // The attempt is made on a copy because placing changes the placer. It is adopted only
            // if it found a free spot; otherwise the label is placed from the untouched placer,
            // without the half plane.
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
        // Fractions of the way from the right end to the left. For a line from x = 100 to 500 the
        // anchors are at 500, 460, 400, 340, 260 and 180.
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
            // The opposite end gives the direction for the anchors below, which move inwards from
            // the named end, starting 2% along.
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
        // The lower end on the screen has the larger y and is the earlier in time. The line is cut
        // to the plot first, so the fractions run along the visible part only.
        const QPointF low = inside->p1().y() > inside->p2().y() ? inside->p1() : inside->p2();
        const QPointF high = inside->p1().y() > inside->p2().y() ? inside->p2() : inside->p1();
        std::vector<double> along = {0.08, 0.2, 0.35, 0.5, 0.65, 0.8, 0.92};
        // A signal's anchors spread from the middle in turn to both sides and stay at least a
        // fifth of the length away from its ends.
        if (w.kind == WorldlineKind::Signal)
            along = {0.5, 0.35, 0.65, 0.2, 0.8};
        std::vector<QPointF> anchors;
        for (double f : along)
            anchors.push_back(low + (high - low) * f);
        place(translated(w.name), anchors, colourOf(w), future);
    }
}

// Places the labels afresh for the area given, with no mark lent, so the result does not depend on
// what was painted before.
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

// Events come first, then the crossings, each as the square around its dot. The events are at
// their exact positions, as drawn, while the crossings are snapped to half pixels.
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

QRect SpacetimeDiagramView::NowMark::changed(const NowMark& other, double zoom) const
{
    // Both lines with their dots, then the labels that moved or changed;
    // one rectangle around them all. A region of many small rectangles would
    // cost more: the painter clips to it span by span.
    QRect r;
    for (const NowMark* m : {this, &other}) {
        // Normalised because a tilted line may run upwards, which would give a negative height.
        // The margin leaves room for the pen and grows with it.
        r |= QRectF(m->from, m->to).normalized().adjusted(-3 * zoom, -3 * zoom, 3 * zoom, 3 * zoom).toAlignedRect();
        for (const QPointF& d : m->dots)
            r |= QRectF(d.x() - 6 * zoom, d.y() - 6 * zoom, 12 * zoom, 12 * zoom).toAlignedRect();
    }
    // The same box and leader with the same margin of 2 are used in drawNow to test a label
    // against the region; the two must agree, or a label within the repainted part could be
    // skipped.
    auto add = [&r](const Label& l) {
        r |= l.box.adjusted(-2, -2, 2, 2).toAlignedRect();
        if (l.leader)
            r |= QRectF(l.anchor, l.box.center()).normalized().adjusted(-2, -2, 2, 2).toAlignedRect();
    };
    // Labels are compared by value and not by place in the list, so one that is only listed
    // elsewhere adds nothing. Both directions are needed: the first finds the new boxes, the
    // second the old ones to wipe.
    for (const Label& l : labels)
        if (std::find(other.labels.begin(), other.labels.end(), l) == other.labels.end())
            add(l);
    for (const Label& l : other.labels)
        if (std::find(labels.begin(), labels.end(), l) == labels.end())
            add(l);
    return r;
}

void SpacetimeDiagramView::drawNow(QPainter& p, const QRectF& area, const NowMark& mark, const QRegion* only) const
{
    p.save();
    // Intersects with the clip already set, so that a painter limited by its caller stays within
    // that limit.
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
        if (only) {
            QRectF covered = l.box.adjusted(-2, -2, 2, 2);
            if (l.leader)
                covered |= QRectF(l.anchor, l.box.center()).normalized().adjusted(-2, -2, 2, 2);
            // The test takes in the leader too, since the region may touch the line to a label
            // without touching its box.
            if (!only->intersects(covered.toAlignedRect()))
                continue;
        }
        if (l.leader) {
            // Clamping the anchor to the box gives the point of the box nearest to it: for an
            // anchor at (100, 50) and a box from (110, 20) to (160, 40) the leader ends at (110,
            // 40).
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
