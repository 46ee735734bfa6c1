#include "diagram/SpacetimeDiagramView.h"

#include "diagram/SpacetimeEventsTable.h"
#include "spacetime/AxisTicks.h"
#include "spacetime/DiagramPalette.h"
#include "bridge/QtLabelPlacer.h"
#include "bridge/Adapters.h"

#include "platform/AccessibleRole.h"
#include "platform/Announcer.h"
#include "platform/FocusRing.h"
#include "platform/HighContrast.h"
#include <QApplication>
#include <QCoreApplication>
#include <QLocale>
#include <QKeyEvent>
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

QColor rgb(unsigned colour)
{
    return QColor::fromRgb(QRgb(colour));
}

const QColor ClockColour = rgb(palette::Clock);
const QColor BodyColour = rgb(palette::Body);
const QColor SignalColour = rgb(palette::Signal);
const QColor LightColour = rgb(palette::Light);
const QColor OtherAxesColour = rgb(palette::OtherAxes);
const QColor NowColour = rgb(palette::Now);
const QColor ReadingColour = rgb(palette::Reading);
const QColor GridColour = rgb(palette::Grid);
const QColor FrameColour = rgb(palette::ShownAxes);
const QColor NumberColour = rgb(palette::Numbers);
const QColor HyperbolaColour = rgb(palette::Hyperbola);
const QColor SimultaneityColour = OtherAxesColour; // the other frame's colour, as its axes
const QColor SelectedColour = rgb(palette::Selected);
const QColor EventColour = rgb(palette::Event);
const QColor LabelGround = rgb(palette::LabelGround);
constexpr int HyperbolaSamples = 400; // points along each branch
constexpr int MaxHyperbolae = 30;
constexpr double TickHalf = 5; // half the length of a clock's second stroke

// Looks the text up when it is drawn, so the lesson's names follow a change of language. They live
// in the context "Spacetime", apart from the view's own tr() texts.
QString translated(const char* text)
{
    return QCoreApplication::translate("Spacetime", text);
}

constexpr double AxisTick = 4; // the length of a tick of the frame shown, out of the plot
constexpr double OtherTickHalf = 3; // half the length of the other frame's tick, across its axis

// A long name on `lines` lines, cut at the spaces nearest an even share of
// its length each; a name too short or with too few spaces as it is.
QString wrappedOn(const QString& text, int lines)
{
    if (text.size() < 6 * lines)
        return text;
    QString out = text;
    int from = 0;
    for (int cut = 1; cut < lines; ++cut) {
        const int target = int(text.size()) * cut / lines;
        int best = -1;
        for (int i = from + 1; i < int(text.size()) - 1; ++i)
            if (text[i] == QLatin1Char(' ') && (best < 0 || std::abs(i - target) < std::abs(best - target)))
                best = i;
        if (best < 0)
            return text;
        out[best] = QLatin1Char('\n');
        from = best;
    }
    return out;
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
    , m_colours(this)
    , m_announcer(new Announcer(this))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(tr("Diagramme d'espace-temps"));
    // It takes the focus, for the arrow keys that go from event to event.
    AccessibleRole::set(this, QAccessible::Graphic);
    setFocusPolicy(Qt::StrongFocus);
    FocusRing::around(this);
    connect(HighContrast::notifier(), &HighContrast::changed, this, [this] {
        m_stillKey = StillKey();
        update();
    });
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
    if (!sameStill)
        describe();
    if (!sameStill || !isVisible() || m_stillKey.size != size()) {
        update();
        return;
    }
    const MarkKey key = markKey();
    const NowMark mark =
        nowMark(rect(), scaleFor(rect()), samePicture(key, m_nextMarkKey) ? &m_nextMark : nullptr);
    // Kept for the paint that follows, which draws this very mark.
    m_nextMark = mark;
    m_nextMarkKey = key;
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

void SpacetimeDiagramView::setSelected(int event)
{
    if (!m_lesson || event < 0 || event >= int(m_lesson->events.size()))
        event = -1;
    m_selected = event;
    setToolTip(event < 0 ? QString() : SpacetimeEventsTable::tip(*m_lesson, event));
    describe();
    update();
}

void SpacetimeDiagramView::describe()
{
    if (!m_lesson) {
        setAccessibleDescription(QString());
        return;
    }
    const int reached = m_lesson->reachedCount(m_frame);
    QStringList names;
    for (int i = 0; i < reached; ++i)
        names << translated(m_lesson->events.at(std::size_t(i)).name);
    QString text = tr("Événements arrivés : %1 sur %2").arg(reached).arg(m_lesson->events.size());
    if (!names.isEmpty())
        text += QStringLiteral(" (") + names.join(QStringLiteral(", ")) + QLatin1Char(')');
    text += QLatin1Char('.');
    if (m_selected >= 0 && m_selected < reached)
        text += QLatin1Char(' ') + tr("Événement choisi : %1.").arg(SpacetimeEventsTable::spoken(*m_lesson, m_selected));
    setAccessibleDescription(text);
}

void SpacetimeDiagramView::stepSelection(int direction)
{
    if (!m_lesson)
        return;
    const std::vector<int> order = SpacetimeEventsTable::timeOrder(
        *m_lesson, m_lesson->reachedCount(m_frame), otherIsMoving() ? Referential::Rest : Referential::Moving);
    if (order.empty())
        return;
    const auto at = std::find(order.begin(), order.end(), m_selected);
    int next;
    if (at == order.end())
        next = direction > 0 ? order.front() : order.back();
    else {
        const long i = std::clamp(long(at - order.begin()) + (direction > 0 ? 1 : -1), 0L, long(order.size()) - 1);
        next = order[std::size_t(i)];
    }
    setSelected(next);
    // Said again at either end, so that a key that goes no further is heard.
    m_announcer->say(SpacetimeEventsTable::spoken(*m_lesson, next));
    emit eventClicked(next);
}

QString SpacetimeDiagramView::lastSaid() const
{
    return m_announcer->lastSaid();
}

namespace {
int stepOf(const QKeyEvent* key)
{
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return 0;
    switch (key->key()) {
    case Qt::Key_Right:
    case Qt::Key_Up: return 1;
    case Qt::Key_Left:
    case Qt::Key_Down: return -1;
    default: return 0;
    }
}
} // namespace

// The arrows are the diagram's while it has the focus, before any shortcut
// of the window it lies in (the lesson's previous and next frame).
bool SpacetimeDiagramView::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride && stepOf(static_cast<QKeyEvent*>(event)) != 0) {
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

void SpacetimeDiagramView::keyPressEvent(QKeyEvent* event)
{
    if (const int step = stepOf(event)) {
        stepSelection(step);
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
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
    if (!m_lesson)
        return std::nullopt;
    return simultaneityLine(plotArea(area), scaleFor(area));
}

std::optional<QLineF> SpacetimeDiagramView::simultaneityLine(const QRectF& plot, const DiagramScale& s) const
{
    if (!m_simultaneity || !m_lesson || m_selected < 0 || m_selected >= m_lesson->reachedCount(m_frame))
        return std::nullopt;
    const LessonModel& m = *m_lesson;
    const Boost shown = m.boost.partial(m_fraction);
    // All the points at the event's time in the other frame.
    const Referential other = otherIsMoving() ? Referential::Moving : Referential::Rest;
    const Point e = m.in(other, m.events[std::size_t(m_selected)].rest);
    const double far = 10 * std::max(std::fabs(s.timeAt(plot.top()) - s.timeAt(plot.bottom())),
                                     std::fabs(s.positionAt(plot.right()) - s.positionAt(plot.left()))) +
                       1;
    const QLineF line(at(s, shown.toMoving(m.toRest(other, {e.t, e.x - far}))),
                      at(s, shown.toMoving(m.toRest(other, {e.t, e.x + far}))));
    return bridge::QtLabelPlacer::clipped(line, plot);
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
    m_colours.design = false;
    if (!m_lesson) {
        p.fillRect(area, m_colours.ground(Qt::white));
        p.drawText(area, Qt::AlignCenter, tr("Choisissez une leçon dans le menu « Sujets »."));
        return;
    }
    const DiagramScale s = scaleFor(area);
    const int reached = m_lesson->reachedCount(m_frame);
    const StillKey key{m_lesson,      reached,        m_fraction,
                       m_otherAxes,   m_hyperbolae,   m_simultaneity,
                       m_selected < reached ? m_selected : -1, size(), devicePixelRatioF()};
    if (!(key == m_stillKey)) {
        QImage still(size() * devicePixelRatioF(), QImage::Format_RGB32);
        still.setDevicePixelRatio(devicePixelRatioF());
        QPainter sp(&still);
        sp.setFont(font()); // the view's, enlarged with the zoom; an image's painter starts with the application's
        drawStill(sp, area, s);
        sp.end();
        m_still = std::move(still);
        m_stillKey = key;
    }
    const qreal ratio = m_still.devicePixelRatio();
    for (const QRect& r : event->region())
        p.drawImage(r, m_still, QRectF(QPointF(r.topLeft()) * ratio, QSizeF(r.size()) * ratio));
    m_shownMark = m_nextMarkKey == markKey() ? m_nextMark : nowMark(area, s);
    const QRegion painted = event->region();
    drawNow(p, area, m_shownMark, &painted);
}

void SpacetimeDiagramView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::PaletteChange) {
        m_stillKey = StillKey(); // its texts or colours are drawn again
        update();
    }
    if (event->type() == QEvent::LanguageChange)
        describe();
    QWidget::changeEvent(event);
}

void SpacetimeDiagramView::render(QPainter& p, const QRectF& area) const
{
    // Saved and printed pictures keep the design's colours.
    struct Design {
        bool& flag;
        Design(bool& f) : flag(f) { flag = true; }
        ~Design() { flag = false; }
    } design(m_colours.design);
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
    p.fillRect(area, m_colours.ground(Qt::white));
    p.setRenderHint(QPainter::Antialiasing, true);

    // Grid, ticks and numbers of the frame shown.
    const QFontMetricsF fm(p.font());
    const std::vector<Tick>& numbered = ticks(plot, s);
    for (const Tick& t : numbered) {
        if (t.other)
            continue;
        p.setPen(QPen(m_colours.faint(GridColour), m_colours.lineWidth(1)));
        if (t.time)
            p.drawLine(QPointF(plot.left(), m_colours.faintAt(t.at.y())), QPointF(plot.right(), m_colours.faintAt(t.at.y())));
        else
            p.drawLine(QPointF(m_colours.faintAt(t.at.x()), plot.top()), QPointF(m_colours.faintAt(t.at.x()), plot.bottom()));
        p.setPen(QPen(m_colours.pen(FrameColour), m_colours.lineWidth(1)));
        const double tick = AxisTick * m_zoom;
        p.drawLine(t.at, t.at + (t.time ? QPointF(-tick, 0) : QPointF(0, tick)));
        p.setPen(m_colours.pen(NumberColour));
        if (t.time)
            p.drawText(QPointF(plot.left() - tick - 3 - fm.horizontalAdvance(t.text), t.at.y() + fm.ascent() / 2 - 1),
                       t.text);
        else
            p.drawText(QPointF(t.at.x() - fm.horizontalAdvance(t.text) / 2, plot.bottom() + tick + 1 + fm.ascent()),
                       t.text);
    }
    const bool moving = m_fraction >= 0.5;
    const QString prime = moving ? QStringLiteral("′") : QString();
    p.setPen(m_colours.pen(NumberColour));
    p.drawText(QPointF(plot.left() - 50 * m_zoom, plot.top() - 10 * m_zoom),
               tr("t%1 (%2)").arg(prime, translated(m.units.time)));
    const QString xTitle = tr("x%1 (%2)").arg(prime, translated(m.units.distance));
    p.drawText(QPointF(plot.right() - fm.horizontalAdvance(xTitle), area.bottom() - 6 * m_zoom), xTitle);
    const QString frameTitle =
        tr("Référentiel : %1").arg(translated(moving ? m.units.movingName : m.units.restName));
    p.drawText(QPointF(plot.left() + (plot.width() - fm.horizontalAdvance(frameTitle)) / 2, plot.top() - 10 * m_zoom),
               frameTitle);
    p.setPen(QPen(m_colours.pen(FrameColour), m_colours.lineWidth(1)));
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
        if (const auto inside = bridge::QtLabelPlacer::clipped(QLineF(a, b), plot))
            p.drawLine(*inside);
    };
    if (m_hyperbolae) {
        p.setPen(QPen(m_colours.pen(HyperbolaColour), m_colours.lineWidth(m_zoom)));
        for (const QPolygonF& curve : hyperbolaCurves(area))
            p.drawPolyline(curve);
    }
    if (m.boost.relativistic() && m.boost.c() == 1.0) {
        p.setPen(QPen(m_colours.pen(LightColour), m_colours.lineWidth(m_zoom), Qt::DashLine));
        for (int i = 0; i < reached; ++i) {
            const QPointF e = at(s, shown.toMoving(m.events[std::size_t(i)].rest));
            drawClipped(e + QPointF(-reach, reach), e + QPointF(reach, -reach));
            drawClipped(e + QPointF(-reach, -reach), e + QPointF(reach, reach));
        }
    }

    for (const Worldline& w : m.worldlines) {
        p.setPen(QPen(m_colours.pen(colourOf(w)), m_colours.lineWidth(2 * m_zoom)));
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
        p.setPen(QPen(m_colours.pen(colourOf(w)), m_colours.lineWidth(1.5 * m_zoom)));
        for (const Point& tick : m.properTimeTicks(w, 1.0)) {
            const QPointF c = at(s, shown.toMoving(tick));
            if (plot.contains(c))
                drawClipped(c - across, c + across);
        }
    }

    // The other frame's axes, over the worldlines so that one lying on a
    // worldline still shows its dashes.
    if (m_otherAxes) {
        p.setPen(QPen(m_colours.pen(OtherAxesColour), m_colours.lineWidth(1.5 * m_zoom), Qt::DashLine));
        for (const auto& axis : otherAxes(plot, s))
            if (axis)
                p.drawLine(*axis);
        // Its ticks, at its own units: where the hyperbolae cross its axes.
        p.setPen(QPen(m_colours.pen(OtherAxesColour), m_colours.lineWidth(1.5 * m_zoom)));
        for (const Tick& t : numbered)
            if (t.other)
                drawClipped(t.stroke.p1(), t.stroke.p2());
    }

    if (const auto line = simultaneityLine(area)) {
        p.setPen(QPen(m_colours.pen(SimultaneityColour), m_colours.lineWidth(1.5 * m_zoom), Qt::DashDotLine));
        p.drawLine(*line);
    }

    // The events reached so far, the selected one ringed.
    p.setBrush(m_colours.pen(EventColour));
    p.setPen(Qt::NoPen);
    for (int i = 0; i < reached; ++i)
        p.drawEllipse(at(s, shown.toMoving(m.events[std::size_t(i)].rest)), eventDot(), eventDot());
    if (m_selected >= 0 && m_selected < reached) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(m_colours.pen(SelectedColour), m_colours.lineWidth(2 * m_zoom)));
        const double ring = eventDot() + 3 * m_zoom;
        p.drawEllipse(at(s, shown.toMoving(m.events[std::size_t(m_selected)].rest)), ring, ring);
    }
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
    return {bridge::QtLabelPlacer::clipped(line({o.t - far, o.x}, {o.t + far, o.x}), plot),
            bridge::QtLabelPlacer::clipped(line({o.t, o.x - far}, {o.t, o.x + far}), plot)};
}

std::vector<SpacetimeDiagramView::Tick> SpacetimeDiagramView::ticks(const QRectF& area) const
{
    if (!m_lesson)
        return {};
    return ticks(plotArea(area), scaleFor(area));
}

const std::vector<SpacetimeDiagramView::Tick>& SpacetimeDiagramView::ticks(const QRectF& plot,
                                                                          const DiagramScale& s) const
{
    // The font's size and the numbers' format make the steps.
    const TicksKey key{m_lesson, m_fraction, m_otherAxes, plot, QLocale().name() + fontKey()};
    if (!(key == m_ticksKey)) {
        m_ticks = worksOutTicks(plot, s);
        m_ticksKey = key;
    }
    return m_ticks;
}

std::vector<SpacetimeDiagramView::Tick> SpacetimeDiagramView::worksOutTicks(const QRectF& plot,
                                                                           const DiagramScale& s) const
{
    std::vector<Tick> out;
    const QFontMetricsF fm(font());
    const QLocale locale;
    // The values from `lo` to `hi` on a round step: up the frame shown's time
    // axis two lines of text apart, elsewhere the widest number and a space.
    auto numbered = [&](bool time, bool other, double lo, double hi, double perUnit, auto point) {
        const bool upright = time && !other;
        double need = 2 * fm.height();
        for (int tries = 0; tries < 4; ++tries) {
            const double step = tickStep(perUnit, need);
            const std::vector<double> values = ticksIn(lo, hi, step);
            std::vector<Tick> found;
            double widest = 0;
            for (double v : values) {
                found.push_back({time, other, v, point(v), bridge::numberText(v, locale, decimalsForStep(step)), {}});
                widest = std::max(widest, fm.horizontalAdvance(found.back().text));
            }
            const double wanted = upright ? need : std::max(need, widest + fm.height());
            if (step * std::fabs(perUnit) >= wanted * (1 - 1e-9) || tries == 3) {
                out.insert(out.end(), found.begin(), found.end());
                return;
            }
            need = wanted;
        }
    };
    numbered(true, false, s.timeAt(plot.bottom()), s.timeAt(plot.top()), s.pixelsPerTime(),
             [&](double t) { return QPointF(plot.left(), s.pixelY(t)); });
    numbered(false, false, s.positionAt(plot.left()), s.positionAt(plot.right()), s.pixelsPerDistance(),
             [&](double x) { return QPointF(s.pixelX(x), plot.bottom()); });
    if (!m_otherAxes)
        return out;
    // The other frame's: its events (t, x0) and (t0, x) drawn in the frame
    // shown, on its axes through the shared origin (t0, x0); the origin itself
    // is left to the frame shown.
    const LessonModel& m = *m_lesson;
    const Referential other = otherIsMoving() ? Referential::Moving : Referential::Rest;
    const Boost shown = m.boost.partial(m_fraction);
    const Point o = m.boost.origin();
    const auto axes = otherAxes(plot, s);
    for (const bool time : {true, false}) {
        const auto& axis = axes[time ? 0 : 1];
        if (!axis)
            continue;
        auto point = [&](double v) {
            return at(s, shown.toMoving(m.toRest(other, time ? Point{v, o.x} : Point{o.t, v})));
        };
        const double origin = time ? o.t : o.x;
        const QPointF zero = point(origin), unit = point(origin + 1) - zero;
        const double perUnit = std::hypot(unit.x(), unit.y());
        if (!(perUnit > 0))
            continue;
        // The values at the ends of the axis' part in the plot.
        auto valueAt = [&](const QPointF& px) {
            const QPointF d = px - zero;
            return origin + (d.x() * unit.x() + d.y() * unit.y()) / (perUnit * perUnit);
        };
        const std::size_t before = out.size();
        numbered(time, true, valueAt(axis->p1()), valueAt(axis->p2()), perUnit, point);
        out.erase(std::remove_if(out.begin() + std::ptrdiff_t(before), out.end(),
                                 [&](const Tick& t) {
                                     return std::fabs(t.value - origin) < 1e-9 * std::max(1.0, std::fabs(origin)) ||
                                            !plot.contains(t.at);
                                 }),
                  out.end());
        const double length = axis->length();
        const QPointF across =
            length > 0 ? QPointF(-axis->dy(), axis->dx()) * (OtherTickHalf * m_zoom / length) : QPointF();
        for (auto t = out.begin() + std::ptrdiff_t(before); t != out.end(); ++t)
            t->stroke = QLineF(t->at - across, t->at + across);
    }
    return out;
}

std::vector<std::pair<QLineF, double>> SpacetimeDiagramView::clearLines(const QRectF& plot, const DiagramScale& s) const
{
    std::vector<std::pair<QLineF, double>> out;
    const LessonModel& m = *m_lesson;
    const Boost shown = m.boost.partial(m_fraction);
    // A worldline with the strokes of its clock's seconds across it, or its half width.
    for (const Worldline& w : m.worldlines)
        if (const auto inside = bridge::QtLabelPlacer::clipped(QLineF(at(s, shown.toMoving(w.from)), at(s, shown.toMoving(w.to))), plot))
            out.push_back({*inside, m_zoom + 1});
    if (m_otherAxes) {
        for (const auto& axis : otherAxes(plot, s))
            if (axis)
                out.push_back({*axis, m_zoom + 1});
        for (const Tick& t : ticks(plot, s))
            if (t.other)
                out.push_back({t.stroke, m_zoom + 1});
    }
    if (const auto line = simultaneityLine(plot, s))
        out.push_back({*line, m_zoom + 1});
    return out;
}

std::vector<QLineF> SpacetimeDiagramView::keptClear(const QRectF& area) const
{
    std::vector<QLineF> out;
    if (!m_lesson)
        return out;
    for (const auto& line : clearLines(plotArea(area), scaleFor(area)))
        out.push_back(line.first);
    out.push_back(nowLine(area));
    return out;
}

SpacetimeDiagramView::NowMark SpacetimeDiagramView::nowMark(const QRectF& area, const DiagramScale& s,
                                                            const NowMark* previous) const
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
                readings.push_back({mark.dots.back(), tr("%1 %2").arg(bridge::numberText(m.reading(w, *c), QLocale(), 1),
                                                                      translated(m.units.time))});
        }
    for (const auto& reading : readings)
        mark.readings.push_back(reading.second);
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
        qreal widest = 0;
        const QStringList lines = text.split(QLatin1Char('\n'));
        for (const QString& line : lines) {
            auto it = m_advances.constFind(line);
            if (it == m_advances.constEnd())
                it = m_advances.insert(line, fm.horizontalAdvance(line));
            widest = std::max(widest, *it);
        }
        return QSizeF(widest + 4, fm.height() * lines.size());
    };

    // Clear of the dots' edges.
    bridge::QtLabelPlacer placer(plot.adjusted(1, 1, -1, -1), eventDot() + 2 * m_zoom);
    const QLineF now(mark.from, mark.to);
    placer.addClearLine(now);
    for (const auto& [line, spare] : clearLines(plot, s))
        placer.addClearLine(line, spare, bridge::QtLabelPlacer::Keep::WhereRoom);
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
    const bridge::QtLabelPlacer::HalfPlane future{now, middle - QPointF(0, 1e4)};
    const bridge::QtLabelPlacer::HalfPlane past{now, middle + QPointF(0, 1e4)};
    auto place = [&](const QString& text, const std::vector<QPointF>& anchors, const QColor& colour,
                     const std::optional<bridge::QtLabelPlacer::HalfPlane>& preferred) {
        // Clear of the worldlines and the other frame's axes where it can
        // be, on its preferred side first, on one line or else on two or
        // three; at worst over another label.
        QStringList candidates{text};
        for (int lines : {2, 3})
            if (const QString wrapped = wrappedOn(text, lines); !candidates.contains(wrapped))
                candidates << wrapped;
        bridge::QtLabelPlacer::Placed placed;
        QString written = text;
        bool done = false;
        for (const bridge::QtLabelPlacer::Keep keep : {bridge::QtLabelPlacer::Keep::WhereRoom, bridge::QtLabelPlacer::Keep::Always})
            for (const QString& candidate : candidates)
                for (const bool onSide : {true, false}) {
                    if (done || (onSide && !preferred))
                        continue;
                    if (const auto found =
                            placer.tryPlace(sizeOf(candidate), anchors, onSide ? preferred : std::nullopt, keep)) {
                        placed = *found;
                        written = candidate;
                        done = true;
                    }
                }
        if (!done)
            placed = placer.place(sizeOf(text), anchors);
        mark.labels.push_back({written, placed.box, placed.anchor, placed.leader, colour});
    };

    // "maintenant" by the right end of its line, where the line is in the plot.
    if (const auto inside = bridge::QtLabelPlacer::clipped(now, plot)) {
        const QPointF right = inside->p1().x() > inside->p2().x() ? inside->p1() : inside->p2();
        const QPointF left = inside->p1().x() > inside->p2().x() ? inside->p2() : inside->p1();
        std::vector<QPointF> anchors;
        for (double f : {0.0, 0.1, 0.25, 0.4, 0.6, 0.8})
            anchors.push_back(right + (left - right) * f);
        place(tr("maintenant"), anchors, m_colours.pen(NowColour), past);
    }

    // The clocks' readings where "maintenant" crosses them, above the line.
    for (const auto& [dot, text] : readings)
        place(text, {dot}, m_colours.pen(ReadingColour), past);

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
                  m_colours.pen(OtherAxesColour), std::nullopt);
        }
    }

    // The events reached so far, by their dots.
    for (int i = 0; i < reached; ++i)
        place(translated(m.events[std::size_t(i)].name), {events[std::size_t(i)]}, m_colours.pen(EventColour), future);

    // The worldlines, near their lower end (signals at their middle), else
    // farther along.
    for (const Worldline& w : m.worldlines) {
        const auto inside = bridge::QtLabelPlacer::clipped(QLineF(at(s, shown.toMoving(w.from)), at(s, shown.toMoving(w.to))), plot);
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
        place(translated(w.name), anchors, m_colours.pen(colourOf(w)), future);
    }

    // The other frame's numbers by their ticks where they have room; one
    // drawn away from its tick would seem to number another.
    if (m_otherAxes)
        for (const Tick& t : ticks(plot, s))
            if (t.other)
                if (const auto placed = placer.placeBeside(sizeOf(t.text), {t.at}))
                    mark.labels.push_back({t.text, placed->box, placed->anchor, false, m_colours.pen(OtherAxesColour)});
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
    p.setClipRect(plotArea(area), Qt::IntersectClip);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(m_colours.pen(NowColour), m_colours.lineWidth(1.5 * m_zoom)));
    if (const auto inside = bridge::QtLabelPlacer::clipped(QLineF(mark.from, mark.to), plotArea(area)))
        p.drawLine(*inside);
    p.setPen(Qt::NoPen);
    p.setBrush(m_colours.pen(NowColour));
    for (const QPointF& d : mark.dots)
        if (plotArea(area).contains(d))
            p.drawEllipse(d, nowDot(), nowDot());
    // The labels, on a ground of their own so that no line crosses their
    // letters: the leader lines first, under every label.
    p.setFont(font());
    std::vector<const Label*> drawn;
    for (const Label& l : mark.labels) {
        if (only) {
            QRectF covered = l.box.adjusted(-2, -2, 2, 2);
            if (l.leader)
                covered |= QRectF(l.anchor, l.box.center()).normalized().adjusted(-2, -2, 2, 2);
            if (!only->intersects(covered.toAlignedRect()))
                continue;
        }
        drawn.push_back(&l);
    }
    for (const Label* l : drawn)
        if (l->leader) {
            const QPointF nearest(std::clamp(l->anchor.x(), l->box.left(), l->box.right()),
                                  std::clamp(l->anchor.y(), l->box.top(), l->box.bottom()));
            p.setPen(QPen(l->colour, 1));
            p.drawLine(l->anchor, nearest);
        }
    for (const Label* l : drawn) {
        p.setPen(Qt::NoPen);
        p.setBrush(m_colours.ground(LabelGround));
        p.drawRect(l->box);
        p.setPen(l->colour);
        p.drawText(l->box, Qt::AlignCenter, l->text);
    }
    p.restore();
}
