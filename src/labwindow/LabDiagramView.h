#pragma once
// The laboratory's spacetime diagram in the chosen observer's frame: x'
// across, t' upwards on one scale, worldlines of clocks, train ends and
// travellers, light at 45 degrees, events as dots and the observer's
// "maintenant" line at the current time. A label that would overlap one
// already written is left out; above LabelCap events their names are not
// written at all and a note says so. What does not move with the time is
// drawn once into images, drawn again only when the size, the experiment,
// the observer, the spans or the language change: a played frame only adds
// the "maintenant" line and the labels, and when only the time moved it
// repaints only the bands of the old and new lines and the labels that
// came or went.

#include "laboratory/Experiment.h"
#include "laboratory/LabPlot.h"
#include "laboratory/ObserverSlice.h"
#include "labwindow/LabTextCache.h"

#include <QFontMetricsF>
#include <QImage>
#include <QRectF>
#include <QWidget>

#include <vector>

class LabDiagramView : public QWidget {
    Q_OBJECT
public:
    // More events than this and their names are hidden.
    static constexpr int LabelCap = 400;

    explicit LabDiagramView(QWidget* parent = nullptr);

    void show(const laboratory::Experiment* experiment, const laboratory::FrameChange& observer,
              laboratory::Span places, laboratory::Span times, double time);

    laboratory::LabPlot plot() const;
    const laboratory::Experiment* experiment() const { return m_experiment; }
    // The observer shown (part of the way there while the window turns).
    const laboratory::FrameChange& observer() const { return m_observer; }
    // The labels written at the last paint and where.
    struct Label {
        QString text;
        QRectF box;
    };
    const std::vector<Label>& labels() const { return m_labels; }

    QSize sizeHint() const override { return {360, 360}; }
    QSize minimumSizeHint() const override { return {200, 200}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // A label to try at each paint, after the "maintenant" one.
    struct Anchor {
        QString text;
        QPointF at;
        double width = -1; // measured when first needed
    };
    void paintStill(const laboratory::LabPlot& p, laboratory::Language language);
    void drawUnder(QPainter& painter, const laboratory::LabPlot& p, laboratory::Language language);
    void drawDots(QPainter& dots, const laboratory::LabPlot& p, qreal ratio);
    void collectAnchors(const laboratory::LabPlot& p, laboratory::Language language);
    void paintLine(QPainter& painter, const laboratory::ObserverSlice& slice, const laboratory::LabPlot& p,
                   const laboratory::Worldline& line);
    bool placeLabel(QPainter& painter, const QString& text, QPointF at);
    // Whether a label fits where no label is written yet; if so it is taken.
    bool fitLabel(const QFontMetricsF& metrics, const QString& text, QPointF at, double* width = nullptr);
    // The labels over the kept images at m_time: "maintenant", then the
    // events' and clocks' names that fit.
    void layoutMoving(const laboratory::LabPlot& p);
    QRect nowBand(const laboratory::LabPlot& p, double time) const;

    const laboratory::Experiment* m_experiment = nullptr;
    laboratory::FrameChange m_observer;
    laboratory::Span m_places{-1, 1};
    laboratory::Span m_times{0, 1};
    double m_time = 0;
    std::vector<Label> m_labels;

    // The still parts: axes, worldlines and light under the "maintenant"
    // line, event dots over it, the labels written with them and the labels
    // to try at each paint (events' names, then clocks').
    bool m_stale = true;
    laboratory::Language m_stillLanguage = laboratory::Language::French;
    QImage m_under;
    QImage m_dots;
    std::vector<quint16> m_laid; // the dots' scratch grid, all zero between paints
    std::vector<Label> m_stillLabels;
    std::vector<Anchor> m_anchors;
    std::size_t m_clockAnchors = 0; // where the clocks' names start
    double m_nowWidth = -1;          // of "maintenant", once measured

    // The labels laid out at m_time over the still ones.
    struct Moving {
        Label label;
        QPointF at;      // where the text starts, on its base line
        int anchor = -1; // m_anchors index; -1 for "maintenant"
    };
    std::vector<Moving> m_moving;
    bool m_movingValid = false;
    LabTextCache m_texts; // the moving labels, laid out once
};
