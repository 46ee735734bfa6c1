#pragma once
// Named events by the mouse in the laboratory's diagram: a click where no
// event is places a new named event at the (t′, x′) of that pixel, in the
// observer's frame (or, for a free β, at the same event in the reference
// frame); a named event pressed and dragged follows the mouse (no undo entry
// meanwhile) and lands where it is let go as one undoable move, in its own
// frame's coordinates. Where it lands is rounded to a grid in that frame,
// 0.5 apart (0.1 with Shift held, not rounded with Alt), so that a class
// reads round numbers in the table.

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
    // The grid events land on, by the keys held: none, Shift, Alt (0: free).
    static double gridStep(Qt::KeyboardModifiers modifiers);
    // `value` rounded to the nearest multiple of `step` (0: as it is),
    // written as that multiple is (0.3, not 0.30000000000000004).
    static double snapped(double value, double step);

    // `observerFrame` gives the window's observer frame (-1 for a free β).
    LabEventPlacer(LabDiagramView* diagram, LabEditor* editor, std::function<int()> observerFrame);

    // The named-event object whose dot is within PickPixels of `pixel`, or -1.
    int eventAt(QPointF pixel) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // (t, x) in scenario frame `frame` of the event drawn at `pixel`, on the
    // grid the keys held choose.
    spacetime::Point coordinates(QPointF pixel, int frame, Qt::KeyboardModifiers modifiers) const;
    void place(QPointF pixel, Qt::KeyboardModifiers modifiers);
    void drag(QPointF pixel, Qt::KeyboardModifiers modifiers);
    void drop(QPointF pixel, Qt::KeyboardModifiers modifiers);

    LabDiagramView* m_diagram;
    LabEditor* m_editor;
    std::function<int()> m_observerFrame;
    std::optional<QPointF> m_pressed;
    int m_dragged = -1;
    std::optional<laboratory::Scenario> m_before; // the scenario when the drag began
    std::optional<laboratory::LabPlot> m_plot;    // and the diagram's pixels then
};
