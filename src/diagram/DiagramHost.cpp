/*
 * Ties a host to its owner as a direct QObject child, so of() needs no registry.
 */
#include "diagram/DiagramHost.h"

#include <QWidget>

DiagramHost::DiagramHost(QWidget* owner)
    : QObject(owner)
{
}

DiagramHost* DiagramHost::of(const QWidget* owner)
{
    return owner ? owner->findChild<DiagramHost*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}
