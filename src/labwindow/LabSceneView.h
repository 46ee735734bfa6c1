#pragma once
// The laboratory's scene: the track as the chosen observer finds it at one
// instant of its time. Trains and rods as their ends' worldlines place them,
// one lane each, a barn on the lowest lane around the train there, with the
// clocks that stand for its doors drawn as doors, shut or lifted open;
// travellers as rockets pointing where they go, a star with its name where
// one turns back (just over their row), every clock with a hand and
// the reading of its own time, light pulses as bright arrows of their
// direction, events flashing where they happen. The geometry comes from
// laboratory::ObserverSlice and laboratory::LabPlot; this view only paints.
// On screen, what a played frame does not change is kept: the ground, track
// and scale in an image until the size, the places, the language or the
// font change, with the faces and names of the clocks at rest for the
// observer; the other clocks' faces and the light pulses as stamps
// (LabStamp); the texts laid out once (LabTextCache); the pulses and
// flashes found through an index by the
// observer's time (laboratory::SliceIndex) once the observer stays. Drawn
// scaled (a worksheet), everything is drawn afresh as shapes.

#include "platform/HighContrast.h"
#include "laboratory/Experiment.h"
#include "laboratory/LabPlot.h"
#include "laboratory/ObserverSlice.h"
#include "laboratory/SliceIndex.h"
#include "labwindow/LabNumberLine.h"
#include "labwindow/LabNumberRun.h"
#include "labwindow/LabStamp.h"
#include "labwindow/LabTextCache.h"

#include <QImage>
#include <QWidget>

#include <optional>
#include <vector>

class LabSceneView : public QWidget {
    Q_OBJECT
public:
    // How long an event flashes, in the observer's time.
    static constexpr double FlashTime = 0.4;
    static const QColor TrainColor;
    static const QColor FlashColor;
    static const QColor PulseColor; // a pulse's arrow, inside
    static const QColor PulseEdge;  // and its edge
    static const QColor RocketColor; // a traveller's rocket
    static const QColor RocketEdge;
    static const QColor MirrorColor;
    static const QColor StarColor; // a star where a traveller turns back
    static const QColor StarEdge;

    explicit LabSceneView(QWidget* parent = nullptr);

    // What to show: the experiment (not owned; null for nothing), the
    // observer, the places it spans and the observer time.
    void show(const laboratory::Experiment* experiment, const laboratory::FrameChange& observer,
              laboratory::Span places, double time);

    // Texts, readings, dots and strokes `zoom` times their usual size
    // (labzoom::Min to labzoom::Max).
    void setZoom(double zoom);
    double zoom() const { return m_zoom; }

    // The pixels of the scene at the current size.
    laboratory::LabPlot plot() const;
    // The observer shown (part of the way there while the window turns).
    const laboratory::FrameChange& observer() const { return m_observer; }
    laboratory::SceneRows rows() const;
    // The decimals of the readings and the time (0 to 6, 2 unless set).
    void setDecimals(int decimals);
    int decimals() const { return m_decimals; }
    // The reading written under a clock, as shown.
    QString readingText(double reading) const;

    // The clocks painted last, with what their faces said.
    struct ShownClock {
        QString name;
        QString reading;
        QPointF centre;
        double hand = 0;  // radians from twelve o'clock
        QString nameShown; // the name as written, cut with "…" where room lacks
        QRect nameBox;     // the box of the ground's colour it is written on
        QRectF face;       // the clock's face, its hand on it
        QRectF readingBox; // the pale box the reading is written on
    };
    const std::vector<ShownClock>& shownClocks() const { return m_shown; }
    // The doors painted last (clocks that stand for a barn's doors), shut or
    // open, drawn in place of a face and a reading.
    struct ShownDoor {
        QString name;
        bool shut = false;
        QRectF panel;      // the door's panel: the whole opening when shut, raised under the roof when open
        QString nameShown; // as written under the track
        QRect nameBox;
    };
    const std::vector<ShownDoor>& shownDoors() const { return m_doors; }
    // The stars painted last, where travellers turn back
    // (ObserverSlice::stars order).
    struct ShownStar {
        QString name;
        QPointF centre;
        QRectF shape;  // the star's points
        QRectF nameBox; // its name, written beside it
    };
    const std::vector<ShownStar>& shownStars() const { return m_stars; }
    // A star's name: « étoile », numbered when there are several.
    static QString starName(int star, int count);
    // The lane each train is drawn on (Experiment::trains order), lowest 0:
    // a barn takes none of its own but stands on the lowest.
    std::vector<int> lanes() const;
    // A clock's door, if it stands for one (of the experiment shown).
    const laboratory::Door* doorOf(int clock) const;
    // Whether a door is shut at `reading` of its clock, by the readings of
    // its events on its worldline (worked out once for the experiment).
    bool doorShut(int clock, double reading);
    // The observer's time written at the top at the last paint ("t′ = 3,00 s")
    // and its box; empty without an experiment.
    const QString& shownTime() const { return m_shownTime; }
    QRectF shownTimeBox() const { return m_shownTimeBox; }

    QSize sizeHint() const override { return {560, 300}; }
    QSize minimumSizeHint() const override { return {240, 220}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void drawBackdrop(QPainter& painter, const laboratory::LabPlot& p, const laboratory::SceneRows& r,
                      laboratory::Language language);
    void markPlainRows(const QImage& image, std::vector<char>& plain, int from, int to) const;
    // The colours and line widths drawn now: "Contraste élevé", a dark
    // desktop, or the design's in a printed picture.
    void forgetColours();
    DrawnColours m_colours;
    laboratory::ObserverSlice::Now now(const laboratory::LabPlot& p);
    // Kept while the experiment, the size and the font stay.
    const QRegion& liveRegion();
    QRegion liveRegionNow() const;
    // What a clock's name needs to be written: the name, the width it may
    // take, and, once written, the text and its box.
    struct Name {
        QString text;
        double room = 0;
        QString shown;
        QRect box;
    };
    ShownClock paintClock(QPainter& painter, QPointF centre, double radius, double reading, const Name& name,
                          const LabStamp* face, bool stillInBackdrop);
    void paintName(QPainter& painter, QPointF centre, double radius, Name& name, bool kept);
    std::vector<double> nameRooms(const std::vector<laboratory::ObserverSlice::ClockAt>& clocks,
                                  const std::vector<QPointF>& centres, const std::vector<QString>& names, bool kept);
    double clockRow(int clock, const laboratory::SceneRows& r) const;
    // Whether a train is drawn as a barn.
    bool isBarn(int train) const;
    void drawBarn(QPainter& painter, const QRectF& inside, const QString& name);
    double mirrorRow(int mirror, const laboratory::SceneRows& r, const std::vector<int>& lane) const;
    ShownDoor paintDoor(QPainter& painter, const QRectF& opening, bool shut, QPointF nameAt, double radius, Name name,
                        bool kept);
    bool restsForObserver(int clock) const;
    ShownStar paintStar(QPainter& painter, QPointF centre, double radius, const QString& name, bool kept);

    // A clock at rest for the observer, its face and name in the backdrop.
    struct StillClock {
        int clock = -1;
        QPointF centre;
        Name name;
    };
    static bool sameStill(const std::vector<StillClock>& a, const std::vector<StillClock>& b);

    const laboratory::Experiment* m_experiment = nullptr;
    laboratory::FrameChange m_observer;
    laboratory::Span m_places{-1, 1};
    double m_time = 0;
    double m_zoom = 1;
    int m_decimals = 2;
    std::vector<ShownClock> m_shown;
    std::vector<ShownDoor> m_doors;
    std::vector<ShownStar> m_stars;
    // The readings at which each door clock opens and closes, for the
    // experiment they were found in (by clock; none for other clocks).
    struct DoorTimes {
        std::optional<double> opens, closes;
    };
    std::vector<DoorTimes> m_doorTimes;
    const laboratory::Experiment* m_doorTimesFor = nullptr;
    QString m_shownTime;
    QRectF m_shownTimeBox;

    // What the kept ground was drawn for.
    struct Backdrop {
        QSize size;
        double ratio = 0;
        double zoom = 1;
        laboratory::Span places;
        laboratory::Units units = laboratory::Units::Seconds;
        laboratory::Language language = laboratory::Language::French;
        int trains = 0;
        bool operator==(const Backdrop& o) const
        {
            return size == o.size && ratio == o.ratio && zoom == o.zoom && places.from == o.places.from && places.to == o.places.to
                && units == o.units && language == o.language && trains == o.trains;
        }
    };
    void prepareBackdrop(const Backdrop& wanted, const laboratory::LabPlot& p, const laboratory::SceneRows& r,
                         double radius, const std::vector<StillClock>& still);
    Backdrop m_groundFor;
    QImage m_ground;                       // the ground, track and scale
    std::vector<char> m_groundPlainRows;   // its rows of bare ground
    QImage m_backdrop;                     // the ground and the clocks at rest, if any
    std::vector<char> m_plainRows;         // its rows of bare ground
    std::vector<StillClock> m_stillClocks; // in the backdrop
    LabTextCache m_texts;
    LabNumberRun m_numbers; // the clocks' readings
    LabNumberLine m_timeLine; // the observer's time at the top
    std::optional<QRegion> m_live; // what a new time repaints
    std::optional<LabStamp> m_face;
    // A pulse's colours and edge: the design's, or in high contrast yellow
    // inside a black edge at least 2 pixels wide.
    struct PulseLook {
        QColor fill, edge;
        double edgeWidth = 1; // at zoom 1
        double leastWidth = 0; // in pixels, whatever the zoom
    };
    PulseLook pulseLook() const;
    static void drawPulse(QPainter& painter, QPointF centre, int direction, double zoom, const PulseLook& look);
    int pulseDirection(const laboratory::Pulse& pulse) const;
    void drawRocket(QPainter& painter, QPointF centre, double radius, int direction);
    int travelDirection(const laboratory::Worldline& line) const;
    std::optional<LabStamp> m_pulses[2]; // going left, going right
    struct PulseSpot {
        double x = 0;
        int direction = 1;
    };
    // The pulses shown and their copies, kept to spare allocations.
    std::vector<PulseSpot> m_pulseSpots;
    // Each pulse's way (-1, +1) for the experiment and observer it was found for.
    std::vector<signed char> m_pulseWays;
    const laboratory::Experiment* m_pulseWaysFor = nullptr;
    double m_pulseWaysBeta = 0, m_pulseWaysGamma = 1;
    std::vector<LabStamp::Placement> m_dots, m_otherDots;
    static constexpr int FadeSteps = 32;
    std::vector<std::optional<LabStamp>> m_flashStamps; // by step of fade
    // The index by time, made when a second paint sees the same observer
    // (while the window turns, every paint has its own observer).
    std::optional<laboratory::SliceIndex> m_index;
    const laboratory::Experiment* m_lastExperiment = nullptr;
    laboratory::FrameChange m_lastObserver;
};
