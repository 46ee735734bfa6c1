#include "diagram/SpacetimeWindow.h"

#include "diagram/DiagramHost.h"
#include "diagram/DiagramOptions.h"
#include "diagram/DiagramPlacement.h"
#include "diagram/SpacetimeDiagramView.h"
#include "diagram/SpacetimeEventsTable.h"
#include "diagram/SpacetimePicture.h"
#include "handout/HandoutDialog.h"
#include "handout/HandoutSaver.h"
#include "platform/DividerKeys.h"
#include "platform/WindowLossWatch.h"
#include "spacetime/LessonFrames.h"
#include "spacetime/LessonModels.h"
#include "bridge/Adapters.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFontInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <string>

using namespace spacetime;

namespace {
// The time for a whole turn from one frame of reference to the other; showFrame() scales it down
// for a turn that starts part way.
constexpr int TurnMilliseconds = 500;
constexpr double ZoomStep = 1.25;
constexpr double ProjectorTextPixels = 18;
const QSize DefaultSize(700, 780);
constexpr int DecorationWidth = 8, DecorationHeight = 40;
} // namespace

SpacetimeWindow::SpacetimeWindow(double pictureWidth, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_view(new SpacetimeDiagramView)
    , m_table(new SpacetimeEventsTable(this))
    , m_tableView(new QTableView)
    , m_rest(new QRadioButton)
    , m_moving(new QRadioButton)
    , m_otherAxes(new QCheckBox)
    , m_hyperbolae(new QCheckBox)
    , m_simultaneity(new QCheckBox)
    , m_options(DiagramOptions::of(parent ? parent : this))
    , m_large(new QCheckBox)
    , m_copy(new QPushButton)
    , m_copyCsv(new QPushButton)
    , m_save(new QPushButton)
    , m_frameTitle(new QLabel)
    , m_tableTitle(new QLabel)
    , m_lessonUnits(new QLabel)
    , m_notes(new QLabel)
    , m_panel(new QScrollArea)
    , m_turn(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("spacetimeWindow"));
    WindowLossWatch::reopenAfterLoss(this); // closed from outside, Ctrl+D opens it again
    const PictureGeometry picture = spacetimePicture(pictureWidth);
    for (int i = 0; i < LessonCount; ++i)
        m_models[std::size_t(i)] = lessonModel(LessonId(i), picture);

    auto* frames = new QButtonGroup(this);
    frames->addButton(m_rest);
    frames->addButton(m_moving);
    m_rest->setChecked(true);
    connect(m_rest, &QRadioButton::toggled, this, [this](bool on) {
        showFrame(on ? Referential::Rest : Referential::Moving);
    });
    connect(m_otherAxes, &QCheckBox::toggled, this, [this](bool on) { setOtherAxes(on); });
    connect(m_large, &QCheckBox::toggled, this, [this](bool on) { setZoom(on ? projectorZoom() : 1.0); });
    // The check boxes show the options, which outlive the window.
    const std::pair<QCheckBox*, QAction*> options[] = {{m_hyperbolae, m_options->hyperbolae()},
                                                       {m_simultaneity, m_options->simultaneity()}};
    for (const auto& [box, action] : options) {
        box->setChecked(action->isChecked());
        connect(box, &QCheckBox::toggled, action, &QAction::setChecked);
        connect(action, &QAction::toggled, box, &QCheckBox::setChecked);
    }
    m_view->setHyperbolae(m_options->hyperbolae()->isChecked());
    m_view->setSimultaneity(m_options->simultaneity()->isChecked());
    connect(m_options->hyperbolae(), &QAction::toggled, m_view, &SpacetimeDiagramView::setHyperbolae);
    connect(m_options->simultaneity(), &QAction::toggled, m_view, &SpacetimeDiagramView::setSimultaneity);

    // Ctrl+plus, Ctrl+minus and Ctrl+0 (and the wheel with Ctrl) size the
    // diagram's and the table's text and lines, in this window only.
    addKey({QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Equal)}, [this] { setZoom(zoom() * ZoomStep); });
    addKey({QKeySequence::ZoomOut}, [this] { setZoom(zoom() / ZoomStep); });
    addKey({QKeySequence(Qt::CTRL | Qt::Key_0)}, [this] { setZoom(1.0); });

    connect(m_copy, &QPushButton::clicked, this, [this] { copyTable(); });
    connect(m_copyCsv, &QPushButton::clicked, this, [this] { copyTableCsv(); });
    connect(m_save, &QPushButton::clicked, this, [this] { saveDiagramAs(); });

    // Ctrl+C copies the table while this window has the focus; the main
    // window's Ctrl+C still copies the picture there.
    addKey({QKeySequence::Copy}, [this] { copyTable(); });

    // Two rows, so that a panel beside the stage on a small screen holds them
    // without a scroll bar: the frame shown, then what the diagram adds.
    auto* frameRow = new QHBoxLayout;
    frameRow->addWidget(m_frameTitle);
    frameRow->addWidget(m_rest);
    frameRow->addWidget(m_moving);
    frameRow->addStretch(1);
    frameRow->addWidget(m_large);
    auto* optionsRow = new QHBoxLayout;
    optionsRow->addWidget(m_otherAxes);
    optionsRow->addWidget(m_hyperbolae);
    optionsRow->addWidget(m_simultaneity);
    optionsRow->addStretch(1);
    auto* controls = new QVBoxLayout;
    controls->addLayout(frameRow);
    controls->addLayout(optionsRow);

    m_tableView->setModel(m_table);
    m_tableView->setTabKeyNavigation(false); // Tab leaves the table, the arrows move in it
    m_tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tableView->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Long event names wrap in a column of bounded width, so that the
    // clocks' readings and the coordinates fit beside them.
    m_tableView->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Interactive);
    m_tableView->setWordWrap(true);
    m_tableView->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_tableView->verticalHeader()->hide();
    connect(m_table, &QAbstractItemModel::modelReset, this, [this] {
        sizeNameColumn();
        keepThreeRows();
        showSelectionInTable();
    });
    // One selection for the diagram and the table.
    m_tableView->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(m_view, &SpacetimeDiagramView::eventClicked, this, [this](int event) { selectEvent(event); });
    connect(m_tableView->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        const QModelIndexList rows = m_tableView->selectionModel()->selectedRows();
        if (!rows.isEmpty())
            m_view->setSelected(m_table->eventAt(rows.first().row()));
    });
    // The table's own copy would take only the current cell.
    m_tableView->setContextMenuPolicy(Qt::NoContextMenu);

    auto* tableBox = new QWidget;
    auto* tableLayout = new QVBoxLayout(tableBox);
    tableLayout->setContentsMargins(0, 0, 0, 0);
    // "À savoir", right under the diagram: where the animation and the
    // physics part company.
    m_notes->setWordWrap(true);
    m_notes->setObjectName(QStringLiteral("spacetimeNotes"));
    m_notes->setTextFormat(Qt::PlainText);
    tableLayout->addWidget(m_notes);
    // The table's title, then its buttons on a row of their own (narrow panels).
    tableLayout->addWidget(m_tableTitle);
    auto* tableButtons = new QHBoxLayout;
    tableButtons->addWidget(m_copy);
    tableButtons->addWidget(m_copyCsv);
    tableButtons->addWidget(m_save);
    tableButtons->addStretch(1);
    tableLayout->addLayout(tableButtons);
    m_lessonUnits->setWordWrap(true);
    m_lessonUnits->setObjectName(QStringLiteral("spacetimeUnits"));
    tableLayout->addWidget(m_lessonUnits);
    tableLayout->addWidget(m_tableView);

    // The notes and the table scroll when the panel is short (a large scale
    // factor, a small screen): nothing is cut, and the table keeps three rows.
    m_panel->setWidget(tableBox);
    m_panel->setWidgetResizable(true);
    m_panel->setFrameShape(QFrame::NoFrame);
    auto* split = new QSplitter(Qt::Vertical);
    split->addWidget(m_view);
    split->addWidget(m_panel);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);
    split->setChildrenCollapsible(false);
    split->setSizes({460, 200});
    split->setObjectName(QStringLiteral("spacetimeSplit"));
    DividerKeys::enable(split);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(controls);
    layout->addWidget(split, 1);

    m_turn->setDuration(TurnMilliseconds);
    m_turn->setEasingCurve(QEasingCurve::InOutSine);
    connect(m_turn, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { m_view->setFraction(value.toDouble()); });

    // Its keys as a panel of the main window: taken from whichever of its
    // widgets has the focus.
    installEventFilter(this);
    const QList<QWidget*> inside = findChildren<QWidget*>();
    for (QWidget* widget : inside)
        widget->installEventFilter(this);

    resize(DefaultSize);
    retranslate();
    LessonFrames::addObserver(this);
    if (const auto last = LessonFrames::last())
        follow(last->lesson, last->frame);
}

SpacetimeWindow::~SpacetimeWindow()
{
    // Unregistering comes first, so that no lesson frame can reach a window that is being taken
    // apart.
    LessonFrames::removeObserver(this);
    // The child widgets outlive the models while QWidget closes them.
    m_table->show(nullptr, 0);
    m_view->setLesson(nullptr, 0);
}

// pictureWidth is a function because the width is asked for at each trigger, not when the menu is
// built. The owner is captured as a bare pointer and must live as long as the entry can be
// triggered.
QAction* SpacetimeWindow::addMenuEntry(QMenu* menu, QWidget* owner, std::function<double()> pictureWidth)
{
    DiagramOptions::of(owner); // made now, for the main window to remember
    QAction* action = menu->addAction(tr("Diagramme d'espace-temps"));
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    connect(action, &QAction::triggered, menu, [owner, pictureWidth] { open(owner, pictureWidth()); });
    return action;
}

// Registers a key for both roles of the widget: the action serves it as a window of its own, the
// entry in m_keys serves eventFilter() when it is a panel.
QAction* SpacetimeWindow::addKey(const QList<QKeySequence>& keys, std::function<void()> run)
{
    auto* action = new QAction(this);
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    // The connection takes a copy of run; the move into m_keys has to come after it, or a
    // moved-from function would be connected.
    connect(action, &QAction::triggered, this, run);
    addAction(action);
    m_keys.emplace_back(action, std::move(run));
    return action;
}

// Returns the function for the pressed keys, or null for other keys and other kinds of event. The
// pointer leads into m_keys, so it is good only until another key is added.
const std::function<void()>* SpacetimeWindow::keyFor(const QEvent* event) const
{
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
        return nullptr;
    // The combination includes the modifiers, so Ctrl+C matches the copy action and a plain C does
    // not.
    const QKeySequence pressed(static_cast<const QKeyEvent*>(event)->keyCombination());
    for (const auto& [action, run] : m_keys)
        if (action->shortcuts().contains(pressed))
            return &run;
    return nullptr;
}

// As a panel, its window shortcuts would be the main window's too, and the
// same keys there would then do nothing at all: its keys are taken here
// instead, before any shortcut, while the focus is inside it.
bool SpacetimeWindow::eventFilter(QObject* watched, QEvent* event)
{
    // As a window of its own the widget leaves its keys to the actions, and the filter lets
    // everything through.
    if (!isWindow()) {
        if (const std::function<void()>* run = keyFor(event)) {
            // A key can arrive twice. Accepting the ShortcutOverride tells Qt to deliver the key
            // as an ordinary press instead of a shortcut; the KeyPress that follows runs the
            // function, so it runs once.
            event->accept();
            if (event->type() == QEvent::KeyPress)
                (*run)();
            // Stopping the event here also keeps the focused widget from acting on it, such as the
            // table view with its own Ctrl+C.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Reuses the owner's window if there is one; pictureWidth then has no effect, since the models are
// built only in the constructor.
SpacetimeWindow* SpacetimeWindow::open(QWidget* owner, double pictureWidth)
{
    // Found inside the owner's panel too.
    auto* window = owner->findChild<SpacetimeWindow*>(QStringLiteral("spacetimeWindow"));
    const bool made = !window;
    if (made)
        window = new SpacetimeWindow(pictureWidth, owner);
    // A host does the presenting itself, so placing, showing and raising apply only to a separate
    // window.
    if (DiagramHost* host = DiagramHost::of(owner)) {
        host->present(*window);
        return window;
    }
    // Placed only when just made, so a window the user has moved keeps its position when it is
    // opened again.
    if (made)
        window->placeBeside(owner->window());
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

void SpacetimeWindow::placeBeside(QWidget* stage)
{
    const QScreen* screen = stage->screen() ? stage->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The placement works on outer frames, while resize() takes the size without decoration: a
    // frame of 708 by 820 gives a window of 700 by 780. move() does take the frame's corner.
    const QRect frame = diagramPlacement(screen->availableGeometry(), stage->frameGeometry(), wantedFrame(),
                                         minimumFrame());
    resize(frame.size() - QSize(DecorationWidth, DecorationHeight));
    move(frame.topLeft());
}

// Sizes of the frame; the title bar and borders are not known before the
// window is first shown, so some room is kept for them.
QSize SpacetimeWindow::wantedFrame() const
{
    return DefaultSize + QSize(DecorationWidth, DecorationHeight);
}

QSize SpacetimeWindow::minimumFrame() const
{
    // Takes the larger of the layout's hint and any minimum set explicitly, in each direction.
    return minimumSizeHint().expandedTo(minimumSize()) + QSize(DecorationWidth, DecorationHeight);
}

void SpacetimeWindow::lessonFrame(LessonId lesson, long frame)
{
    follow(lesson, frame);
}

// Handles each animation frame. Lesson and frame are stored even when the window is hidden, so
// that showEvent() and the copy functions can bring the rest up to date from them.
void SpacetimeWindow::follow(LessonId lesson, long frame)
{
    const LessonModel* model = &m_models[std::size_t(lesson)];
    const bool newLesson = model != m_lesson;
    m_lesson = model;
    m_frame = frame;
    if (!isVisible())
        return; // caught up when shown
    if (newLesson)
        showFrameNames();
    m_view->setLesson(m_lesson, m_frame);
    // The selection is an index into one lesson's events and would point at an unrelated event in
    // the next lesson.
    if (newLesson)
        m_view->setSelected(-1);
    // The table comes after the selection is cleared: its reset runs showSelectionInTable(), which
    // would otherwise look up the old lesson's index.
    m_table->show(m_lesson, m_frame);
}

// Unlike follow(), this updates the view and the table even while the window is hidden.
void SpacetimeWindow::showLessonFrame(LessonId lesson, long frame)
{
    m_lesson = &m_models[std::size_t(lesson)];
    m_frame = frame;
    showFrameNames();
    m_view->setLesson(m_lesson, m_frame);
    m_table->show(m_lesson, m_frame);
}

void SpacetimeWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    showFrameNames();
    // Has to be read before setLesson(), after which the two would no longer differ. It tells
    // whether the lesson changed while the window was hidden.
    const bool otherLesson = m_view->lessonShown() != m_lesson;
    m_view->setLesson(m_lesson, m_frame);
    if (otherLesson)
        m_view->setSelected(-1);
    m_table->show(m_lesson, m_frame);
}

void SpacetimeWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    // Inside another window these shortcuts would clash with that window's own, so the actions are
    // enabled only while this is a window. The filter still works then: it reads the key lists of
    // disabled actions and calls the functions directly.
    if (event->type() == QEvent::ParentChange)
        for (const auto& key : m_keys)
            key.first->setEnabled(isWindow());
    QWidget::changeEvent(event);
}

void SpacetimeWindow::retranslate()
{
    setWindowTitle(tr("Diagramme d'espace-temps"));
    m_frameTitle->setText(tr("Référentiel :"));
    m_otherAxes->setText(tr("Axes de l'autre référentiel"));
    m_options->retranslate();
    m_hyperbolae->setText(m_options->hyperbolae()->text());
    m_hyperbolae->setToolTip(m_options->hyperbolae()->toolTip());
    m_simultaneity->setText(m_options->simultaneity()->text());
    m_simultaneity->setToolTip(m_options->simultaneity()->toolTip());
    m_view->setSelected(m_view->selected()); // its tooltip in the new language
    m_large->setText(tr("Grand affichage"));
    m_large->setToolTip(tr("Texte et traits à la taille d'un projecteur (Ctrl+plus, Ctrl+moins, Ctrl+0)"));
    if (auto* split = findChild<QSplitter*>(QStringLiteral("spacetimeSplit")))
        DividerKeys::name(split, 1, tr("Séparateur entre le diagramme et le tableau"));
    m_tableTitle->setText(tr("<b>Événements</b>"));
    m_tableView->setAccessibleName(tr("Événements"));
    m_copy->setText(tr("Copier le tableau"));
    m_copyCsv->setText(tr("Copier en CSV"));
    m_copyCsv->setToolTip(tr("Le tableau pour un tableur : virgules entre les colonnes, point décimal"));
    m_save->setText(tr("Enregistrer le diagramme…"));
    showFrameNames();
    m_table->retranslate();
}

void SpacetimeWindow::showFrameNames()
{
    // Before any lesson has arrived, the first model supplies the names, so the buttons and the
    // units label are not blank.
    const LessonModel& lesson = m_lesson ? *m_lesson : m_models[0];
    const Units& units = lesson.units;
    m_rest->setText(QCoreApplication::translate("Spacetime", units.restName));
    m_moving->setText(QCoreApplication::translate("Spacetime", units.movingName));
    m_lessonUnits->setText(unitsText(lesson));
    const QString notes = notesText(lesson);
    m_notes->setText(notes.isEmpty() ? QString() : tr("À savoir : %1").arg(notes));
    // A lesson without notes hides the label, which then takes no room between the diagram and the
    // table.
    m_notes->setVisible(!notes.isEmpty());
}

// Switches the frame of reference. The table is sorted for the new frame at once, while the
// diagram may take a moment to turn.
void SpacetimeWindow::showFrame(Referential frame, bool animated)
{
    m_chosen = frame;
    m_table->setFrame(frame);
    // showFrame() is itself called by this button's toggled signal, so checking it from here must
    // stay silent.
    const QSignalBlocker block(m_rest);
    (frame == Referential::Rest ? m_rest : m_moving)->setChecked(true);
    const double target = frame == Referential::Rest ? 0.0 : 1.0;
    m_turn->stop();
    // Read after the stop, so that a choice made during a turn continues from the position on
    // screen instead of jumping to an end.
    const double from = m_view->fraction();
    if (!animated || from == target) {
        m_view->setFraction(target);
        return;
    }
    m_turn->setStartValue(from);
    m_turn->setEndValue(target);
    // The speed stays the same for partial turns: from 0.4 to 1 takes 500 × 0.6 = 300 ms.
    m_turn->setDuration(int(std::lround(TurnMilliseconds * std::fabs(target - from))));
    m_turn->start();
}

double SpacetimeWindow::zoom() const
{
    return m_view->zoom();
}

double SpacetimeWindow::projectorZoom() const
{
    // Text at least 18 pixels high, as a class reads it from the back row.
    const int pixels = QFontInfo(QApplication::font()).pixelSize();
    // A 12-pixel font gives 18 / 12 = 1.5. A font of 18 pixels or more gives 1, so this never
    // shrinks the text, and max() keeps the divisor above zero.
    return std::clamp(ProjectorTextPixels / std::max(1, pixels), 1.0, SpacetimeDiagramView::MaxZoom);
}

void SpacetimeWindow::setZoom(double zoom)
{
    m_view->setZoom(zoom);
    m_tableView->setFont(SpacetimeDiagramView::zoomedFont(QApplication::font(), m_view->zoom()));
    sizeNameColumn();
    keepThreeRows();
    const QSignalBlocker block(m_large);
    m_large->setChecked(m_view->zoom() >= projectorZoom() && m_view->zoom() > 1);
}

void SpacetimeWindow::wheelEvent(QWheelEvent* event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        // Qt reports 120 for a notch of an ordinary wheel, so -240 means two steps down and
        // divides the zoom by 1.25 twice.
        const int steps = event->angleDelta().y() / 120;
        if (steps != 0)
            setZoom(zoom() * std::pow(ZoomStep, steps));
        // Accepted even when no step was made, so a Ctrl+wheel event never goes on to a parent
        // widget.
        event->accept();
        return;
    }
    QWidget::wheelEvent(event);
}

void SpacetimeWindow::selectEvent(int event)
{
    m_view->setSelected(event);
    showSelectionInTable();
}

void SpacetimeWindow::showSelectionInTable()
{
    // An event that is selected but not reached yet has no row. This runs again after each reset,
    // so its row is selected as soon as it appears.
    const int row = m_view->selected() < 0 ? -1 : m_table->rowOf(m_view->selected());
    if (row < 0)
        m_tableView->clearSelection();
    else
        m_tableView->selectRow(row);
}

void SpacetimeWindow::setOtherAxes(bool shown)
{
    // Callable from the check box and from code alike; the block keeps the box from calling back.
    const QSignalBlocker block(m_otherAxes);
    m_otherAxes->setChecked(shown);
    m_view->setOtherAxes(shown);
}

QString SpacetimeWindow::tableText() const
{
    // The table may lag behind while the window is hidden, so it is brought to the stored lesson
    // and frame first.
    m_table->show(m_lesson, m_frame);
    return m_table->text();
}

void SpacetimeWindow::copyTable() const
{
    // Plain text for a document, CSV for a spreadsheet that asks for it.
    auto* data = new QMimeData;
    data->setText(tableText());
    // Relies on tableText() having just updated the table, so both formats hold the same rows.
    data->setData(QStringLiteral("text/csv"), m_table->csv().toUtf8());
    // The clipboard takes ownership of the data, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(data);
}

void SpacetimeWindow::copyTableCsv() const
{
    m_table->show(m_lesson, m_frame);
    auto* data = new QMimeData;
    const QString csv = m_table->csv();
    // The CSV is also set as plain text, so programs that do not ask for text/csv paste the commas
    // too.
    data->setText(csv);
    data->setData(QStringLiteral("text/csv"), csv.toUtf8());
    QGuiApplication::clipboard()->setMimeData(data);
}

void SpacetimeWindow::sizeNameColumn()
{
    // As wide as the longest name, up to about 22 characters; longer names wrap.
    const QFontMetrics fm = m_tableView->fontMetrics();
    // The heading sets the least width asked for. Each name adds two average characters of margin:
    // at 7 pixels a character, a name of 100 pixels asks for 114, and the limit is 154.
    int widest = m_tableView->horizontalHeader()->sectionSizeHint(0);
    for (int r = 0; r < m_table->rowCount(); ++r)
        widest = std::max(widest, fm.horizontalAdvance(m_table->index(r, 0).data().toString()) + 2 * fm.averageCharWidth());
    m_tableView->horizontalHeader()->resizeSection(0, std::min(widest, fm.averageCharWidth() * 22));
}

void SpacetimeWindow::keepThreeRows()
{
    // Its header and three rows, as tall as their names wrap, and the
    // scroll bar under them; the panel never shorter.
    m_tableView->resizeRowsToContents();
    const QHeaderView* rows = m_tableView->verticalHeader();
    int height = m_tableView->horizontalHeader()->sizeHint().height() + 2 * m_tableView->frameWidth() +
                 m_tableView->horizontalScrollBar()->sizeHint().height();
    for (int r = 0; r < 3; ++r)
        height += r < m_table->rowCount() ? rows->sectionSize(r) : rows->defaultSectionSize();
    m_tableView->setMinimumHeight(height);
    m_panel->setMinimumHeight(height + m_panel->horizontalScrollBar()->sizeHint().height());
}

namespace {
// The spacing of two rockets in their own frame, where they are at rest.
double restSpacing(const LessonModel& m, const char* from, const char* to)
{
    // Reading each line at its start is enough: a rocket at rest in the moving frame has the same
    // x′ all along its worldline. A name that is not found leaves its end at 0.
    double a = 0, b = 0;
    for (const Worldline& w : m.worldlines) {
        if (std::string(w.name) == from)
            a = m.in(Referential::Moving, w.from).x;
        if (std::string(w.name) == to)
            b = m.in(Referential::Moving, w.from).x;
    }
    return b - a;
}

// Names are compared in their untranslated form and must match the model's spelling exactly. Gives
// null when there is no such worldline; otherwise the pointer leads into the model and lives no
// longer than it.
const Worldline* named(const LessonModel& m, const char* name)
{
    for (const Worldline& w : m.worldlines)
        if (std::string(w.name) == name)
            return &w;
    return nullptr;
}
} // namespace

QString SpacetimeWindow::notesText(const LessonModel& lesson) const
{
    const QLocale locale;
    switch (lesson.lesson) {
    case LessonId::TimeDilation: {
        // B's reading and the train clock's at the last meeting.
        const SpacetimeEvent& atB = lesson.events.back();
        const Worldline* train = named(lesson, "Horloge du train (front)");
        const Worldline* b = named(lesson, "Horloge B");
        if (!train || !b)
            return {};
        return tr("Les aiguilles sont schématiques : dans l'animation, celles des horloges A et B tournent 4 fois plus "
                  "vite que celle du train, alors que les lectures disent %1 s contre %2 s (rapport %1 : %2). "
                  "L'option « Aiguilles étalonnées » du menu Affichage les fait tourner au rythme des lectures.")
            .arg(bridge::numberText(lesson.reading(*b, atB), locale, 1), bridge::numberText(lesson.reading(*train, atB), locale, 1));
    }
    case LessonId::TrainReference: {
        // What B reads at the instant of the train when A passes Bob: on B's
        // worldline, where the train's time is zero.
        const Worldline* b = named(lesson, "Horloge B");
        if (!b)
            return {};
        const double x = b->from.x; // B is at rest on the rails
        const double t0 = lesson.in(Referential::Moving, {0, x}).t;
        const double t1 = lesson.in(Referential::Moving, {1, x}).t;
        const double reading = -t0 / (t1 - t0);
        return tr("Les aiguilles sont schématiques : dans l'animation, l'horloge B tourne plus vite que celle de Bob "
                  "et part de zéro, alors qu'elle indique déjà %1 s quand A passe devant Bob. L'option « Aiguilles "
                  "étalonnées » du menu Affichage fait tourner chaque aiguille au rythme de sa lecture, B partant de %1 s.")
            .arg(bridge::numberText(reading, locale, 1));
    }
    case LessonId::MovingLength: {
        const Worldline* front = named(lesson, "Front du train");
        const Worldline* rear = named(lesson, "Arrière du train");
        if (!front || !rear || lesson.events.size() < 2)
            return {};
        const double drawn = front->from.x - rear->from.x;
        const double speed = (front->to.x - front->from.x) / (front->to.t - front->from.t);
        const double measured = speed * (lesson.events.back().rest.t - lesson.events.front().rest.t);
        return tr("L'horloge s'arrête un rayon de nez avant la fin du train : le train dessiné mesure %1 m, la leçon "
                  "en conclut %2 m.")
            .arg(bridge::numberText(drawn, locale, 1), bridge::numberText(measured, locale, 1));
    }
    case LessonId::SimultaneityRockets:
    case LessonId::SimultaneityLab: {
        const double own = restSpacing(m_models[std::size_t(LessonId::SimultaneityRockets)], "Vaisseau arrière",
                                       "Vaisseau central");
        const double lab = restSpacing(m_models[std::size_t(LessonId::SimultaneityLab)], "Vaisseau arrière",
                                       "Vaisseau central");
        return tr("Les cas 1 et 2 ne sont pas une même expérience vue de deux référentiels : l'écart des vaisseaux "
                  "dans leur propre référentiel y vaut %1 c·u dans le cas 1 et %2 c·u dans le cas 2.")
            .arg(bridge::numberText(own, locale, 1), bridge::numberText(lab, locale, 1));
    }
    case LessonId::SimultaneityClassical: {
        // The signals' speeds in the laboratory, where the picture adds them to the rocket's.
        double forward = 0, backward = 0;
        for (const Worldline& w : lesson.worldlines)
            if (w.kind == WorldlineKind::Signal && w.to.t > w.from.t) {
                const double speed = (w.to.x - w.from.x) / (w.to.t - w.from.t) / lesson.boost.c();
                (speed > 0 ? forward : backward) = std::fabs(speed);
            }
        return tr("Image galiléenne, sans relativité : les vitesses s'ajoutent, le signal vers l'avant va à %1 c "
                   "et le signal vers l'arrière à %2 c dans le référentiel labo.")
                    .arg(bridge::numberText(forward, locale, 2), bridge::numberText(backward, locale, 2));
    }
    default:
        return {};
    }
}

QString SpacetimeWindow::unitsText(const LessonModel& lesson)
{
    const QLocale locale;
    const std::string distance = lesson.units.distance;
    QString text;
    if (distance == "m")
        text = tr("Temps en secondes (s), positions en mètres (m).");
    else if (distance == "c·s")
        text = tr("Temps en secondes (s), positions en secondes-lumière (c·s) : la distance que la lumière parcourt "
                  "en une seconde, de sorte que c = 1.");
    else
        text = tr("Temps en u, l'unité de temps de la leçon (une image de l'animation dure %1 u) ; positions en "
                  "c·u, la distance que la lumière parcourt en 1 u, de sorte que c = 1.")
                   .arg(bridge::numberText(lesson.mapping.timePerFrame, locale));
    return text;
}

QImage SpacetimeWindow::diagramImage(const QSize& size) const
{
    // A new QImage has undefined pixels, so render() has to cover the whole rectangle.
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    m_view->render(p, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

QByteArray SpacetimeWindow::diagramData(bool svg) const
{
    // At least the view's size hint, so a small panel or a view not laid out yet still gives a
    // picture of usable size.
    const QSize size = m_view->size().expandedTo(m_view->sizeHint());
    if (!svg)
        return HandoutSaver::png(diagramImage(size));
    // The SVG is drawn by the same render() call on the same rectangle as the PNG, so the two have
    // the same layout.
    return HandoutSaver::svg(size, windowTitle(),
                             [&](QPainter& p) { m_view->render(p, QRectF(QPointF(0, 0), QSizeF(size))); });
}

QString SpacetimeWindow::saveDiagram(const QString& path) const
{
    // The suffix alone picks the format, in either case: .svg and .SVG give SVG, anything else
    // gives PNG.
    const bool svg = QFileInfo(path).suffix().compare(QStringLiteral("svg"), Qt::CaseInsensitive) == 0;
    // An empty path skips the drawing. The result is the reason for a failure, and saveDiagramAs()
    // takes an empty one as success.
    return HandoutSaver::write(path.isEmpty() ? QByteArray() : diagramData(svg), path);
}

// The handouts' own dialog: the suffix is added before the name is checked,
// so an existing file is never replaced unasked.
void SpacetimeWindow::saveDiagramAs()
{
    const HandoutDialog::Choice choice = HandoutDialog::ask(this, HandoutDialog::Subject::Diagram);
    if (choice.path.isEmpty())
        return; // cancelled: nothing written
    const QString failure = saveDiagram(choice.path);
    if (!failure.isEmpty())
        QMessageBox::warning(this, tr("Enregistrer le diagramme"),
                             tr("Le diagramme n'a pas été enregistré.") + QLatin1Char('\n') + failure);
}
