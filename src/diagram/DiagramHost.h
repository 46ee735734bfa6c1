#pragma once
// How the window that owns the diagram shows it: as a window of its own or as
// a panel inside itself. SpacetimeWindow::open hands the diagram to its
// owner's host when the owner has one (a child object of the owner, which
// makes it); without a host the diagram opens as a window beside the owner.

#include <QObject>

class QWidget;
class SpacetimeWindow;

class DiagramHost : public QObject {
    Q_OBJECT
public:
    explicit DiagramHost(QWidget* owner);

    // The host of `owner`, or nullptr.
    static DiagramHost* of(const QWidget* owner);

    // Shows `diagram` (a child of the owner or of the host's panel, shown or
    // hidden) where it belongs now, and brings it forward.
    virtual void present(SpacetimeWindow& diagram) = 0;
};
