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
    return (overrideWidth > 0 ? overrideWidth : realSize().width()) * 15.0;
}

double Height()
{
    return (overrideHeight > 0 ? overrideHeight : realSize().height()) * 15.0;
}

void setSizeForTesting(int pixelWidth, int pixelHeight)
{
    overrideWidth = pixelWidth;
    overrideHeight = pixelHeight;
}

} // namespace Screen
