#pragma once
// Room labwindow/: the laboratory's window (this class), its scene
// (LabSceneView), its spacetime diagram (LabDiagramView), its events table
// (LabEventsModel) and the menu "Laboratoire" of the main window
// (LaboratoryMenu), over the widget-free model in laboratory/.
//
// The window "Laboratoire — <scenario>": one scenario played in the frame of
// an observer chosen among the scenario's frames or at any β, in Einstein's
// or Galileo's physics, over the observer times that cover its events, at
// one unit of the scenario's time per second by default; F11 toggles full
// screen (Escape leaves it). The time is the window's state, moved on by a timer.
// It opens maximised on a screen up to 1920 x 1080, on 90 % of a larger one,
// and at the size the user last left it when closed. Splitters share it
// between the views and the panels below, and between the scene and the
// diagram. Ctrl+plus, Ctrl+minus, Ctrl+0, Ctrl+wheel and "Grand affichage"
// zoom the views' texts, readings, dots and strokes and the panels' texts.
// F5 presents: the scene and the diagram alone on the whole screen, at the
// classroom zoom, the time's controls in a strip that shows while the
// pointer is at the screen's bottom edge; Escape or F5 leaves.
// Its objects are edited in LabObjectsPanel and, for named events, by the
// mouse in the diagram (LabEventPlacer), undoably (LabEditor); an edit keeps
// the observer, physics and time.

#include "laboratory/Experiment.h"
#include "laboratory/ObserverSlice.h"
#include "laboratory/ScenarioReader.h"
#include "labwindow/LabTimeLabel.h"
#include "labwindow/LabBetaSlider.h"
#include "labwindow/LabTimeSlider.h"

#include <QElapsedTimer>
#include <QMargins>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class FrameTurn;
class LabActivityDialog;
class Announcer;
class LabDiagramView;
class LabEditor;
class LabEventsModel;
class LabObjectsPanel;
class LabScenarioPanel;
class QTabWidget;
class LabSceneView;
class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;
class QTableView;
class QTextBrowser;
class QCheckBox;
class QSplitter;
class QTimer;
class QToolButton;
class QWheelEvent;
class WorksheetDialog;

class LaboratoryWindow : public QWidget {
    Q_OBJECT
public:
    // The play timer's period: about 60 frames a second.
    static constexpr int TickMilliseconds = 16;
    static constexpr double MaxBeta = 0.99;

    explicit LaboratoryWindow(QWidget* parent = nullptr);
    ~LaboratoryWindow() override;

    // The laboratory window of `owner`, made on first use, showing the
    // built-in scenario `nameOrFile` or else the scenario file of that path.
    // A scenario that cannot be read leaves the window as it was (none made)
    // and shows the reader's message; the window, or null, is returned.
    // `values` gives some of its quantities other values (the command line's --set).
    static LaboratoryWindow* open(QWidget* owner, const QString& nameOrFile,
                                  const laboratory::QuantityValues& values = {});
    // "Nouveau laboratoire": the laboratory window of `owner` (made on first
    // use) on an empty scenario, one frame at rest and nothing in it.
    static LaboratoryWindow* openEmpty(QWidget* owner);
    // The laboratory window of `owner`, if there is one.
    static LaboratoryWindow* of(QWidget* owner);
    // "Ouvrir un scénario…": asks for a file, then open(owner, file).
    static void chooseAndOpen(QWidget* owner);

    // Shows a scenario from its start, in the physics it opens in, in its
    // reference frame. `file`: the file it was read from (none for a
    // built-in, a lesson or a new one), where Ctrl+S saves it.
    void setScenario(const laboratory::Scenario& scenario, const QString& file = QString());
    // Reads and shows a scenario; on failure the message is shown over the
    // window and the scenario shown stays. False then, or when the user kept
    // edits not yet saved (mayDiscardEdits).
    bool openScenario(const QString& nameOrFile);
    // setScenario once the user agrees to leave the edits not yet saved.
    bool replaceScenario(const laboratory::Scenario& scenario, const QString& file = QString());
    // The file the scenario shown was read from or last saved to; empty when
    // it has none yet.
    QString file() const { return m_file; }
    // The built-in scenario's name ("train-einstein") when one was opened by
    // name and not yet saved to a file; empty otherwise.
    QString builtInName() const { return m_builtIn; }
    // Edits made since the scenario was opened or last saved.
    bool hasUnsavedEdits() const;
    // With edits not yet saved, the window shows and asks: save them (true
    // once saved), leave them (true) or go back to them (false).
    bool mayDiscardEdits();
    const laboratory::Scenario* scenario() const;
    const laboratory::Experiment* experiment() const { return m_experiment.get(); }

    // The observer: a scenario frame, or any β (the frame index is then -1).
    void chooseFrame(int frame);
    void setFreeBeta(double beta);
    int frame() const { return m_frame; }
    double beta() const { return m_beta; }
    laboratory::FrameChange observer() const;

    void setPhysics(laboratory::Physics physics);
    laboratory::Physics physics() const { return m_physics; }

    // Time in the observer's frame, kept inside timeSpan().
    void setTime(double time);
    double time() const { return m_time; }
    laboratory::Span timeSpan() const { return m_times; }
    laboratory::Span placeSpan() const { return m_places; }
    void restart();
    void goToEnd();
    // One step back (-1) or forward (+1): a hundredth of the time span.
    void step(int direction);
    double stepSize() const { return m_times.length() / 100; }

    void play();
    void pause();
    bool playing() const;
    // Units of scenario time per second of play.
    void setPace(double pace) { m_pace = pace; }
    // What one timer tick does: the time moves on by `seconds` of play;
    // at the end, play stops.
    void advance(double seconds);

    // The table as copied: six decimals at most, whatever is shown.
    QString tableText() const;
    void copyTable() const;
    // The decimals the readings, the table and the time are shown with, 0
    // to 6 (2 unless chosen); the choice is remembered.
    void setDecimals(int decimals);
    int decimals() const;
    QSpinBox* decimalsBox() const { return m_decimals; }
    static constexpr const char* DecimalsKey = "laboratory/decimals";
    static constexpr int DefaultDecimals = 2;
    // "Fiche d'exercices…" (Ctrl+P): the worksheet dialog over the scenario
    // shown, its events as the key moments. The dialog is returned, shown.
    WorksheetDialog* openWorksheet();
    // "Activité…": the activity of the scenario shown, played from its first
    // step in a window of its own (the one already playing is raised); null
    // when the scenario has none.
    LabActivityDialog* openActivity();
    LabActivityDialog* activityDialog() const;
    QPushButton* activityButton() const { return m_activity; }
    // "Enregistrer" (Ctrl+S): writes the scenario shown back to its file, or
    // asks for one (saveScenarioAs) when it has none; true once written.
    bool saveScenario();
    // "Enregistrer sous…" (Ctrl+Shift+S): asks for a file, in the folder of
    // the scenario's file or else the folder last used, and writes the
    // scenario shown there; true once written.
    bool saveScenarioAs();
    // Writes the scenario shown to `path` through the program's safe writer.
    // Once written it is the scenario's file and the edits count as saved;
    // otherwise a message says why, the file there is left whole, and the
    // edits stay unsaved (the title keeps its star). True once written.
    bool saveScenarioTo(const QString& path);

    // The objects' editing: the list, its undo stack, the diagram's clicks.
    LabEditor* editor() const { return m_editor; }
    LabObjectsPanel* objectsPanel() const { return m_objects; }
    Announcer* announcer() const { return m_announcer; }
    // The scenario's title, commentary and frames, in the tab beside the objects.
    LabScenarioPanel* scenarioPanel() const { return m_scenarioPanel; }
    QTabWidget* editTabs() const { return m_editTabs; }
    // The list of frames and the β slider change the observer through this:
    // the change is made at once, and shown over FrameTurn::Milliseconds.
    void turnObserver(const std::function<void()>& change);
    FrameTurn* frameTurn() const { return m_turn; }

    LabSceneView* scene() const { return m_scene; }
    LabDiagramView* diagram() const { return m_diagram; }
    LabEventsModel* events() const { return m_events; }
    QLabel* gammaLabel() const { return m_gamma; }
    QLabel* timeLabel() const { return m_timeText; }
    QTextBrowser* commentary() const { return m_commentary; }
    // The observers: the scenario's frames, then "β libre".
    QComboBox* observers() const { return m_frames; }
    // Another frame whose axes the diagram draws: "aucun", then the
    // scenario's frames; -1 for none.
    QComboBox* otherAxesChoice() const { return m_otherFrames; }
    void chooseOtherFrame(int frame);
    int otherFrame() const { return m_otherFrame; }
    // « Ce que voit : » « personne », then the experiment's clocks; the
    // clock chosen (an Experiment::clocks index) or -1: the light from each
    // event to it in the diagram, and when it sees each in the table.
    QComboBox* seenByChoice() const { return m_seenByChoice; }
    void chooseSeenBy(int clock);
    int seenBy() const { return m_seenBy; }
    LabBetaSlider* betaSlider() const { return m_betaSlider; }
    // β typed beside the slider, in the language's numbers, applied by
    // Enter; a wrong entry is said in betaError() and leaves the observer.
    QLineEdit* betaField() const { return m_betaField; }
    QLabel* betaError() const { return m_betaError; }
    QPushButton* playButton() const { return m_play; }
    QTableView* eventsView() const { return m_table; }

    // The views' zoom (labzoom::Min to labzoom::Max); "Grand affichage" sets
    // the classroom zoom of the screen the window is on.
    void setZoom(double zoom);
    double zoom() const { return m_zoom; }
    double classroomZoom() const;
    QCheckBox* largeDisplay() const { return m_large; }

    // F5's presentation.
    void setPresenting(bool on);
    bool presenting() const { return m_presenting; }
    // Shows the time's strip while the pointer (in the window's coordinates)
    // is at the bottom edge, or on the strip once shown, or the keyboard's
    // focus is in it (Tab brings it); it floats over the views' bottom edge,
    // which keep their size.
    void pointerAt(const QPoint& inWindow);
    QWidget* timeStrip() const { return m_timeStrip; }
    // Between the views and the panels below; between the scene and the diagram.
    QSplitter* panelsSplitter() const { return m_panels; }
    QSplitter* viewsSplitter() const { return m_views; }

    // Where the laboratory's size is remembered: its normal geometry, and
    // whether it was maximised.
    static constexpr const char* GeometryKey = "laboratory/geometry";
    static constexpr const char* MaximisedKey = "laboratory/maximised";
    // "Grand affichage" as the user last left it, off in empty settings.
    static constexpr const char* LargeDisplayKey = "laboratory/largeDisplay";
    // The size the window opens at on a screen of `available` area: the
    // whole of it up to 1920 x 1080 (maximised), else 90 % of it, centred.
    static QRect openingGeometry(const QRect& available);
    static bool opensMaximised(const QRect& available);

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void compute();
    void slideBeta(double beta);
    // The β typed, applied or refused with its reason; the field shows the
    // observer's β again when it loses the focus without Enter.
    void typeBeta();
    void showBetaInField();
    // A row of the events table chosen: its event marked in the diagram and
    // the time moved to it.
    void goToRow(int row);
    // An event chosen from the diagram's keys: its row selected, then as
    // goToRow, and the event said with its coordinates.
    void chooseEvent(int event);
    // The event marked in the diagram as a screen reader says it, or empty.
    QString markedEventText() const;
    void showEdited(const laboratory::Scenario& scenario);
    void observerChanged();
    void showTime();
    // The scene's and the diagram's text alternative set to the moment shown:
    // the observer and its time, each clock's reading, the events so far.
    void describeMoment();
    QString timeText(double time) const;
    LabNumberLine::Parts timeParts(double time) const;
    void fitTimeText();
    void showError(const QString& title, const QString& message);
    void retranslate();
    void showTexts();
    void showSeenByChoice();
    void showCommentary();
    void showTitle();
    void fitScreen();
    void rememberGeometry() const;
    void arrangePresentation();
    void showPresentButton();
    void placeTimeStrip(); // at the bottom edge, over the views, while presenting
    bool zoomByWheel(QWheelEvent* event);
    // A zoom the user asks for, "Grand affichage" remembered as it leaves it.
    void zoomByUser(double zoom);

    std::optional<laboratory::Scenario> m_scenario;
    QString m_file;
    QString m_builtIn;
    std::unique_ptr<laboratory::Experiment> m_experiment;
    laboratory::Physics m_physics = laboratory::Physics::Einstein;
    int m_frame = 0;
    int m_otherFrame = -1;
    int m_seenBy = -1;
    double m_beta = 0;
    double m_time = 0;
    double m_pace = 1;
    laboratory::Span m_times{0, 1};
    laboratory::Span m_places{-1, 1};
    // The spans of the last observers seen in this experiment.
    struct ObserverSpans {
        double beta = 0;
        double gamma = 1;
        laboratory::Span times;
        laboratory::Span places;
    };
    static constexpr std::size_t KeptSpans = 16;
    std::vector<ObserverSpans> m_spans;
    bool m_updating = false;

    LabSceneView* m_scene;
    LabDiagramView* m_diagram;
    LabEventsModel* m_events;
    QTableView* m_table;
    QComboBox* m_frames;
    QComboBox* m_otherFrames;
    QComboBox* m_seenByChoice;
    QLabel* m_seenByTitle;
    LabBetaSlider* m_betaSlider;
    QLineEdit* m_betaField;
    QLabel* m_betaError;
    QLabel* m_frameTitle;
    QLabel* m_otherTitle;
    QLabel* m_gamma;
    QRadioButton* m_einstein;
    QRadioButton* m_galilee;
    QPushButton* m_play;
    QToolButton* m_restart;
    QToolButton* m_back;
    QToolButton* m_forward;
    QToolButton* m_end;
    LabTimeSlider* m_timeSlider;
    LabTimeLabel* m_timeText;
    // What the time's label is sized for: the span, the way it is written
    // and the font.
    struct TimeTextFit {
        double from = 0;
        double to = 0;
        laboratory::Language language = laboratory::Language::French;
        laboratory::Units units = laboratory::Units::Seconds;
        QFont font;
        bool operator==(const TimeTextFit& o) const
        {
            return from == o.from && to == o.to && language == o.language && units == o.units && font == o.font;
        }
    };
    std::optional<TimeTextFit> m_timeTextFit;
    QPushButton* m_copy;
    QPushButton* m_worksheet;
    QPushButton* m_activity;
    QPointer<LabActivityDialog> m_activityDialog;
    QLabel* m_decimalsLabel = nullptr;
    QSpinBox* m_decimals = nullptr;
    QLabel* m_tableTitle;
    QTextBrowser* m_commentary;
    QTimer* m_timer;
    QElapsedTimer m_played; // since the last tick of play
    LabEditor* m_editor;
    LabObjectsPanel* m_objects;
    LabScenarioPanel* m_scenarioPanel;
    QTabWidget* m_editTabs;
    FrameTurn* m_turn;
    // Says to screen readers a new observer, play and pause, what Undo and
    // Redo did; the observer last said, so that it is said once.
    Announcer* m_announcer;
    QString m_observerSaid;
    QCheckBox* m_large;
    QToolButton* m_present;
    QSplitter* m_views;
    QSplitter* m_panels;
    QWidget* m_lower;      // the observer's and the time's rows, the table, the commentary, the objects
    QWidget* m_observerRow;
    QWidget* m_timeStrip;  // the time's row
    QTimer* m_pointer;     // looks where the pointer is while presenting
    double m_zoom = 1;
    bool m_presenting = false;
    bool m_maximiseWhenShown = false;
    QRect m_opening; // the size it opens at, as fitScreen() gave it
    // What presenting changed, given back when it ends.
    struct BeforePresenting {
        Qt::WindowStates state;
        double zoom = 1;
        Qt::Orientation orientation = Qt::Horizontal;
        QByteArray views;
        QMargins margins;
    } m_before;
};
