#pragma once
// The laboratory's time slider: a QSlider whose value moves at every played
// frame. A new value repaints only the stretch from the handle's last painted
// place to its new one (where the groove's filled part, which styles draw up
// to the handle, changes too), not the whole slider.

#include <QSlider>

class LabTimeSlider : public QSlider {
    Q_OBJECT
public:
    explicit LabTimeSlider(QWidget* parent = nullptr);

protected:
    void sliderChange(SliderChange change) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QRect handleRect() const;

    QRect m_painted; // the handle where the last paint put it
};
