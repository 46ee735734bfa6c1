#pragma once
// A short text's picture on white, for tests that compare a way of writing
// text with QPainter::drawText: `write` is given a painter in `font`.

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPointF>

// The baselines such tests write at: whole, quarter and odd fractions of a pixel.
inline constexpr QPointF TextBaselines[] = {{10, 20}, {10.25, 20}, {31.6, 22.5}, {4.1, 17.3}};

inline QImage whiteTextCanvas()
{
    QImage image(260, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

template <class Write> QImage textPicture(const QFont& font, Write write)
{
    QImage image = whiteTextCanvas();
    QPainter painter(&image);
    painter.setFont(font);
    write(painter);
    painter.end();
    return image;
}
