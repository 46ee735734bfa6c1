#pragma once
// Room shell/: the lessons' main window (this class), its menus
// (ClassroomMenus), its start-up layout, the introduction and the lesson
// numbers; the lessons themselves (topics/) are its private routines. Uses
// every room below it: desktop/, diagram/, handout/, timeline/ and the rooms
// they use.
//
// The main window: the animation picture, the label strip, the comment panel,
// the row of buttons, the five clock labels and the menus, with the command
// handlers that run the lessons.

#include "platform/CommandButton.h"
#include "platform/Form.h"
#include "platform/Frame.h"
#include "platform/Label.h"
#include "platform/MenuArray.h"
#include "platform/Numbers.h"
#include "platform/PictureBox.h"
#include "platform/WindowLossWatch.h"
#include "shell/IntroductionForm.h"
#include "timeline/LessonTimeline.h"

#include <QCoreApplication>

#include <array>
#include <functional>
#include <memory>

class ClassroomMenus;
class ClassroomScale;
class HelpMenu;
class LaboratoryMenu;
class LessonStatusBar;
class Announcer;
class PresentationMode;
class TimelineActions;

class MainForm {
    Q_DECLARE_TR_FUNCTIONS(MainForm)

public:
    MainForm();
    ~MainForm();

    // Shows the window (after the start-up layout, which the constructor runs).
    void Show();
    // The program ends when its last window closes, and when its main window
    // is destroyed from outside.
    void quitWhenLastWindowCloses();

    Form form;
    Frame MainFrame;
    PictureBox MainPicture;
    PictureBox pictLabels;
    Label lblComments;
    CommandButton cmdTrain;
    CommandButton cmdTimeDelation;
    CommandButton cmdRefTrain;
    CommandButton cmdQuestion;
    CommandButton cmdQuit;
    MenuArray Menu1;
    MenuArray Menu2;
    MenuArray Menu3;
    IntroductionForm frmIntroduction;
    LessonTimeline timeline;
    std::unique_ptr<ClassroomMenus> classroom;
    std::unique_ptr<TimelineActions> timelineActions;
    std::unique_ptr<LessonStatusBar> statusBar;
    std::unique_ptr<HelpMenu> help;
    std::unique_ptr<PresentationMode> presentation;
    std::unique_ptr<ClassroomScale> classroomScale;
    LaboratoryMenu* laboratoryMenu = nullptr; // owned by the menu bar
    // Says to screen readers what changes: a lesson's new explanation, a
    // pause with the readings, a lesson's end (owned by the window).
    Announcer* announcer = nullptr;
    // The clocks' readings in one sentence: "Horloge A : 5 s ; horloge B : 5 s".
    QString readingsSentence() const;
    // The animation's text alternative set to the moment shown (its lesson,
    // its frame, the readings): when a lesson pauses or ends.
    void describeMoment();

    Label& lblTimer(int index) { return *m_lblTimer.at(static_cast<std::size_t>(index)); }

private:
    void buildMenus();
    void wireCommands();
    bool closeRequested();
    void retranslate();

    // Command handlers.
    void Menu1_Click(int index);
    void Menu2_Click(int index);
    void Menu3_Click(int index);
    void cmdTrain_Click();
    void cmdTimeDelation_Click();
    void cmdQuestion_Click();
    void cmdRefTrain_Click();
    void cmdQuit_Click();
    // The question QUIT asks while a lesson runs; true to quit.
    bool confirmQuitDuringLesson();

    // The stage cleared before every lesson.
    void ResetScene();
    // "Aiguilles étalonnées" is checked.
    bool calibratedHands() const;
    // The clock hands' width in design pixels: 1, or wider at the classroom
    // scale (ClassroomScale).
    int handWidth() const;

    // The lessons (src/topics).
    void RelativeVelocity(num::Flag railsFrame, num::Flag trainFrame);
    void MovingLength();
    void TimeDilation();
    void TrainReference();
    void Simultaneity(num::Int16 Index);

    // Runs a lesson from a command, through the time line. Lessons nest when
    // started during another; beyond MaxNestedLessons a further start is
    // refused quietly, so a storm of clicks cannot exhaust the stack.
    // The title names the lesson in the status bar and to screen readers.
    void startLesson(const QString& title, const std::function<void()>& lesson);

    std::array<std::unique_ptr<Label>, 5> m_lblTimer;
    std::unique_ptr<WindowLossWatch> m_windowLoss;

public:
    static constexpr int MaxNestedLessons = 16;
    int lessonDepth() const { return timeline.depth(); }
};
