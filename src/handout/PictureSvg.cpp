#include "handout/PictureSvg.h"

#include "platform/Frame.h"
#include "platform/HighContrast.h"
#include "platform/PictureBox.h"

#include <QBuffer>
#include <QPainter>
#include <QSvgGenerator>
#include <QWidget>

#include <cmath>

namespace {

constexpr double TwipsPerPixel = 15;

// A control as it paints itself, with its own children, at the design size.
void drawControl(QPainter& painter, QWidget* control, double zoom)
{
    painter.save();
    // The offset is set before the scale so that it is in page units: at zoom 2, a control at x =
    // 300 lands at 150, drawn at half size.
    painter.translate(control->x() / zoom, control->y() / zoom);
    painter.scale(1 / zoom, 1 / zoom);
    control->render(&painter, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    painter.restore();
}

// A picture's shapes in its own box, then the labels lying on it.
void drawPicture(QPainter& painter, const PictureBox& picture, double zoom)
{
    const DrawingSurface& surface = picture.surface();
    const QSizeF size(surface.pixelWidth(), surface.pixelHeight());
    const QWidget* view = picture.host();
    painter.save();
    painter.translate(view->x() / zoom, view->y() / zoom);
    // Shapes reaching past the picture's edge would otherwise spill over its neighbours. They are
    // painted without the zoom division, which only the position and the labels get.
    painter.setClipRect(QRectF(QPointF(0, 0), size));
    if (!surface.paintShapes(painter)) // too many shapes kept: the image itself
        painter.drawImage(QRectF(QPointF(0, 0), size), surface.image());
    // Direct children only: drawControl() already paints their descendants.
    for (QWidget* label : view->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!label->isHidden())
            drawControl(painter, label, zoom);
    }
    painter.restore();
}

} // namespace

QByteArray PictureSvg::render() const
{
    // As designed, the labels too, whatever "Contraste élevé" shows on screen.
    const HighContrast::AsDesigned design;
    const QSize size(static_cast<int>(std::lround(m_frame.Width() / TwipsPerPixel)),
                     static_cast<int>(std::lround(m_frame.Height() / TwipsPerPixel)));
    QWidget* stage = m_frame.host();
    const double zoom = stage->width() > 0 ? double(stage->width()) / size.width() : 1.0;

    QByteArray data;
    QBuffer buffer(&data);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setTitle(QStringLiteral("KESTRAVO"));

    QPainter painter(&svg);
    // The frame's own background and border, then its controls in their order.
    painter.save();
    painter.scale(1 / zoom, 1 / zoom);
    stage->render(&painter, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    painter.restore();
    for (QObject* child : stage->children()) {
        auto* control = qobject_cast<QWidget*>(child);
        if (!control || control->isHidden())
            continue;
        const PictureBox* picture = nullptr;
        for (const PictureBox* p : m_pictures) {
            if (p->host() == control)
                picture = p;
        }
        if (picture)
            drawPicture(painter, *picture, zoom);
        else
            drawControl(painter, control, zoom);
    }
    painter.end();
    return data;
}
