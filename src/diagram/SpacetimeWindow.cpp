#include "diagram/SpacetimeWindow.h"

#include "diagram/SpacetimeDiagramView.h"
#include "diagram/SpacetimeEventsTable.h"
#include "diagram/SpacetimePicture.h"
#include "handout/HandoutDialog.h"
#include "handout/HandoutSaver.h"
#include "platform/WindowLossWatch.h"
#include "spacetime/LessonFrames.h"
#include "spacetime/LessonModels.h"

#include <QAction>
#include <QBuffer>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QSvgGenerator>
#include <QTableView>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <cmath>

using namespace spacetime;

namespace {
constexpr int TurnMilliseconds = 500;
const QSize DefaultSize(700, 780);
} // namespace

SpacetimeWindow::SpacetimeWindow(double pictureWidth, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_view(new SpacetimeDiagramView)
    , m_table(new SpacetimeEventsTable(this))
    , m_tableView(new QTableView)
    , m_rest(new QRadioButton)
    , m_moving(new QRadioButton)
    , m_otherAxes(new QCheckBox)
    , m_copy(new QPushButton)
    , m_save(new QPushButton)
    , m_frameTitle(new QLabel)
    , m_tableTitle(new QLabel)
    , m_lessonUnits(new QLabel)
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

    connect(m_copy, &QPushButton::clicked, this, [this] { copyTable(); });
    connect(m_save, &QPushButton::clicked, this, [this] { saveDiagramAs(); });

    // Ctrl+C copies the table while this window has the focus; the main
    // window's Ctrl+C still copies the picture there.
    auto* copyKey = new QAction(this);
    copyKey->setShortcut(QKeySequence::Copy);
    copyKey->setShortcutContext(Qt::WindowShortcut);
    connect(copyKey, &QAction::triggered, this, [this] { copyTable(); });
    addAction(copyKey);

    auto* controls = new QHBoxLayout;
    controls->addWidget(m_frameTitle);
    controls->addWidget(m_rest);
    controls->addWidget(m_moving);
    controls->addSpacing(12);
    controls->addWidget(m_otherAxes);
    controls->addStretch(1);

    m_tableView->setModel(m_table);
    m_tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tableView->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_tableView->verticalHeader()->hide();
    // The table's own copy would take only the current cell.
    m_tableView->setContextMenuPolicy(Qt::NoContextMenu);

    auto* tableBox = new QWidget;
    auto* tableLayout = new QVBoxLayout(tableBox);
    tableLayout->setContentsMargins(0, 0, 0, 0);
    auto* tableTitle = new QHBoxLayout;
    tableTitle->addWidget(m_tableTitle);
    tableTitle->addWidget(m_lessonUnits, 1);
    tableTitle->addWidget(m_copy);
    tableTitle->addWidget(m_save);
    tableLayout->addLayout(tableTitle);
    tableLayout->addWidget(m_tableView);

    auto* split = new QSplitter(Qt::Vertical);
    split->addWidget(m_view);
    split->addWidget(tableBox);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);
    split->setChildrenCollapsible(false);
    split->setSizes({460, 200});

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(controls);
    layout->addWidget(split, 1);

    m_turn->setDuration(TurnMilliseconds);
    m_turn->setEasingCurve(QEasingCurve::InOutSine);
    connect(m_turn, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { m_view->setFraction(value.toDouble()); });

    resize(DefaultSize);
    retranslate();
    LessonFrames::addObserver(this);
    if (const auto last = LessonFrames::last())
        follow(last->lesson, last->frame);
}

SpacetimeWindow::~SpacetimeWindow()
{
    LessonFrames::removeObserver(this);
    // The child widgets outlive the models while QWidget closes them.
    m_table->show(nullptr, 0);
    m_view->setLesson(nullptr, 0);
}

QAction* SpacetimeWindow::addMenuEntry(QMenu* menu, QWidget* owner, std::function<double()> pictureWidth)
{
    QAction* action = menu->addAction(tr("Diagramme d'espace-temps"));
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    connect(action, &QAction::triggered, menu, [owner, pictureWidth] { open(owner, pictureWidth()); });
    return action;
}

SpacetimeWindow* SpacetimeWindow::open(QWidget* owner, double pictureWidth)
{
    auto* window = owner->findChild<SpacetimeWindow*>(QStringLiteral("spacetimeWindow"), Qt::FindDirectChildrenOnly);
    if (!window)
        window = new SpacetimeWindow(pictureWidth, owner);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

void SpacetimeWindow::lessonFrame(LessonId lesson, long frame)
{
    follow(lesson, frame);
}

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
    m_table->show(m_lesson, m_frame);
}

void SpacetimeWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    showFrameNames();
    m_view->setLesson(m_lesson, m_frame);
    m_table->show(m_lesson, m_frame);
}

void SpacetimeWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void SpacetimeWindow::retranslate()
{
    setWindowTitle(tr("Diagramme d'espace-temps"));
    m_frameTitle->setText(tr("Référentiel :"));
    m_otherAxes->setText(tr("Axes de l'autre référentiel"));
    m_tableTitle->setText(tr("<b>Événements</b>"));
    m_tableView->setAccessibleName(tr("Événements"));
    m_copy->setText(tr("Copier le tableau"));
    m_save->setText(tr("Enregistrer le diagramme…"));
    showFrameNames();
    m_table->retranslate();
}

void SpacetimeWindow::showFrameNames()
{
    const LessonModel& lesson = m_lesson ? *m_lesson : m_models[0];
    const Units& units = lesson.units;
    m_rest->setText(QCoreApplication::translate("Spacetime", units.restName));
    m_moving->setText(QCoreApplication::translate("Spacetime", units.movingName));
    const QString time = QCoreApplication::translate("Spacetime", units.time);
    const QString distance = QCoreApplication::translate("Spacetime", units.distance);
    m_lessonUnits->setText(lesson.boost.c() == 1.0 ? tr("temps en %1, positions en %2 (c = 1)").arg(time, distance)
                                                   : tr("temps en %1, positions en %2").arg(time, distance));
}

void SpacetimeWindow::showFrame(Referential frame, bool animated)
{
    m_chosen = frame;
    const QSignalBlocker block(m_rest);
    (frame == Referential::Rest ? m_rest : m_moving)->setChecked(true);
    const double target = frame == Referential::Rest ? 0.0 : 1.0;
    m_turn->stop();
    const double from = m_view->fraction();
    if (!animated || from == target) {
        m_view->setFraction(target);
        return;
    }
    m_turn->setStartValue(from);
    m_turn->setEndValue(target);
    m_turn->setDuration(int(std::lround(TurnMilliseconds * std::fabs(target - from))));
    m_turn->start();
}

void SpacetimeWindow::setOtherAxes(bool shown)
{
    const QSignalBlocker block(m_otherAxes);
    m_otherAxes->setChecked(shown);
    m_view->setOtherAxes(shown);
}

QString SpacetimeWindow::tableText() const
{
    m_table->show(m_lesson, m_frame);
    return m_table->text();
}

void SpacetimeWindow::copyTable() const
{
    QGuiApplication::clipboard()->setText(tableText());
}

QImage SpacetimeWindow::diagramImage(const QSize& size) const
{
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    m_view->render(p, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

QByteArray SpacetimeWindow::diagramData(bool svg) const
{
    const QSize size = m_view->size().expandedTo(m_view->sizeHint());
    if (!svg)
        return HandoutSaver::png(diagramImage(size));
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(size);
    generator.setViewBox(QRect(QPoint(0, 0), size));
    generator.setTitle(windowTitle());
    QPainter p;
    if (!p.begin(&generator))
        return QByteArray();
    m_view->render(p, QRectF(QPointF(0, 0), QSizeF(size)));
    p.end();
    return data;
}

QString SpacetimeWindow::saveDiagram(const QString& path) const
{
    const bool svg = QFileInfo(path).suffix().compare(QStringLiteral("svg"), Qt::CaseInsensitive) == 0;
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
