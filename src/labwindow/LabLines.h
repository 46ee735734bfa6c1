#pragma once
// Solid antialiased lines of one colour and width laid straight onto an
// opaque image's pixels, for the diagram's hundreds of long worldlines and
// light lines: a painter's stroke splits each row of a line into spans of
// their own coverage and costs several times more a pixel, which a change of
// observer spent most of its time in. A pixel is covered by how far its
// centre lies from the line: fully within half the width less half a pixel,
// not at all beyond half the width and half a pixel, in proportion between
// (the exact share of its area for a line along a row or a column); the ends
// are squared off half the width beyond, as a painter's default pen does.

#include <QColor>
#include <QImage>
#include <QLineF>
#include <QRectF>

#include <vector>

namespace lablines {

// `lines` in `image`'s logical coordinates (its device pixel ratio applies),
// `width` logical pixels wide, laid only on the pixels whose centres are
// inside `clip`. `image` is Format_RGB32 (nothing is drawn on another).
void draw(QImage& image, const std::vector<QLineF>& lines, double width, const QColor& colour, const QRectF& clip);

} // namespace lablines
