/*
 * Reports the primary screen's size and usable area, or those of two shared override values while
 * these are above zero.
 */
#include "platform/Screen.h"

#include <QGuiApplication>
#include <QScreen>

namespace {
int overrideWidth = 0;
int overrideHeight = 0;

QSize realSize()
{
    if (QScreen* s = QGuiApplication::primaryScreen())
        return s->geometry().size();
    return QSize(1024, 768);
}
} // namespace

namespace Screen {

double Width()
{
    // Each axis is overridden on its own: a width of 800 gives 800 * 15.0 = 12000 twips.
    return (overrideWidth > 0 ? overrideWidth : realSize().width()) * 15.0;
}

double Height()
{
    return (overrideHeight > 0 ? overrideHeight : realSize().height()) * 15.0;
}

WindowFit::Rect availableArea()
{
    // Needs both overrides; one alone changes only its own axis above.
    if (overrideWidth > 0 && overrideHeight > 0)
        return {0, 0, overrideWidth, overrideHeight};
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect r = s->availableGeometry();
        return {r.x(), r.y(), r.width(), r.height()};
    }
    return {0, 0, 1024, 768};
}

void setSizeForTesting(int pixelWidth, int pixelHeight)
{
    overrideWidth = pixelWidth;
    overrideHeight = pixelHeight;
}

} // namespace Screen
