#include "platform/ImageMemory.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void ImageMemory::keepLargeBuffersApart()
{
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, Threshold); // a fixed threshold is never raised
#endif
}

void ImageMemory::giveBackSoon()
{
#if defined(__GLIBC__)
    if (!QCoreApplication::instance())
        return;
    // One timer, a child of the application object (gone with it).
    static QPointer<QTimer> timer;
    if (!timer) {
        timer = new QTimer(QCoreApplication::instance());
        timer->setSingleShot(true);
        timer->setInterval(GiveBackDelayMs);
        QObject::connect(timer, &QTimer::timeout, [] { malloc_trim(0); });
    }
    timer->start();
#endif
}
