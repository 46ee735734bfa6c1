#include "shell/MainForm.h"

#include "desktop/HelpMenu.h"
#include "desktop/Retranslation.h"
#include "diagram/SpacetimePicture.h"
#include "i18n/Language.h"
#include "labwindow/LaboratoryMenu.h"
#include "platform/AccessibleRole.h"
#include "platform/Announcer.h"
#include "platform/EventPump.h"
#include "shell/ClassroomMenus.h"
#include "shell/ClassroomScale.h"
#include "shell/OpenMainForm.h"
#include "shell/PresentationMode.h"
#include "spacetime/LessonFrames.h"
#include "spacetime/LessonModels.h"
#include "timeline/LessonStatusBar.h"
#include "timeline/TimelineActions.h"

#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTimer>
#include <QPushButton>
#include <QWidget>

namespace {

const DesignFont FrameFont{QStringLiteral("MS Sans Serif"), 8.25, false};
const DesignFont ClockFont{QStringLiteral("Arial"), 9.75, true};
const DesignFont CommentFont{QStringLiteral("Book Antiqua"), 12, true};
const Color DesignBackColor(255, 255, 192);

// The clock labels: container (0 strip, 1 picture) and design place in twips.
struct ClockLabelPlace {
    int onPicture;
    double left, top;
};
constexpr ClockLabelPlace ClockLabels[5] = {
    {0, 2010, 0}, {0, 450, 0}, {0, 3690, 0}, {1, 690, 120}, {1, 690, 600},
};

} // namespace

MainForm::MainForm()
    : form(QStringLiteral("KESTRAVO"), 11880, 8490)
    , MainFrame(form, 120, 120, 11655, 8295)
    , MainPicture(MainFrame, 0, 0, 11655, 5700)
    , pictLabels(MainFrame, 0, 5700, 11655, 495)
    , lblComments(MainFrame)
    , cmdTrain(MainFrame, tr("Référentiel Train"), 120, 7800, 3495, 435, FrameFont)
    , cmdTimeDelation(MainFrame, tr("Interprétation"), 120, 7800, 2895, 435, FrameFont)
    , cmdRefTrain(MainFrame, tr("Réf. Train"), 3960, 7800, 2295, 435, FrameFont)
    , cmdQuestion(MainFrame, tr("Question"), 6360, 7800, 2415, 435, FrameFont)
    , cmdQuit(MainFrame, tr("QUIT"), 10200, 7800, 1335, 435, FrameFont)
    , timeline(MainPicture.surface(), pictLabels.surface())
{
    MainFrame.SetFont(FrameFont);
    MainPicture.surface().SetBackColor(DesignBackColor);
    MainPicture.surface().SetFillStyle(0);
    pictLabels.surface().SetBackColor(DesignBackColor);

    lblComments.SetLeft(0);
    lblComments.SetTop(6195);
    lblComments.SetSize(11655, 1455);
    lblComments.SetBackColor(Color(255, 255, 255));
    lblComments.SetFollowsDesktop(true);
    lblComments.SetBorder(true);
    lblComments.SetFont(CommentFont);
    lblComments.SetAutoSize(false);

    for (CommandButton* b : {&cmdTrain, &cmdTimeDelation, &cmdRefTrain, &cmdQuestion})
        b->SetVisible(false);

    for (int i = 0; i < 5; ++i) {
        const ClockLabelPlace& place = ClockLabels[i];
        Container& container = place.onPicture ? static_cast<Container&>(MainPicture) : pictLabels;
        auto label = std::make_unique<Label>(container);
        label->SetLeft(place.left);
        label->SetTop(place.top);
        label->SetSize(75, 240);
        label->SetBackColor(Color(255, 255, 255));
        label->SetCentred(true);
        label->SetFont(ClockFont);
        label->SetAutoSize(true);
        label->SetVisible(false);
        m_lblTimer[static_cast<std::size_t>(i)] = std::move(label);
    }

    // Keyboard focus order among the controls that can hold it, in reading
    // order: the animation, its readings, the comment, the lesson's buttons,
    // and QUIT last, so that a press too many never ends the class. The
    // comment takes the focus so that a screen reader reads it in turn; a
    // frame shows where the focus is.
    lblComments.widget()->setFocusPolicy(Qt::TabFocus);
    lblComments.widget()->setObjectName(QStringLiteral("lessonComment"));
    lblComments.widget()->setStyleSheet(
        QStringLiteral("QLabel#lessonComment:focus { border: 3px solid #1a4f9c; }"));
    QWidget::setTabOrder(MainPicture.host(), pictLabels.host());
    QWidget::setTabOrder(pictLabels.host(), lblComments.widget());
    QWidget::setTabOrder(lblComments.widget(), cmdTrain.widget());
    QWidget::setTabOrder(cmdTrain.widget(), cmdTimeDelation.widget());
    QWidget::setTabOrder(cmdTimeDelation.widget(), cmdRefTrain.widget());
    QWidget::setTabOrder(cmdRefTrain.widget(), cmdQuestion.widget());
    QWidget::setTabOrder(cmdQuestion.widget(), cmdQuit.widget());

    // What the two pictures show, for screen readers; the comment panel and
    // the clock labels read out their captions.
    AccessibleRole::set(MainPicture.host(), QAccessible::Animation);
    AccessibleRole::set(pictLabels.host(), QAccessible::Grouping);
    MainPicture.host()->setAccessibleName(tr("Animation de la leçon"));
    pictLabels.host()->setAccessibleName(tr("Lectures des horloges"));
    pictLabels.host()->setAccessibleDescription(
        tr("Bande sous l'animation où s'affichent les temps lus sur les horloges"));
    lblComments.widget()->setAccessibleDescription(tr("Commentaire de la leçon"));

    buildMenus();
    classroom = std::make_unique<ClassroomMenus>(*this, form.menuBar());
    timelineActions = std::make_unique<TimelineActions>(form.menuBar(), classroom->animationMenu(),
                                                        classroom->stepAction(), timeline);
    statusBar = std::make_unique<LessonStatusBar>(form.window(), timeline);
    announcer = new Announcer(form.window());
    statusBar->onEnded([this](const QString& title) {
        describeMoment();
        announcer->sayInTurn(tr("%1 : terminée. %2").arg(title, readingsSentence()));
    });
    // A pause reads the clocks; playing on says so.
    EventPump::instance().addStateListener(announcer, [this, paused = EventPump::instance().paused()]() mutable {
        const bool now = EventPump::instance().paused();
        if (now == paused)
            return;
        paused = now;
        if (!timeline.hasLesson())
            return;
        describeMoment();
        const QString readings = readingsSentence();
        announcer->say(now ? (readings.isEmpty() ? tr("Pause") : tr("Pause. %1").arg(readings)) : tr("Lecture"));
    });
    // A move in the lesson (Home, End, Page Up, Page Down, the status bar's
    // slider) says the frame reached and what the clocks read there.
    timeline.onMoved([this] {
        if (!timeline.running())
            return; // a move to the end: the lesson's end says it, readings and all
        describeMoment();
        QString said = tr("Image %1 sur %2").arg(timeline.frameShown() + 1).arg(timeline.frameCount());
        const QString readings = readingsSentence();
        if (!readings.isEmpty())
            said += QStringLiteral(". ") + readings;
        announcer->sayInTurn(said);
    });
    presentation = std::make_unique<PresentationMode>(*this);
    classroomScale = std::make_unique<ClassroomScale>(*this);
    help = std::make_unique<HelpMenu>(form.window(), form.menuBar());
    QObject::connect(&Language::instance(), &Language::changed, form.window(), [this] { retranslate(); });
    wireCommands();
    form.onClose([this] { return closeRequested(); });

    // The load step, before the window is first shown.
    OpenMainForm().opnForm(form, MainFrame, MainPicture.surface(), pictLabels.surface());
}

MainForm::~MainForm()
{
    m_windowLoss.reset();
    classroomScale.reset();
    presentation.reset();
    help.reset();
    EventPump::instance().removeStateListeners(announcer);
    timeline.onMoved(nullptr);
    statusBar.reset();
    timelineActions.reset();
    classroom.reset();
    m_lblTimer = {};
}

void MainForm::buildMenus()
{
    QMenuBar* bar = form.menuBar();
    Menu1.add(0, bar->addAction(tr("&Introduction")));
    QMenu* topics = bar->addMenu(tr("&Sujets"));
    Menu1.add(1, topics->menuAction());
    Menu2.add(0, topics->addAction(tr("Mesure de la vitesse relative")));
    Menu2.add(1, topics->addAction(tr("Mesure d'une longueur en mouvement")));
    Menu2.add(2, topics->addAction(tr("Relativité")));
    QMenu* simultaneity = topics->addMenu(tr("Encore Simultanéité"));
    Menu2.add(3, simultaneity->menuAction());
    Menu3.add(0, simultaneity->addAction(tr("Cas non relativiste")));
    Menu3.add(1, simultaneity->addAction(tr("Cas relativiste, réf. astronautes")));
    Menu3.add(2, simultaneity->addAction(tr("Cas relativiste, réf. labo")));
    laboratoryMenu = new LaboratoryMenu(bar, form.window());
    // The lesson on screen, playing or ended, is the one that drew the last
    // frame.
    laboratoryMenu->setRunningLesson([this]() -> std::optional<spacetime::LessonModel> {
        const std::optional<spacetime::ShownFrame> shown = spacetime::LessonFrames::last();
        if (!timeline.hasLesson() || !shown)
            return std::nullopt;
        return spacetime::lessonModel(shown->lesson, spacetimePicture(MainPicture.surface().ScaleWidth()));
    });
}

void MainForm::describeMoment()
{
    // The lesson's name, where it is, and what the clocks read: the text
    // alternative of the animation, for the moment it stops on.
    const QString readings = readingsSentence();
    QString description = timeline.title();
    if (timeline.hasLesson() && timeline.frameCount() > 0)
        description = tr("%1, image %2 sur %3").arg(description).arg(timeline.frameShown() + 1).arg(timeline.frameCount());
    if (!readings.isEmpty())
        description += QStringLiteral(". ") + readings;
    MainPicture.host()->setAccessibleDescription(description);
}

QString MainForm::readingsSentence() const
{
    QStringList readings;
    for (const auto& label : m_lblTimer)
        if (label && label->Visible() && !label->Caption().trimmed().isEmpty())
            readings << label->widget()->accessibleName();
    return readings.join(QStringLiteral(" ; "));
}

// While lessons unwind (quitting, or moving on the time line) the commands
// that change the stage wait: no lesson code runs after Quit.
void MainForm::wireCommands()
{
    auto live = [this] { return !timeline.commandsHeld(); };
    Menu1.onClick([this, live](int i) { if (live()) Menu1_Click(i); });
    Menu2.onClick([this, live](int i) { if (live()) Menu2_Click(i); });
    Menu3.onClick([this, live](int i) { if (live()) Menu3_Click(i); });
    // A lesson's button changes the explanation: it is read out. The two
    // that start a lesson are read as it begins.
    auto explained = [this] { announcer->say(lblComments.widget()->accessibleName()); };
    cmdTrain.onClick([this, live] { if (live()) cmdTrain_Click(); });
    cmdTimeDelation.onClick([this, live, explained] { if (live()) { cmdTimeDelation_Click(); explained(); } });
    cmdQuestion.onClick([this, live, explained] { if (live()) { cmdQuestion_Click(); explained(); } });
    cmdRefTrain.onClick([this, live] { if (live()) cmdRefTrain_Click(); });
    cmdQuit.onClick([this] { cmdQuit_Click(); });
}

// After a change of language: the menus, window titles and fixed texts of
// every window, then the captions the lessons wrote on the stage, which
// follow as far as they are texts of the program (a running lesson writes
// its next ones in the new language anyway), and the introduction if open.
void MainForm::retranslate()
{
    const Language& language = Language::instance();
    Retranslation::applyToWindows();
    for (CommandButton* b : {&cmdTrain, &cmdTimeDelation, &cmdRefTrain, &cmdQuestion, &cmdQuit})
        b->SetCaption(language.retranslated(b->Caption()));
    lblComments.SetCaption(language.retranslated(lblComments.Caption()));
    for (int i = 0; i <= 4; ++i)
        lblTimer(i).SetCaption(language.retranslated(lblTimer(i).Caption()));
    // The lessons' names in the status bar, running, interrupted or ended.
    timeline.retitle([&language](const QString& title) { return language.retranslated(title); });
    if (frmIntroduction.form.Visible())
        frmIntroduction.Open();
}

void MainForm::Show()
{
    form.SetVisible(true);
    MainPicture.host()->setFocus(Qt::OtherFocusReason);
}

void MainForm::quitWhenLastWindowCloses()
{
    QGuiApplication::setQuitOnLastWindowClosed(false);
    QObject::connect(qApp, &QGuiApplication::lastWindowClosed, [] { Quit(); });
    // With its window gone the program has nowhere to ask a question.
    m_windowLoss = std::make_unique<WindowLossWatch>(form.window(), [] { EventPump::instance().quit(); });
}

// Closing the main window while the introduction stays open keeps the program
// alive until that window closes too; the lessons that were playing stop.
// Without the introduction window the program ends.
bool MainForm::closeRequested()
{
    if (frmIntroduction.form.Visible()) {
        timeline.stopAll();
        return true;
    }
    return Quit(); // the window stays when the user goes back to unsaved work
}

void MainForm::Menu1_Click(int index)
{
    if (index == 0)
        frmIntroduction.Open();
}

void MainForm::Menu2_Click(int index)
{
    switch (index) {
    case 0:
        startLesson(Menu2.Caption(0), [this] { RelativeVelocity(num::FlagTrue, num::FlagFalse); });
        break;
    case 1:
        startLesson(Menu2.Caption(1), [this] { MovingLength(); });
        break;
    case 2:
        startLesson(Menu2.Caption(2), [this] { TimeDilation(); });
        break;
    default:
        break; // the submenu opens by itself
    }
}

void MainForm::Menu3_Click(int index)
{
    if (index >= 0 && index <= 2)
        startLesson(Menu3.Caption(index), [this, index] { Simultaneity(static_cast<num::Int16>(index)); });
}

void MainForm::cmdTrain_Click()
{
    startLesson(cmdTrain.Caption(), [this] {
        ResetScene();
        RelativeVelocity(num::FlagFalse, num::FlagTrue);
    });
}

void MainForm::cmdRefTrain_Click()
{
    startLesson(cmdRefTrain.Caption(), [this] { TrainReference(); });
}

void MainForm::startLesson(const QString& title, const std::function<void()>& lesson)
{
    if (timeline.depth() >= MaxNestedLessons || timeline.commandsHeld())
        return;
    MainPicture.host()->setAccessibleDescription(title);
    EventPump::instance().setPaused(false); // choosing a lesson plays it
    timeline.run(title, lesson);
}

// QUIT in the middle of a lesson asks first, since a key pressed once too
// often must not end the class: Enter quits, Escape keeps the lesson. The
// focus starts on "Continuer la leçon", so that a Space meant for the button
// before lands on the safe answer. With no lesson running it quits at once,
// as the menu's "Quitter" and Ctrl+Q always do.
void MainForm::cmdQuit_Click()
{
    if (timeline.running() && !confirmQuitDuringLesson())
        return;
    Quit();
}

bool MainForm::confirmQuitDuringLesson()
{
    QMessageBox box(QMessageBox::Question, tr("Quitter KESTRAVO"),
                    tr("La leçon « %1 » est en cours. Quitter KESTRAVO ?").arg(timeline.title()),
                    QMessageBox::NoButton, form.window());
    box.setObjectName(QStringLiteral("quitDuringLesson"));
    box.setInformativeText(tr("Entrée : quitter. Échap : continuer la leçon."));
    QPushButton* quit = box.addButton(tr("Quitter"), QMessageBox::AcceptRole);
    QPushButton* stay = box.addButton(tr("Continuer la leçon"), QMessageBox::RejectRole);
    quit->setObjectName(QStringLiteral("quitConfirm"));
    stay->setObjectName(QStringLiteral("quitKeepLesson"));
    // Enter goes to the default button whichever of the two has the focus.
    quit->setAutoDefault(false);
    stay->setAutoDefault(false);
    box.setDefaultButton(quit);
    box.setEscapeButton(stay);
    // Its ring shows at once, whichever way QUIT was pressed.
    QTimer::singleShot(0, stay, [stay] {
        stay->window()->setAttribute(Qt::WA_KeyboardFocusChange);
        stay->setFocus(Qt::OtherFocusReason);
        stay->update();
    });
    box.exec();
    return box.clickedButton() == quit;
}

void MainForm::ResetScene()
{
    for (int index = 0; index <= 4; ++index) {
        lblTimer(index).SetCaption(QString());
        lblTimer(index).SetVisible(false);
        lblTimer(index).SetAccessibleNaming(nullptr); // each lesson names the clocks it shows
    }
    pictLabels.surface().Clear();
    lblComments.SetCaption(QString());
    // A lesson's button that held the focus gives it to the animation, not
    // to the next control in the order (QUIT, where a key too many ends the
    // class).
    for (CommandButton* b : {&cmdTrain, &cmdTimeDelation, &cmdRefTrain, &cmdQuestion})
        if (b->widget()->hasFocus())
            MainPicture.host()->setFocus(Qt::OtherFocusReason);
    cmdTrain.SetVisible(false);
    cmdTimeDelation.SetVisible(false);
    cmdRefTrain.SetVisible(false);
    cmdQuestion.SetVisible(false);
}

bool MainForm::calibratedHands() const
{
    return classroom && classroom->calibratedHandsAction()->isChecked();
}

int MainForm::handWidth() const
{
    return classroomScale ? classroomScale->handWidth() : 1;
}
