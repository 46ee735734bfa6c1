/*
 * setParts gives the label both its text and the parts that make it up. paintEvent draws those
 * parts through m_line as long as they still match the text, and otherwise hands the painting to
 * QLabel.
 */
#include "labwindow/LabTimeLabel.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

LabTimeLabel::LabTimeLabel(QWidget* parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
}

void LabTimeLabel::setParts(const LabNumberLine::Parts& parts)
{
    m_parts = parts;
    // The text is set as well, so that the size hint follows it. A later setText with other words
    // no longer matches m_parts, and paintEvent then falls back on QLabel.
    setText(parts.whole());
}

void LabTimeLabel::paintEvent(QPaintEvent* event)
{
    // Anything but a one-line text given by parts, or a frame, or a number
    // the glyph table lacks: the label paints itself.
    if (frameShape() != QFrame::NoFrame || wordWrap() || text() != m_parts.whole()
        || !m_line.holds(m_parts, font())) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    painter.setPen(option.palette.color(foregroundRole()));
    const QRectF box = QRectF(contentsRect()).adjusted(margin(), margin(), -margin(), -margin());
    const QFontMetricsF metrics(font());
    const double width = m_line.width(m_parts, font());
    const Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), alignment());
    // In a box 100 wide, a text 60 wide starts 40 in when aligned right and 20 in when centred.
    double left = box.left();
    if (align & Qt::AlignRight)
        left = box.right() - width;
    else if (align & Qt::AlignHCenter)
        left = box.left() + (box.width() - width) / 2;
    double top = box.top();
    if (align & Qt::AlignBottom)
        top = box.bottom() - metrics.height();
    else if (align & Qt::AlignVCenter)
        top = box.top() + (box.height() - metrics.height()) / 2;
    m_line.draw(painter, QPointF(left, top + metrics.ascent()), m_parts);
}
