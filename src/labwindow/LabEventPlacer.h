#pragma once
// Named events by the mouse in the laboratory's diagram: a click where no
// event is places a new named event at the (t′, x′) of that pixel, in the
// observer's frame (or, for a free β, at the same event in the reference
// frame); a named event pressed and dragged follows the mouse (no undo entry
// meanwhile) and lands where it is let go as one undoable move, in its own
// frame's coordinates.

#include "laboratory/LabPlot.h"
#include "laboratory/Scenario.h"

#include <QObject>
#include <QPointF>

#include <functional>
#include <optional>

class LabDiagramView;
class LabEditor;

class LabEventPlacer : public QObject {
    Q_OBJECT
public:
    // How near a dot, in pixels, the mouse picks its event.
    static constexpr double PickPixels = 6;

    // `observerFrame` gives the window's observer frame (-1 for a free β).
    LabEventPlacer(LabDiagramView* diagram, LabEditor* editor, std::function<int()> observerFrame);

    // The named-event object whose dot is within PickPixels of `pixel`, or -1.
    int eventAt(QPointF pixel) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // (t, x) in scenario frame `frame` of the event drawn at `pixel`.
    spacetime::Point coordinates(QPointF pixel, int frame) const;
    void place(QPointF pixel);
    void drag(QPointF pixel);
    void drop(QPointF pixel);

    LabDiagramView* m_diagram;
    LabEditor* m_editor;
    std::function<int()> m_observerFrame;
    std::optional<QPointF> m_pressed;
    int m_dragged = -1;
    std::optional<laboratory::Scenario> m_before; // the scenario when the drag began
    std::optional<laboratory::LabPlot> m_plot;    // and the diagram's pixels then
};
