#pragma once
// The time under the laboratory's slider: a label whose number changes at
// every played frame. It writes its words and number itself (LabNumberLine)
// where a QLabel would lay its whole text out again at each paint; its
// text(), size and look stay a plain label's.

#include "labwindow/LabNumberLine.h"

#include <QLabel>

class LabTimeLabel : public QLabel {
    Q_OBJECT
public:
    explicit LabTimeLabel(QWidget* parent = nullptr);

    // Shows parts.whole().
    void setParts(const LabNumberLine::Parts& parts);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    LabNumberLine::Parts m_parts;
    LabNumberLine m_line;
};
