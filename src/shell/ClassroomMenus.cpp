#include "shell/ClassroomMenus.h"

#include "i18n/Language.h"
#include "platform/EventPump.h"
#include "shell/MainForm.h"
#include "shell/SpacetimeWindow.h"

#include <QAction>
#include <QClipboard>
#include <QEvent>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImage>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QStandardPaths>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// Zoom steps of "Agrandir" and "Réduire".
constexpr double ZoomSteps[] = {0.5, 0.75, 1.0, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0, 4.0};
constexpr double MinZoom = 0.25, MaxZoom = 4.0;

// The frame's design size in pixels.
constexpr double FrameWidth = 11655 / 15.0, FrameHeight = 8295 / 15.0;

} // namespace

ClassroomMenus::ClassroomMenus(MainForm& main, QMenuBar* bar)
    : m_main(main)
{
    EventPump& pump = EventPump::instance();

    QMenu* animation = bar->addMenu(tr("&Animation"));
    m_pause = animation->addAction(tr("Pause / Reprendre"));
    m_pause->setShortcut(Qt::Key_Space);
    m_pause->setCheckable(true);
    connect(m_pause, &QAction::triggered, [](bool paused) { EventPump::instance().setPaused(paused); });
    m_step = animation->addAction(tr("Image suivante"));
    m_step->setShortcut(Qt::Key_Right);
    connect(m_step, &QAction::triggered, [] { EventPump::instance().step(); });
    animation->addSeparator();
    m_slower = animation->addAction(tr("Plus lent"));
    m_slower->setShortcuts({QKeySequence(Qt::Key_Minus)});
    connect(m_slower, &QAction::triggered, [] { EventPump::instance().slower(); });
    m_faster = animation->addAction(tr("Plus rapide"));
    m_faster->setShortcuts({QKeySequence(Qt::Key_Plus), QKeySequence(Qt::Key_Equal)});
    connect(m_faster, &QAction::triggered, [] { EventPump::instance().faster(); });
    m_normal = animation->addAction(tr("Vitesse normale"));
    connect(m_normal, &QAction::triggered, [] { EventPump::instance().normalSpeed(); });

    QMenu* view = bar->addMenu(tr("A&ffichage"));
    m_fit = view->addAction(tr("Ajuster à l'écran"));
    m_fit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    connect(m_fit, &QAction::triggered, [this] { fitToWindow(); });
    m_zoomIn = view->addAction(tr("Agrandir"));
    m_zoomIn->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    connect(m_zoomIn, &QAction::triggered, [this] { zoomIn(); });
    m_zoomOut = view->addAction(tr("Réduire"));
    m_zoomOut->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
    connect(m_zoomOut, &QAction::triggered, [this] { zoomOut(); });
    m_original = view->addAction(tr("Taille d'origine"));
    m_original->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    connect(m_original, &QAction::triggered, [this] { setZoom(1.0); });
    view->addSeparator();
    m_copy = view->addAction(tr("Copier l'image"));
    m_copy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    connect(m_copy, &QAction::triggered, [this] { copyPicture(); });
    m_save = view->addAction(tr("Enregistrer l'image…"));
    m_save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(m_save, &QAction::triggered, [this] { savePictureAs(); });
    view->addSeparator();
    SpacetimeWindow::addMenuEntry(view, m_main);

    // F10 opens the menu bar from the keyboard, as on other Linux desktops;
    // the arrow keys and Return then reach every item.
    auto* menuKey = new QAction(m_main.form.window());
    menuKey->setShortcut(Qt::Key_F10);
    connect(menuKey, &QAction::triggered, [bar] {
        if (!bar->actions().isEmpty())
            bar->setActiveAction(bar->actions().first());
    });
    m_main.form.window()->addAction(menuKey);

    pump.onStateChanged([this] { showState(); });
    connect(&Language::instance(), &Language::changed, this, [this] { showState(); }); // the title
    m_main.form.host()->installEventFilter(this);
    showState();
}

ClassroomMenus::~ClassroomMenus()
{
    EventPump::instance().onStateChanged(nullptr);
}

QString ClassroomMenus::titleFor(bool paused, int speedIndex)
{
    static const char* const Speeds[] = {"×¼", "×½", "", "×2", "×4"};
    QString title = QStringLiteral("KESTRAVO");
    QStringList state;
    if (paused)
        state << tr("pause");
    if (speedIndex != 2 && speedIndex >= 0 && speedIndex < 5)
        state << tr("vitesse %1").arg(QString::fromUtf8(Speeds[speedIndex]));
    if (!state.isEmpty())
        title += QStringLiteral(" — ") + state.join(QStringLiteral(", "));
    return title;
}

void ClassroomMenus::showState()
{
    const EventPump& pump = EventPump::instance();
    m_pause->setChecked(pump.paused());
    m_step->setEnabled(pump.paused());
    m_slower->setEnabled(pump.speedIndex() > 0);
    m_faster->setEnabled(pump.speedIndex() + 1 < EventPump::SpeedCount);
    m_main.form.SetCaption(titleFor(pump.paused(), pump.speedIndex()));
}

void ClassroomMenus::setZoom(double zoom)
{
    m_zoom = std::clamp(zoom, MinZoom, MaxZoom);
    m_main.MainFrame.setZoom(m_zoom);
    place();
}

// Zoomed, the frame is centred in the window's inner area (never above or
// left of it); at the design size it keeps the place the start-up gave it.
void ClassroomMenus::place()
{
    const QWidget* area = m_main.form.host();
    const int w = static_cast<int>(std::lround(FrameWidth * m_zoom));
    const int h = static_cast<int>(std::lround(FrameHeight * m_zoom));
    m_main.MainFrame.setZoomedPlace(std::max(0, (area->width() - w) / 2), std::max(0, (area->height() - h) / 2));
}

void ClassroomMenus::fitToWindow()
{
    const QWidget* area = m_main.form.host();
    setZoom(std::min(area->width() / FrameWidth, area->height() / FrameHeight));
}

void ClassroomMenus::zoomIn()
{
    const double* next = std::upper_bound(std::begin(ZoomSteps), std::end(ZoomSteps), m_zoom + 1e-9);
    if (next != std::end(ZoomSteps))
        setZoom(*next);
}

void ClassroomMenus::zoomOut()
{
    const double* below = std::lower_bound(std::begin(ZoomSteps), std::end(ZoomSteps), m_zoom - 1e-9);
    if (below != std::begin(ZoomSteps))
        setZoom(*(below - 1));
}

bool ClassroomMenus::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && m_zoom != 1.0)
        place();
    return QObject::eventFilter(watched, event);
}

QImage ClassroomMenus::picture() const
{
    return m_main.MainPicture.surface().image().copy();
}

void ClassroomMenus::copyPicture() const
{
    QGuiApplication::clipboard()->setImage(picture());
}

bool ClassroomMenus::savePicture(const QString& path) const
{
    return !path.isEmpty() && picture().save(path, "PNG");
}

void ClassroomMenus::savePictureAs()
{
    // Taken now, so the picture saved is the one on screen when the user asked.
    const QImage image = picture();
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    QString path = QFileDialog::getSaveFileName(m_main.form.window(), tr("Enregistrer l'image"),
                                                folder + QStringLiteral("/kestravo.png"),
                                                tr("Images PNG (*.png)"));
    if (path.isEmpty())
        return; // cancelled: nothing is written
    if (!path.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive))
        path += QStringLiteral(".png");
    if (!image.save(path, "PNG"))
        QMessageBox::warning(m_main.form.window(), tr("Enregistrer l'image"),
                             tr("L'image n'a pas pu être enregistrée dans\n%1").arg(path));
}
