#pragma once
// The classroom menus of the main window: "Animation" (pause, single step,
// speed) and "Affichage" (zoom of the whole frame, copy and save of the
// stage, or of the picture as SVG). The lessons know nothing of them: pacing
// lives in the event pump and zoom in the controls.

#include "desktop/RememberedWindow.h"
#include "platform/Frame.h"

#include <QObject>
#include <QString>

class DiagramDock;
class MainForm;
class QAction;
class QImage;
class QMenu;
class QMainWindow;
class QMenuBar;
class WorksheetDialog;

class ClassroomMenus : public QObject, public RememberedWindow {
    Q_OBJECT
public:
    ClassroomMenus(MainForm& main, QMenuBar* bar);
    ~ClassroomMenus() override;

    QMenu* animationMenu() const { return m_animation; }
    QMenu* viewMenu() const { return m_view; }
    QAction* pauseAction() const { return m_pause; }
    QAction* stepAction() const { return m_step; }
    QAction* slowerAction() const { return m_slower; }
    QAction* fasterAction() const { return m_faster; }
    QAction* normalSpeedAction() const { return m_normal; }
    QAction* fitAction() const override { return m_fit; }
    QAction* fullScreenAction() const { return m_fullScreen; }
    QAction* leaveFullScreenAction() const { return m_leaveFullScreen; }
    QAction* quitAction() const { return m_quit; }
    QAction* zoomInAction() const { return m_zoomIn; }
    QAction* zoomOutAction() const { return m_zoomOut; }
    QAction* originalSizeAction() const { return m_original; }
    QAction* copyAction() const { return m_copy; }
    QAction* saveAction() const { return m_save; }
    // "Aiguilles étalonnées", off by default: the clock hands of the
    // time-dilation and train-frame lessons turn at the rates their readings
    // imply (Clocks::handDegrees) instead of the schematic ones.
    QAction* calibratedHandsAction() const { return m_calibratedHands; }
    QAction* highContrastAction() const { return m_highContrast; }
    QAction* worksheetAction() const { return m_worksheet; }
    // "Fiche d'exercices…" (Ctrl+P): the worksheet dialog over the lesson
    // last chosen (the first before any), returned shown.
    WorksheetDialog* openWorksheet();
    // The lesson last chosen in the menus, by its number (1 when none yet).
    int lessonNumber() const { return m_lessonNumber; }

    // The stage's zoom as shown; a zoom chosen here turns the fit off.
    double zoom() const override;
    void setZoom(double zoom) override;
    void fitToWindow() override;
    // What the user chose: the start-up placing (Design), the fit, or a zoom
    // of theirs. What is shown follows it, but for a window too small for
    // the design size (fitted then) and full screen (fitted until the user
    // chooses a zoom there).
    Frame::Placing chosenPlacing() const override { return m_chosen; }
    QMainWindow* window() const override;
    QList<QAction*> zoomActions() const override { return {m_zoomIn, m_zoomOut, m_original}; }
    QList<QAction*> speedActions() const override { return {m_slower, m_faster, m_normal}; }
    QList<QPair<QAction*, QString>> rememberedOptions() const override;
    QList<QPair<QActionGroup*, QString>> rememberedChoices() const override;
    // Where the spacetime diagram shows: a window, or a panel of this window.
    DiagramDock* diagramDock() const { return m_diagramDock; }
    QAction* presentationAction() const override;
    // On the status bar, beside the lesson's texts, for a while.
    void tell(const QString& message) override;
    void setFullScreen(bool on) override;
    void setWindowGeometry(const QRect& client) override;
    // The stage fitted to the full screen without making the fit the user's
    // choice: leaving full screen gives back the zoom chosen before.
    void fitForFullScreen();
    void zoomIn();
    void zoomOut();

    // The whole stage as shown, for copy and save (StageImage).
    QImage stage() const;
    // Puts the stage image and the comment text on the clipboard.
    void copyPicture() const;
    // Writes the stage as a PNG; an empty string, or what failed (the file
    // under that name is then left as it was).
    QString savePicture(const QString& path) const;

    // The window title for the pump's state: "KESTRAVO" while playing at the
    // normal pace, with the state added otherwise.
    static QString titleFor(bool paused, int speedIndex);

private:
    void savePictureAs();
    void showState();
    // Shows the chosen placing, or the fit in full screen.
    void showPlacing();

    MainForm& m_main;
    QMenu* m_animation;
    QMenu* m_view;
    Frame::Placing m_chosen{StageFit::Mode::Design, 1.0};
    bool m_fittedForFullScreen = false; // until a zoom is chosen there
    QAction* m_pause;
    QAction* m_step;
    QAction* m_slower;
    QAction* m_faster;
    QAction* m_normal;
    QAction* m_fit;
    QAction* m_fullScreen;
    QAction* m_leaveFullScreen;
    QAction* m_quit;
    QAction* m_zoomIn;
    QAction* m_zoomOut;
    QAction* m_original;
    QAction* m_copy;
    QAction* m_save;
    QAction* m_calibratedHands;
    QAction* m_highContrast;
    QAction* m_worksheet;
    int m_lessonNumber = 1;
    DiagramDock* m_diagramDock = nullptr; // a child of the window
};
