#include "handout/PictureSvg.h"

#include "platform/PictureBox.h"

#include <QBuffer>
#include <QPainter>
#include <QSvgGenerator>
#include <QWidget>

QByteArray PictureSvg::render() const
{
    const DrawingSurface& surface = m_picture.surface();
    const QSize size(surface.pixelWidth(), surface.pixelHeight());
    QByteArray data;
    QBuffer buffer(&data);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setTitle(QStringLiteral("KESTRAVO"));

    QPainter painter(&svg);
    if (!surface.paintShapes(painter)) // too many shapes kept: the image itself
        painter.drawImage(QRectF(QPointF(0, 0), size), surface.image());

    // The labels on the picture, drawn at the design size whatever the zoom.
    const QWidget* view = m_picture.host();
    const double zoom = double(view->width()) / size.width();
    for (QWidget* label : view->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (label->isHidden())
            continue;
        painter.save();
        painter.translate(label->x() / zoom, label->y() / zoom);
        painter.scale(1 / zoom, 1 / zoom);
        label->render(&painter, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
        painter.restore();
    }
    painter.end();
    return data;
}
