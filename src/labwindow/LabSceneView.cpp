#include "labwindow/LabSceneView.h"

#include "labwindow/LabText.h"
#include "labwindow/LabZoom.h"

#include "platform/HighContrast.h"
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <tuple>
#include <variant>

using namespace laboratory;

const QColor LabSceneView::TrainColor(46, 104, 186);
const QColor LabSceneView::FlashColor(255, 128, 0);
const QColor LabSceneView::PulseColor(255, 214, 0);
const QColor LabSceneView::PulseEdge(90, 40, 0);
const QColor LabSceneView::RocketColor(196, 52, 44);
const QColor LabSceneView::RocketEdge(60, 20, 16);
const QColor LabSceneView::MirrorColor(35, 35, 45);
const QColor LabSceneView::StarColor(255, 196, 30);
const QColor LabSceneView::StarEdge(110, 60, 0);

namespace {
constexpr double SideMargin = 24;
constexpr double ClockTurn = 10; // units of time for one turn of a hand
constexpr double NameGap = 8;     // at least between two clocks' names in a row
constexpr double NamePadding = 2; // the name's box beyond its letters, each side
constexpr double FlashReach = 17;  // a flash's halo, at its largest, and its edge
// A pulse's arrow: its half length, the half thickness of its shaft, the
// length and half height of its head, its dark edge, and how far above or
// below the light's row it rides (see paintEvent).
constexpr double PulseHalf = 9;
constexpr double RocketHalfHeight = 1.35; // a rocket's, fins spread, in clock radii
// A star: its points' reach in clock radii, and its gap over a rocket's
// fins (the rocket passes under it, never hides it).
constexpr double StarReach = 0.85;
constexpr double StarGap = 3;
constexpr double Pi = 3.14159265358979323846;
constexpr double PulseShaft = 2;
constexpr double PulseHead = 6;
constexpr double PulseHeadHalf = 4;
constexpr double PulseEdgeWidth = 1.5;
constexpr double PulseContrastEdgeWidth = 2; // in high contrast
constexpr double PulseWidestEdge = std::max(PulseEdgeWidth, PulseContrastEdgeWidth);
constexpr double PulseOffset = 6.5;
constexpr double PulseOuterOffset = 20;
// How far from the light's row a pulse's mark reaches.
constexpr double PulseReach = PulseOuterOffset + PulseHeadHalf + PulseWidestEdge;

// A barn: its roof over the lane, a little wider than its walls, its
// inside a tint of the ground (the roof and the doors say where it is, in
// every contrast); its doors' panels, and how much of the opening's height
// an open door, lifted above the roof, shows.
constexpr double BarnOverhang = 4;
constexpr double DoorHalf = 4;
constexpr double LiftedDoor = 0.45;
const QColor BarnRoof(128, 36, 28);
const QColor BarnInside(232, 226, 210);
const QColor DoorColor(92, 52, 22);

double roofHeight(const QFontMetricsF& metrics, double zoom)
{
    return metrics.height() + 4 * zoom;
}

double clockRadius(const SceneRows& r)
{
    return std::clamp(r.trainHeight / 2 - 3 * r.zoom, 8.0 * r.zoom, 16.0 * r.zoom);
}
const QColor Ground(236, 240, 232);
} // namespace

// A light pulse's mark around `centre`: a short shaft and a head whose tip
// points to `direction` (+1 right, -1 left), bright inside a dark edge, so
// that it stands out on the ground and on a train's body alike.
LabSceneView::PulseLook LabSceneView::pulseLook() const
{
    if (m_colours.design || !HighContrast::on())
        return {PulseColor, PulseEdge, PulseEdgeWidth, 0};
    const Color black = HighContrast::Black;
    return {HighContrast::ground(PulseColor), QColor(black.red, black.green, black.blue), PulseContrastEdgeWidth,
            PulseContrastEdgeWidth};
}

void LabSceneView::drawPulse(QPainter& painter, QPointF centre, int direction, double zoom, const PulseLook& look)
{
    const double d = direction < 0 ? -1 : 1;
    const double x = centre.x(), y = centre.y();
    const double tail = x - d * PulseHalf * zoom;
    const double tip = x + d * PulseHalf * zoom;
    const double neck = tip - d * PulseHead * zoom;
    const double shaft = PulseShaft * zoom, head = PulseHeadHalf * zoom;
    QPainterPath path;
    path.moveTo(tail, y - shaft);
    path.lineTo(neck, y - shaft);
    path.lineTo(neck, y - head);
    path.lineTo(tip, y);
    path.lineTo(neck, y + head);
    path.lineTo(neck, y + shaft);
    path.lineTo(tail, y + shaft);
    path.closeSubpath();
    painter.setPen(QPen(look.edge, std::max(look.edgeWidth * zoom, look.leastWidth), Qt::SolidLine, Qt::SquareCap,
                        Qt::MiterJoin));
    painter.setBrush(look.fill);
    painter.drawPath(path);
}

// A rocket around a traveller's clock of `radius` at `centre`: a body a
// little narrower than the face, its nose to `direction` (+1 right, -1
// left), two fins at its tail.
void LabSceneView::drawRocket(QPainter& painter, QPointF centre, double radius, int direction)
{
    const double d = direction < 0 ? -1 : 1;
    auto at = [&](double along, double across) { return QPointF(centre.x() + d * along * radius, centre.y() + across * radius); };
    QPainterPath body;
    body.moveTo(at(-2.0, -0.7));
    body.lineTo(at(1.5, -0.7));
    body.quadTo(at(2.3, -0.6), at(2.7, 0));
    body.quadTo(at(2.3, 0.6), at(1.5, 0.7));
    body.lineTo(at(-2.0, 0.7));
    body.closeSubpath();
    QPainterPath fins;
    for (const double side : {-1.0, 1.0}) {
        fins.moveTo(at(-1.3, 0.7 * side));
        fins.lineTo(at(-2.3, RocketHalfHeight * side));
        fins.lineTo(at(-2.0, 0.7 * side));
        fins.closeSubpath();
    }
    // In high contrast a light body (the mapping's ground for the design's
    // red) inside a black edge at least 2 pixels wide, which stands out on
    // every ground the mapping gives but black.
    const bool designed = m_colours.design || !HighContrast::on();
    const Color black = HighContrast::Black;
    const QColor edge = designed ? RocketEdge : QColor(black.red, black.green, black.blue);
    const double edgeWidth = designed ? 1.2 * m_zoom : std::max(2.0, 1.6 * m_zoom);
    painter.setPen(QPen(edge, edgeWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(designed ? RocketColor : HighContrast::ground(RocketColor));
    painter.drawPath(fins);
    painter.drawPath(body);
}

// Which way a traveller goes for the observer at the observer's time, at
// its crossing of the line of that time; one at rest for the observer
// points the way it went or will go in the reference frame, right if never.
int LabSceneView::travelDirection(const Worldline& line) const
{
    const ObserverSlice slice(*m_experiment, m_observer);
    const std::optional<spacetime::Point> at = slice.crossing(line, m_time);
    const std::optional<double> velocity = at ? line.velocity(at->t) : std::nullopt;
    if (!velocity)
        return 1;
    const spacetime::Point from = m_observer.fromReference(*at);
    const spacetime::Point later = m_observer.fromReference({at->t + 1, at->x + *velocity});
    const double dx = later.x - from.x;
    return dx > 0 || (dx == 0 && *velocity >= 0) ? 1 : -1;
}

// Which way a pulse goes for the observer: the sign of its speed there (in
// Galileo's physics a pulse can turn back for an observer who outruns it).
int LabSceneView::pulseDirection(const Pulse& pulse) const
{
    const spacetime::Point from = m_observer.fromReference(pulse.emission);
    spacetime::Point later = pulse.emission;
    later.t += 1;
    later.x += pulse.speed;
    const double dx = m_observer.fromReference(later).x - from.x;
    return dx > 0 || (dx == 0 && pulse.speed >= 0) ? 1 : -1;
}

LabSceneView::LabSceneView(QWidget* parent)
    : QWidget(parent)
    , m_colours(this)
{
    // Every paint covers the whole view: nothing need be cleared under it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(tr("Scène du laboratoire"));
    connect(HighContrast::notifier(), &HighContrast::changed, this, [this] { forgetColours(); });
}

// The kept images and stamps hold the colours they were drawn in.
void LabSceneView::forgetColours()
{
    m_groundFor = Backdrop{};
    m_ground = QImage();
    m_live.reset();
    m_face.reset();
    for (std::optional<LabStamp>& pulse : m_pulses)
        pulse.reset();
    m_flashStamps.clear();
    update();
}


void LabSceneView::setZoom(double zoom)
{
    zoom = std::clamp(zoom, labzoom::Min, labzoom::Max);
    if (zoom == m_zoom)
        return;
    m_zoom = zoom;
    // The font inherited at the usual size; a larger one of its own else.
    setFont(zoom == 1 ? QFont() : labzoom::zoomed(parentWidget() ? parentWidget()->font() : QFont(), zoom));
    m_groundFor = Backdrop{};
    m_live.reset();
    update();
}

void LabSceneView::show(const Experiment* experiment, const FrameChange& observer, Span places, double time)
{
    if (experiment != m_experiment) {
        // The index and the last observer speak of the experiment that was.
        m_index.reset();
        m_pulseWaysFor = nullptr;
        m_lastExperiment = nullptr;
        m_doorTimesFor = nullptr;
    }
    // A new time alone changes only the rows where things move and the time
    // written at the top; the ground between them and the scale stay.
    const bool timeOnly = experiment && experiment == m_experiment && observer.beta() == m_observer.beta()
        && observer.gamma() == m_observer.gamma() && places.from == m_places.from && places.to == m_places.to;
    m_experiment = experiment;
    m_observer = observer;
    m_places = places;
    m_time = time;
    if (timeOnly) {
        update(liveRegion());
    } else {
        m_live.reset();
        update();
    }
}

const QRegion& LabSceneView::liveRegion()
{
    if (!m_live)
        m_live = liveRegionNow();
    return *m_live;
}

QRegion LabSceneView::liveRegionNow() const
{
    const QFontMetricsF metrics(font());
    const SceneRows r = rows();
    const double radius = clockRadius(r);
    // Under a clock's centre: its reading and its name.
    const double clockBelow = radius + 1 + 2 * metrics.height();
    QRegion live(QRectF(0, 0, width(), metrics.height() + 8).toAlignedRect());
    auto band = [&](double top, double bottom) {
        live += QRectF(0, top, width(), bottom - top).toAlignedRect().adjusted(0, -4, 0, 4);
    };
    // The rows where things move, and not the ground between them: light
    // and flashes, the clocks under the track, the trains with their
    // clocks, the travellers' clocks above them.
    const double lightReach = std::max(FlashReach, PulseReach) * m_zoom;
    band(r.light() - lightReach, r.light() + lightReach);
    band(r.restingClocks() - radius, r.restingClocks() + clockBelow);
    if (!m_experiment)
        return live;
    if (r.trains > 0)
        band(r.trainTop(r.trains - 1), r.trainMiddle(0) + clockBelow);
    for (int i = 0; i < int(m_experiment->trains().size()); ++i)
        if (isBarn(i)) {
            band(r.trainTop(0) - roofHeight(metrics, m_zoom) - LiftedDoor * (r.track - r.trainTop(0)), r.track);
            break;
        }
    const std::vector<Object>& objects = m_experiment->scenario().objects;
    for (const ClockLine& line : m_experiment->clocks())
        if (std::holds_alternative<Traveller>(objects[std::size_t(line.object)])) {
            // A star and its name over the rockets, moving with the star.
            const double top = ObserverSlice::stars(*m_experiment).empty()
                ? RocketHalfHeight * radius + 2 * m_zoom
                : RocketHalfHeight * radius + StarGap * m_zoom + StarReach * radius
                    + std::max(StarReach * radius, metrics.height() / 2) + 2 * m_zoom;
            band(r.travellers() - top, r.travellers() + clockBelow);
            break;
        }
    return live;
}

void LabSceneView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange) {
        m_groundFor = Backdrop{};
        m_live.reset();
    }
    if (event->type() == QEvent::PaletteChange)
        forgetColours();
    QWidget::changeEvent(event);
}

void LabSceneView::resizeEvent(QResizeEvent* event)
{
    m_live.reset();
    QWidget::resizeEvent(event);
}

LabPlot LabSceneView::plot() const
{
    const double margin = SideMargin * m_zoom;
    return LabPlot::scene(m_places, QRectF(margin, 0, std::max(1.0, width() - 2 * margin), height()));
}

SceneRows LabSceneView::rows() const
{
    // Under a clock: its reading and its name, a line each.
    const std::vector<int> lane = lanes();
    const int count = lane.empty() ? 0 : *std::max_element(lane.begin(), lane.end()) + 1;
    return SceneRows::forHeight(height(), count, 2 * QFontMetricsF(font()).height(), m_zoom);
}

std::vector<int> LabSceneView::lanes() const
{
    std::vector<int> lane;
    if (!m_experiment)
        return lane;
    int next = 0;
    for (int i = 0; i < int(m_experiment->trains().size()); ++i)
        lane.push_back(isBarn(i) ? 0 : next++);
    return lane;
}

bool LabSceneView::isBarn(int train) const
{
    const int object = m_experiment->trains()[std::size_t(train)].object;
    const auto* t = std::get_if<Train>(&m_experiment->scenario().objects[std::size_t(object)]);
    return t && t->look == TrainLook::Barn;
}

const Door* LabSceneView::doorOf(int clock) const
{
    const ClockLine& line = m_experiment->clocks()[std::size_t(clock)];
    const auto* c = std::get_if<Clock>(&m_experiment->scenario().objects[std::size_t(line.object)]);
    return c && c->door ? &*c->door : nullptr;
}

bool LabSceneView::doorShut(int clock, double reading)
{
    if (m_doorTimesFor != m_experiment || m_doorTimes.size() != m_experiment->clocks().size()) {
        m_doorTimes.assign(m_experiment->clocks().size(), DoorTimes{});
        const std::vector<Object>& objects = m_experiment->scenario().objects;
        for (int c = 0; c < int(m_doorTimes.size()); ++c) {
            const Door* door = doorOf(c);
            if (!door)
                continue;
            for (const Event& event : m_experiment->events()) {
                if (event.kind != Event::Kind::Named)
                    continue;
                const QString& id = objectId(objects[std::size_t(event.object)]);
                if (!id.isEmpty() && id == door->opens)
                    m_doorTimes[std::size_t(c)].opens = m_experiment->reading(c, event);
                if (!id.isEmpty() && id == door->closes)
                    m_doorTimes[std::size_t(c)].closes = m_experiment->reading(c, event);
            }
        }
        m_doorTimesFor = m_experiment;
    }
    const Door& door = *doorOf(clock);
    const DoorTimes& times = m_doorTimes[std::size_t(clock)];
    // At the instant of either event the door is shut.
    auto now = [reading](const std::optional<double>& at) {
        return at && std::abs(reading - *at) <= 1e-9 * (1 + std::abs(*at));
    };
    if (now(times.opens) || now(times.closes))
        return true;
    // Before its first move a door is as that move does not leave it: shut
    // until it opens, open until it closes. One that never moves on its
    // worldline stays so: open if it only closes, shut otherwise.
    bool shut = times.opens && times.closes ? *times.opens < *times.closes
        : times.opens                       ? true
        : times.closes                      ? false
                                            : !door.opens.isEmpty();
    // Then as its last move before the reading left it.
    double last = -std::numeric_limits<double>::infinity();
    if (times.opens && *times.opens < reading) {
        last = *times.opens;
        shut = false;
    }
    if (times.closes && *times.closes < reading && *times.closes > last)
        shut = true;
    return shut;
}

void LabSceneView::setDecimals(int decimals)
{
    decimals = std::clamp(decimals, 0, 6);
    if (decimals == m_decimals)
        return;
    m_decimals = decimals;
    update();
}

QString LabSceneView::readingText(double reading) const
{
    return labtext::fixed(reading, m_decimals, labtext::language());
}

// The ground, the track with a tick every whole step of distance, the unit.
void LabSceneView::drawBackdrop(QPainter& painter, const LabPlot& p, const SceneRows& r, Language language)
{
    painter.fillRect(rect(), m_colours.ground(Ground));
    if (!m_experiment)
        return;
    const QString unit = distanceUnit(m_experiment->scenario().units);
    painter.setPen(QPen(m_colours.pen(QColor(90, 80, 70)), m_colours.lineWidth(3 * m_zoom)));
    painter.drawLine(QPointF(0, r.track), QPointF(width(), r.track));
    const double span = m_places.length();
    double step = std::pow(10.0, std::floor(std::log10(std::max(1e-9, span / 2))));
    if (span / step > 12)
        step *= 2;
    painter.setPen(QPen(m_colours.pen(QColor(90, 80, 70)), m_colours.lineWidth(m_zoom)));
    const QFontMetricsF metrics(font());
    for (double x = std::ceil(m_places.from / step) * step; x <= m_places.to; x += step) {
        const double px = p.px(x);
        painter.drawLine(QPointF(px, r.track), QPointF(px, r.track + 6 * m_zoom));
        const QString label = labtext::number(x, language);
        painter.drawText(QPointF(px - metrics.horizontalAdvance(label) / 2, height() - 6 * m_zoom), label);
    }
    painter.drawText(QPointF(width() - metrics.horizontalAdvance(unit) - 4 * m_zoom, height() - 20 * m_zoom), unit);
}

// Which of the rows `from` to `to` (pixels, excluded) of `image` are bare
// ground from end to end.
void LabSceneView::markPlainRows(const QImage& image, std::vector<char>& plain, int from, int to) const
{
    const QRgb ground = m_colours.ground(Ground).rgb();
    plain.resize(std::size_t(image.height()));
    // Each row against a row of bare ground, a block compare at a time (a
    // pixel at a time cost a change of observer more than its hands).
    const std::vector<QRgb> bare(std::size_t(std::max(0, image.width())), ground);
    const std::size_t bytes = bare.size() * sizeof(QRgb);
    for (int y = std::max(0, from); y < std::min(to, image.height()); ++y)
        plain[std::size_t(y)] = std::memcmp(image.constScanLine(y), bare.data(), bytes) == 0;
}

// The picture under a played frame: the ground, drawn again only when what
// it shows changes, and over it the faces and names of the clocks at rest.
void LabSceneView::prepareBackdrop(const Backdrop& wanted, const LabPlot& p, const SceneRows& r, double radius,
                                   const std::vector<StillClock>& still)
{
    const bool groundStale = !(wanted == m_groundFor) || m_ground.isNull();
    if (groundStale) {
        const QSize pixels = (QSizeF(size()) * wanted.ratio).toSize();
        if (m_ground.size() != pixels)
            m_ground = QImage(pixels, QImage::Format_RGB32);
        m_ground.setDevicePixelRatio(wanted.ratio);
        QPainter ground(&m_ground);
        ground.setRenderHint(QPainter::Antialiasing);
        ground.setFont(font());
        drawBackdrop(ground, p, r, wanted.language);
        ground.end();
        m_groundFor = wanted;
        markPlainRows(m_ground, m_groundPlainRows, 0, m_ground.height());
    }
    // A fresh ground comes from an earlier pass, which drew m_stillClocks.
    if (!groundStale && sameStill(still, m_stillClocks))
        return;
    m_stillClocks = still;
    if (still.empty())
        return; // the ground shows as it is
    // Copied into the image kept from the last time: a new one would cost
    // more to have its memory mapped than the copy.
    if (m_backdrop.size() != m_ground.size() || m_backdrop.format() != m_ground.format())
        m_backdrop = QImage(m_ground.size(), m_ground.format());
    m_backdrop.setDevicePixelRatio(wanted.ratio);
    std::memcpy(m_backdrop.bits(), m_ground.constBits(), std::size_t(m_ground.sizeInBytes()));
    m_plainRows = m_groundPlainRows;
    QPainter painter(&m_backdrop);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(font());
    const QFontMetricsF metrics(font());
    double top = r.restingClocks(), bottom = top;
    for (StillClock& clock : m_stillClocks) {
        m_face->draw(painter, clock.centre);
        paintName(painter, clock.centre, radius, clock.name, true);
        top = std::min(top, clock.centre.y() - radius - 2);
        bottom = std::max(bottom, clock.centre.y() + radius + 1 + 2 * metrics.height() + 2);
    }
    painter.end();
    markPlainRows(m_backdrop, m_plainRows, int(std::floor(top * wanted.ratio)), int(std::ceil(bottom * wanted.ratio)));
}

// What shows at the time: through the index once the observer stays, by a
// look at every event otherwise.
ObserverSlice::Now LabSceneView::now(const LabPlot& p)
{
    const ObserverSlice slice(*m_experiment, m_observer);
    const bool stays = m_lastExperiment == m_experiment && m_lastObserver.beta() == m_observer.beta()
        && m_lastObserver.gamma() == m_observer.gamma();
    m_lastExperiment = m_experiment;
    m_lastObserver = m_observer;
    if (!(m_index && m_index->serves(m_experiment, m_observer))) {
        if (!stays)
            return slice.at(m_time, FlashTime);
        m_index.emplace(*m_experiment, m_observer);
    }
    ObserverSlice::Now now = slice.bodiesAt(m_time);
    // Only the pulses that may show, an arrow's reach beyond the edges.
    const double reach = (PulseHalf + PulseWidestEdge) * m_zoom + 2;
    now.pulses = m_index->pulses(m_time, Span{p.xAt(-reach), p.xAt(width() + reach)});
    now.flashes = m_index->flashes(m_time, FlashTime);
    return now;
}

void LabSceneView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const LabPlot p = plot();
    const SceneRows r = rows();
    const Language language = labtext::language();
    // On screen (at most moved, not scaled) the kept images and stamps are
    // used; scaled, every shape is drawn at the painter's resolution.
    const bool kept = painter.deviceTransform().type() <= QTransform::TxTranslate;
    const double ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const ObserverSlice::Now now = m_experiment ? this->now(p) : ObserverSlice::Now{};
    const double radius = clockRadius(r);
    const double zoom = m_zoom;
    // Printed (scaled) pictures keep the design's colours.
    m_colours.design = !kept;
    const QPen rim(m_colours.pen(QColor(30, 30, 30)), m_colours.lineWidth(1.5 * zoom));
    const QColor faceGround = m_colours.ground(Qt::white);
    if (kept && !(m_face && m_face->fits(radius + zoom, ratio)))
        m_face.emplace(radius + zoom, ratio, [radius, rim, faceGround](QPainter& face, QPointF centre) {
            face.setPen(rim);
            face.setBrush(faceGround);
            face.drawEllipse(centre, radius, radius);
        });
    // Where each clock is; the faces and names of those at rest for the
    // observer go in the backdrop, on screen.
    std::vector<QPointF> centres;
    std::vector<QString> names;
    for (const ObserverSlice::ClockAt& c : now.clocks) {
        centres.push_back(QPointF(p.px(c.x), clockRow(c.clock, r)));
        names.push_back(m_experiment->clocks()[std::size_t(c.clock)].name.in(language));
    }
    const std::vector<double> rooms = nameRooms(now.clocks, centres, names, kept);
    std::vector<char> isStill;
    std::vector<StillClock> still;
    for (std::size_t i = 0; i < now.clocks.size(); ++i) {
        isStill.push_back(kept && restsForObserver(now.clocks[i].clock) && !doorOf(now.clocks[i].clock));
        if (isStill.back())
            still.push_back({now.clocks[i].clock, centres[i], {names[i], rooms[i], {}, {}}});
    }
    if (kept) {
        const Backdrop wanted{size(), ratio, m_zoom, m_places,
                              m_experiment ? m_experiment->scenario().units : Units::Seconds, language,
                              m_experiment ? int(m_experiment->trains().size()) : 0};
        prepareBackdrop(wanted, p, r, radius, still);
        const QImage& under = m_stillClocks.empty() ? m_ground : m_backdrop;
        const std::vector<char>& plainRows = m_stillClocks.empty() ? m_groundPlainRows : m_plainRows;
        // Only where the paint is asked for: a whole image copied under a
        // clip of two bands costs as much as the whole. Rows of bare ground
        // are filled, which costs half a copy. On whole pixels, without
        // antialiasing: a smoothed fill goes through the rasterizer.
        painter.setRenderHint(QPainter::Antialiasing, false);
        for (const QRect& asked : event->region()) {
            if (ratio != 1) {
                painter.setClipRect(asked);
                painter.drawImage(QPointF(0, 0), under);
                continue;
            }
            const QRect inside = asked & under.rect();
            for (int y = inside.top(); y <= inside.bottom();) {
                const bool plain = plainRows[std::size_t(y)];
                int end = y + 1;
                while (end <= inside.bottom() && bool(plainRows[std::size_t(end)]) == plain)
                    ++end;
                const QRect rows(inside.left(), y, inside.width(), end - y);
                if (plain)
                    painter.fillRect(rows, m_colours.ground(Ground));
                else
                    painter.drawImage(rows.topLeft(), under, rows);
                y = end;
            }
        }
        painter.setClipping(false);
        painter.setRenderHint(QPainter::Antialiasing);
        // Their hands where their faces are.
        for (std::size_t i = 0, k = 0; i < centres.size(); ++i)
            if (isStill[i])
                centres[i] = m_stillClocks[k++].centre;
    } else {
        drawBackdrop(painter, p, r, language);
    }
    m_shown.clear();
    m_shownTime.clear();
    m_shownTimeBox = QRectF();
    if (!m_experiment)
        return;
    const QFontMetricsF metrics(font());

    // Whose time it is, and which instant.
    painter.setPen(m_colours.pen(Qt::black));
    const LabNumberLine::Parts time = LabNumberLine::split(tr("t′ = %1 %2"), labtext::fixed(m_time, m_decimals, language),
                                                           timeUnit(m_experiment->scenario().units));
    const QPointF timeAt(8 * m_zoom, metrics.ascent() + 6 * m_zoom);
    m_shownTime = time.whole();
    m_shownTimeBox = QRectF(timeAt.x(), timeAt.y() - metrics.ascent(), metrics.horizontalAdvance(m_shownTime),
                            metrics.height());
    if (kept && m_timeLine.holds(time, painter.font()))
        m_timeLine.draw(painter, timeAt, time); // only the number is new
    else if (kept)
        m_texts.draw(painter, timeAt, m_texts.text(time.whole(), painter.font()));
    else
        painter.drawText(timeAt, time.whole());

    // Barns on the lowest lane, then the trains, one lane above the other:
    // the pole shows inside the barn.
    const std::vector<int> lane = lanes();
    for (const ObserverSlice::TrainAt& t : now.trains) {
        if (!isBarn(t.train))
            continue;
        const double left = p.px(std::min(t.rear, t.front));
        const double right = p.px(std::max(t.rear, t.front));
        const int object = m_experiment->trains()[std::size_t(t.train)].object;
        drawBarn(painter, QRectF(left, r.trainTop(0), right - left, r.track - r.trainTop(0)),
                 laboratory::objectName(m_experiment->scenario().objects[std::size_t(object)]).in(language));
    }
    for (const ObserverSlice::TrainAt& t : now.trains) {
        if (isBarn(t.train))
            continue;
        const double left = p.px(std::min(t.rear, t.front));
        const double right = p.px(std::max(t.rear, t.front));
        const QRectF body(left, r.trainTop(lane[std::size_t(t.train)]), right - left, r.trainHeight);
        painter.setPen(Qt::NoPen);
        // A dark body under white writing, in high contrast too; on a dark
        // desktop a light one under dark writing.
        const bool darkBody = m_colours.design || HighContrast::on() || !HighContrast::darkDesktop(this);
        painter.setBrush(darkBody ? HighContrast::pen(TrainColor) : HighContrast::darkPen(TrainColor));
        painter.drawRect(body);
        const int object = m_experiment->trains()[std::size_t(t.train)].object;
        const QString name = laboratory::objectName(m_experiment->scenario().objects[std::size_t(object)]).in(language);
        painter.setPen(darkBody ? QColor(Qt::white) : HighContrast::darkGround(Qt::white));
        painter.drawText(body.adjusted(6 * m_zoom, 2 * m_zoom, -6 * m_zoom, -2 * m_zoom), Qt::AlignLeft | Qt::AlignBottom,
                         name);
    }

    // Stars where travellers turn back, just over the rockets' row, their
    // names beside them.
    m_stars.clear();
    const int starCount = int(now.stars.size());
    const double starRow = r.travellers() - RocketHalfHeight * radius - StarGap * zoom - StarReach * radius;
    for (const ObserverSlice::StarAt& star : now.stars) {
        const QPointF centre(p.px(star.x), starRow);
        const QString name = starName(star.star, starCount);
        const double reach = StarReach * radius + metrics.horizontalAdvance(name) + 6 * zoom;
        if (centre.x() > -reach && centre.x() < width() + reach)
            m_stars.push_back(paintStar(painter, centre, radius, name, kept));
    }

    // Travellers as rockets pointing where they go, their clocks over them.
    for (std::size_t i = 0; i < now.clocks.size(); ++i) {
        const ClockLine& line = m_experiment->clocks()[std::size_t(now.clocks[i].clock)];
        if (line.car >= 0 || !std::holds_alternative<Traveller>(m_experiment->scenario().objects[std::size_t(line.object)]))
            continue;
        drawRocket(painter, centres[i], radius, travelDirection(line.line));
    }

    // Clocks: on their car, under the track at rest, above the trains
    // travelling. Those at rest (their faces already in the backdrop) first,
    // so that a clock passing by goes over them.
    // Doors, shut or open, over the barn and the pole, their names under
    // the track where their clocks would stand.
    m_doors.clear();
    std::vector<char> isDoor(now.clocks.size(), 0);
    for (std::size_t i = 0; i < now.clocks.size(); ++i) {
        const int clock = now.clocks[i].clock;
        if (!doorOf(clock))
            continue;
        isDoor[i] = 1;
        const double x = centres[i].x();
        const QRectF opening(x - DoorHalf * zoom, r.trainTop(0), 2 * DoorHalf * zoom, r.track - r.trainTop(0));
        m_doors.push_back(paintDoor(painter, opening, doorShut(clock, now.clocks[i].reading),
                                    centres[i] - QPointF(0, metrics.height()), radius, {names[i], rooms[i], {}, {}},
                                    kept));
    }
    m_shown.resize(now.clocks.size());
    for (const bool stillPass : {true, false})
        for (std::size_t i = 0, k = 0; i < now.clocks.size(); ++i) {
            const std::size_t slot = isStill[i] ? k++ : 0;
            if (bool(isStill[i]) != stillPass || isDoor[i])
                continue;
            // A kept clock's name is in the backdrop, written when it was drawn.
            const Name name = stillPass ? m_stillClocks[slot].name : Name{names[i], rooms[i], {}, {}};
            m_shown[i] = paintClock(painter, centres[i], radius, now.clocks[i].reading, name,
                                    kept ? &*m_face : nullptr, stillPass);
        }
    // The doors are no clocks on screen.
    for (std::size_t i = now.clocks.size(); i-- > 0;)
        if (isDoor[i])
            m_shown.erase(m_shown.begin() + std::ptrdiff_t(i));

    // Mirrors: a short thick bar across the lane of light, or of the train
    // that carries it, edged in white so that it shows on a train as on the
    // ground.
    painter.setPen(QPen(Qt::white, zoom));
    painter.setBrush(m_colours.pen(MirrorColor));
    for (const ObserverSlice::MirrorAt& mirror : now.mirrors) {
        const double half = std::max(r.trainHeight / 2 - 2 * zoom, 8 * zoom);
        const double row = mirrorRow(mirror.mirror, r, lane);
        painter.drawRect(QRectF(p.px(mirror.x) - 2.5 * zoom, row - half, 5 * zoom, 2 * half));
    }

    // Light, then the events that just happened. Pulses out of sight are
    // not drawn. A pulse is an arrow of its direction for the observer;
    // those going right ride a little above the light's row, those going
    // left a little below, so that two meeting or leaving one place both
    // show; one going the same way over another goes one step further out.
    const PulseLook look = pulseLook();
    const double pulseHalf = PulseHalf * zoom + std::max(look.edgeWidth * zoom, look.leastWidth);
    for (int d = 0; d < 2; ++d)
        if (kept && !(m_pulses[d] && m_pulses[d]->fits(pulseHalf + 1, ratio))) {
            const int direction = d == 0 ? -1 : 1;
            m_pulses[d].emplace(pulseHalf + 1, ratio, [zoom, direction, look](QPainter& mark, QPointF centre) {
                drawPulse(mark, centre, direction, zoom, look);
            });
        }
    // Which way each pulse goes, worked out once for the experiment and observer.
    const std::vector<Pulse>& pulses = m_experiment->pulses();
    if (!(m_pulseWaysFor == m_experiment && m_pulseWaysBeta == m_observer.beta()
          && m_pulseWaysGamma == m_observer.gamma() && m_pulseWays.size() == pulses.size())) {
        m_pulseWays.resize(pulses.size());
        for (std::size_t i = 0; i < pulses.size(); ++i)
            m_pulseWays[i] = static_cast<signed char>(pulseDirection(pulses[i]));
        m_pulseWaysFor = m_experiment;
        m_pulseWaysBeta = m_observer.beta();
        m_pulseWaysGamma = m_observer.gamma();
    }
    const std::vector<signed char>& pulseWays = m_pulseWays;
    m_pulseSpots.clear();
    for (const ObserverSlice::PulseAt& pulse : now.pulses) {
        const double x = p.px(pulse.x);
        if (!(x > -pulseHalf - 1 && x < width() + pulseHalf + 1))
            continue;
        m_pulseSpots.push_back({x, pulseWays[std::size_t(pulse.pulse)]});
    }
    std::sort(m_pulseSpots.begin(), m_pulseSpots.end(), [](const PulseSpot& a, const PulseSpot& b) {
        return std::tie(a.direction, a.x) < std::tie(b.direction, b.x);
    });
    std::vector<LabStamp::Placement>& dots = m_dots;
    dots.clear();
    std::vector<LabStamp::Placement>& otherDots = m_otherDots;
    otherDots.clear();
    double lastX[2] = {-1e300, -1e300};
    bool outer[2] = {false, false};
    for (const PulseSpot& spot : m_pulseSpots) {
        const int d = spot.direction > 0 ? 1 : 0;
        // A step out from one that lies under it on the step in.
        outer[d] = !outer[d] && spot.x - lastX[d] < 2 * PulseHalf * zoom;
        lastX[d] = spot.x;
        const double offset = (outer[d] ? PulseOuterOffset : PulseOffset) * zoom;
        const QPointF centre(spot.x, r.light() - spot.direction * offset);
        if (kept)
            (d == 1 ? dots : otherDots).push_back(m_pulses[d]->place(centre));
        else
            drawPulse(painter, centre, spot.direction, zoom, look);
    }
    if (kept) {
        m_pulses[1]->drawOnce(painter, dots);
        m_pulses[0]->drawOnce(painter, otherDots);
    }
    // A flash fades out: a halo and a core that shrink. On screen its fade
    // goes by steps of 1/FadeSteps (a third of a pixel), each stamped.
    const QColor flashColour = m_colours.pen(FlashColor);
    auto drawFlash = [zoom, flashColour](QPainter& flash, QPointF centre, double fade) {
        const double size = (6 + 10 * fade) * zoom;
        QColor halo = flashColour;
        halo.setAlphaF(0.35 * fade);
        flash.setPen(Qt::NoPen);
        flash.setBrush(halo);
        flash.drawEllipse(centre, size, size);
        flash.setBrush(flashColour);
        flash.drawEllipse(centre, size / 2, size / 2);
    };
    m_flashStamps.resize(FadeSteps + 1);
    for (const ObserverSlice::FlashAt& f : now.flashes) {
        const double fade = 1 - f.age / FlashTime;
        const QPointF centre(p.px(f.x), r.light());
        if (!(centre.x() > -FlashReach * zoom && centre.x() < width() + FlashReach * zoom))
            continue;
        if (!kept) {
            drawFlash(painter, centre, fade);
            continue;
        }
        const int step = std::clamp(int(std::lround(fade * FadeSteps)), 0, FadeSteps);
        const double stepFade = double(step) / FadeSteps;
        const double half = (6 + 10 * stepFade) * zoom + 1;
        std::optional<LabStamp>& stamp = m_flashStamps[std::size_t(step)];
        if (!(stamp && stamp->fits(half, ratio)))
            stamp.emplace(half, ratio, [drawFlash, stepFade](QPainter& flash, QPointF at) {
                drawFlash(flash, at, stepFade);
            });
        stamp->draw(painter, centre);
    }
}

QString LabSceneView::starName(int star, int count)
{
    return count > 1 ? tr("étoile %1").arg(star + 1) : tr("étoile");
}

// A star of five points around `centre`, a little smaller than a clock's
// face, bright inside a dark edge (a light one on a dark desktop), its name
// on its right (on its left where the view ends), on the ground.
LabSceneView::ShownStar LabSceneView::paintStar(QPainter& painter, QPointF centre, double radius, const QString& name,
                                                bool kept)
{
    const double outer = StarReach * radius;
    const double inner = 0.45 * outer;
    QPainterPath star;
    for (int i = 0; i < 10; ++i) {
        const double angle = Pi / 5 * i;
        const double reach = i % 2 == 0 ? outer : inner;
        const QPointF point(centre.x() + reach * std::sin(angle), centre.y() - reach * std::cos(angle));
        if (i == 0)
            star.moveTo(point);
        else
            star.lineTo(point);
    }
    star.closeSubpath();
    const bool contrast = !m_colours.design && HighContrast::on();
    painter.setPen(QPen(m_colours.pen(StarEdge), m_colours.lineWidth(1.2 * m_zoom), Qt::SolidLine, Qt::RoundCap,
                        Qt::RoundJoin));
    painter.setBrush(contrast ? HighContrast::ground(StarColor) : StarColor);
    painter.drawPath(star);

    const QFontMetricsF metrics(painter.font());
    const double advance = metrics.horizontalAdvance(name);
    const double gap = 3 * m_zoom;
    const double right = centre.x() + outer + gap;
    const double left = right + advance <= width() ? right : centre.x() - outer - gap - advance;
    const QPointF baseline(left, centre.y() - metrics.height() / 2 + metrics.ascent());
    painter.setPen(m_colours.pen(Qt::black));
    if (kept)
        m_texts.draw(painter, baseline, m_texts.text(name, painter.font()));
    else
        painter.drawText(baseline, name);
    return {name, centre, star.boundingRect(),
            QRectF(baseline.x(), baseline.y() - metrics.ascent(), advance, metrics.height())};
}

// A barn around `inside` (the lowest lane down to the track): its inside
// pale, its roof over the lane with its name.
void LabSceneView::drawBarn(QPainter& painter, const QRectF& inside, const QString& name)
{
    const double zoom = m_zoom;
    const double roof = roofHeight(QFontMetricsF(font()), zoom);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_colours.ground(BarnInside));
    painter.drawRect(inside);
    const QRectF top(inside.left() - BarnOverhang * zoom, inside.top() - roof, inside.width() + 2 * BarnOverhang * zoom,
                     roof);
    painter.setBrush(m_colours.pen(BarnRoof));
    painter.drawRect(top);
    painter.setPen(m_colours.design || HighContrast::on() || !HighContrast::darkDesktop(this)
                       ? QColor(Qt::white)
                       : HighContrast::darkGround(Qt::white));
    painter.drawText(top.adjusted(6 * zoom, 0, -6 * zoom, 0), Qt::AlignLeft | Qt::AlignVCenter, name);
}

// A door across `opening`: its panel fills it when shut; open, it is lifted
// above the roof and the way is free. Its name under the track.
LabSceneView::ShownDoor LabSceneView::paintDoor(QPainter& painter, const QRectF& opening, bool shut, QPointF nameAt,
                                                double radius, Name name, bool kept)
{
    const double lifted = opening.height() * LiftedDoor;
    const double roof = roofHeight(QFontMetricsF(font()), m_zoom);
    const QRectF panel =
        shut ? opening : QRectF(opening.left(), opening.top() - roof - lifted, opening.width(), lifted);
    painter.setPen(QPen(m_colours.ground(Qt::white), m_zoom));
    painter.setBrush(m_colours.pen(DoorColor));
    painter.drawRect(panel);
    paintName(painter, nameAt, radius, name, kept);
    return {name.text, shut, panel, name.shown, name.box};
}

// The row of a mirror: its train's lane, or the light's.
double LabSceneView::mirrorRow(int mirror, const SceneRows& r, const std::vector<int>& lane) const
{
    const int object = m_experiment->mirrors()[std::size_t(mirror)].object;
    const auto* m = std::get_if<Mirror>(&m_experiment->scenario().objects[std::size_t(object)]);
    if (m && m->carrier >= 0)
        for (std::size_t i = 0; i < m_experiment->trains().size(); ++i)
            if (m_experiment->trains()[i].object == m->carrier)
                return isBarn(int(i)) ? r.light() : r.trainMiddle(lane[i]);
    return r.light();
}

// A clock's hand and reading, over its face and with its name under it
// unless those are in the backdrop already.
LabSceneView::ShownClock LabSceneView::paintClock(QPainter& painter, QPointF centre, double radius, double reading,
                                                  const Name& name, const LabStamp* face, bool stillInBackdrop)
{
    if (face && !stillInBackdrop) {
        face->draw(painter, centre);
    } else if (!face) {
        painter.setPen(QPen(m_colours.pen(QColor(30, 30, 30)), m_colours.lineWidth(1.5 * m_zoom)));
        painter.setBrush(m_colours.ground(Qt::white));
        painter.drawEllipse(centre, radius, radius);
    }
    const double angle = 2 * M_PI * std::fmod(reading, ClockTurn) / ClockTurn;
    painter.setPen(QPen(m_colours.pen(QColor(200, 20, 20)), m_colours.lineWidth(2 * m_zoom)));
    painter.drawLine(centre, centre + QPointF(std::sin(angle), -std::cos(angle)) * (radius - 3 * m_zoom));
    const QString text = readingText(reading);
    const QFontMetricsF metrics(font());
    const double below = centre.y() + radius + metrics.ascent() + 1;
    // On screen the reading is written glyph by glyph (or, with a character
    // the table lacks, from the cache of laid out texts); scaled, it is laid
    // out for the painter.
    const bool glyphs = face && m_numbers.holds(text, painter.font());
    const QStaticText* laidText = face && !glyphs ? &m_texts.text(text, painter.font()) : nullptr;
    const double textWidth = glyphs ? m_numbers.width(text, painter.font())
        : laidText                  ? laidText->size().width()
                                    : metrics.horizontalAdvance(text);
    // The pale box under the reading, on whole pixels: a plain fill, with
    // no edge to smooth (on screen, unsmoothed: smoothed, it would go
    // through the rasterizer).
    painter.setRenderHint(QPainter::Antialiasing, !face);
    const QRect readingBox =
        QRectF(centre.x() - textWidth / 2 - 2, below - metrics.ascent(), textWidth + 4, metrics.height()).toAlignedRect();
    painter.fillRect(readingBox, m_colours.ground(QColor(255, 255, 255, 220)));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(m_colours.pen(Qt::black));
    const QPointF readingAt(centre.x() - textWidth / 2, below);
    if (glyphs)
        m_numbers.draw(painter, readingAt, text);
    else if (laidText)
        m_texts.draw(painter, readingAt, *laidText);
    else
        painter.drawText(readingAt, text);
    Name written = name;
    if (!stillInBackdrop)
        paintName(painter, centre, radius, written, face != nullptr);
    return {name.text, text, centre, angle, written.shown, written.box,
            QRectF(centre - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius)), QRectF(readingBox)};
}

// A clock's name under its reading, cut with "…" beyond its room, on a box
// of the ground's colour: the rail, a train's body or a light line under it
// does not cross its letters.
void LabSceneView::paintName(QPainter& painter, QPointF centre, double radius, Name& name, bool kept)
{
    const QFontMetricsF metrics(font());
    const double nameBaseline = centre.y() + radius + metrics.ascent() + 1 + metrics.height();
    // Cut only when it does not fit: the texts that fit are kept once, whatever their room.
    const QStaticText* laid = nullptr;
    double width = 0;
    if (kept) {
        laid = &m_texts.text(name.text, painter.font());
        if (laid->size().width() > name.room)
            laid = &m_texts.elided(name.text, painter.font(), name.room);
        name.shown = laid->text();
        width = laid->size().width();
    } else {
        name.shown = metrics.horizontalAdvance(name.text) > name.room
            ? metrics.elidedText(name.text, Qt::ElideRight, name.room)
            : name.text;
        width = metrics.horizontalAdvance(name.shown);
    }
    name.box = {};
    if (name.shown.isEmpty())
        return;
    const QPointF at(centre.x() - width / 2, nameBaseline);
    // On whole pixels, unsmoothed on screen, as the reading's box.
    name.box = QRectF(at.x() - NamePadding, nameBaseline - metrics.ascent(), width + 2 * NamePadding, metrics.height())
                   .toAlignedRect();
    painter.setRenderHint(QPainter::Antialiasing, !kept);
    painter.fillRect(name.box, m_colours.ground(Ground));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(m_colours.pen(QColor(60, 60, 60)));
    if (laid)
        m_texts.draw(painter, at, *laid);
    else
        painter.drawText(at, name.shown);
}

// The width each clock's name may take, centred under its clock, so that no
// two names in a row meet: a name takes what its neighbours' names leave
// between them. Only the clocks that move together count as neighbours (on
// one row, at one speed): their distances stay while the time plays, so a
// name keeps its width, and a clock going past another crosses it as its
// face does. A name alone takes up to the scene's width.
std::vector<double> LabSceneView::nameRooms(const std::vector<ObserverSlice::ClockAt>& clocks,
                                            const std::vector<QPointF>& centres, const std::vector<QString>& names,
                                            bool kept)
{
    const QFontMetricsF metrics(font());
    struct Spot {
        double row = 0;
        double speed = 0;
        int alone = -1; // a traveller's object, which moves with no other
        double x = 0;
        double half = 0; // half the name's width
        double left = 0, right = 0;
    };
    if (clocks.empty() || !m_experiment)
        return std::vector<double>(clocks.size(), width());
    const std::vector<Object>& objects = m_experiment->scenario().objects;
    std::vector<Spot> spots(clocks.size());
    for (std::size_t i = 0; i < clocks.size(); ++i) {
        const ClockLine& line = m_experiment->clocks()[std::size_t(clocks[i].clock)];
        const Object& object = objects[std::size_t(line.object)];
        Spot& s = spots[i];
        s.row = centres[i].y();
        s.x = centres[i].x();
        if (const Clock* clock = std::get_if<Clock>(&object))
            s.speed = m_experiment->frames()[std::size_t(clock->frame)].beta();
        else if (const Train* train = std::get_if<Train>(&object))
            s.speed = m_experiment->frames()[std::size_t(train->frame)].beta();
        else
            s.alone = line.object;
        s.half = (kept ? m_texts.text(names[i], font()).size().width() : metrics.horizontalAdvance(names[i])) / 2;
        s.left = s.right = width();
    }
    std::vector<std::size_t> order(spots.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [&spots](std::size_t a, std::size_t b) {
        const Spot &x = spots[a], &y = spots[b];
        return std::tie(x.row, x.speed, x.alone, x.x) < std::tie(y.row, y.speed, y.alone, y.x);
    });
    for (std::size_t k = 1; k < order.size(); ++k) {
        Spot& a = spots[order[k - 1]];
        Spot& b = spots[order[k]];
        if (a.row != b.row || a.speed != b.speed || a.alone != b.alone || a.alone >= 0)
            continue;
        // Each takes half the room between them, or more where the other's
        // name is shorter than its half.
        const double between = std::max(0.0, b.x - a.x - NameGap - 2 * NamePadding);
        a.right = std::min(a.right, between - std::min(b.half, between / 2));
        b.left = std::min(b.left, between - std::min(a.half, between / 2));
    }
    std::vector<double> rooms(spots.size());
    for (std::size_t i = 0; i < spots.size(); ++i)
        rooms[i] = std::floor(2 * std::min(spots[i].left, spots[i].right));
    return rooms;
}

// The row of a clock: on its car, above the trains travelling, under the
// track otherwise (a barn's too).
double LabSceneView::clockRow(int clock, const SceneRows& r) const
{
    const ClockLine& line = m_experiment->clocks()[std::size_t(clock)];
    if (line.car >= 0) {
        // A barn's clocks hang under the track, out of the pole's way.
        int lane = 0;
        for (int i = 0; i < int(m_experiment->trains().size()); ++i) {
            const bool barn = isBarn(i);
            if (m_experiment->trains()[std::size_t(i)].object == line.object)
                return barn ? r.restingClocks() : r.trainMiddle(lane);
            lane += barn ? 0 : 1;
        }
    } else if (std::holds_alternative<Traveller>(m_experiment->scenario().objects[std::size_t(line.object)])) {
        return r.travellers();
    }
    return r.restingClocks();
}

// A clock of its own (not a car's) standing in a frame that moves as the
// observer does: it keeps its place on screen while the time goes on.
bool LabSceneView::restsForObserver(int clock) const
{
    const ClockLine& line = m_experiment->clocks()[std::size_t(clock)];
    const Object& object = m_experiment->scenario().objects[std::size_t(line.object)];
    const Clock* standing = std::get_if<Clock>(&object);
    if (!standing || line.car >= 0)
        return false;
    const FrameChange& frame = m_experiment->frames()[std::size_t(standing->frame)];
    return frame.beta() == m_observer.beta() && frame.gamma() == m_observer.gamma();
}

// The same clocks, at the same places to far less than a pixel's fraction
// (their places are computed afresh at each time), with the same names.
bool LabSceneView::sameStill(const std::vector<StillClock>& a, const std::vector<StillClock>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const StillClock& x, const StillClock& y) {
        return x.clock == y.clock && std::abs(x.centre.x() - y.centre.x()) < 1e-6
            && x.centre.y() == y.centre.y() && x.name.text == y.name.text && x.name.room == y.name.room;
    });
}
