#pragma once
// The laboratory's spacetime diagram in the chosen observer's frame: x'
// across, t' upwards on one scale, worldlines of clocks, train ends and
// travellers, light at 45 degrees, events as dots and the observer's
// "maintenant" line at the current time; another frame's axes when one is
// chosen, dashed, with its own numbered ticks. A label stays inside the
// plot, on a light box that the lines behind it do not cross: an event's or
// a clock's name beside its point, else farther out with a leader line back
// to it (spacetime::LabelPlacer, through bridge::QtLabelPlacer), left out only when no place is free of
// the other labels and the dots. Above LabelCap events their names are not
// written at all and a note says so. What does not move with the time is drawn once into images, the
// events' and clocks' names with the dots, drawn again only when the size,
// the experiment, the observer, the spans or the language change: a played
// frame only adds the "maintenant" line and its label, placed where the
// names leave room (and the ring of an event chosen in the table), and when only the time moved it repaints only the bands
// of the old and new lines and labels.

#include "platform/HighContrast.h"
#include "laboratory/Experiment.h"
#include "laboratory/LabPlot.h"
#include "laboratory/ObserverSlice.h"
#include "labwindow/LabTextCache.h"

#include <QFontMetricsF>
#include <QImage>
#include <QLineF>
#include <QRectF>
#include <QWidget>

#include <array>
#include <optional>
#include <vector>

class LabDiagramView : public QWidget {
    Q_OBJECT
public:
    // More events than this and their names are hidden.
    static constexpr int LabelCap = 400;

    explicit LabDiagramView(QWidget* parent = nullptr);

    void show(const laboratory::Experiment* experiment, const laboratory::FrameChange& observer,
              laboratory::Span places, laboratory::Span times, double time);

    // Texts, dots and strokes `zoom` times their usual size (labzoom::Min
    // to labzoom::Max).
    void setZoom(double zoom);
    double zoom() const { return m_zoom; }

    // Another frame's axes (its t″ and x″ through the origin) drawn in the
    // observer's frame, with ticks at its own units; none when empty, or when
    // it is the observer's frame.
    void setOtherFrame(const std::optional<laboratory::FrameChange>& other, const QString& name);
    const std::optional<laboratory::FrameChange>& otherFrame() const { return m_other; }
    // « Ce que voit » a clock (an Experiment::clocks index): the light from
    // each named event, flash and reflection to it, dashed in the light's
    // colour; -1 (the default) for none.
    void setSeenBy(int clock);
    int seenBy() const { return m_seenBy; }

    laboratory::LabPlot plot() const;
    // The width at which a view `height` high has its plot as large as the
    // height allows, for the spans shown.
    int widthFor(int height) const;
    const laboratory::Experiment* experiment() const { return m_experiment; }
    // The event (Experiment::events index) ringed as chosen, -1 for none;
    // another experiment shown drops it.
    void setMarked(int event);
    int marked() const { return m_marked; }
    // The event after the one marked (direction +1) or before it (-1) in
    // the order of the observer's time (events at one instant in the
    // experiment's order); from none, the first or the last; -1 when there
    // are no events. Up and Down, with the focus, ask for it (Left and
    // Right stay the window's time keys) and hand it to eventStepped().
    int nextEvent(int direction) const;
    // Where the ring was drawn at the last paint (its centre and radius),
    // empty when none was.
    const std::optional<QPointF>& markedAt() const { return m_markedAt; }
    double markRadius() const { return (DotRadius + 4) * m_zoom; }
    // The observer shown (part of the way there while the window turns).
    const laboratory::FrameChange& observer() const { return m_observer; }
    // The labels written at the last paint and where.
    struct Label {
        QString text;
        QRectF box;
        bool leader = false; // drawn away from its point, a line back to it
        QPointF anchor;      // that point, when it has a leader
    };
    const std::vector<Label>& labels() const { return m_labels; }
    // A label's leader line: from its point to the nearest point of its box.
    static QLineF leader(const Label& label);
    // The observer's numbered ticks along the plot's left edge (its time,
    // upwards) and bottom edge (its places), on round steps as far apart as
    // their numbers need, written in the program's language.
    struct Tick {
        bool time = true;
        double value = 0;
        QPointF at; // on the plot's edge
        QString text;
    };
    std::vector<Tick> ticks() const;
    // The other frame's ticks on its axes inside the plot (its origin left
    // to the observer's), `value` in its own time or places.
    std::vector<Tick> otherTicks() const;

signals:
    // Up or Down chose this event (an Experiment::events index).
    void eventStepped(int event);

public:
    QSize sizeHint() const override { return {360, 360}; }
    QSize minimumSizeHint() const override { return {200, 200}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The colours and line widths drawn now: "Contraste élevé", a dark
    // desktop, or the design's in a printed or saved picture.
    DrawnColours m_colours;

    // A label placed: its box and where its text starts, on its base line.
    struct Written {
        Label label;
        QPointF at;
        QColor colour;
    };
    void paintStill(const laboratory::LabPlot& p, laboratory::Language language);
    void drawUnder(QPainter& painter, const laboratory::LabPlot& p, laboratory::Language language);
    static void solidLines(QPainter& painter, const std::vector<QLineF>& lines, double width, const QColor& colour,
                           const QRectF& clip);
    void drawDots(QPainter& dots, const laboratory::LabPlot& p, qreal ratio);
    void placeNames(const laboratory::LabPlot& p, laboratory::Language language);
    void drawNames(QPainter& painter);
    void paintLine(QPainter& painter, const laboratory::ObserverSlice& slice, const laboratory::LabPlot& p,
                   const laboratory::Worldline& line);
    void addLine(std::vector<QLineF>& lines, const laboratory::ObserverSlice& slice, const laboratory::LabPlot& p,
                 const laboratory::Worldline& line) const;
    std::vector<QPointF> lineJoints(const laboratory::ObserverSlice& slice, const laboratory::LabPlot& p,
                                    const laboratory::Worldline& line) const;
    bool placeLabel(QPainter& painter, const QString& text, QPointF at);
    // Places a label of `textWidth` by `point`, its box's corner at `offset`
    // from it, or in the first other place that is free (see the top), over
    // or under the point `clear` away from it among them; the label placed
    // is taken.
    std::optional<Written> takePlace(const QFontMetricsF& metrics, const QString& text, double textWidth,
                                     QPointF point, QPointF offset, double clear, const QColor& colour);
    // Inside the plot, meeting no label, no dot and no line kept clear.
    bool isFree(const QRectF& box) const;
    // "maintenant" by its line at m_time, where the names leave room.
    void layoutNow(const laboratory::LabPlot& p);
    QRect nowBand(const laboratory::LabPlot& p, double time) const;
    QRectF plotArea(const laboratory::LabPlot& p) const;
    std::vector<Tick> ticksFor(const laboratory::LabPlot& p, laboratory::Language language) const;
    void drawAxes(QPainter& painter, const laboratory::LabPlot& p, laboratory::Language language);
    void write(QPainter& painter, QPointF baseline, const QString& text);
    // The other frame's axes cut to the plot: its time axis, then its space axis.
    std::array<std::optional<QLineF>, 2> otherAxes(const laboratory::LabPlot& p) const;
    std::vector<Tick> otherTicksFor(const laboratory::LabPlot& p, laboratory::Language language) const;
    QLineF otherStroke(const Tick& tick, const laboratory::LabPlot& p) const;
    void drawSeenBy(QPainter& painter, const laboratory::ObserverSlice& slice, const laboratory::LabPlot& p,
                    const QRectF& area) const;
    void drawOtherAxes(QPainter& painter, const laboratory::LabPlot& p, laboratory::Language language) const;
    bool otherShown() const;
    // The plot as last worked out, and for what.
    struct PlotKey {
        QSize size;
        double placesFrom, placesTo, timesFrom, timesTo, zoom;
        laboratory::Language language;
        QFont font;
        bool operator==(const PlotKey& o) const
        {
            return size == o.size && placesFrom == o.placesFrom && placesTo == o.placesTo &&
                   timesFrom == o.timesFrom && timesTo == o.timesTo && zoom == o.zoom && language == o.language &&
                   font == o.font;
        }
    };
    mutable std::optional<PlotKey> m_plotKey;
    mutable laboratory::LabPlot m_plot;
    mutable double m_plotLeft = 0; // the room left of the plot's area, for the times' numbers
    double dotRadius() const { return DotRadius * m_zoom; }
    static constexpr double DotRadius = 3.5; // of an event's dot, at the usual size

    const laboratory::Experiment* m_experiment = nullptr;
    laboratory::FrameChange m_observer;
    std::optional<laboratory::FrameChange> m_other;
    QString m_otherName;
    int m_seenBy = -1;
    laboratory::Span m_places{-1, 1};
    laboratory::Span m_times{0, 1};
    double m_time = 0;
    double m_zoom = 1;
    std::vector<Label> m_labels;

    // The still parts: axes, worldlines and light under the "maintenant"
    // line, event dots over it with the events' and clocks' names.
    bool m_stale = true;
    laboratory::Language m_stillLanguage = laboratory::Language::French;
    QImage m_under;
    QImage m_dots;
    std::vector<quint16> m_laid; // the dots' scratch grid, all zero between paints
    std::vector<Label> m_stillLabels; // every still label, axes' and names'
    std::vector<Written> m_names;     // the events' and clocks' names written
    std::vector<Written> m_axisNames; // the axes' names and the note, over the lines
    std::vector<QRectF> m_dotBoxes;   // the named events' dots, kept clear of labels
    std::vector<QLineF> m_keptClear;  // lines "maintenant" must not cross: the leader lines
    QRectF m_bounds;                  // where labels go: inside the plot's frame
    double m_nowWidth = -1;           // of "maintenant", once measured

    int m_marked = -1;
    std::optional<QPointF> m_markedAt;

    // "maintenant" at m_time, if it has room.
    std::optional<Written> m_now;
    bool m_nowValid = false;
    LabTextCache m_texts; // "maintenant", the numbers and the names, laid out once
};
