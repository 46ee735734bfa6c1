#include "labwindow/LabSceneView.h"

#include "labwindow/LabText.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <variant>

using namespace laboratory;

const QColor LabSceneView::TrainColor(46, 104, 186);
const QColor LabSceneView::FlashColor(255, 128, 0);
const QColor LabSceneView::PulseColor(250, 230, 40);

namespace {
constexpr double SideMargin = 24;
constexpr double ClockTurn = 10; // units of time for one turn of a hand
const QColor Ground(236, 240, 232);
} // namespace

LabSceneView::LabSceneView(QWidget* parent)
    : QWidget(parent)
{
    setAutoFillBackground(false);
    setAccessibleName(tr("Scène du laboratoire"));
}

void LabSceneView::show(const Experiment* experiment, const FrameChange& observer, Span places, double time)
{
    m_experiment = experiment;
    m_observer = observer;
    m_places = places;
    m_time = time;
    update();
}

LabPlot LabSceneView::plot() const
{
    return LabPlot::scene(m_places, QRectF(SideMargin, 0, std::max(1.0, width() - 2 * SideMargin), height()));
}

SceneRows LabSceneView::rows() const
{
    return SceneRows::forHeight(height(), m_experiment ? int(m_experiment->trains().size()) : 0);
}

QString LabSceneView::readingText(double reading) const
{
    return labtext::fixed(reading, 2, labtext::language());
}

void LabSceneView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), Ground);
    m_shown.clear();
    if (!m_experiment)
        return;
    const LabPlot p = plot();
    const SceneRows r = rows();
    const ObserverSlice slice(*m_experiment, m_observer);
    const ObserverSlice::Now now = slice.at(m_time, FlashTime);
    const Language language = labtext::language();
    const QString unit = distanceUnit(m_experiment->scenario().units);

    // The track, with a tick every whole step of distance.
    painter.setPen(QPen(QColor(90, 80, 70), 3));
    painter.drawLine(QPointF(0, r.track), QPointF(width(), r.track));
    const double span = m_places.length();
    double step = std::pow(10.0, std::floor(std::log10(std::max(1e-9, span / 2))));
    if (span / step > 12)
        step *= 2;
    painter.setPen(QPen(QColor(90, 80, 70), 1));
    const QFontMetricsF metrics(font());
    for (double x = std::ceil(m_places.from / step) * step; x <= m_places.to; x += step) {
        const double px = p.px(x);
        painter.drawLine(QPointF(px, r.track), QPointF(px, r.track + 6));
        const QString label = labtext::number(x, language);
        painter.drawText(QPointF(px - metrics.horizontalAdvance(label) / 2, height() - 6), label);
    }
    painter.drawText(QPointF(width() - metrics.horizontalAdvance(unit) - 4, height() - 20), unit);
    // Whose time it is, and which instant.
    painter.setPen(Qt::black);
    painter.drawText(QPointF(8, metrics.ascent() + 6),
                     tr("t′ = %1 %2").arg(labtext::fixed(m_time, 2, language), timeUnit(m_experiment->scenario().units)));

    // Trains, one above the other.
    for (const ObserverSlice::TrainAt& t : now.trains) {
        const double left = p.px(std::min(t.rear, t.front));
        const double right = p.px(std::max(t.rear, t.front));
        const QRectF body(left, r.trainTop(t.train), right - left, r.trainHeight);
        painter.setPen(Qt::NoPen);
        painter.setBrush(TrainColor);
        painter.drawRect(body);
        const int object = m_experiment->trains()[std::size_t(t.train)].object;
        const QString name = laboratory::objectName(m_experiment->scenario().objects[std::size_t(object)]).in(language);
        painter.setPen(Qt::white);
        painter.drawText(body.adjusted(6, 2, -6, -2), Qt::AlignLeft | Qt::AlignBottom, name);
    }

    // Clocks: on their car, under the track at rest, above the trains travelling.
    const double radius = std::clamp(r.trainHeight / 2 - 3, 8.0, 16.0);
    for (const ObserverSlice::ClockAt& c : now.clocks) {
        const ClockLine& line = m_experiment->clocks()[std::size_t(c.clock)];
        const Object& object = m_experiment->scenario().objects[std::size_t(line.object)];
        double y = r.restingClocks();
        if (line.car >= 0) {
            for (std::size_t i = 0; i < m_experiment->trains().size(); ++i)
                if (m_experiment->trains()[i].object == line.object)
                    y = r.trainMiddle(int(i));
        } else if (std::holds_alternative<Traveller>(object)) {
            y = r.travellers();
        }
        paintClock(painter, QPointF(p.px(c.x), y), radius, c.reading, line.name.in(language));
    }

    // Light, then the events that just happened.
    painter.setPen(Qt::NoPen);
    for (const ObserverSlice::PulseAt& pulse : now.pulses) {
        painter.setBrush(PulseColor);
        painter.drawEllipse(QPointF(p.px(pulse.x), r.light()), 5, 5);
    }
    for (const ObserverSlice::FlashAt& f : now.flashes) {
        const double fade = 1 - f.age / FlashTime;
        const double size = 6 + 10 * fade;
        const QPointF centre(p.px(f.x), r.light());
        QColor halo = FlashColor;
        halo.setAlphaF(0.35 * fade);
        painter.setBrush(halo);
        painter.drawEllipse(centre, size, size);
        painter.setBrush(FlashColor);
        painter.drawEllipse(centre, size / 2, size / 2);
    }
}

void LabSceneView::paintClock(QPainter& painter, QPointF centre, double radius, double reading, const QString& name)
{
    painter.setPen(QPen(QColor(30, 30, 30), 1.5));
    painter.setBrush(Qt::white);
    painter.drawEllipse(centre, radius, radius);
    const double angle = 2 * M_PI * std::fmod(reading, ClockTurn) / ClockTurn;
    painter.setPen(QPen(QColor(200, 20, 20), 2));
    painter.drawLine(centre, centre + QPointF(std::sin(angle), -std::cos(angle)) * (radius - 3));
    const QString text = readingText(reading);
    m_shown.push_back({name, text, centre, angle});
    const QFontMetricsF metrics(font());
    const double below = centre.y() + radius + metrics.ascent() + 1;
    const double textWidth = metrics.horizontalAdvance(text);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 220));
    painter.drawRect(QRectF(centre.x() - textWidth / 2 - 2, below - metrics.ascent(), textWidth + 4, metrics.height()));
    painter.setPen(Qt::black);
    painter.drawText(QPointF(centre.x() - textWidth / 2, below), text);
    painter.setPen(QColor(60, 60, 60));
    const QString label = metrics.elidedText(name, Qt::ElideRight, 120);
    painter.drawText(QPointF(centre.x() - metrics.horizontalAdvance(label) / 2, below + metrics.height()), label);
}
