#include "diagram/DiagramPlacement.h"

#include <algorithm>

QRect diagramPlacement(const QRect& available, const QRect& stage, const QSize& wanted, const QSize& minimum)
{
    QSize size = wanted.boundedTo(available.size()).expandedTo(minimum.boundedTo(available.size()));
    const int rightRoom = available.right() - stage.right();
    const int leftRoom = stage.left() - available.left();
    const int needed = std::min(minimum.width(), available.width());
    int x;
    if (rightRoom >= needed) {
        size.setWidth(std::min(size.width(), rightRoom));
        x = stage.right() + 1;
    } else if (leftRoom >= needed) {
        size.setWidth(std::min(size.width(), leftRoom));
        x = stage.left() - size.width();
    } else {
        x = available.right() + 1 - size.width();
    }
    const int y = std::clamp(stage.top(), available.top(), available.bottom() + 1 - size.height());
    return QRect(QPoint(x, y), size);
}
