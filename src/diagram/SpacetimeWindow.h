#pragma once
// Room diagram/: the spacetime diagram window (this class), its view
// (SpacetimeDiagramView), its events table (SpacetimeEventsTable) and the
// pictures' geometry (SpacetimePicture), over the widget-free model in
// spacetime/. Uses spacetime/, scene/, handout/ (its save dialog and writer)
// and platform/; the main window opens it.
//
// The window "Diagramme d'espace-temps": the diagram of the lesson that plays
// in the main window, following it frame by frame, with the choice of frame,
// the other frame's axes on request, and the table "Événements" under it. It
// only listens to the lessons; opening or closing it changes nothing in them.
// The main window may show it as a panel of its own (DiagramHost): its keys
// then work while the focus is inside it, and the main window keeps its own.

#include "spacetime/FrameObserver.h"
#include "spacetime/LessonModel.h"

#include <QWidget>
#include <array>
#include <functional>
#include <utility>
#include <vector>

class DiagramOptions;
class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QTableView;
class QVariantAnimation;
class SpacetimeDiagramView;
class SpacetimeEventsTable;

class SpacetimeWindow : public QWidget, public spacetime::FrameObserver {
    Q_OBJECT
public:
    SpacetimeWindow(double pictureWidth, QWidget* parent = nullptr);
    ~SpacetimeWindow() override;

    // "Diagramme d'espace-temps" (Ctrl+D) in `menu`: opens the diagram window
    // of `owner` (the main window), making it on first use for a lesson
    // picture as wide as `pictureWidth` says then.
    static QAction* addMenuEntry(QMenu* menu, QWidget* owner, std::function<double()> pictureWidth);
    // Its owner's host shows it when the owner has one (DiagramHost).
    static SpacetimeWindow* open(QWidget* owner, double pictureWidth);

    void lessonFrame(spacetime::LessonId lesson, long frame) override;
    // Shows a lesson's frame now, shown or hidden: a worksheet takes the
    // diagram and the table of a hidden window at the lesson's stops.
    void showLessonFrame(spacetime::LessonId lesson, long frame);
    // Sizes and moves the window beside `stage` as the screen allows.
    void placeBeside(QWidget* stage);
    // The sizes of its frame as a window: the one it opens with and the
    // least it can take.
    QSize wantedFrame() const;
    QSize minimumFrame() const;

    // The lesson and frame shown, nothing before the first lesson frame.
    const spacetime::LessonModel* lesson() const { return m_lesson; }
    long frame() const { return m_frame; }

    // Shows the diagram in the frame at rest or the moving one; animated, it
    // turns there in about half a second.
    void showFrame(spacetime::Referential frame, bool animated = true);
    spacetime::Referential chosenFrame() const { return m_chosen; }
    void setOtherAxes(bool shown);
    // "Hyperboles" and "Simultanéité", kept by the main window (its settings).
    DiagramOptions* options() const { return m_options; }
    // Selects an event in the diagram and in the table (an index into the
    // lesson's events; -1 for none).
    void selectEvent(int event);
    QTableView* tableView() const { return m_tableView; }
    // The size of the diagram's and the table's text and lines, 1 as usual;
    // "Grand affichage" sets the size a projector needs.
    void setZoom(double zoom);
    double zoom() const;
    double projectorZoom() const;

    QString tableText() const;
    // Copies the table as tab-separated text (with a CSV copy for
    // spreadsheets), or as CSV only.
    void copyTable() const;
    void copyTableCsv() const;
    // The line under the table that says what the lesson's units are.
    static QString unitsText(const spacetime::LessonModel& lesson);
    // "À savoir": where the lesson's animation and its physics part company
    // (schematic clock hands unless "Aiguilles étalonnées" is on in the main
    // window, which the note names; the train's drawn length, the rockets' two
    // cases, the Galilean picture); empty for a lesson where they agree.
    QString notesText(const spacetime::LessonModel& lesson) const;
    // Writes the diagram as SVG when the name ends in .svg, else as PNG,
    // through the handouts' one writer (HandoutSaver): an empty string when
    // written, otherwise what failed, and the file under that name is then
    // left as it was.
    QString saveDiagram(const QString& path) const;
    // The diagram as an SVG drawing or PNG image, as saved.
    QByteArray diagramData(bool svg) const;
    QImage diagramImage(const QSize& size) const;

    SpacetimeDiagramView* diagram() const { return m_view; }
    SpacetimeEventsTable* events() const { return m_table; }

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow(spacetime::LessonId lesson, long frame);
    // A key of this window: a window shortcut while it is a window, taken
    // from the focus inside it while it is a panel of another window.
    QAction* addKey(const QList<QKeySequence>& keys, std::function<void()> run);
    // The key's command when `event` is one of them.
    const std::function<void()>* keyFor(const QEvent* event) const;
    void saveDiagramAs();
    void showFrameNames();
    void retranslate();
    void sizeNameColumn();
    // The table at least three rows high, and the panel holding it.
    void keepThreeRows();
    // The row of the diagram's selected event selected in the table.
    void showSelectionInTable();

    std::array<spacetime::LessonModel, spacetime::LessonCount> m_models;
    const spacetime::LessonModel* m_lesson = nullptr;
    long m_frame = 0;
    spacetime::Referential m_chosen = spacetime::Referential::Rest;

    SpacetimeDiagramView* m_view;
    SpacetimeEventsTable* m_table;
    QTableView* m_tableView;
    QRadioButton* m_rest;
    QRadioButton* m_moving;
    QCheckBox* m_otherAxes;
    QCheckBox* m_hyperbolae;
    QCheckBox* m_simultaneity;
    DiagramOptions* m_options;
    QCheckBox* m_large;
    QPushButton* m_copy;
    QPushButton* m_copyCsv;
    QPushButton* m_save;
    QLabel* m_frameTitle;
    QLabel* m_tableTitle;
    QLabel* m_lessonUnits;
    QLabel* m_notes;
    QScrollArea* m_panel; // the notes, the table's title, buttons and units, the table
    QVariantAnimation* m_turn;
    std::vector<std::pair<QAction*, std::function<void()>>> m_keys;
};
