/*
 * Keeps two checkable actions in an object owned by the window they serve. of() returns the
 * owner's existing set or makes one, so its callers share the same checked states.
 */
#include "diagram/DiagramOptions.h"

#include <QAction>
#include <QWidget>

DiagramOptions::DiagramOptions(QObject* parent)
    : QObject(parent)
    , m_hyperbolae(new QAction(this))
    , m_simultaneity(new QAction(this))
{
    // of() searches by this name; if the two differed, each call would make another set.
    setObjectName(QStringLiteral("spacetimeOptions"));
    m_hyperbolae->setCheckable(true);
    m_simultaneity->setCheckable(true);
    retranslate();
}

DiagramOptions* DiagramOptions::of(QWidget* owner)
{
    auto* options = owner->findChild<DiagramOptions*>(QStringLiteral("spacetimeOptions"), Qt::FindDirectChildrenOnly);
    return options ? options : new DiagramOptions(owner);
}

void DiagramOptions::retranslate()
{
    m_hyperbolae->setText(tr("Hyperboles"));
    m_hyperbolae->setToolTip(tr("Les hyperboles invariantes c²t² − x² = 1, 4, 9… autour de l'origine commune"));
    m_simultaneity->setText(tr("Simultanéité"));
    m_simultaneity->setToolTip(tr("La ligne de simultanéité de l'autre référentiel par l'événement choisi"));
}
