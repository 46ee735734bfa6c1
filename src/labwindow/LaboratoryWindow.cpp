#include "labwindow/LaboratoryWindow.h"

#include "labwindow/LabActivityDialog.h"

#include "labwindow/LabWorksheet.h"
#include "worksheetwindow/WorksheetChoices.h"
#include "worksheetwindow/WorksheetDialog.h"

#include "handout/HandoutDialog.h"
#include "handout/HandoutSaver.h"
#include "laboratory/BuiltInScenarios.h"
#include "laboratory/Commentary.h"
#include "laboratory/NewObject.h"
#include "laboratory/ObserverSlice.h"
#include "laboratory/ScenarioWriter.h"
#include "labwindow/FrameTurn.h"
#include "labwindow/LabDiagramView.h"
#include "labwindow/LabEditor.h"
#include "labwindow/LabEventPlacer.h"
#include "labwindow/LabObjectsPanel.h"
#include "labwindow/LabScenarioPanel.h"
#include "labwindow/LabEventsModel.h"
#include "labwindow/LabSceneView.h"
#include "labwindow/LabText.h"
#include "labwindow/LabZoom.h"
#include "platform/AccessibleRole.h"
#include "platform/Announcer.h"
#include "platform/DividerKeys.h"
#include "platform/FocusRing.h"
#include "platform/ManualLink.h"
#include "platform/Screen.h"
#include "platform/WindowLossWatch.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QApplication>
#include <QSettings>
#include <QSlider>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QStyle>
#include <QTableView>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QUndoStack>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <utility>
#include <cmath>

using namespace laboratory;

namespace {
constexpr int TimeSteps = 1000; // positions of the time slider
constexpr int ColumnSampleRows = 100; // rows measured to size the table's columns
constexpr int LargestMaximised[] = {1920, 1080}; // screens up to this open maximised
constexpr double LargerScreenShare = 0.9;        // of a larger one
const QMargins WindowFrame(4, 28, 4, 4);               // the window manager's, about
constexpr int EdgePixels = 3;      // how near the bottom edge the pointer must be while presenting
constexpr int PointerCheckMs = 150; // how often it is looked at
constexpr int StripMargin = 6;      // around the time's controls floating over the views

// The window's time keys (Home, End, Left, Right) are its shortcuts; a
// control that has keys of its own for them (a slider, a list, a table, the
// commentary) keeps them while it has the focus. The scene, the diagram and
// the transport buttons have none: there the keys move the time.
class OwnKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ShortcutOverride) {
            auto* key = static_cast<QKeyEvent*>(event);
            const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
            if (plain && (key->key() == Qt::Key_Home || key->key() == Qt::Key_End || key->key() == Qt::Key_Left
                          || key->key() == Qt::Key_Right))
                event->accept();
        }
        return QObject::eventFilter(watched, event);
    }
};

// The file a scenario opened by name or path comes from: none for a built-in.
QString scenarioFile(const QString& nameOrFile)
{
    return BuiltInScenarios::names().contains(nameOrFile) ? QString() : QFileInfo(nameOrFile).absoluteFilePath();
}

// open() returns at once, so callers don't wait for an answer, and the box deletes itself when it
// is closed.
void showMessage(QWidget* parent, const QString& title, const QString& text)
{
    auto* box = new QMessageBox(QMessageBox::Warning, title, text, QMessageBox::Ok, parent);
    box->setObjectName(QStringLiteral("laboratoryMessage"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}
} // namespace

LaboratoryWindow::LaboratoryWindow(QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_scene(new LabSceneView)
    , m_diagram(new LabDiagramView)
    , m_events(new LabEventsModel(this))
    , m_table(new QTableView)
    , m_frames(new QComboBox)
    , m_otherFrames(new QComboBox)
    , m_seenByChoice(new QComboBox)
    , m_seenByTitle(new QLabel)
    , m_betaSlider(new LabBetaSlider)
    , m_betaField(new QLineEdit)
    , m_betaError(new QLabel)
    , m_frameTitle(new QLabel)
    , m_otherTitle(new QLabel)
    , m_gamma(new QLabel)
    , m_einstein(new QRadioButton)
    , m_galilee(new QRadioButton)
    , m_play(new QPushButton)
    , m_restart(new QToolButton)
    , m_back(new QToolButton)
    , m_forward(new QToolButton)
    , m_end(new QToolButton)
    , m_timeSlider(new LabTimeSlider)
    , m_timeText(new LabTimeLabel)
    , m_copy(new QPushButton)
    , m_worksheet(new QPushButton)
    , m_activity(new QPushButton)
    , m_tableTitle(new QLabel)
    , m_commentary(new QTextBrowser)
    , m_timer(new QTimer(this))
    , m_editor(new LabEditor([this] { return scenario(); }, [this](const Scenario& s) { showEdited(s); }, this))
    , m_objects(new LabObjectsPanel(m_editor))
    , m_scenarioPanel(new LabScenarioPanel(m_editor))
    , m_editTabs(new QTabWidget)
    , m_turn(new FrameTurn(this))
    , m_announcer(new Announcer(this))
    , m_large(new QCheckBox)
    , m_present(new QToolButton)
    , m_views(new QSplitter(Qt::Horizontal))
    , m_panels(new QSplitter(Qt::Vertical))
    , m_lower(new QWidget)
    , m_observerRow(new QWidget)
    , m_timeStrip(new QWidget)
    , m_pointer(new QTimer(this))
{
    setObjectName(QStringLiteral("laboratoryWindow"));
    AccessibleRole::set(this, QAccessible::Window);
    // The scene and the diagram take the focus (the time keys act there) and
    // tell screen readers the moment they show; a ring shows the focus.
    AccessibleRole::set(m_scene, QAccessible::Animation);
    AccessibleRole::set(m_diagram, QAccessible::Graphic);
    for (QWidget* view : {static_cast<QWidget*>(m_scene), static_cast<QWidget*>(m_diagram)}) {
        view->setFocusPolicy(Qt::StrongFocus);
        FocusRing::around(view);
    }
    setAttribute(Qt::WA_DeleteOnClose, false);

    // The observer.
    m_betaSlider->setRange(-int(std::lround(MaxBeta * 100)), int(std::lround(MaxBeta * 100)));
    m_betaSlider->setMinimumWidth(120);
    connect(m_frames, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        if (index < int(m_scenario ? m_scenario->frames.size() : 0))
            turnObserver([this, index] { chooseFrame(index); });
        else
            setFreeBeta(m_beta);
    });
    connect(m_otherFrames, qOverload<int>(&QComboBox::activated), this,
            [this](int index) { chooseOtherFrame(index - 1); });
    // Narrow: a clock's long name shows whole in the open list.
    m_seenByChoice->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_seenByChoice->setMinimumContentsLength(6);
    // As high as the row's other controls: it adds no height to the window.
    m_seenByChoice->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    connect(m_seenByChoice, qOverload<int>(&QComboBox::activated), this,
            [this](int index) { chooseSeenBy(index - 1); });
    connect(m_betaSlider, &QSlider::valueChanged, this, [this](int value) {
        if (!m_updating)
            turnObserver([this, value] { slideBeta(value / 100.0); });
    });
    m_betaField->setMaxLength(16);
    m_betaField->setMaximumWidth(m_betaField->fontMetrics().horizontalAdvance(QStringLiteral("−0,999")) + 16);
    FocusRing::around(m_betaField); // the style's own frame of a focused field is a thin line
    m_betaError->setVisible(false);
    m_betaError->setWordWrap(true);
    connect(m_betaField, &QLineEdit::returnPressed, this, &LaboratoryWindow::typeBeta);
    connect(m_betaField, &QLineEdit::editingFinished, this, [this] {
        if (!m_betaField->hasFocus())
            showBetaInField();
    });
    connect(m_turn, &FrameTurn::moved, this, [this] { showTime(); });
    auto* physics = new QButtonGroup(this);
    physics->addButton(m_einstein);
    physics->addButton(m_galilee);
    m_einstein->setChecked(true);
    connect(m_einstein, &QRadioButton::toggled, this, [this](bool on) {
        if (!m_updating)
            setPhysics(on ? Physics::Einstein : Physics::Galilee);
    });

    // Time.
    m_timeSlider->setRange(0, TimeSteps);
    connect(m_timeSlider, &QSlider::valueChanged, this, [this](int value) {
        if (!m_updating)
            setTime(m_times.from + m_times.length() * value / TimeSteps);
    });
    connect(m_play, &QPushButton::clicked, this, [this] { playing() ? pause() : play(); });
    connect(m_restart, &QToolButton::clicked, this, [this] { restart(); });
    connect(m_back, &QToolButton::clicked, this, [this] { step(-1); });
    connect(m_forward, &QToolButton::clicked, this, [this] { step(1); });
    connect(m_end, &QToolButton::clicked, this, [this] { goToEnd(); });
    // About 60 frames a second, like the lessons; each tick moves the time
    // on by the time really gone since the last one (a late tick does not
    // slow the play down), a quarter of a second at most after a stall.
    m_timer->setTimerType(Qt::PreciseTimer);
    m_timer->setInterval(TickMilliseconds);
    connect(m_timer, &QTimer::timeout, this, [this] {
        const double seconds = double(m_played.restart()) / 1000;
        advance(std::clamp(seconds, 0.0, 0.25));
    });

    auto addKey = [this](QKeySequence key, auto what) {
        auto* action = new QAction(this);
        action->setShortcut(key);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, what);
        addAction(action);
    };
    // The time reached is said, once a second at the most while keys repeat.
    auto sayTime = [this] { m_announcer->sayInTurn(timeText(m_time)); };
    addKey(Qt::Key_Home, [this, sayTime] { restart(); sayTime(); });
    addKey(Qt::Key_End, [this, sayTime] { goToEnd(); sayTime(); });
    addKey(Qt::Key_Left, [this, sayTime] { step(-1); sayTime(); });
    addKey(Qt::Key_Right, [this, sayTime] { step(1); sayTime(); });
    auto* ownKeys = new OwnKeys(this);
    QWidget* const ownKeyed[] = {m_betaSlider, m_betaField, m_timeSlider, m_frames, m_otherFrames, m_seenByChoice, m_table, m_commentary,
                                 m_objects->list(), m_objects->propertiesView(), m_scenarioPanel->view()};
    for (QWidget* control : ownKeyed)
        control->installEventFilter(ownKeys);
    addKey(Qt::Key_F11, [this] {
        if (!m_presenting)
            setWindowState(windowState() ^ Qt::WindowFullScreen);
    });
    // No lesson guide applies here: F1 opens the manual's page on the laboratory.
    ManualLink::addHelpKey(this, QStringLiteral("laboratory.md"));
    addKey(Qt::Key_Escape, [this] {
        if (m_presenting)
            setPresenting(false);
        else
            setWindowState(windowState() & ~Qt::WindowFullScreen);
    });
    addKey(Qt::Key_F5, [this] { setPresenting(!m_presenting); });
    addKey(QKeySequence::ZoomIn, [this] { zoomByUser(m_zoom * labzoom::Step); });
    addKey(QKeySequence(Qt::CTRL | Qt::Key_Equal), [this] { zoomByUser(m_zoom * labzoom::Step); });
    addKey(QKeySequence::ZoomOut, [this] { zoomByUser(m_zoom / labzoom::Step); });
    addKey(QKeySequence(Qt::CTRL | Qt::Key_0), [this] { zoomByUser(1); });
    connect(m_large, &QCheckBox::toggled, this, [this](bool on) { zoomByUser(on ? classroomZoom() : 1.0); });
    connect(m_present, &QToolButton::clicked, this, [this] { setPresenting(!m_presenting); });
    m_pointer->setInterval(PointerCheckMs);
    connect(m_pointer, &QTimer::timeout, this, [this] { pointerAt(mapFromGlobal(QCursor::pos())); });
    // The size left when the program ends is the one it opens at next time.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
        if (isVisible())
            rememberGeometry();
    });
    // Ctrl+C copies the table while this window has the focus.
    addKey(QKeySequence::Copy, [this] { copyTable(); });
    connect(m_copy, &QPushButton::clicked, this, [this] { copyTable(); });
    addKey(QKeySequence(Qt::CTRL | Qt::Key_P), [this] { openWorksheet(); });
    // The main window's menu Laboratoire is out of reach from here: its
    // open and save work in this window too.
    addKey(QKeySequence(Qt::CTRL | Qt::Key_O), [this] { chooseAndOpen(parentWidget()); });
    addKey(QKeySequence(Qt::CTRL | Qt::Key_S), [this] { saveScenario(); });
    addKey(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), [this] { saveScenarioAs(); });
    connect(m_worksheet, &QPushButton::clicked, this, [this] { openWorksheet(); });
    m_activity->hide();
    connect(m_activity, &QPushButton::clicked, this, [this] { openActivity(); });
    // The decimals shown, as last chosen; a setting out of range or not a
    // number gives the usual two.
    m_decimalsLabel = new QLabel;
    m_decimals = new QSpinBox;
    m_decimals->setRange(0, 6);
    m_decimalsLabel->setBuddy(m_decimals);
    {
        bool whole = false;
        const int remembered = QSettings().value(QLatin1String(DecimalsKey)).toString().toInt(&whole);
        m_decimals->setValue(whole && remembered >= 0 && remembered <= 6 ? remembered : DefaultDecimals);
    }
    m_events->setDecimals(m_decimals->value());
    m_scene->setDecimals(m_decimals->value());
    connect(m_decimals, qOverload<int>(&QSpinBox::valueChanged), this, [this](int decimals) {
        m_events->setDecimals(decimals);
        m_scene->setDecimals(decimals);
        QSettings().setValue(QLatin1String(DecimalsKey), decimals);
        m_timeTextFit.reset();
        if (m_experiment) {
            m_table->resizeColumnsToContents();
            showTime();
        }
    });

    m_table->setModel(m_events);
    // The arrows move inside the table; Tab goes on to the next control.
    m_table->setTabKeyNavigation(false);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Columns fit the rows in view and a sample around them, not all of
    // thousands of rows, and only when the rows are made afresh: a change of
    // observer puts the same rows in another order.
    m_table->horizontalHeader()->setResizeContentsPrecision(ColumnSampleRows);
    m_table->verticalHeader()->hide();
    m_table->setContextMenuPolicy(Qt::NoContextMenu);
    // A row clicked (or Enter on it) goes to its event.
    connect(m_table, &QTableView::clicked, this, [this](const QModelIndex& index) { goToRow(index.row()); });
    connect(m_table, &QTableView::activated, this, [this](const QModelIndex& index) { goToRow(index.row()); });
    // Up and Down in the diagram go from event to event, as the table's rows.
    connect(m_diagram, &LabDiagramView::eventStepped, this, [this](int event) { chooseEvent(event); });
    m_commentary->setOpenLinks(false);
    connect(m_editor, &LabEditor::refused, this,
            [this](const QString& message) { showError(tr("Modifier le scénario"), message); });
    new LabEventPlacer(m_diagram, m_editor, [this] { return m_frame; });

    m_views->addWidget(m_scene);
    m_views->addWidget(m_diagram);
    m_views->setStretchFactor(0, 3);
    m_views->setStretchFactor(1, 2);
    m_views->setChildrenCollapsible(false);
    m_scene->installEventFilter(this);
    m_diagram->installEventFilter(this);

    auto* observerRow = new QHBoxLayout(m_observerRow);
    observerRow->setContentsMargins(0, 0, 0, 0);
    observerRow->addWidget(m_frameTitle);
    observerRow->addWidget(m_frames);
    observerRow->addWidget(m_betaSlider, 1);
    observerRow->addWidget(m_betaField);
    observerRow->addWidget(m_betaError);
    observerRow->addWidget(m_gamma);
    observerRow->addSpacing(12);
    observerRow->addWidget(m_einstein);
    observerRow->addWidget(m_galilee);
    observerRow->addSpacing(12);
    observerRow->addWidget(m_otherTitle);
    observerRow->addWidget(m_otherFrames);
    auto* timeRow = new QHBoxLayout(m_timeStrip);
    timeRow->setContentsMargins(0, 0, 0, 0);
    for (QWidget* w : std::initializer_list<QWidget*>{m_restart, m_back, m_play, m_forward, m_end})
        timeRow->addWidget(w);
    timeRow->addWidget(m_timeSlider, 1);
    timeRow->addWidget(m_timeText);
    timeRow->addSpacing(12);
    timeRow->addWidget(m_decimalsLabel);
    timeRow->addWidget(m_decimals);
    timeRow->addSpacing(12);
    timeRow->addWidget(m_seenByTitle);
    timeRow->addWidget(m_seenByChoice);
    timeRow->addSpacing(12);
    timeRow->addWidget(m_large);
    timeRow->addWidget(m_present);

    auto* tableBox = new QWidget;
    auto* tableLayout = new QVBoxLayout(tableBox);
    tableLayout->setContentsMargins(0, 0, 0, 0);
    auto* tableTitle = new QHBoxLayout;
    tableTitle->addWidget(m_tableTitle, 1);
    tableTitle->addWidget(m_copy);
    tableTitle->addWidget(m_worksheet);
    tableTitle->addWidget(m_activity);
    tableLayout->addLayout(tableTitle);
    tableLayout->addWidget(m_table);
    auto* below = new QSplitter(Qt::Horizontal);
    below->setObjectName(QStringLiteral("laboratoryBelow"));
    below->addWidget(tableBox);
    below->addWidget(m_commentary);
    m_editTabs->addTab(m_objects, QString());
    m_editTabs->addTab(m_scenarioPanel, QString());
    below->addWidget(m_editTabs);
    // Undo and redo whichever tab is shown.
    addAction(m_objects->undoAction());
    addAction(m_objects->redoAction());
    connect(m_objects->undoAction(), &QAction::triggered, this,
            [this] { m_announcer->say(tr("Annulé : %1").arg(m_editor->undoStack()->redoText())); });
    connect(m_objects->redoAction(), &QAction::triggered, this,
            [this] { m_announcer->say(tr("Rétabli : %1").arg(m_editor->undoStack()->undoText())); });
    // The title's mark of edits not yet saved.
    connect(m_editor->undoStack(), &QUndoStack::cleanChanged, this, [this] { showTitle(); });
    below->setStretchFactor(0, 3);
    below->setStretchFactor(1, 1);
    below->setStretchFactor(2, 2);
    below->setChildrenCollapsible(false);

    auto* lower = new QVBoxLayout(m_lower);
    lower->setContentsMargins(0, 0, 0, 0);
    lower->addWidget(m_observerRow);
    lower->addWidget(m_timeStrip);
    lower->addWidget(below, 1);
    // The diagram may have any share of the window: the views above, the
    // panels below, the scene and the diagram side by side.
    m_panels->addWidget(m_views);
    m_panels->addWidget(m_lower);
    m_panels->setStretchFactor(0, 3);
    m_panels->setStretchFactor(1, 2);
    // The panels may be dragged away entirely, not the views.
    m_panels->setCollapsible(0, false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_panels, 1);
    for (QSplitter* splitter : {m_views, m_panels, below})
        DividerKeys::enable(splitter);

    m_table->setMinimumHeight(80);
    m_commentary->setMinimumWidth(160);
    // After the time's controls, the two views, then the table (all in the
    // window by now, as the order needs).
    QWidget::setTabOrder(m_present, m_scene);
    QWidget::setTabOrder(m_scene, m_diagram);
    QWidget::setTabOrder(m_diagram, m_copy);
    QWidget::setTabOrder(m_decimals, m_seenByChoice);
    // The decimals after the time they write.
    QWidget::setTabOrder(m_timeSlider, m_decimals);
    retranslate();
    fitScreen();
    if (QSettings().value(QLatin1String(LargeDisplayKey), false).toBool())
        setZoom(classroomZoom());
    // Destroyed from outside, it is hidden with its scenario and edits kept;
    // the command that opens it shows it again.
    WindowLossWatch::reopenAfterLoss(this);
}

LaboratoryWindow::~LaboratoryWindow()
{
    // Its fields would hand their last words to a window half gone.
    delete m_activityDialog;
    m_scenarioPanel->stopEditing();
    m_timer->stop();
    m_turn->disconnect(this);
    m_turn->stop();
    m_scene->show(nullptr, {}, m_places, 0);
    m_diagram->show(nullptr, {}, m_places, m_times, 0);
    m_events->show(nullptr, 0);
}

bool LaboratoryWindow::opensMaximised(const QRect& available)
{
    return available.width() <= LargestMaximised[0] && available.height() <= LargestMaximised[1];
}

QRect LaboratoryWindow::openingGeometry(const QRect& available)
{
    const QSize outer = (QSizeF(available.size()) * LargerScreenShare).toSize();
    QRect frame(QPoint(0, 0), outer);
    frame.moveCenter(available.center());
    return frame.marginsRemoved(WindowFrame);
}

// Maximised on a screen up to 1920 x 1080, on 90 % of a larger one; at the
// size it was last left at, if the settings hold one.
void LaboratoryWindow::fitScreen()
{
    const WindowFit::Rect area = Screen::availableArea();
    const QRect available(area.x, area.y, area.width, area.height);
    setGeometry(openingGeometry(available));
    // What was left, if it still meets the screen: never opened in full
    // screen, F11 and F5 are a choice made each time.
    const QSettings settings;
    const QRect remembered = settings.value(QLatin1String(GeometryKey)).toRect();
    const bool known = remembered.width() >= minimumSizeHint().width() / 2 && remembered.height() >= 100
        && available.intersects(remembered);
    if (known)
        setGeometry(remembered.intersected(available));
    // Maximised once shown (a window maximised before it first shows waits,
    // where no window manager answers, for a size that never comes), unless
    // it was given a size of its own by then.
    m_maximiseWhenShown = known ? settings.value(QLatin1String(MaximisedKey)).toBool() : opensMaximised(available);
    m_opening = geometry();
}

void LaboratoryWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (std::exchange(m_maximiseWhenShown, false) && geometry() == m_opening && windowState() == Qt::WindowNoState)
        setWindowState(Qt::WindowMaximized);
}

void LaboratoryWindow::rememberGeometry() const
{
    QSettings settings;
    const bool normal = !(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen));
    settings.setValue(QLatin1String(GeometryKey), normal ? geometry() : normalGeometry());
    settings.setValue(QLatin1String(MaximisedKey), bool(windowState() & Qt::WindowMaximized));
}

void LaboratoryWindow::closeEvent(QCloseEvent* event)
{
    setPresenting(false);
    rememberGeometry();
    QWidget::closeEvent(event);
}

double LaboratoryWindow::classroomZoom() const
{
    // For the whole screen's height, which the class sees in full screen.
    return labzoom::classroom(font(), int(std::lround(Screen::Height() / 15)));
}

void LaboratoryWindow::setZoom(double zoom)
{
    zoom = std::clamp(zoom, labzoom::Min, labzoom::Max);
    if (zoom != m_zoom) {
        m_zoom = zoom;
        m_scene->setZoom(zoom);
        m_diagram->setZoom(zoom);
        // The panels' texts with them; the controls keep their size.
        const QFont text = zoom == 1 ? QFont() : labzoom::zoomed(font(), zoom);
        for (QWidget* w : std::initializer_list<QWidget*>{m_timeText, m_table, m_commentary})
            w->setFont(text);
        if (m_experiment) {
            m_table->resizeColumnsToContents();
            showTime();
        }
    }
    const QSignalBlocker block(m_large);
    m_large->setChecked(m_zoom > 1 && m_zoom >= classroomZoom() - 1e-9);
}

void LaboratoryWindow::zoomByUser(double zoom)
{
    const bool before = m_large->isChecked();
    setZoom(zoom);
    // Presenting sets the classroom zoom for its own time only.
    if (!m_presenting && (m_large->isChecked() != before || !QSettings().contains(QLatin1String(LargeDisplayKey))))
        QSettings().setValue(QLatin1String(LargeDisplayKey), m_large->isChecked());
}

void LaboratoryWindow::wheelEvent(QWheelEvent* event)
{
    if (!zoomByWheel(event))
        QWidget::wheelEvent(event);
}

// Over the views too, which would keep the wheel to themselves.
bool LaboratoryWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Wheel && zoomByWheel(static_cast<QWheelEvent*>(event)))
        return true;
    return QWidget::eventFilter(watched, event);
}

bool LaboratoryWindow::zoomByWheel(QWheelEvent* event)
{
    if (!(event->modifiers() & Qt::ControlModifier))
        return false;
    const int steps = event->angleDelta().y() / 120;
    if (steps != 0)
        zoomByUser(m_zoom * std::pow(labzoom::Step, steps));
    event->accept();
    return true;
}

void LaboratoryWindow::setPresenting(bool on)
{
    if (on == m_presenting)
        return;
    auto* lower = static_cast<QVBoxLayout*>(m_lower->layout());
    auto* outer = static_cast<QVBoxLayout*>(layout());
    if (on) {
        m_before = {windowState(), m_zoom, m_views->orientation(), m_views->saveState(), outer->contentsMargins()};
        m_presenting = true;
        m_lower->hide();
        // The time's row alone, over the views' bottom edge, shown from it;
        // on a ground of its own and with room around its controls.
        lower->removeWidget(m_timeStrip);
        m_timeStrip->hide();
        m_timeStrip->setParent(this);
        m_timeStrip->setAutoFillBackground(true);
        m_timeStrip->layout()->setContentsMargins(StripMargin, StripMargin, StripMargin, StripMargin);
        outer->setContentsMargins(0, 0, 0, 0);
        setWindowState(windowState() | Qt::WindowFullScreen);
        setZoom(classroomZoom());
        arrangePresentation();
        m_pointer->start();
        showPresentButton();
    } else {
        m_presenting = false;
        m_pointer->stop();
        m_timeStrip->setAutoFillBackground(false);
        m_timeStrip->layout()->setContentsMargins(0, 0, 0, 0);
        lower->insertWidget(1, m_timeStrip);
        outer->setContentsMargins(m_before.margins);
        m_timeStrip->show();
        m_lower->show();
        setWindowState(m_before.state);
        m_views->setOrientation(m_before.orientation);
        m_views->restoreState(m_before.views);
        setZoom(m_before.zoom);
        showPresentButton();
    }
}

void LaboratoryWindow::showPresentButton()
{
    if (m_presenting) {
        m_present->setText(tr("Quitter la présentation"));
        m_present->setToolTip(tr("Retour à la fenêtre entière (F5 ou Échap)"));
    } else {
        m_present->setText(tr("Présenter"));
        m_present->setToolTip(tr("La scène et le diagramme seuls, en plein écran (F5 ; Échap pour sortir)"));
    }
}

// Side by side or one above the other, whichever gives the diagram the
// larger scale: the scene takes half the width beside it, or above it the
// height its rows and texts need at this zoom (and never above when that
// is more than 60 % of the height).
void LaboratoryWindow::arrangePresentation()
{
    const QSize room = size();
    const double places = std::max(1e-9, m_places.length()), times = std::max(1e-9, m_times.length());
    auto scale = [&](double w, double h) { return std::min(w / places, h / times); };
    const int sceneHigh = int(std::ceil(190 * m_zoom + 3 * QFontMetricsF(m_scene->font()).height()));
    const bool above = sceneHigh <= 0.6 * room.height()
        && scale(room.width(), room.height() - sceneHigh) > scale(room.width() / 2.0, room.height());
    m_views->setOrientation(above ? Qt::Vertical : Qt::Horizontal);
    if (above) {
        m_views->setSizes({sceneHigh, room.height() - sceneHigh});
        return;
    }
    // Beside the scene, no wider than its plot at the whole height needs:
    // the scene has the rest.
    const int wide =
        std::clamp(m_diagram->widthFor(room.height()), m_diagram->minimumSizeHint().width(), room.width() / 2);
    m_views->setSizes({room.width() - wide, wide});
}

void LaboratoryWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Full screen comes after the mode is entered, from the window system.
    if (m_presenting) {
        arrangePresentation();
        placeTimeStrip();
    }
}

void LaboratoryWindow::placeTimeStrip()
{
    const int high = m_timeStrip->sizeHint().height();
    m_timeStrip->setGeometry(0, height() - high, width(), high);
    m_timeStrip->raise();
}

void LaboratoryWindow::pointerAt(const QPoint& inWindow)
{
    if (!m_presenting)
        return;
    const int bottom = height() - (m_timeStrip->isVisible() ? m_timeStrip->height() : EdgePixels);
    const QWidget* focus = QApplication::focusWidget();
    const bool wanted = (inWindow.y() >= bottom && inWindow.y() < height() + EdgePixels)
        || (focus && m_timeStrip->isAncestorOf(focus));
    if (m_timeStrip->isVisible() == wanted)
        return;
    if (wanted)
        placeTimeStrip();
    m_timeStrip->setVisible(wanted);
}

// Tab while presenting brings the time's strip, so that its controls are in
// the keyboard's reach; it goes again once the focus has left it.
bool LaboratoryWindow::focusNextPrevChild(bool next)
{
    if (m_presenting && !m_timeStrip->isVisible()) {
        placeTimeStrip();
        m_timeStrip->show();
    }
    return QWidget::focusNextPrevChild(next);
}

// A window with a parent is still its child object, so the object name given in the constructor is
// enough to find it. The search doesn't go into the owner's other widgets, and a null owner gives
// null.
LaboratoryWindow* LaboratoryWindow::of(QWidget* owner)
{
    return owner ? owner->findChild<LaboratoryWindow*>(QStringLiteral("laboratoryWindow"), Qt::FindDirectChildrenOnly)
                 : nullptr;
}

LaboratoryWindow* LaboratoryWindow::open(QWidget* owner, const QString& nameOrFile, const QuantityValues& values)
{
    LaboratoryWindow* window = of(owner);
    const ReadResult read = BuiltInScenarios::open(nameOrFile, values, labtext::language());
    if (!read.ok()) {
        showMessage(window ? static_cast<QWidget*>(window) : owner, tr("Ouvrir un scénario"), read.error);
        return window;
    }
    if (!window)
        window = new LaboratoryWindow(owner);
    window->replaceScenario(*read.scenario, scenarioFile(nameOrFile));
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

LaboratoryWindow* LaboratoryWindow::openEmpty(QWidget* owner)
{
    LaboratoryWindow* window = of(owner);
    if (!window)
        window = new LaboratoryWindow(owner);
    window->replaceScenario(emptyScenario());
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

void LaboratoryWindow::chooseAndOpen(QWidget* owner)
{
    LaboratoryWindow* window = of(owner);
    QWidget* parent = window ? static_cast<QWidget*>(window) : owner;
    // In the folder of the scenario shown, else where files were last saved.
    const QString shown = window ? window->file() : QString();
    const QString folder = shown.isEmpty() ? HandoutDialog::lastFolder() : QFileInfo(shown).absolutePath();
    const QString path =
        QFileDialog::getOpenFileName(parent, tr("Ouvrir un scénario"), folder, tr("Scénarios (*.kestravo)"));
    if (!path.isEmpty())
        open(owner, path);
}

bool LaboratoryWindow::openScenario(const QString& nameOrFile)
{
    const ReadResult read = BuiltInScenarios::open(nameOrFile, BuiltInScenarios::resourceDirectory(), labtext::language());
    if (!read.ok()) {
        showError(tr("Ouvrir un scénario"), read.error);
        return false;
    }
    const QString file = scenarioFile(nameOrFile);
    if (!replaceScenario(*read.scenario, file))
        return false;
    m_builtIn = file.isEmpty() ? nameOrFile : QString();
    return true;
}

bool LaboratoryWindow::hasUnsavedEdits() const
{
    return !m_editor->undoStack()->isClean();
}

bool LaboratoryWindow::mayDiscardEdits()
{
    if (!hasUnsavedEdits())
        return true;
    show();
    raise();
    activateWindow();
    QMessageBox box(QMessageBox::Question, tr("Laboratoire"),
                    tr("Le scénario « %1 » a été modifié.")
                        .arg(m_scenario ? m_scenario->title.in(labtext::language()) : QString()),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    box.setObjectName(QStringLiteral("laboratoryUnsaved"));
    box.setInformativeText(tr("Enregistrer les modifications ? Sinon, elles seront perdues."));
    box.setDefaultButton(QMessageBox::Save);
    // Saved to its file at once; a scenario with none asks for one.
    box.button(QMessageBox::Save)->setText(m_file.isEmpty() ? tr("Enregistrer…") : tr("Enregistrer"));
    box.button(QMessageBox::Discard)->setText(tr("Ne pas enregistrer"));
    box.button(QMessageBox::Cancel)->setText(tr("Annuler"));
    switch (box.exec()) {
    case QMessageBox::Save: return saveScenario();
    case QMessageBox::Discard: return true;
    default: return false;
    }
}

bool LaboratoryWindow::replaceScenario(const Scenario& scenario, const QString& file)
{
    if (!mayDiscardEdits())
        return false;
    setScenario(scenario, file);
    return true;
}

void LaboratoryWindow::showError(const QString& title, const QString& message)
{
    showMessage(this, title, message);
}

// Null until a scenario is set. It points at the window's own copy, whose contents change with an
// edit or a new scenario.
const Scenario* LaboratoryWindow::scenario() const
{
    return m_scenario ? &*m_scenario : nullptr;
}

void LaboratoryWindow::setScenario(const Scenario& scenario, const QString& file)
{
    pause();
    m_turn->stop();
    // An activity under way was the last scenario's.
    delete m_activityDialog;
    m_scenario = scenario;
    m_file = file;
    m_builtIn.clear();
    m_editor->clear();
    m_physics = scenario.physics;
    m_frame = 0;
    m_otherFrame = -1;
    m_seenBy = -1;
    m_beta = scenario.frames.empty() ? 0 : scenario.frames.front().beta;
    compute();
    retranslate();
    restart();
}

// The experiment in the chosen physics, and what depends on it.
void LaboratoryWindow::compute()
{
    if (!m_scenario)
        return;
    m_experiment = std::make_unique<Experiment>(*m_scenario, m_physics);
    m_spans.clear();
    // An edit that removed the clock seen by leaves no one.
    if (m_seenBy >= int(m_experiment->clocks().size()))
        m_seenBy = -1;
    m_events->setSeenBy(m_seenBy);
    m_diagram->setSeenBy(m_seenBy);
    showSeenByChoice();
    // Shown only for a scenario that holds an activity.
    m_activity->setVisible(m_scenario->activity && !m_scenario->activity->steps.empty());
    m_updating = true;
    (m_physics == Physics::Einstein ? m_einstein : m_galilee)->setChecked(true);
    m_updating = false;
    m_objects->showScenario(scenario());
    m_scenarioPanel->showScenario(scenario());
    showCommentary();
    observerChanged();
}

// An edit: the new objects in the same observer, physics and time.
void LaboratoryWindow::showEdited(const Scenario& scenario)
{
    pause();
    // The observer stays in its frame, wherever the frame now is in the list
    // (the reference frame when its own was removed).
    if (m_frame >= 0 && m_scenario && m_frame < int(m_scenario->frames.size())) {
        const QString id = m_scenario->frames[std::size_t(m_frame)].id;
        m_frame = 0;
        for (int f = 0; f < int(scenario.frames.size()); ++f)
            if (scenario.frames[std::size_t(f)].id == id)
                m_frame = f;
    }
    // The other axes' frame likewise, none when it was removed.
    if (m_otherFrame >= 0 && m_scenario && m_otherFrame < int(m_scenario->frames.size())) {
        const QString id = m_scenario->frames[std::size_t(m_otherFrame)].id;
        m_otherFrame = -1;
        for (int f = 0; f < int(scenario.frames.size()); ++f)
            if (scenario.frames[std::size_t(f)].id == id)
                m_otherFrame = f;
    }
    m_scenario = scenario;
    if (m_frame >= 0 && m_frame < int(scenario.frames.size()))
        m_beta = scenario.frames[std::size_t(m_frame)].beta;
    showTexts();
    compute();
}

void LaboratoryWindow::chooseOtherFrame(int frame)
{
    m_otherFrame = m_scenario && frame >= 0 && frame < int(m_scenario->frames.size()) ? frame : -1;
    {
        const QSignalBlocker block(m_otherFrames);
        m_otherFrames->setCurrentIndex(m_otherFrame + 1);
    }
    showTime();
}

void LaboratoryWindow::chooseSeenBy(int clock)
{
    m_seenBy = m_experiment && clock >= 0 && clock < int(m_experiment->clocks().size()) ? clock : -1;
    {
        const QSignalBlocker block(m_seenByChoice);
        m_seenByChoice->setCurrentIndex(m_seenBy + 1);
    }
    m_events->setSeenBy(m_seenBy);
    m_diagram->setSeenBy(m_seenBy);
    m_table->resizeColumnsToContents();
    showTime();
}

// A listed frame is returned as the experiment holds it; a free observer is built from m_beta.
// Without an experiment the result is a default FrameChange.
FrameChange LaboratoryWindow::observer() const
{
    if (!m_experiment)
        return {};
    if (m_frame >= 0 && m_frame < int(m_experiment->frames().size()))
        return m_experiment->frames()[std::size_t(m_frame)];
    return m_experiment->observer(m_beta);
}

void LaboratoryWindow::turnObserver(const std::function<void()>& change)
{
    if (!m_experiment)
        return;
    // From what is shown, which may be part of the way through a turn.
    const double beta = m_turn->beta(m_beta, m_physics);
    // These are read before change() replaces m_places and m_times. A new choice made during a
    // turn then sets off from what is on screen instead of jumping.
    const Span places = m_turn->places(m_places), times = m_turn->times(m_times);
    change();
    // With the same velocity there is nothing to animate, for example when a frame at rest is
    // chosen by an observer already at rest.
    if (beta != m_beta)
        m_turn->start(beta, places, times);
    showTime();
}

// An unknown index is ignored. The change is immediate when called directly; the controls wrap it
// in turnObserver for the animation.
void LaboratoryWindow::chooseFrame(int frame)
{
    if (!m_scenario || frame < 0 || frame >= int(m_scenario->frames.size()))
        return;
    m_frame = frame;
    // Kept in step with the frame, so that "β libre" continues from its velocity.
    m_beta = m_scenario->frames[std::size_t(frame)].beta;
    observerChanged();
}

void LaboratoryWindow::setFreeBeta(double beta)
{
    // NaN has to be stopped here, as the clamp below would let it through. A finite value that is
    // too large becomes MaxBeta, with its sign.
    if (!std::isfinite(beta))
        return;
    m_frame = -1;
    m_beta = std::clamp(beta, -MaxBeta, MaxBeta);
    observerChanged();
}

// The slider's speed: dragged near 0 or a frame's speed it lands there, on
// the frame itself where one moves so.
void LaboratoryWindow::slideBeta(double beta)
{
    if (!m_betaSlider->isSliderDown() || !m_scenario) {
        setFreeBeta(beta);
        return;
    }
    beta = m_betaSlider->snapped(beta);
    for (int f = 0; f < int(m_scenario->frames.size()); ++f)
        if (m_scenario->frames[std::size_t(f)].beta == beta) {
            chooseFrame(f);
            return;
        }
    setFreeBeta(beta);
}

void LaboratoryWindow::typeBeta()
{
    if (!m_experiment)
        return;
    const Language language = labtext::language();
    const std::optional<double> typed = labtext::parse(m_betaField->text(), language);
    QString why;
    if (m_betaField->text().trimmed().isEmpty())
        why = tr("Tapez une valeur de β, par exemple %1.").arg(labtext::fixed(0.6, 2, language));
    else if (!typed)
        why = tr("« %1 » n'est pas un nombre : β s'écrit comme %2.")
                  .arg(m_betaField->text().trimmed(), labtext::fixed(0.6, 2, language));
    else if (std::abs(*typed) > MaxBeta + 1e-9)
        why = tr("β doit rester entre %1 et %2.")
                  .arg(labtext::fixed(-MaxBeta, 2, language), labtext::fixed(MaxBeta, 2, language));
    if (!why.isEmpty()) {
        m_betaError->setText(why);
        m_betaError->setVisible(true);
        m_betaField->setAccessibleDescription(why);
        m_announcer->say(why);
        m_betaField->selectAll();
        return;
    }
    if (*typed == m_beta) {
        showBetaInField();
        return;
    }
    turnObserver([this, beta = *typed] { setFreeBeta(beta); });
}

void LaboratoryWindow::showBetaInField()
{
    m_betaField->setText(labtext::number(m_beta, labtext::language(), 3));
    m_betaError->clear();
    m_betaError->setVisible(false);
    m_betaField->setAccessibleDescription(QString());
}

void LaboratoryWindow::setPhysics(Physics physics)
{
    // Without an experiment the choice goes on to compute, which returns if there is no scenario.
    // A scenario set later brings its own physics.
    if (physics == m_physics && m_experiment)
        return;
    m_physics = physics;
    compute();
}

void LaboratoryWindow::observerChanged()
{
    if (!m_experiment)
        return;
    // Each observer's spans take a look at every event: they are kept, for
    // switches back and forth between frames.
    const FrameChange seen = observer();
    auto kept = std::find_if(m_spans.begin(), m_spans.end(), [&seen](const ObserverSpans& o) {
        return o.beta == seen.beta() && o.gamma == seen.gamma();
    });
    if (kept == m_spans.end()) {
        const ObserverSlice slice(*m_experiment, seen);
        if (m_spans.size() >= KeptSpans)
            m_spans.erase(m_spans.begin());
        m_spans.push_back({seen.beta(), seen.gamma(), slice.timeSpan(), slice.placeSpan()});
        kept = m_spans.end() - 1;
    }
    m_times = kept->times;
    m_places = kept->places;
    if (m_events->show(m_experiment.get(), m_frame))
        m_table->resizeColumnsToContents();
    m_updating = true;
    const int frames = int(m_scenario->frames.size());
    m_frames->setCurrentIndex(m_frame >= 0 ? m_frame : frames);
    std::vector<double> marks{0.0};
    for (const Frame& frame : m_scenario->frames)
        marks.push_back(frame.beta);
    m_betaSlider->setMarks(marks);
    m_betaSlider->setValue(int(std::lround(m_beta * 100)));
    showBetaInField();
    m_updating = false;
    const Language language = labtext::language();
    m_gamma->setText(tr("β = %1   γ = %2")
                         .arg(labtext::fixed(m_beta, 2, language), labtext::fixed(observer().gamma(), 3, language)));
    // The slider's value as a screen reader says it: β and γ, not "60".
    m_betaSlider->setAccessibleDescription(
        tr("β = %1 ; γ = %2").arg(labtext::fixed(m_beta, 2, language), labtext::fixed(observer().gamma(), 2, language)));
    const QString observerName =
        m_frame >= 0 ? m_scenario->frames[std::size_t(m_frame)].name.in(language) : tr("β libre");
    const QString said = tr("Observateur : %1, β = %2, γ = %3")
                             .arg(observerName, labtext::fixed(m_beta, 2, language),
                                  labtext::fixed(observer().gamma(), 2, language));
    if (said != m_observerSaid) {
        m_observerSaid = said;
        m_announcer->sayInTurn(said);
    }
    setTime(m_time);
}

void LaboratoryWindow::goToRow(int row)
{
    const EventsTable::Row* shown = m_events->row(row);
    if (!m_experiment || !shown || shown->event < 0 || shown->event >= int(m_experiment->events().size()))
        return;
    m_diagram->setMarked(shown->event);
    pause();
    // A frame's time as the table gives it, exact; another observer's boosted.
    if (m_frame >= 0 && m_frame < int(shown->coordinates.size()))
        setTime(shown->coordinates[std::size_t(m_frame)].t);
    else
        setTime(observer().fromReference(m_experiment->events()[std::size_t(shown->event)].at).t);
}

void LaboratoryWindow::chooseEvent(int event)
{
    if (!m_experiment || event < 0 || event >= int(m_experiment->events().size()))
        return;
    const int row = m_events->rowOf(event);
    if (row >= 0) {
        m_table->selectRow(row);
        goToRow(row);
    } else {
        m_diagram->setMarked(event);
        pause();
        setTime(observer().fromReference(m_experiment->events()[std::size_t(event)].at).t);
    }
    // Said even when it is the one already chosen, at either end.
    m_announcer->say(markedEventText());
}

QString LaboratoryWindow::markedEventText() const
{
    const int event = m_diagram->marked();
    if (!m_experiment || event < 0 || event >= int(m_experiment->events().size()))
        return QString();
    const int row = m_events->rowOf(event);
    if (row < 0)
        return m_experiment->name(m_experiment->events()[std::size_t(event)]).in(labtext::language());
    QString text = m_events->spoken(row);
    // An observer of no frame of the scenario: its own coordinates too.
    if (m_frame < 0) {
        const spacetime::Point seen = observer().fromReference(m_experiment->events()[std::size_t(event)].at);
        const Language language = labtext::language();
        text += QStringLiteral(" ; ")
            + tr("β libre : t′ = %1, x′ = %2")
                  .arg(labtext::number(seen.t, language), labtext::number(seen.x, language));
    }
    return text;
}

void LaboratoryWindow::setTime(double time)
{
    if (!std::isfinite(time))
        return;
    // Steps, playing and jumps to an event count on this clamp and don't check the ends
    // themselves.
    m_time = std::clamp(time, m_times.from, m_times.to);
    showTime();
}

void LaboratoryWindow::showTime()
{
    if (!m_experiment)
        return;
    // While the observer turns, a frame between the last and the chosen one.
    const FrameChange seen = m_turn->turning() ? m_experiment->observer(m_turn->beta(m_beta, m_physics)) : observer();
    const Span places = m_turn->places(m_places);
    m_scene->show(m_experiment.get(), seen, places, m_time);
    if (m_otherFrame >= 0 && m_otherFrame < int(m_experiment->frames().size()) && m_scenario)
        m_diagram->setOtherFrame(m_experiment->frames()[std::size_t(m_otherFrame)],
                                 m_scenario->frames[std::size_t(m_otherFrame)].name.in(labtext::language()));
    else
        m_diagram->setOtherFrame(std::nullopt, QString());
    m_diagram->show(m_experiment.get(), seen, places, m_turn->times(m_times), m_time);
    m_updating = true;
    const double length = std::max(1e-12, m_times.length());
    m_timeSlider->setValue(int(std::lround((m_time - m_times.from) / length * TimeSteps)));
    m_updating = false;
    fitTimeText();
    m_timeText->setParts(timeParts(m_time));
    // Described once the picture rests: not at each frame of playing or of
    // a turn of observer (the turn's last step comes here with it ended).
    if (!playing() && !m_turn->turning())
        describeMoment();
}

void LaboratoryWindow::describeMoment()
{
    if (!m_experiment)
        return;
    const Language language = labtext::language();
    const FrameChange seen = observer();
    const ObserverSlice slice(*m_experiment, seen);
    const ObserverSlice::Now bodies = slice.bodiesAt(m_time);
    QStringList clocks;
    for (const ObserverSlice::ClockAt& clock : bodies.clocks) {
        const QString& name = m_experiment->clocks()[std::size_t(clock.clock)].name.in(language);
        const QString x = labtext::fixed(clock.x, decimals(), language);
        // A door is said shut or open, as the scene draws it.
        if (m_scene->doorOf(clock.clock))
            clocks << (m_scene->doorShut(clock.clock, clock.reading) ? tr("%1 (porte fermée) en x′ = %2")
                                                                      : tr("%1 (porte ouverte) en x′ = %2"))
                          .arg(name, x);
        else
            clocks << tr("%1 lit %2 en x′ = %3").arg(name, labtext::fixed(clock.reading, decimals(), language), x);
    }
    // The stars where travellers turn back: landmarks, no events.
    QStringList stars;
    for (const ObserverSlice::StarAt& star : bodies.stars)
        stars << tr("%1 en x′ = %2")
                     .arg(LabSceneView::starName(star.star, int(bodies.stars.size())),
                          labtext::fixed(star.x, decimals(), language));
    QStringList happened;
    int count = 0;
    for (const Event& event : m_experiment->events())
        if (slice.observed(event.at).t <= m_time + 1e-9) {
            ++count;
            if (event.kind != Event::Kind::Reception)
                happened << m_experiment->name(event).in(language);
        }
    const QString observerName =
        m_frame >= 0 ? m_scenario->frames[std::size_t(m_frame)].name.in(language) : tr("β libre");
    QString text = tr("Pour l'observateur %1, %2.").arg(observerName, timeText(m_time));
    if (!clocks.isEmpty())
        text += QLatin1Char(' ') + tr("Horloges : %1.").arg(clocks.join(QStringLiteral(" ; ")));
    if (!stars.isEmpty())
        text += QLatin1Char(' ') + tr("Repères : %1.").arg(stars.join(QStringLiteral(" ; ")));
    text += QLatin1Char(' ')
        + tr("Événements arrivés : %1 sur %2%3.")
              .arg(count)
              .arg(m_experiment->events().size())
              .arg(happened.isEmpty() ? QString() : QStringLiteral(" (") + happened.join(QStringLiteral(", ")) + QLatin1Char(')'));
    m_scene->setAccessibleDescription(text);
    const QString marked = markedEventText();
    m_diagram->setAccessibleDescription(
        marked.isEmpty() ? text : text + QLatin1Char(' ') + tr("Événement choisi : %1.").arg(marked));
}

QString LaboratoryWindow::timeText(double time) const
{
    return timeParts(time).whole();
}

LabNumberLine::Parts LaboratoryWindow::timeParts(double time) const
{
    return LabNumberLine::split(tr("t′ = %1 %2"), labtext::fixed(time, decimals(), labtext::language()),
                                timeUnit(m_scenario->units));
}

// The time's label keeps one size over the whole span, its widest reading's:
// a new reading then repaints the label without laying the window out again
// (a label of fixed size asks its layout for nothing).
void LaboratoryWindow::fitTimeText()
{
    // Measured again only when what it is measured for changes.
    const TimeTextFit fit{m_times.from, m_times.to, labtext::language(), m_scenario->units, m_timeText->font()};
    if (m_timeTextFit && *m_timeTextFit == fit)
        return;
    m_timeTextFit = fit;
    const QFontMetricsF metrics(m_timeText->font());
    QChar widestDigit = QLatin1Char('0');
    // In some fonts the digits differ in width, and the widest one then stands in for every digit
    // of a reading.
    for (char d = '1'; d <= '9'; ++d)
        if (metrics.horizontalAdvance(QLatin1Char(d)) > metrics.horizontalAdvance(widestDigit))
            widestDigit = QLatin1Char(d);
    QString widest;
    // A reading grows longer away from zero, so the longest is at one end of the span. For -2 to
    // 12, with 8 as the widest digit, "-8.88" and "88.88" are compared, each with its words and
    // unit.
    for (QString text : {timeText(m_times.from), timeText(m_times.to)}) {
        for (QChar& c : text)
            if (c.isDigit())
                c = widestDigit;
        if (metrics.horizontalAdvance(text) > metrics.horizontalAdvance(widest))
            widest = text;
    }
    m_timeText->setMinimumSize(0, 0);
    m_timeText->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // The label's own size hint is used, so its margins are counted too. This sample is no real
    // reading and stays until setParts writes one.
    m_timeText->setText(widest);
    m_timeText->setFixedSize(m_timeText->sizeHint());
}

// Doesn't pause: a play under way goes on from the start of the span.
void LaboratoryWindow::restart()
{
    setTime(m_times.from);
}

void LaboratoryWindow::goToEnd()
{
    // Paused first, so that the button offers to play again and no tick follows.
    pause();
    setTime(m_times.to);
}

void LaboratoryWindow::step(int direction)
{
    pause();
    // Only the sign of the direction counts, and a step past either end stops at that end.
    setTime(m_time + (direction < 0 ? -stepSize() : stepSize()));
}

void LaboratoryWindow::play()
{
    if (!m_experiment)
        return;
    if (m_time >= m_times.to)
        restart();
    m_played.start();
    m_timer->start();
    m_play->setText(tr("Pause"));
    m_announcer->say(tr("Lecture"));
}

void LaboratoryWindow::pause()
{
    if (m_timer->isActive())
        m_announcer->say(tr("Pause, t = %1").arg(labtext::fixed(m_time, decimals(), labtext::language())));
    m_timer->stop();
    describeMoment();
    m_play->setText(tr("Lecture"));
}

// The timer is the one record of whether the window plays, so there is no flag to keep in step
// with it.
bool LaboratoryWindow::playing() const
{
    return m_timer->isActive();
}

void LaboratoryWindow::advance(double seconds)
{
    // Real seconds become scenario time through m_pace: at a pace of 2, a tick of 0.016 s moves
    // the time on by 0.032.
    setTime(m_time + seconds * m_pace);
    // setTime has clamped the time, so the last tick lands exactly on the end and is caught here.
    if (m_time >= m_times.to)
        pause();
}

void LaboratoryWindow::setDecimals(int decimals)
{
    m_decimals->setValue(decimals);
}

int LaboratoryWindow::decimals() const
{
    return m_decimals->value();
}

QString LaboratoryWindow::tableText() const
{
    return m_events->toTsv();
}

void LaboratoryWindow::copyTable() const
{
    // Tabs between the values let a spreadsheet put each in its own cell when the text is pasted.
    QGuiApplication::clipboard()->setText(tableText());
}

LabActivityDialog* LaboratoryWindow::activityDialog() const
{
    return m_activityDialog;
}

LabActivityDialog* LaboratoryWindow::openActivity()
{
    if (!m_scenario || !m_scenario->activity || m_scenario->activity->steps.empty())
        return nullptr;
    if (!m_activityDialog)
        m_activityDialog = new LabActivityDialog(this);
    m_activityDialog->show();
    m_activityDialog->raise();
    m_activityDialog->activateWindow();
    return m_activityDialog;
}

WorksheetDialog* LaboratoryWindow::openWorksheet()
{
    if (!m_experiment)
        return nullptr;
    // The choices of the main window when there is one, so that both dialogs open with them.
    auto* dialog = new WorksheetDialog([this] { return LabWorksheet::gather(*this); },
                                       [this] { return LabWorksheet::shown(*this); },
                                       tr("les événements cochés :"), this,
                                       WorksheetChoices::of(parentWidget() ? parentWidget() : this));
    const LabWorksheet::Offer offer = LabWorksheet::offered(*this);
    dialog->offerEvents(offer.names, offer.chosen, LabWorksheet::MostMoments,
                        [this](const std::vector<int>& rows) { return LabWorksheet::gather(*this, rows); });
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setModal(true);
    dialog->show();
    return dialog;
}

bool LaboratoryWindow::saveScenario()
{
    if (!m_scenario)
        return false;
    return m_file.isEmpty() ? saveScenarioAs() : saveScenarioTo(m_file);
}

bool LaboratoryWindow::saveScenarioAs()
{
    if (!m_scenario)
        return false;
    const QString suggested =
        m_file.isEmpty() ? ScenarioWriter::fileName(m_scenario->title.in(labtext::language())) : m_file;
    const HandoutDialog::Choice choice = HandoutDialog::ask(this, HandoutDialog::Subject::Scenario, suggested);
    return !choice.path.isEmpty() && saveScenarioTo(choice.path);
}

bool LaboratoryWindow::saveScenarioTo(const QString& path)
{
    if (!m_scenario)
        return false;
    const QString failure = HandoutSaver::write(ScenarioWriter::toJson(*m_scenario), path);
    if (!failure.isEmpty()) {
        showError(tr("Enregistrer le scénario"), failure);
        return false;
    }
    m_file = QFileInfo(path).absoluteFilePath();
    m_editor->undoStack()->setClean();
    return true;
}

void LaboratoryWindow::changeEvent(QEvent* event)
{
    // Texts written by code don't follow a new language by themselves, so they are all set again.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
    // Column widths and the time label's fixed size depend on the font. showTime measures the
    // label again because its font is part of what fitTimeText compares. Before a scenario is set
    // there is nothing to measure.
    if (event->type() == QEvent::FontChange && m_experiment) {
        m_table->resizeColumnsToContents();
        showTime();
    }
}

void LaboratoryWindow::retranslate()
{
    m_frameTitle->setText(tr("Observateur :"));
    m_frameTitle->setBuddy(m_frames);
    DividerKeys::name(m_views, 1, tr("Séparateur entre la scène et le diagramme"));
    DividerKeys::name(m_panels, 1, tr("Séparateur entre les vues et les panneaux"));
    if (auto* below = findChild<QSplitter*>(QStringLiteral("laboratoryBelow"))) {
        DividerKeys::name(below, 1, tr("Séparateur entre le tableau et le commentaire"));
        DividerKeys::name(below, 2, tr("Séparateur entre le commentaire et l'édition"));
    }
    m_otherTitle->setText(tr("Autres axes :"));
    m_otherTitle->setBuddy(m_otherFrames);
    m_otherFrames->setToolTip(tr("Les axes t″ et x″ d'un autre référentiel, gradués dans ses unités"));
    m_seenByTitle->setText(tr("Ce que voit :"));
    m_seenByTitle->setBuddy(m_seenByChoice);
    m_seenByChoice->setToolTip(
        tr("La lumière de chaque événement jusqu'à une horloge, et l'instant où elle le voit, dans son référentiel"));
    m_einstein->setText(tr("Einstein"));
    m_galilee->setText(tr("Galilée"));
    m_restart->setIcon(style()->standardIcon(QStyle::SP_MediaSkipBackward));
    m_restart->setToolTip(tr("Recommencer (Origine)"));
    m_restart->setAccessibleName(tr("Recommencer"));
    m_back->setIcon(style()->standardIcon(QStyle::SP_MediaSeekBackward));
    m_back->setToolTip(tr("Reculer (flèche gauche)"));
    m_back->setAccessibleName(tr("Reculer"));
    m_forward->setIcon(style()->standardIcon(QStyle::SP_MediaSeekForward));
    m_forward->setToolTip(tr("Avancer (flèche droite)"));
    m_forward->setAccessibleName(tr("Avancer"));
    m_end->setIcon(style()->standardIcon(QStyle::SP_MediaSkipForward));
    m_end->setToolTip(tr("Aller à la fin (Fin)"));
    m_end->setAccessibleName(tr("Aller à la fin"));
    m_play->setText(playing() ? tr("Pause") : tr("Lecture"));
    m_betaSlider->setAccessibleName(tr("Vitesse de l'observateur"));
    m_betaField->setAccessibleName(tr("β de l'observateur, à saisir"));
    m_betaField->setToolTip(tr("β de l'observateur, entre %1 et %2 : Entrée l'applique")
                                .arg(labtext::fixed(-MaxBeta, 2, labtext::language()),
                                     labtext::fixed(MaxBeta, 2, labtext::language())));
    m_timeSlider->setAccessibleName(tr("Temps de l'observateur"));
    m_tableTitle->setText(tr("<b>Événements</b>"));
    m_table->setAccessibleName(tr("Événements"));
    m_decimalsLabel->setText(tr("Décimales :"));
    m_decimals->setAccessibleName(tr("Décimales affichées"));
    m_decimals->setToolTip(tr("Décimales des lectures, du tableau et du temps ; la copie du tableau en garde six"));
    m_copy->setText(tr("Copier le tableau"));
    m_worksheet->setText(tr("Fiche d'exercices…"));
    m_worksheet->setToolTip(tr("Une fiche à imprimer ou en PDF : un moment par événement (Ctrl+P)"));
    m_activity->setText(tr("Activité…"));
    m_activity->setToolTip(tr("Prédire, puis voir : les questions de l'activité du scénario, une à une"));
    m_commentary->setAccessibleName(tr("Commentaire du scénario"));
    m_scene->setAccessibleName(tr("Scène du laboratoire"));
    m_diagram->setAccessibleName(tr("Diagramme d'espace-temps du laboratoire"));
    m_large->setText(tr("Grand affichage"));
    m_large->setToolTip(tr("Textes, lectures, points et traits à la taille d'une classe (Ctrl+plus, Ctrl+moins, Ctrl+0)"));
    showPresentButton();
    m_present->setAccessibleName(tr("Mode présentation"));
    m_editTabs->setTabText(0, tr("Objets"));
    m_editTabs->setTabText(1, tr("Scénario"));
    showTexts();
    if (m_experiment)
        observerChanged();
}

// "Laboratoire — <scenario>", with a star while edits are not saved.
void LaboratoryWindow::showTitle()
{
    const QString name = m_scenario ? m_scenario->title.in(labtext::language()) : QString();
    setWindowTitle(tr("Laboratoire — %1").arg(name) + (hasUnsavedEdits() ? QStringLiteral("*") : QString()));
}

// What the scenario's texts and frames name: the window's title, the list of
// observers, the commentary.
void LaboratoryWindow::showTexts()
{
    const Language language = labtext::language();
    showTitle();
    m_updating = true;
    m_frames->clear();
    if (m_scenario)
        for (const Frame& frame : m_scenario->frames)
            m_frames->addItem(frame.name.in(language));
    m_frames->addItem(tr("β libre"));
    m_frames->setCurrentIndex(m_frame >= 0 ? m_frame : m_frames->count() - 1);
    m_otherFrames->clear();
    m_otherFrames->addItem(tr("aucun"));
    if (m_scenario)
        for (const Frame& frame : m_scenario->frames)
            m_otherFrames->addItem(frame.name.in(language));
    m_otherFrames->setCurrentIndex(m_otherFrame + 1);
    m_updating = false;
    showSeenByChoice();
    showCommentary();
}

void LaboratoryWindow::showSeenByChoice()
{
    const QSignalBlocker block(m_seenByChoice);
    m_seenByChoice->clear();
    m_seenByChoice->addItem(tr("personne"));
    if (m_experiment)
        for (const laboratory::ClockLine& clock : m_experiment->clocks())
            m_seenByChoice->addItem(clock.name.in(labtext::language()));
    m_seenByChoice->setCurrentIndex(m_seenBy + 1);
}

// The commentary of the physics shown, its numbers those of the experiment.
void LaboratoryWindow::showCommentary()
{
    const Language language = labtext::language();
    QString commentary;
    if (m_experiment)
        commentary = Commentary::text(*m_experiment, language);
    else if (m_scenario)
        commentary = m_scenario->commentary.in(language);
    // Set again only when it changed: setting it scrolls back to the top.
    if (m_commentary->toPlainText() != commentary)
        m_commentary->setPlainText(commentary);
}
