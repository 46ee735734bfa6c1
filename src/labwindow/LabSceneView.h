#pragma once
// The laboratory's scene: the track as the chosen observer finds it at one
// instant of its time. Trains and rods as their ends' worldlines place them,
// every clock with a hand and the reading of its own time, light pulses as
// bright dots, events flashing where they happen. The geometry comes from
// laboratory::ObserverSlice and laboratory::LabPlot; this view only paints.

#include "laboratory/Experiment.h"
#include "laboratory/LabPlot.h"
#include "laboratory/ObserverSlice.h"

#include <QWidget>

#include <vector>

class LabSceneView : public QWidget {
    Q_OBJECT
public:
    // How long an event flashes, in the observer's time.
    static constexpr double FlashTime = 0.4;
    static const QColor TrainColor;
    static const QColor FlashColor;
    static const QColor PulseColor;

    explicit LabSceneView(QWidget* parent = nullptr);

    // What to show: the experiment (not owned; null for nothing), the
    // observer, the places it spans and the observer time.
    void show(const laboratory::Experiment* experiment, const laboratory::FrameChange& observer,
              laboratory::Span places, double time);

    // The pixels of the scene at the current size.
    laboratory::LabPlot plot() const;
    // The observer shown (part of the way there while the window turns).
    const laboratory::FrameChange& observer() const { return m_observer; }
    laboratory::SceneRows rows() const;
    // The reading written under a clock, as shown.
    QString readingText(double reading) const;

    // The clocks painted last, with what their faces said.
    struct ShownClock {
        QString name;
        QString reading;
        QPointF centre;
        double hand = 0; // radians from twelve o'clock
    };
    const std::vector<ShownClock>& shownClocks() const { return m_shown; }

    QSize sizeHint() const override { return {560, 300}; }
    QSize minimumSizeHint() const override { return {240, 220}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintClock(QPainter& painter, QPointF centre, double radius, double reading, const QString& name);

    const laboratory::Experiment* m_experiment = nullptr;
    laboratory::FrameChange m_observer;
    laboratory::Span m_places{-1, 1};
    double m_time = 0;
    std::vector<ShownClock> m_shown;
};
