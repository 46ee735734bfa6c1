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

namespace {

// Room beside the stage for a window of at least `minimum`'s width.
bool roomBeside(const QRect& available, const QRect& stage, const QSize& minimum)
{
    const int needed = std::min(minimum.width(), available.width());
    return available.right() - stage.right() >= needed || stage.left() - available.left() >= needed;
}

// A length between the minimum and the wanted one, at most `most` (which wins).
int between(int wanted, int minimum, int most)
{
    return std::min(std::max(wanted, minimum), most);
}

} // namespace

DiagramLayout diagramLayout(const QRect& available, const QRect& stage, const QSize& wanted, const QSize& minimum,
                            bool fullScreen, DockSide side)
{
    DiagramLayout layout;
    if (fullScreen) {
        // The diagram takes the right part, up to about two fifths of the
        // screen, or its least width if more (never over 45 % of the screen);
        // the stage the rest, where it is fitted.
        layout.kind = DiagramLayout::Kind::SideBySide;
        const int most = std::max(available.width() * 2 / 5, std::min(minimum.width(), available.width() * 9 / 20));
        const int width = between(wanted.width(), minimum.width(), most);
        layout.diagram = QRect(available.right() + 1 - width, available.top(), width, available.height());
        layout.stage = QRect(available.topLeft(), QSize(available.width() - width, available.height()));
        return layout;
    }
    if (roomBeside(available, stage, minimum)) {
        layout.window = diagramPlacement(available, stage, wanted, minimum);
        return layout;
    }
    // A panel of the main window: at most half of the screen across it, and
    // never more than the screen along it.
    layout.kind = DiagramLayout::Kind::Docked;
    layout.side = side;
    if (side == DockSide::Below)
        layout.panel = QSize(std::min(wanted.width(), available.width()),
                             between(wanted.height(), minimum.height(), available.height() / 2));
    else
        layout.panel = QSize(between(wanted.width(), minimum.width(), available.width() / 2),
                             std::min(wanted.height(), available.height()));
    return layout;
}
