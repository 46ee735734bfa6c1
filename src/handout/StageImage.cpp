#include "handout/StageImage.h"

#include "platform/Frame.h"
#include "platform/HighContrast.h"

#include <QMimeData>
#include <QPixmap>
#include <QWidget>

QImage StageImage::render() const
{
    Frame& frame = m_frame;
    // As designed, whatever "Contraste élevé" shows on screen.
    const HighContrast::AsDesigned design;
    const double shown = frame.zoom();
    // Below the design size the stage is laid out at the design size for the
    // grab and put back at once; nothing is painted on screen in between.
    if (shown < 1.0)
        frame.setZoom(1.0);
    const QImage image = frame.host()->grab().toImage();
    if (shown < 1.0)
        frame.setZoom(shown);
    return image;
}

QString StageImage::commentText() const
{
    QString text = m_comment;
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QMimeData* StageImage::mimeData() const
{
    auto* data = new QMimeData;
    data->setImageData(render());
    const QString text = commentText();
    if (!text.isEmpty())
        data->setText(text);
    return data;
}
