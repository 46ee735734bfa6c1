#pragma once
// The spacetime diagram: time up, position across, in the frame chosen (or
// part of the way to it while the diagram turns). It draws the worldlines,
// the events reached so far, light lines through them, on request the other
// frame's axes, each clock's own seconds as strokes across its worldline,
// and the line "maintenant" of the frame the picture shows with what each
// clock reads where it crosses; on request the invariant hyperbolae and the
// other frame's line of simultaneity through the selected event, which a
// click on its dot chooses. Labels are placed so that none covers
// another, a dot or the line "maintenant". What changes only with the lesson, the frame or a new event is kept in an
// image; a new frame of the lesson repaints only the line "maintenant".

#include "platform/HighContrast.h"
#include "spacetime/DiagramScale.h"
#include "spacetime/LessonModel.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QLineF>
#include <QRegion>
#include <QPolygonF>
#include <QWidget>
#include <array>
#include <optional>
#include <utility>
#include <vector>

class SpacetimeDiagramView : public QWidget {
    Q_OBJECT
public:
    explicit SpacetimeDiagramView(QWidget* parent = nullptr);

    void setLesson(const spacetime::LessonModel* lesson, long frame);
    const spacetime::LessonModel* lessonShown() const { return m_lesson; }
    // 0 shows the frame at rest, 1 the moving frame.
    void setFraction(double fraction);
    double fraction() const { return m_fraction; }
    void setOtherAxes(bool shown);
    // Text, lines and dots `zoom` times their usual size (1 to 4).
    void setZoom(double zoom);
    double zoom() const { return m_zoom; }
    static constexpr double MinZoom = 1, MaxZoom = 4;
    static QFont zoomedFont(QFont font, double zoom);
    bool otherAxes() const { return m_otherAxes; }
    // The hyperbolae c²t² − x² = 1, 4, 9… (in the lesson's units) about the
    // origin the two frames share, where they cross the plot; relativistic
    // lessons only.
    void setHyperbolae(bool shown);
    bool hyperbolae() const { return m_hyperbolae; }
    // The other frame's line of simultaneity through the selected event.
    void setSimultaneity(bool shown);
    bool simultaneity() const { return m_simultaneity; }
    // The selected event, an index into the lesson's events; -1 for none, and
    // an event the animation has not reached yet is not shown as selected.
    // Its name and coordinates in both frames are the view's tooltip and,
    // on one line, end its accessible description (which first names the
    // events reached).
    void setSelected(int event);
    int selected() const { return m_selected; }
    // With the focus, the arrow keys choose the reached events one after
    // the other in the order of time in the frame shown: Right and Up the
    // next, Left and Down the one before (from none, the first or the
    // last). The event chosen is selected as a click selects it, and its
    // name and coordinates are said to screen readers.
    void stepSelection(int direction);
    // The last sentence said, for the tests.
    QString lastSaid() const;
    // The reached event whose dot is at `pos` in `area`, or -1.
    int eventAt(const QPointF& pos, const QRectF& area) const;
    // Where an event's dot is drawn in `area`.
    QPointF eventPixel(int event, const QRectF& area) const;
    // The clocks' readings where "maintenant" crosses them; on by default,
    // off for a worksheet without the answers.
    void setReadingsShown(bool shown);
    bool readingsShown() const { return m_readingsShown; }

    // Draws the whole diagram into `area` (for saving, at any size).
    void render(QPainter& painter, const QRectF& area) const;
    // Where the diagram lies in a given area.
    spacetime::DiagramScale scaleFor(const QRectF& area) const;

    // What the diagram draws in `area` at the frame shown, for checking that
    // nothing covers anything: its labels, the line "maintenant", the dots
    // of the events and of the line's crossings.
    struct Label {
        QString text;
        QRectF box;
        QPointF anchor;
        bool leader = false; // drawn away from its anchor, with a line to it
        QColor colour;
        bool operator==(const Label& o) const
        {
            return text == o.text && box == o.box && anchor == o.anchor && leader == o.leader && colour == o.colour;
        }
    };
    std::vector<Label> labels(const QRectF& area) const;
    QLineF nowLine(const QRectF& area) const;
    std::vector<QRectF> dots(const QRectF& area) const;
    // The hyperbolae as drawn in `area`, each cut in pieces inside the plot
    // (none while they are off), and the line of simultaneity through the
    // selected event (nothing while off or with no event selected).
    std::vector<QPolygonF> hyperbolaCurves(const QRectF& area) const;
    std::optional<QLineF> simultaneityLine(const QRectF& area) const;

    // The numbered ticks drawn in `area`: the frame shown's along the plot's
    // left (time) and bottom (position) edges, on round steps as far apart
    // as their numbers need; while the other frame's axes are shown, theirs
    // along them, at that frame's own times and places (its numbers are
    // written where they have room beside their tick, among the labels).
    struct Tick {
        bool time = true;   // on a time axis, else on a position axis
        bool other = false; // the other frame's
        double value = 0;
        QPointF at;         // the value's point: on the plot's edge, or on the other axis
        QString text;
        QLineF stroke;      // the other frame's: a short stroke across its axis
    };
    std::vector<Tick> ticks(const QRectF& area) const;
    // The lines no label may lie on: the worldlines, the other frame's axes
    // and its ticks, the line of simultaneity, "maintenant".
    std::vector<QLineF> keptClear(const QRectF& area) const;

signals:
    // A click on an event's dot (its index) or beside every dot (-1).
    void eventClicked(int event);

public:
    QSize sizeHint() const override { return {640, 440}; }
    QSize minimumSizeHint() const override { return {240, 180}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // The line "maintenant" with its crossings, on whole pixels, so that a
    // frame that moves it by less than a pixel repaints nothing.
    struct NowMark {
        QPointF from, to;
        std::vector<QPointF> dots;
        std::vector<QString> readings; // the clocks' readings at the dots
        std::vector<Label> labels;     // all the diagram's labels, placed for this frame
        bool operator==(const NowMark& o) const
        {
            return from == o.from && to == o.to && dots == o.dots && labels == o.labels;
        }
        // A rectangle around what differs from `other`: both lines and their
        // dots, and the labels that moved or changed.
        QRect changed(const NowMark& other, double zoom) const;
    };
    // `previous`, worked out for an earlier frame of the same picture, lends
    // its labels when the line, its dots and the readings are where they
    // were: they would be placed the same.
    NowMark nowMark(const QRectF& area, const spacetime::DiagramScale& s, const NowMark* previous = nullptr) const;
    void drawStill(QPainter& p, const QRectF& area, const spacetime::DiagramScale& s) const;
    // Draws only the labels that meet `only`, when given.
    void drawNow(QPainter& p, const QRectF& area, const NowMark& mark, const QRegion* only = nullptr) const;
    // The accessible description: the events reached, the one chosen.
    void describe();
    void placeLabels(NowMark& mark, const QRectF& plot, const spacetime::DiagramScale& s,
                     const std::vector<std::pair<QPointF, QString>>& readings) const;
    // The other frame's time and space axes inside the plot, where they cross it.
    std::array<std::optional<QLineF>, 2> otherAxes(const QRectF& plot, const spacetime::DiagramScale& s) const;
    // Kept while the picture stays (they do not move with the frame).
    const std::vector<Tick>& ticks(const QRectF& plot, const spacetime::DiagramScale& s) const;
    std::vector<Tick> worksOutTicks(const QRectF& plot, const spacetime::DiagramScale& s) const;
    struct TicksKey {
        const spacetime::LessonModel* lesson = nullptr;
        double fraction = -1;
        bool otherAxes = false;
        QRectF plot;
        QString texts;
        bool operator==(const TicksKey& o) const
        {
            return lesson == o.lesson && fraction == o.fraction && otherAxes == o.otherAxes && plot == o.plot &&
                   texts == o.texts;
        }
    };
    mutable TicksKey m_ticksKey;
    mutable std::vector<Tick> m_ticks;
    std::optional<QLineF> simultaneityLine(const QRectF& plot, const spacetime::DiagramScale& s) const;
    // What `placeLabels` keeps clear, each line with the room it needs.
    std::vector<std::pair<QLineF, double>> clearLines(const QRectF& plot, const spacetime::DiagramScale& s) const;
    static QColor colourOf(const spacetime::Worldline& w);
    // The colours and line widths drawn now: "Contraste élevé", a dark
    // desktop, or the design's in a saved or printed picture (render()).
    DrawnColours m_colours;
    QRectF plotArea(const QRectF& area) const;
    bool otherIsMoving() const { return m_fraction < 0.5; }
    double eventDot() const { return 4.5 * m_zoom; } // radius of an event's dot
    double nowDot() const { return 3.5 * m_zoom; }   // radius of a crossing of "maintenant"

    const spacetime::LessonModel* m_lesson = nullptr;
    class Announcer* m_announcer;
    long m_frame = 0;
    double m_fraction = 0;
    bool m_otherAxes = false;
    bool m_hyperbolae = false;
    bool m_simultaneity = false;
    int m_selected = -1;
    bool m_readingsShown = true;
    double m_zoom = 1;
    NowMark m_shownMark; // as last painted
    // The mark worked out for a new frame, and what it was worked out for.
    struct MarkKey {
        const spacetime::LessonModel* lesson = nullptr;
        long frame = 0;
        double fraction = -1;
        bool otherAxes = false;
        double zoom = 0;
        QSize size;
        QString texts; // the language and font its labels were measured in
        bool readings = true;
        bool operator==(const MarkKey& o) const
        {
            return lesson == o.lesson && frame == o.frame && fraction == o.fraction && otherAxes == o.otherAxes &&
                   zoom == o.zoom && size == o.size && texts == o.texts && readings == o.readings;
        }
    };
    MarkKey markKey() const;
    const QString& fontKey() const; // font().key(), kept while the font stays
    mutable QFont m_keyedFont;
    mutable QString m_fontKey;
    // The same picture but for the frame.
    static bool samePicture(const MarkKey& a, const MarkKey& b)
    {
        MarkKey c = b;
        c.frame = a.frame;
        return a == c;
    }
    NowMark m_nextMark;
    MarkKey m_nextMarkKey;
    // The labels' widths in the font named, by text.
    mutable QHash<QString, qreal> m_advances;
    mutable QString m_advancesFont;
    static constexpr int MaxKeptAdvances = 4096;

    // The still part as last drawn, and what it was drawn for.
    QImage m_still;
    struct StillKey {
        const spacetime::LessonModel* lesson = nullptr;
        int reached = -1;
        double fraction = -1;
        bool otherAxes = false;
        bool hyperbolae = false;
        bool simultaneity = false;
        int selected = -1;
        QSize size;
        qreal ratio = 0;
        bool operator==(const StillKey& o) const
        {
            return lesson == o.lesson && reached == o.reached && fraction == o.fraction && otherAxes == o.otherAxes &&
                   hyperbolae == o.hyperbolae && simultaneity == o.simultaneity && selected == o.selected &&
                   size == o.size && ratio == o.ratio;
        }
    } m_stillKey;
};
