#pragma once
// Where the main window shows the spacetime diagram (the DiagramHost of the
// main window), as diagramLayout decides each time it opens and each time full
// screen comes or goes: a window beside the stage when the screen has room
// for it; else a panel docked in the main window on the side the user chose
// ("Place du diagramme" in "Affichage", or the panel dragged to another side
// of the window), remembered in the settings; in full screen a panel at the
// right that shares the screen with the fitted stage, nothing over it. In
// presentation the panel holds the plot alone.

#include "diagram/DiagramHost.h"
#include "diagram/DiagramPlacement.h"

#include <QList>
#include <QPointer>

class QAction;
class QActionGroup;
class QDockWidget;
class QMainWindow;
class QMenu;
class QScrollArea;

class DiagramDock : public DiagramHost {
    Q_OBJECT
public:
    // Adds the submenu of the sides to `menu`.
    DiagramDock(QMainWindow* window, QMenu* menu);

    void present(SpacetimeWindow& diagram) override;
    // Lays out the diagram again if it is open: after full screen comes or goes.
    void relayout();

    // The side chosen; checking one of the actions chooses it.
    DockSide side() const;
    void setSide(DockSide side);
    // The three sides' actions, each named by its settings word: "left",
    // "right", "below".
    QActionGroup* sides() const { return m_sides; }
    QMenu* sideMenu() const { return m_menu; }
    // The panel, hidden while the diagram is a window.
    QDockWidget* dock() const { return m_dock; }
    // The diagram, once opened.
    SpacetimeWindow* diagram() const;
    // Presentation: the panel shows the plot (its legend drawn in it) and
    // nothing else, no title bar; the diagram's frame choice, options,
    // buttons, notes and table are hidden until it ends, then come back.
    void setPresenting(bool on);
    bool presenting() const { return m_presenting; }

private:
    void retranslate();
    void showPlotOnly(SpacetimeWindow& diagram);
    void showEverything();
    void dockIn(SpacetimeWindow& diagram, const DiagramLayout& layout, bool fullScreen);

    QMainWindow* m_window;
    QMenu* m_menu;
    QActionGroup* m_sides;
    QDockWidget* m_dock;
    QScrollArea* m_scroll;
    bool m_laying = false; // while this places the panel itself
    bool m_presenting = false;
    QList<QPointer<QWidget>> m_hidden; // what presentation hid, to show again
    QPointer<QWidget> m_noTitle;       // the panel's empty title bar meanwhile
};
