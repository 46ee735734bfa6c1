#include "diagram/DiagramDock.h"

#include "diagram/SpacetimeDiagramView.h"
#include "diagram/SpacetimeWindow.h"

#include <QAction>
#include <QActionGroup>
#include <QDockWidget>
#include <QEvent>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenu>
#include <QScreen>
#include <QScrollArea>
#include <QSplitterHandle>

namespace {

// int(side) indexes the actions, so this order must match the values of DockSide, SideWords and
// the names in retranslate().
constexpr DockSide Sides[] = {DockSide::Left, DockSide::Right, DockSide::Below};
const char* const SideWords[] = {"left", "right", "below"};

Qt::DockWidgetArea areaOf(DockSide side)
{
    switch (side) {
    case DockSide::Left:
        return Qt::LeftDockWidgetArea;
    case DockSide::Below:
        return Qt::BottomDockWidgetArea;
    case DockSide::Right:
        break;
    }
    return Qt::RightDockWidgetArea;
}

} // namespace

DiagramDock::DiagramDock(QMainWindow* window, QMenu* menu)
    : DiagramHost(window)
    , m_window(window)
    , m_menu(menu->addMenu(QString()))
    , m_sides(new QActionGroup(this))
    , m_dock(new QDockWidget(window))
    , m_scroll(new QScrollArea)
{
    for (const char* word : SideWords) {
        QAction* action = m_menu->addAction(QString());
        action->setObjectName(QLatin1String(word));
        action->setCheckable(true);
        m_sides->addAction(action);
    }
    m_sides->actions().at(1)->setChecked(true); // right
    // triggered does not follow from setChecked(), so checking an action in code causes no new
    // layout; setSide() therefore calls relayout() itself.
    connect(m_sides, &QActionGroup::triggered, this, [this] { relayout(); });

    // Movable to any of the three sides, never floating: a window of its own
    // is this class's choice, when there is room beside the stage.
    m_dock->setObjectName(QStringLiteral("diagramDock"));
    m_dock->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable);
    m_dock->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea | Qt::BottomDockWidgetArea);
    // Scrolled rather than pushing the main window off the screen when the
    // panel is narrower or lower than the diagram's least size.
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_dock->setWidget(m_scroll);
    m_dock->hide();
    connect(m_dock, &QDockWidget::dockLocationChanged, this, [this](Qt::DockWidgetArea area) {
        // Full screen forces the panel to the right; recording that would lose the side chosen for
        // the normal window.
        if (m_laying || m_window->isFullScreen())
            return; // not the user's choice
        for (DockSide side : Sides)
            if (areaOf(side) == area)
                m_sides->actions().at(int(side))->setChecked(true);
    });
    retranslate();
}

DockSide DiagramDock::side() const
{
    // With no action checked the answer is index 1, right, as at the start.
    const QAction* checked = m_sides->checkedAction();
    const int index = checked ? int(m_sides->actions().indexOf(checked)) : 1;
    return Sides[index < 0 ? 1 : index];
}

void DiagramDock::setSide(DockSide side)
{
    m_sides->actions().at(int(side))->setChecked(true);
    relayout();
}

SpacetimeWindow* DiagramDock::diagram() const
{
    // The search goes through all descendants, so it finds the diagram both as a child window and
    // deep inside the panel. It gives null until one exists.
    return m_window->findChild<SpacetimeWindow*>(QStringLiteral("spacetimeWindow"));
}

void DiagramDock::setPresenting(bool on)
{
    if (on == m_presenting)
        return;
    m_presenting = on;
    if (!on)
        showEverything();
    else if (SpacetimeWindow* shown = diagram(); shown && shown->isVisible())
        showPlotOnly(*shown);
}

// Every widget beside the plot's line of parents up to the diagram window is
// hidden (a splitter hides the handle of a hidden side itself).
void DiagramDock::showPlotOnly(SpacetimeWindow& diagram)
{
    for (QWidget* kept = diagram.diagram(); kept && kept != &diagram; kept = kept->parentWidget()) {
        QWidget* parent = kept->parentWidget();
        if (!parent)
            break;
        for (QWidget* other : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (other == kept || other->isWindow() || qobject_cast<QSplitterHandle*>(other) || other->isHidden())
                continue;
            other->hide();
            m_hidden << other;
        }
    }
    if (!m_noTitle) {
        m_noTitle = new QWidget(m_dock);
        m_dock->setTitleBarWidget(m_noTitle);
    }
}

void DiagramDock::showEverything()
{
    for (const QPointer<QWidget>& widget : std::as_const(m_hidden))
        if (widget)
            widget->show();
    m_hidden.clear();
    if (m_noTitle) {
        m_dock->setTitleBarWidget(nullptr);
        delete m_noTitle;
    }
}

void DiagramDock::relayout()
{
    SpacetimeWindow* shown = diagram();
    // A closed diagram stays closed: present() would show it.
    if (shown && shown->isVisible())
        present(*shown);
}

void DiagramDock::present(SpacetimeWindow& diagram)
{
    const QScreen* screen = m_window->screen() ? m_window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const bool fullScreen = m_window->isFullScreen();
    // A hidden main window has no room to give: a window of its own then.
    const DiagramLayout layout = !m_window->isVisible() ? DiagramLayout{} :
        diagramLayout(fullScreen ? screen->geometry() : screen->availableGeometry(), m_window->frameGeometry(),
                      diagram.wantedFrame(), diagram.minimumFrame(), fullScreen, side());
    if (m_presenting)
        showPlotOnly(diagram);
    if (layout.kind != DiagramLayout::Kind::Window) {
        dockIn(diagram, layout, fullScreen);
        return;
    }
    // Placed when new or out of the panel; else where the user left it.
    bool place = !diagram.testAttribute(Qt::WA_WState_Created);
    if (!diagram.isWindow()) {
        m_scroll->takeWidget();
        diagram.setParent(m_window, Qt::Window);
        m_dock->hide();
        place = true;
    }
    if (place)
        diagram.placeBeside(m_window);
    diagram.show();
    diagram.raise();
    diagram.activateWindow();
}

void DiagramDock::dockIn(SpacetimeWindow& diagram, const DiagramLayout& layout, bool fullScreen)
{
    // addDockWidget() can emit dockLocationChanged, which must not pass for a drag. Each path has
    // to reach the reset at the end, or later drags would go unnoticed.
    m_laying = true;
    if (m_scroll->widget() != &diagram) {
        diagram.hide();
        m_scroll->setWidget(&diagram); // a widget of the panel from now on
        m_dock->setWindowTitle(diagram.windowTitle());
        // The signal reports later changes only, so the title is also copied once above. This
        // branch runs at each return to the panel; UniqueConnection keeps the connections from
        // piling up.
        connect(&diagram, &QWidget::windowTitleChanged, m_dock, &QWidget::setWindowTitle, Qt::UniqueConnection);
    }
    diagram.show();
    // In full screen diagramLayout() returns before it sets layout.side and layout.panel, so the
    // area is fixed here and the width comes from layout.diagram.
    const Qt::DockWidgetArea area = fullScreen ? Qt::RightDockWidgetArea : areaOf(layout.side);
    if (m_window->dockWidgetArea(m_dock) != area || m_dock->isFloating())
        m_window->addDockWidget(area, m_dock);
    m_dock->show();
    // For a wanted width of 900 and a least width of 700, a full screen 1920 wide gives the panel
    // 768 and the stage 1152. Docked at a side with 1280 available, the panel gets 640, and the
    // scroll area makes up for the missing width.
    if (fullScreen)
        m_window->resizeDocks({m_dock}, {layout.diagram.width()}, Qt::Horizontal);
    else if (area == Qt::BottomDockWidgetArea)
        m_window->resizeDocks({m_dock}, {layout.panel.height()}, Qt::Vertical);
    else
        m_window->resizeDocks({m_dock}, {layout.panel.width()}, Qt::Horizontal);
    m_dock->raise();
    diagram.setFocus();
    m_laying = false;
}

void DiagramDock::retranslate()
{
    m_menu->setTitle(tr("Place du diagramme"));
    const QString names[] = {tr("À gauche"), tr("À droite"), tr("En bas")};
    for (int i = 0; i < 3; ++i)
        m_sides->actions().at(i)->setText(names[i]);
}
