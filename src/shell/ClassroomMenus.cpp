#include "shell/ClassroomMenus.h"

#include "desktop/Settings.h"
#include "diagram/DiagramOptions.h"
#include "diagram/SpacetimeWindow.h"
#include "handout/HandoutDialog.h"
#include "handout/HandoutSaver.h"
#include "handout/PictureSvg.h"
#include "handout/StageImage.h"
#include "i18n/Language.h"
#include "platform/HighContrast.h"
#include "platform/EventPump.h"
#include "platform/GreyedReason.h"
#include "platform/MenuKeyboard.h"
#include "shell/ClassroomScale.h"
#include "shell/LessonNumbers.h"
#include "shell/LessonWorksheet.h"
#include "shell/MainForm.h"
#include "worksheetwindow/WorksheetChoices.h"
#include "worksheetwindow/WorksheetDialog.h"
#include "desktop/CommandLine.h"
#include "diagram/DiagramDock.h"
#include "shell/PresentationMode.h"
#include "timeline/LessonStatusBar.h"
#include "timeline/TimelineActions.h"

#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// Zoom steps of "Agrandir" and "Réduire".
constexpr double ZoomSteps[] = {0.5, 0.75, 1.0, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0, 4.0};

} // namespace

ClassroomMenus::ClassroomMenus(MainForm& main, QMenuBar* bar)
    : m_main(main)
{
    EventPump& pump = EventPump::instance();
    QMainWindow* window = m_main.form.window();

    QMenu* animation = m_animation = bar->addMenu(tr("&Animation"));
    m_pause = animation->addAction(tr("Pause / Reprendre"));
    // Space and Return press the focused button; the pause has keys of its own.
    m_pause->setShortcuts({QKeySequence(Qt::Key_P), QKeySequence(Qt::Key_Pause)});
    m_pause->setCheckable(true);
    connect(m_pause, &QAction::triggered, [](bool paused) { EventPump::instance().setPaused(paused); });
    m_step = animation->addAction(tr("Image suivante"));
    m_step->setShortcut(Qt::Key_Right);
    connect(m_step, &QAction::triggered, [this] { m_main.timeline.stepForward(); }); // pauses first
    animation->addSeparator();
    m_slower = animation->addAction(tr("Plus lent"));
    m_slower->setShortcuts({QKeySequence(Qt::Key_Minus)});
    connect(m_slower, &QAction::triggered, [] { EventPump::instance().slower(); });
    m_faster = animation->addAction(tr("Plus rapide"));
    m_faster->setShortcuts({QKeySequence(Qt::Key_Plus), QKeySequence(Qt::Key_Equal)});
    connect(m_faster, &QAction::triggered, [] { EventPump::instance().faster(); });
    m_normal = animation->addAction(tr("Vitesse normale"));
    connect(m_normal, &QAction::triggered, [] { EventPump::instance().normalSpeed(); });

    QMenu* view = m_view = bar->addMenu(tr("A&ffichage"));
    m_fit = view->addAction(tr("Ajuster à l'écran"));
    m_fit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    m_fit->setCheckable(true);
    connect(m_fit, &QAction::triggered, [this](bool on) { on ? fitToWindow() : setZoom(zoom()); });
    m_fullScreen = view->addAction(tr("Plein écran"));
    m_fullScreen->setShortcut(Qt::Key_F11);
    m_fullScreen->setCheckable(true);
    connect(m_fullScreen, &QAction::triggered, [this](bool on) { setFullScreen(on); });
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
    // The lessons read it at every frame: a change shows at once.
    m_calibratedHands = view->addAction(tr("Aiguilles étalonnées"));
    m_calibratedHands->setCheckable(true);
    // Black, white and a few saturated colours, lines 2 pixels wide: every
    // picture of the program is drawn again at once (off by default).
    m_highContrast = view->addAction(tr("Contraste élevé"));
    m_highContrast->setCheckable(true);
    m_highContrast->setChecked(HighContrast::on());
    connect(m_highContrast, &QAction::toggled, [](bool on) { HighContrast::setOn(on); });
    view->addSeparator();
    m_copy = view->addAction(tr("Copier l'image"));
    m_copy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    connect(m_copy, &QAction::triggered, [this] { copyPicture(); });
    m_save = view->addAction(tr("Enregistrer l'image…"));
    m_save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(m_save, &QAction::triggered, [this] { savePictureAs(); });
    m_worksheet = view->addAction(tr("Fiche d'exercices…"));
    m_worksheet->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    connect(m_worksheet, &QAction::triggered, [this] { openWorksheet(); });
    for (int number = 1; number <= CommandLine::LessonCount; ++number)
        if (QAction* item = LessonNumbers::item(m_main, number))
            connect(item, &QAction::triggered, this, [this, number] { m_lessonNumber = number; });
    view->addSeparator();
    SpacetimeWindow::addMenuEntry(view, m_main.form.window(),
                                   [this] { return m_main.MainPicture.surface().ScaleWidth(); });
    m_diagramDock = new DiagramDock(window, view);

    // Escape leaves full screen too.
    m_leaveFullScreen = new QAction(tr("Quitter le plein écran"), window);
    m_leaveFullScreen->setShortcut(Qt::Key_Escape);
    m_leaveFullScreen->setEnabled(false);
    connect(m_leaveFullScreen, &QAction::triggered, [this] { setFullScreen(false); });
    window->addAction(m_leaveFullScreen);

    // Ctrl+Q does what QUIT does, from either window.
    m_quit = new QAction(tr("Quitter"), window);
    m_quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    m_quit->setShortcutContext(Qt::ApplicationShortcut);
    connect(m_quit, &QAction::triggered, [] { Quit(); });
    window->addAction(m_quit);

    // F10 and Alt open the menu bar from the keyboard, as on other Linux
    // desktops; the arrow keys and Return then reach every item.
    MenuKeyboard::enable(bar);

    pump.onStateChanged([this] { showState(); });
    connect(&Language::instance(), &Language::changed, this, [this] { showState(); }); // the title
    showState();
}

ClassroomMenus::~ClassroomMenus()
{
    // The pump is shared by the whole program and may go on after this object; a callback left in
    // place would then run on a destroyed one.
    EventPump::instance().onStateChanged(nullptr);
}

// Index 2 is the normal pace and adds nothing. For example, paused with index 3 gives "KESTRAVO —
// pause, vitesse ×2" before translation, and index 2 while playing gives the bare name.
QString ClassroomMenus::titleFor(bool paused, int speedIndex)
{
    static const char* const Speeds[] = {"×¼", "×½", "", "×2", "×4"};
    QString title = QStringLiteral("KESTRAVO");
    QStringList state;
    if (paused)
        state << tr("pause");
    // The bounds keep an index outside the table from being read; the title then leaves the speed
    // out. The 5 must follow the length of Speeds.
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
    m_slower->setEnabled(pump.speedIndex() > 0);
    m_faster->setEnabled(pump.speedIndex() + 1 < EventPump::SpeedCount);
    GreyedReason::set(m_slower, tr("La vitesse la plus lente est déjà choisie."));
    GreyedReason::set(m_faster, tr("La vitesse la plus rapide est déjà choisie."));
    m_main.form.SetCaption(titleFor(pump.paused(), pump.speedIndex()));
}

QMainWindow* ClassroomMenus::window() const
{
    return m_main.form.window();
}

double ClassroomMenus::zoom() const
{
    return m_main.MainFrame.zoom();
}

void ClassroomMenus::setZoom(double zoom)
{
    // A zoom chosen in full screen ends the temporary fit, or showPlacing() would go on overriding
    // it. It also remains in force after leaving full screen.
    m_fittedForFullScreen = false;
    // Limited before it is stored, so chosenPlacing() reports a zoom within the limits too.
    m_chosen = {StageFit::Mode::Fixed, std::clamp(zoom, StageFit::MinZoom, StageFit::MaxZoom)};
    showPlacing();
}

// The whole stage in the window's inner area, following every resize.
void ClassroomMenus::fitToWindow()
{
    m_fittedForFullScreen = false;
    m_chosen = {StageFit::Mode::Fitted, zoom()};
    showPlacing();
}

// Fitted as full screen fits it, the user's own choice kept for later.
void ClassroomMenus::fitForFullScreen()
{
    m_fittedForFullScreen = true;
    showPlacing();
}

// Works on a copy, so the full screen fit never reaches m_chosen. With a fixed 1.5 chosen, full
// screen shows the stage fitted and the fit item ticked; once the flag is cleared, the same call
// brings back 1.5 and removes the tick.
void ClassroomMenus::showPlacing()
{
    Frame::Placing shown = m_chosen;
    if (m_fittedForFullScreen)
        shown.mode = StageFit::Mode::Fitted;
    m_main.MainFrame.setPlacing(shown);
    m_fit->setChecked(shown.mode == StageFit::Mode::Fitted);
}

QAction* ClassroomMenus::presentationAction() const
{
    return m_main.presentation->action();
}

QList<QPair<QActionGroup*, QString>> ClassroomMenus::rememberedChoices() const
{
    const WorksheetChoices* worksheet = WorksheetChoices::of(m_main.form.window());
    return {{m_diagramDock->sides(), QLatin1String(Settings::Key::DiagramDockSide)},
            {worksheet->decimals(), QLatin1String(Settings::Key::WorksheetDecimals)},
            {worksheet->paper(), QLatin1String(Settings::Key::WorksheetPaper)}};
}

QList<QPair<QAction*, QString>> ClassroomMenus::rememberedOptions() const
{
    const DiagramOptions* diagram = DiagramOptions::of(m_main.form.window());
    const WorksheetChoices* worksheet = WorksheetChoices::of(m_main.form.window());
    QList<QPair<QAction*, QString>> options{
        {m_main.timelineActions->newLessonStopsAction(), QLatin1String(Settings::Key::NewLessonStops)},
        {m_calibratedHands, QLatin1String(Settings::Key::CalibratedHands)},
        {m_highContrast, QLatin1String(Settings::Key::HighContrast)},
        {diagram->hyperbolae(), QLatin1String(Settings::Key::DiagramHyperbolae)},
        {diagram->simultaneity(), QLatin1String(Settings::Key::DiagramSimultaneity)},
        {worksheet->answers(), QLatin1String(Settings::Key::WorksheetAnswers)},
        {worksheet->fractions(), QLatin1String(Settings::Key::WorksheetFractions)},
        {worksheet->inkSaving(), QLatin1String(Settings::Key::WorksheetInkSaving)}};
    if (m_main.classroomScale)
        options.append({m_main.classroomScale->action(), QLatin1String(Settings::Key::LargeDisplay)});
    return options;
}

void ClassroomMenus::tell(const QString& message)
{
    m_main.statusBar->tell(message);
}

void ClassroomMenus::zoomIn()
{
    // Finds the first step above the current zoom: 1.1 goes to 1.25. The small margin makes a zoom
    // a rounding error below 1.25 count as 1.25 and go on to 1.5. At 4.0 or more there is no next
    // step and nothing changes.
    const double* next = std::upper_bound(std::begin(ZoomSteps), std::end(ZoomSteps), zoom() + 1e-9);
    if (next != std::end(ZoomSteps))
        setZoom(*next);
}

void ClassroomMenus::zoomOut()
{
    // Finds the first step not below the current zoom, then takes the one before it: 1.1 finds
    // 1.25 and goes to 1.0, while 1.0 finds itself and goes to 0.75. At 0.5 or less nothing
    // changes.
    const double* below = std::lower_bound(std::begin(ZoomSteps), std::end(ZoomSteps), zoom() - 1e-9);
    if (below != std::begin(ZoomSteps))
        setZoom(*(below - 1));
}

void ClassroomMenus::setWindowGeometry(const QRect& client)
{
    m_main.form.SetClientGeometry(client);
}

// Full screen shows the stage fitted, until the user chooses a zoom there;
// leaving it gives back the window's size and the placing the user chose.
void ClassroomMenus::setFullScreen(bool on)
{
    // Compared before the form switches, and acted on only for a real change. Otherwise asking for
    // full screen twice would put the fit back over a zoom chosen there.
    if (on != m_main.form.fullScreen())
        m_fittedForFullScreen = on;
    m_main.form.setFullScreen(on);
    showPlacing();
    // Escape and other callers arrive here without going through the menu item, so its tick is set
    // explicitly.
    m_fullScreen->setChecked(on);
    m_leaveFullScreen->setEnabled(on);
    if (m_diagramDock)
        m_diagramDock->relayout();
}

QImage ClassroomMenus::stage() const
{
    return StageImage(m_main.MainFrame, m_main.lblComments.Caption()).render();
}

void ClassroomMenus::copyPicture() const
{
    // The clipboard takes ownership of the mime data, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(StageImage(m_main.MainFrame, m_main.lblComments.Caption()).mimeData());
}

QString ClassroomMenus::savePicture(const QString& path) const
{
    return HandoutSaver::savePng(stage(), path);
}

void ClassroomMenus::savePictureAs()
{
    // Taken now, so what is saved is the stage on screen when the user asked.
    const QImage image = stage();
    QWidget* window = m_main.form.window();
    const HandoutDialog::Choice choice = HandoutDialog::ask(window);
    if (choice.path.isEmpty())
        return; // cancelled: nothing is written
    const QByteArray data = choice.format == HandoutDialog::Format::Svg ? PictureSvg(m_main.MainFrame, {&m_main.MainPicture, &m_main.pictLabels}).render()
                                                                         : HandoutSaver::png(image);
    const QString failure = HandoutSaver::write(data, choice.path);
    if (!failure.isEmpty())
        QMessageBox::warning(window, tr("Enregistrer l'image"),
                             tr("L'image n'a pas été enregistrée.") + QStringLiteral("\n") + failure);
}

WorksheetDialog* ClassroomMenus::openWorksheet()
{
    // Copied into the dialog's function, so the dialog keeps to this lesson even if m_lessonNumber
    // changes later.
    const int number = m_lessonNumber;
    QWidget* window = m_main.form.window();
    auto* dialog = new WorksheetDialog(
        [number, window] {
            QString error;
            const std::optional<worksheet::Content> content = LessonWorksheet::gatherApart(number, &error);
            if (content)
                return *content;
            // The function must return a content even on failure, so after the warning it hands
            // back an empty one.
            QMessageBox::warning(window, tr("Fiche d'exercices"), error);
            return worksheet::Content();
        },
        [this] { return LessonWorksheet::shown(m_main); }, tr("les arrêts de la leçon"), window);
    // The dialog deletes itself when closed, so the returned pointer must not be used after that.
    // show() returns at once, even though the dialog is modal.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setModal(true);
    dialog->show();
    return dialog;
}
