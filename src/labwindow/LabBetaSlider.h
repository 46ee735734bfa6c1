#pragma once
// The laboratory's slider of the observer's speed, β in hundredths. It
// holds to a few speeds (0 and the scenario's frames'), each marked by a
// tick under the groove: while the handle is dragged, a speed within
// SnapDistance of one of them lands on it exactly. The keys and clicks on
// the groove step as any slider does.

#include <QSlider>

#include <vector>

class LabBetaSlider : public QSlider {
    Q_OBJECT
public:
    static constexpr double SnapDistance = 0.03;

    explicit LabBetaSlider(QWidget* parent = nullptr);

    // The speeds held to: those within the slider's range, in order, once
    // each. Set the range first.
    void setMarks(const std::vector<double>& betas);
    const std::vector<double>& marks() const { return m_marks; }
    // The mark nearest `beta` within SnapDistance, else `beta`.
    double snapped(double beta) const;
    // Where a speed's tick stands across the slider, in pixels.
    double tickX(double beta) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<double> m_marks;
};
