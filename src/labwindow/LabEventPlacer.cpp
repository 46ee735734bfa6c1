#include "labwindow/LabEventPlacer.h"

#include "laboratory/NewObject.h"
#include "laboratory/ScenarioEdit.h"
#include "labwindow/LabDiagramView.h"
#include "labwindow/LabEditor.h"

#include <QMouseEvent>

#include <cmath>

using namespace laboratory;

LabEventPlacer::LabEventPlacer(LabDiagramView* diagram, LabEditor* editor, std::function<int()> observerFrame)
    : QObject(diagram)
    , m_diagram(diagram)
    , m_editor(editor)
    , m_observerFrame(std::move(observerFrame))
{
    diagram->installEventFilter(this);
    diagram->setMouseTracking(false);
    diagram->setToolTip(tr("Un clic place un événement ; un événement se déplace en le faisant glisser. Il se "
                           "pose sur une grille de 0,5 (0,1 avec Maj, librement avec Alt)."));
}

double LabEventPlacer::gridStep(Qt::KeyboardModifiers modifiers)
{
    if (modifiers & Qt::AltModifier)
        return 0;
    return modifiers & Qt::ShiftModifier ? 0.1 : 0.5;
}

double LabEventPlacer::snapped(double value, double step)
{
    if (!(step > 0))
        return value;
    // A whole number of steps over the whole number of steps in one unit:
    // 3 / 10 is the double nearest 0.3, 3 * 0.1 is not.
    const double perUnit = std::round(1 / step);
    const double steps = std::round(value * perUnit);
    return steps == 0 ? 0.0 : steps / perUnit;
}

int LabEventPlacer::eventAt(QPointF pixel) const
{
    const Experiment* experiment = m_diagram->experiment();
    if (!experiment)
        return -1;
    const LabPlot plot = m_diagram->plot();
    int found = -1;
    double nearest = PickPixels;
    for (const Event& event : experiment->events()) {
        if (event.kind != Event::Kind::Named)
            continue;
        const spacetime::Point seen = m_diagram->observer().fromReference(event.at);
        const QPointF d = plot.point(seen.t, seen.x) - pixel;
        const double distance = std::hypot(d.x(), d.y());
        // A dot 3 pixels across and 4 down is at distance 5, so it is picked; exactly 6 still
        // counts. Each hit tightens the limit to its own distance, and between equal distances the
        // later event wins.
        if (distance <= nearest) {
            nearest = distance;
            found = event.object;
        }
    }
    return found;
}

spacetime::Point LabEventPlacer::coordinates(QPointF pixel, int frame, Qt::KeyboardModifiers modifiers) const
{
    const double step = gridStep(modifiers);
    auto onGrid = [step](spacetime::Point p) { return spacetime::Point{snapped(p.t, step), snapped(p.x, step)}; };
    // While a drag lasts, the pixels keep the meaning they had when it began,
    // though the moving event may widen the diagram's spans.
    const LabPlot plot = m_plot.value_or(m_diagram->plot());
    const spacetime::Point seen{plot.tAt(pixel.y()), plot.xAt(pixel.x())};
    // In the observer's own frame the pixel's coordinates are kept as they are.
    if (frame == m_observerFrame())
        return onGrid(seen);
    const spacetime::Point reference = m_diagram->observer().toReference(seen);
    const auto& frames = m_diagram->experiment()->frames();
    return onGrid(frame >= 0 && frame < int(frames.size()) ? frames[std::size_t(frame)].fromReference(reference)
                                                           : reference);
}

bool LabEventPlacer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_diagram || !m_diagram->experiment() || !m_editor->current())
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        m_pressed = mouse->position();
        m_dragged = eventAt(mouse->position());
        if (m_dragged >= 0) {
            m_before = *m_editor->current();
            m_plot = m_diagram->plot();
            m_editor->holdForDrag(true);
            m_diagram->setCursor(Qt::ClosedHandCursor);
        }
        return true;
    }
    case QEvent::MouseMove:
        if (m_dragged >= 0) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            drag(mouse->position(), mouse->modifiers());
        }
        return m_pressed.has_value();
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton || !m_pressed)
            return false;
        m_editor->holdForDrag(false);
        if (m_dragged >= 0)
            drop(mouse->position(), mouse->modifiers());
        else
            place(mouse->position(), mouse->modifiers());
        m_pressed.reset();
        m_dragged = -1;
        m_before.reset();
        m_plot.reset();
        m_diagram->unsetCursor();
        return true;
    }
    default: return false;
    }
}

void LabEventPlacer::place(QPointF pixel, Qt::KeyboardModifiers modifiers)
{
    const Scenario& scenario = *m_editor->current();
    const int frame = std::max(0, m_observerFrame());
    NamedEvent event = std::get<NamedEvent>(newObject(scenario, ObjectKind::Event));
    const spacetime::Point at = coordinates(pixel, frame, modifiers);
    event.frame = frame;
    event.t = at.t;
    event.x = at.x;
    m_editor->submit(ScenarioEdit::add(int(scenario.objects.size()), event));
}

void LabEventPlacer::drag(QPointF pixel, Qt::KeyboardModifiers modifiers)
{
    const auto& event = std::get<NamedEvent>(m_before->objects[std::size_t(m_dragged)]);
    const spacetime::Point at = coordinates(pixel, event.frame, modifiers);
    const EditResult moved = ScenarioEdit::moveEvent(*m_before, m_dragged, at.t, at.x).apply(*m_before);
    if (moved.ok())
        m_editor->preview(*moved.scenario);
}

void LabEventPlacer::drop(QPointF pixel, Qt::KeyboardModifiers modifiers)
{
    // Back to the scenario before the drag, then the whole move as one edit.
    m_editor->preview(*m_before);
    if (pixel == *m_pressed)
        return;
    const auto& event = std::get<NamedEvent>(m_before->objects[std::size_t(m_dragged)]);
    const spacetime::Point at = coordinates(pixel, event.frame, modifiers);
    m_editor->submit(ScenarioEdit::moveEvent(*m_before, m_dragged, at.t, at.x));
}
