#include "labwindow/LabActivityDialog.h"

#include "activity/Mistake.h"
#include "activity/ResultsFile.h"
#include "activity/Shown.h"
#include "handout/HandoutDialog.h"
#include "handout/HandoutSaver.h"
#include "labwindow/LabDiagramView.h"
#include "labwindow/LabSceneView.h"
#include "labwindow/LabText.h"
#include "labwindow/LaboratoryWindow.h"
#include "platform/Announcer.h"

#include <QButtonGroup>
#include <QHideEvent>
#include <QShowEvent>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// Catches a click in the diagram while a place is asked, before the event
// placer sees it.
class DiagramClicks : public QObject {
public:
    DiagramClicks(QObject* owner, LabDiagramView* diagram, std::function<bool()> asking,
                  std::function<void(double, double)> chosen)
        : QObject(owner)
        , m_diagram(diagram)
        , m_asking(std::move(asking))
        , m_chosen(std::move(chosen))
    {
        diagram->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (watched != m_diagram
            || (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
            || !m_asking())
            return false;
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseMove)
            return true;
        if (event->type() != QEvent::MouseButtonRelease)
            return false;
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        const laboratory::LabPlot plot = m_diagram->plot();
        m_chosen(plot.tAt(mouse->position().y()), plot.xAt(mouse->position().x()));
        return true;
    }

private:
    LabDiagramView* m_diagram;
    std::function<bool()> m_asking;
    std::function<void(double, double)> m_chosen;
};

} // namespace

// Boxes over the scene's clock faces, readings and time while a question
// waits, so that the picture does not give the answer away. Painted after
// the scene in the same pass, over what it has just drawn.
class LabActivityDialog::ReadingCovers : public QWidget {
public:
    explicit ReadingCovers(LabSceneView* scene)
        : QWidget(scene)
        , m_scene(scene)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        scene->installEventFilter(this);
        setGeometry(scene->rect());
        hide();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_scene && event->type() == QEvent::Resize)
            setGeometry(m_scene->rect());
        return false;
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Dark grey under white: 7.5:1.
        const QColor ground(0x4a, 0x4a, 0x4a);
        painter.setPen(Qt::NoPen);
        painter.setBrush(ground);
        auto cover = [&](const QRectF& box) {
            if (box.isEmpty())
                return;
            painter.setPen(Qt::NoPen);
            painter.drawRoundedRect(box.adjusted(-2, -2, 2, 2), 3, 3);
            painter.setPen(Qt::white);
            painter.drawText(box, Qt::AlignCenter, QStringLiteral("?"));
        };
        cover(m_scene->shownTimeBox());
        for (const LabSceneView::ShownClock& clock : m_scene->shownClocks()) {
            cover(clock.face);
            cover(clock.readingBox);
        }
    }

private:
    LabSceneView* m_scene;
};

namespace {

bool placeKind(activity::Kind kind)
{
    return kind == activity::Kind::Spot || kind == activity::Kind::Line;
}

QString scenarioName(const LaboratoryWindow& window)
{
    if (!window.file().isEmpty())
        return QFileInfo(window.file()).fileName();
    if (!window.builtInName().isEmpty())
        return window.builtInName();
    return window.scenario() ? window.scenario()->title.fr : QString();
}

} // namespace

LabActivityDialog::LabActivityDialog(LaboratoryWindow* window)
    : QDialog(window)
    , m_window(window)
    , m_run(std::make_unique<LabActivityRun>(*window->scenario(), scenarioName(*window)))
    , m_pages(new QStackedWidget)
    , m_title(new QLabel)
    , m_progress(new QLabel)
    , m_question(new QLabel)
    , m_kinds(new QStackedWidget)
    , m_numberLabel(new QLabel)
    , m_number(new QLineEdit)
    , m_orderPage(new QWidget)
    , m_orderGrid(new QGridLayout)
    , m_orderHint(new QLabel)
    , m_choicePage(new QWidget)
    , m_choiceLayout(new QVBoxLayout(m_choicePage))
    , m_choices(new QButtonGroup(this))
    , m_pointHint(new QLabel)
    , m_pointTLabel(new QLabel)
    , m_pointXLabel(new QLabel)
    , m_pointT(new QLineEdit)
    , m_pointX(new QLineEdit)
    , m_confidenceLabel(new QLabel)
    , m_confidence(new QComboBox)
    , m_verdict(new QLabel)
    , m_submit(new QPushButton)
    , m_retry(new QPushButton)
    , m_next(new QPushButton)
    , m_summaryTitle(new QLabel)
    , m_summary(new QTableWidget)
    , m_studentLabel(new QLabel)
    , m_student(new QLineEdit)
    , m_save(new QPushButton)
    , m_saved(new QLabel)
    , m_close(new QPushButton)
    , m_announcer(new Announcer(this))
    , m_covers(new ReadingCovers(window->scene()))
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(false);
    setAttribute(Qt::WA_DeleteOnClose, false);
    QFont titleFont = m_title->font();
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    for (QLabel* label : {m_question, m_verdict, m_orderHint, m_pointHint, m_saved})
        label->setWordWrap(true);
    m_question->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_question->setFocusPolicy(Qt::StrongFocus);
    m_verdict->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_verdict->setFocusPolicy(Qt::StrongFocus);

    // The answer's pages: a number, an order, a choice, a place.
    auto* numberPage = new QWidget;
    auto* numberRow = new QHBoxLayout(numberPage);
    numberRow->setContentsMargins(0, 0, 0, 0);
    numberRow->addWidget(m_numberLabel);
    numberRow->addWidget(m_number, 1);
    m_numberLabel->setBuddy(m_number);
    auto* orderColumn = new QVBoxLayout(m_orderPage);
    orderColumn->setContentsMargins(0, 0, 0, 0);
    orderColumn->addLayout(m_orderGrid);
    orderColumn->addWidget(m_orderHint);
    m_choiceLayout->setContentsMargins(0, 0, 0, 0);
    auto* pointPage = new QWidget;
    auto* pointGrid = new QGridLayout(pointPage);
    pointGrid->setContentsMargins(0, 0, 0, 0);
    pointGrid->addWidget(m_pointHint, 0, 0, 1, 4);
    pointGrid->addWidget(m_pointTLabel, 1, 0);
    pointGrid->addWidget(m_pointT, 1, 1);
    pointGrid->addWidget(m_pointXLabel, 1, 2);
    pointGrid->addWidget(m_pointX, 1, 3);
    m_pointTLabel->setBuddy(m_pointT);
    m_pointXLabel->setBuddy(m_pointX);
    m_kinds->addWidget(numberPage);
    m_kinds->addWidget(m_orderPage);
    m_kinds->addWidget(m_choicePage);
    m_kinds->addWidget(pointPage);
    for (int i = 1; i <= 5; ++i)
        m_confidence->addItem(QString(), i);
    m_confidenceLabel->setBuddy(m_confidence);

    auto* stepPage = new QWidget;
    auto* stepColumn = new QVBoxLayout(stepPage);
    stepColumn->addWidget(m_progress);
    stepColumn->addWidget(m_question);
    stepColumn->addWidget(m_kinds);
    auto* confidenceRow = new QHBoxLayout;
    confidenceRow->addWidget(m_confidenceLabel);
    confidenceRow->addWidget(m_confidence, 1);
    stepColumn->addLayout(confidenceRow);
    stepColumn->addWidget(m_verdict, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_submit);
    buttons->addWidget(m_retry);
    buttons->addWidget(m_next);
    stepColumn->addLayout(buttons);

    auto* summaryPage = new QWidget;
    auto* summaryColumn = new QVBoxLayout(summaryPage);
    summaryColumn->addWidget(m_summaryTitle);
    summaryColumn->addWidget(m_summary, 1);
    auto* studentRow = new QHBoxLayout;
    studentRow->addWidget(m_studentLabel);
    studentRow->addWidget(m_student, 1);
    studentRow->addWidget(m_save);
    summaryColumn->addLayout(studentRow);
    summaryColumn->addWidget(m_saved);
    auto* closeRow = new QHBoxLayout;
    closeRow->addStretch(1);
    closeRow->addWidget(m_close);
    summaryColumn->addLayout(closeRow);
    m_studentLabel->setBuddy(m_student);
    m_summary->setColumnCount(5);
    m_summary->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_summary->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_summary->verticalHeader()->setVisible(false);
    m_summary->horizontalHeader()->setStretchLastSection(true);
    m_student->setMaxLength(activity::limits::studentCharacters);

    m_pages->addWidget(stepPage);
    m_pages->addWidget(summaryPage);
    auto* column = new QVBoxLayout(this);
    column->addWidget(m_title);
    column->addWidget(m_pages, 1);

    connect(m_submit, &QPushButton::clicked, this, [this] { submit(); });
    connect(m_retry, &QPushButton::clicked, this, [this] { retry(); });
    connect(m_next, &QPushButton::clicked, this, [this] { next(); });
    connect(m_number, &QLineEdit::returnPressed, this, [this] { submit(); });
    connect(m_save, &QPushButton::clicked, this, [this] { save(); });
    connect(m_close, &QPushButton::clicked, this, &QDialog::close);
    connect(m_confidence, &QComboBox::currentIndexChanged, this, [this] { updateButtons(); });
    new DiagramClicks(
        this, window->diagram(),
        [this] { return isVisible() && !m_run->finished() && !m_run->answered() && placeKind(m_run->step().kind); },
        [this](double t, double x) { pointChosen(t, x); });

    m_tableWasShown = !window->eventsView()->isHidden();
    resize(560, 460);
    retranslate();
    showStep();
}

LabActivityDialog::~LabActivityDialog()
{
    showTable(true);
    delete m_covers;
}

activity::Language LabActivityDialog::language() const
{
    return labtext::activityLanguage();
}

QString LabActivityDialog::text(const activity::Text& t) const
{
    return QString::fromStdString(t.in(language()));
}

QString LabActivityDialog::number(double value) const
{
    return QString::fromStdString(activity::fixed(value, 3, language()));
}

std::optional<double> LabActivityDialog::readNumber(const QString& typed) const
{
    const std::optional<double> value = labtext::parse(typed, labtext::language());
    if (!value || std::abs(*value) > activity::limits::answerMagnitude)
        return std::nullopt;
    return value;
}

QString LabActivityDialog::eventName(const std::string& id) const
{
    if (const laboratory::Event* event = m_run->key().event(id))
        return m_run->key().experiment().name(*event).in(labtext::language());
    return QString::fromStdString(id);
}

QString LabActivityDialog::orderText(const activity::Step& step, const std::vector<int>& ranks) const
{
    if (ranks.size() != step.events.size())
        return {};
    std::vector<int> order(ranks.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return ranks[std::size_t(a)] < ranks[std::size_t(b)]; });
    QString result;
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (i > 0)
            result += ranks[std::size_t(order[i])] == ranks[std::size_t(order[i - 1])] ? QStringLiteral(" = ")
                                                                                       : QStringLiteral(" < ");
        result += eventName(step.events[std::size_t(order[i])]);
    }
    return result;
}

QString LabActivityDialog::answerText(const activity::Step& step, const activity::Answer& answer) const
{
    switch (step.kind) {
    case activity::Kind::Number: return number(answer.number);
    case activity::Kind::Order: return orderText(step, answer.ranks);
    case activity::Kind::Choice:
        return answer.choice >= 0 && answer.choice < int(step.choices.size())
            ? text(step.choices[std::size_t(answer.choice)].text)
            : QString();
    case activity::Kind::Spot:
    case activity::Kind::Line: return tr("t = %1, x = %2").arg(number(answer.point.t), number(answer.point.x));
    }
    return {};
}

QString LabActivityDialog::rightText(const activity::Step& step, const activity::Expected& expected) const
{
    if (step.kind == activity::Kind::Choice) {
        QStringList right;
        for (const activity::Choice& choice : step.choices)
            if (choice.right)
                right << text(choice.text);
        return right.join(tr(" ou "));
    }
    if (!expected.ok())
        return text(expected.problem);
    const double tolerance = step.tolerance > 0 ? step.tolerance : 1e-9;
    switch (step.kind) {
    case activity::Kind::Number: return number(expected.right.number);
    case activity::Kind::Order: return orderText(step, activity::Judge::ranks(expected.right.times, tolerance));
    case activity::Kind::Spot:
        return tr("t = %1, x = %2").arg(number(expected.right.point.t), number(expected.right.point.x));
    case activity::Kind::Line:
        return tr("la droite de pente dt/dx = %1 passant par t = %2, x = %3")
            .arg(number(expected.right.slope), number(expected.right.point.t), number(expected.right.point.x));
    case activity::Kind::Choice: break;
    }
    return {};
}

void LabActivityDialog::say(const QString& sentence)
{
    m_announcer->say(sentence);
}

void LabActivityDialog::showTable(bool shown)
{
    if (!m_window)
        return;
    m_window->eventsView()->setVisible(shown && m_tableWasShown);
    if (m_covers) {
        m_covers->setVisible(!shown);
        m_covers->raise();
    }
    // What the views say to screen readers would give the readings away too.
    if (!shown) {
        const QString hidden = tr("Les lectures sont cachées jusqu'à votre réponse.");
        m_window->scene()->setAccessibleDescription(hidden);
        m_window->diagram()->setAccessibleDescription(hidden);
    } else {
        m_window->setTime(m_window->time()); // the moment described again
    }
}

void LabActivityDialog::playToMoment()
{
    if (!m_window || m_run->finished())
        return;
    const activity::Step& step = m_run->step();
    m_window->pause();
    // The other axes shown after the last answer give way to the user's.
    if (m_otherFrameBefore) {
        m_window->chooseOtherFrame(*m_otherFrameBefore);
        m_otherFrameBefore.reset();
    }
    // A place is clicked in the diagram drawn in the step's frame.
    if (placeKind(step.kind) && !step.frame.empty()) {
        const int frame = m_run->key().frame(step.frame);
        if (frame >= 0 && frame != m_window->frame())
            m_window->chooseFrame(frame);
    }
    const activity::Moment& moment = step.moment;
    if (!moment.event.empty()) {
        if (const laboratory::Event* event = m_run->key().event(moment.event))
            m_window->setTime(m_window->observer().fromReference(event->at).t);
    } else {
        // A time of a frame: seen from that frame.
        const int frame = moment.frame.empty() ? m_window->frame() : m_run->key().frame(moment.frame);
        if (frame >= 0 && frame != m_window->frame())
            m_window->chooseFrame(frame);
        m_window->setTime(moment.t);
    }
    showTable(false);
}

void LabActivityDialog::showStep()
{
    if (m_run->finished()) {
        showSummary();
        return;
    }
    m_pages->setCurrentIndex(0);
    const activity::Step& step = m_run->step();
    m_verdict->clear();
    m_verdict->setAccessibleName(QString());
    m_confidence->setCurrentIndex(-1);
    m_number->clear();
    m_pointT->clear();
    m_pointX->clear();

    // The order's ranks, one an event.
    for (QSpinBox* box : m_ranks)
        delete box;
    for (QLabel* label : m_rankLabels)
        delete label;
    m_ranks.clear();
    m_rankLabels.clear();
    if (step.kind == activity::Kind::Order) {
        for (std::size_t i = 0; i < step.events.size(); ++i) {
            auto* label = new QLabel;
            auto* box = new QSpinBox;
            box->setRange(1, int(step.events.size()));
            box->setValue(1);
            label->setBuddy(box);
            m_orderGrid->addWidget(label, int(i), 0);
            m_orderGrid->addWidget(box, int(i), 1);
            m_rankLabels.push_back(label);
            m_ranks.push_back(box);
        }
    }
    // The choices, one radio button each.
    for (QAbstractButton* button : m_choices->buttons()) {
        m_choices->removeButton(button);
        delete button;
    }
    if (step.kind == activity::Kind::Choice) {
        for (std::size_t i = 0; i < step.choices.size(); ++i) {
            auto* button = new QRadioButton;
            m_choices->addButton(button, int(i));
            m_choiceLayout->addWidget(button);
        }
    }
    switch (step.kind) {
    case activity::Kind::Number: m_kinds->setCurrentIndex(0); break;
    case activity::Kind::Order: m_kinds->setCurrentIndex(1); break;
    case activity::Kind::Choice: m_kinds->setCurrentIndex(2); break;
    case activity::Kind::Spot:
    case activity::Kind::Line: m_kinds->setCurrentIndex(3); break;
    }
    retranslate();
    showStepTexts();
    playToMoment();
    m_asked.start();
    updateButtons();
    say(m_progress->text() + QStringLiteral(". ") + m_question->text());
}

void LabActivityDialog::updateButtons()
{
    const bool asking = !m_run->finished() && !m_run->answered();
    m_submit->setEnabled(asking && m_confidence->currentIndex() >= 0);
    m_retry->setVisible(m_run->mayRetry());
    m_next->setEnabled(!m_run->finished() && m_run->answered());
    m_kinds->setEnabled(asking);
    m_confidence->setEnabled(asking);
}

bool LabActivityDialog::submit()
{
    if (m_run->finished() || m_run->answered())
        return false;
    const activity::Step& step = m_run->step();
    activity::Answer answer;
    QString problem;
    switch (step.kind) {
    case activity::Kind::Number:
        if (const std::optional<double> value = readNumber(m_number->text()))
            answer.number = *value;
        else
            problem = tr("Écrivez un nombre, par exemple %1.").arg(number(2.5));
        break;
    case activity::Kind::Order:
        for (QSpinBox* box : m_ranks)
            answer.ranks.push_back(box->value());
        break;
    case activity::Kind::Choice:
        answer.choice = m_choices->checkedId();
        if (answer.choice < 0)
            problem = tr("Choisissez une réponse.");
        break;
    case activity::Kind::Spot:
    case activity::Kind::Line: {
        const std::optional<double> t = readNumber(m_pointT->text());
        const std::optional<double> x = readNumber(m_pointX->text());
        if (t && x)
            answer.point = {*t, *x};
        else
            problem = tr("Écrivez t et x, ou cliquez dans le diagramme.");
        break;
    }
    }
    if (problem.isEmpty() && m_confidence->currentIndex() < 0)
        problem = tr("Dites d'abord si vous êtes sûr(e) de votre réponse, de 1 à 5.");
    if (!problem.isEmpty()) {
        m_verdict->setText(problem);
        m_verdict->setAccessibleName(problem);
        say(problem);
        return false;
    }
    m_run->answer(answer, m_confidence->currentData().toInt(), m_asked.elapsed() / 1000.0);
    reveal();
    return true;
}

QString LabActivityDialog::verdictText() const
{
    const activity::Step& step = m_run->step();
    const activity::Verdict& verdict = m_run->verdict();
    const activity::StepResult& result = m_run->answers().back();
    QStringList lines;
    lines << (verdict.right ? tr("Juste !") : tr("Pas tout à fait."));
    lines << tr("Votre réponse : %1").arg(answerText(step, result.answer));
    lines << tr("La bonne réponse : %1").arg(rightText(step, m_run->expected()));
    if (!verdict.explanation.empty())
        lines << text(verdict.explanation);
    if (!step.explanation.empty())
        lines << text(step.explanation);
    if (m_run->mayRetry())
        lines << tr("Vous pouvez réessayer.");
    return lines.join(QLatin1Char('\n'));
}

void LabActivityDialog::reveal()
{
    const QString shown = verdictText();
    m_verdict->setText(shown);
    m_verdict->setAccessibleName(shown);
    showTable(true);
    showAfter();
    if (m_window)
        m_window->play();
    updateButtons();
    say(shown);
}

// What the step shows once answered: a frame's simultaneity as that frame's
// axes drawn in the diagram (the frame of a Line step's `of`, else the
// step's frame), when the observer is another.
void LabActivityDialog::showAfter()
{
    const activity::Step& step = m_run->step();
    if (!m_window
        || std::find(step.show.begin(), step.show.end(), activity::Show::Simultaneity) == step.show.end())
        return;
    const int frame = m_run->key().frame(step.kind == activity::Kind::Line && !step.of.empty() ? step.of : step.frame);
    if (frame < 0 || frame == m_window->frame() || frame == m_window->otherFrame())
        return;
    if (!m_otherFrameBefore)
        m_otherFrameBefore = m_window->otherFrame();
    m_window->chooseOtherFrame(frame);
}

// The step's texts in the language now chosen, its answer kept.
void LabActivityDialog::showStepTexts()
{
    if (m_run->finished())
        return;
    const activity::Step& step = m_run->step();
    m_progress->setText(tr("Étape %1 sur %2").arg(m_run->current() + 1).arg(m_run->steps()));
    m_question->setText(text(step.question));
    m_question->setAccessibleName(m_question->text());
    for (std::size_t i = 0; i < m_rankLabels.size() && i < step.events.size(); ++i) {
        m_rankLabels[i]->setText(eventName(step.events[i]));
        m_ranks[i]->setAccessibleName(tr("Rang de « %1 »").arg(m_rankLabels[i]->text()));
    }
    for (QAbstractButton* button : m_choices->buttons()) {
        const int i = m_choices->id(button);
        if (i >= 0 && i < int(step.choices.size())) {
            button->setText(text(step.choices[std::size_t(i)].text));
            button->setAccessibleName(button->text());
        }
    }
    if (m_run->answered()) {
        m_verdict->setText(verdictText());
        m_verdict->setAccessibleName(m_verdict->text());
    }
}

void LabActivityDialog::retry()
{
    if (!m_run->mayRetry())
        return;
    m_run->retry();
    m_verdict->clear();
    m_verdict->setAccessibleName(QString());
    m_confidence->setCurrentIndex(-1);
    playToMoment();
    updateButtons();
    say(tr("Nouvel essai. %1").arg(m_question->text()));
}

void LabActivityDialog::next()
{
    if (m_run->finished() || !m_run->answered())
        return;
    m_run->next();
    showStep();
}

void LabActivityDialog::pointChosen(double t, double x)
{
    if (m_run->finished() || m_run->answered() || !placeKind(m_run->step().kind))
        return;
    m_pointT->setText(number(t));
    m_pointX->setText(number(x));
    say(tr("Point choisi : t = %1, x = %2").arg(m_pointT->text(), m_pointX->text()));
}

bool LabActivityDialog::showingSummary() const
{
    return m_pages->currentIndex() == 1;
}

void LabActivityDialog::showSummary()
{
    m_pages->setCurrentIndex(1);
    showTable(true);
    const auto& answers = m_run->answers();
    m_summary->setRowCount(int(answers.size()));
    int right = 0;
    for (int row = 0; row < int(answers.size()); ++row) {
        const activity::StepResult& result = answers[std::size_t(row)];
        const activity::Step& step = m_run->activity().steps[std::size_t(result.step)];
        right += result.right ? 1 : 0;
        const QStringList cells{QString::number(result.step + 1), answerText(step, result.answer),
                                result.right ? tr("oui") : tr("non"), QString::number(result.confidence),
                                QString::number(result.tries)};
        for (int column = 0; column < cells.size(); ++column)
            m_summary->setItem(row, column, new QTableWidgetItem(cells[column]));
    }
    m_summary->resizeColumnsToContents();
    retranslate();
    m_summaryTitle->setText(tr("%1 réponses justes sur %2 étapes.").arg(right).arg(m_run->steps()));
    m_student->setFocus();
    say(m_summaryTitle->text());
}

bool LabActivityDialog::save()
{
    if (m_student->text().trimmed().isEmpty()) {
        m_saved->setText(tr("Écrivez d'abord votre nom."));
        say(m_saved->text());
        m_student->setFocus();
        return false;
    }
    QString folder = HandoutDialog::lastFolder();
    if (m_window && !m_window->file().isEmpty())
        folder = QFileInfo(m_window->file()).absolutePath();
    QString base = m_student->text().trimmed();
    for (QChar& c : base)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':'))
            c = QLatin1Char('-');
    const QString path = QFileDialog::getSaveFileName(
        this, tr("Enregistrer mes réponses"), QDir(folder).filePath(base + QLatin1String(activity::ResultsFile::suffix)),
        tr("Réponses (*%1)").arg(QLatin1String(activity::ResultsFile::suffix)));
    if (path.isEmpty())
        return false;
    HandoutDialog::rememberFolder(QFileInfo(path).absolutePath());
    return saveTo(path).isEmpty();
}

QString LabActivityDialog::saveTo(const QString& path)
{
    const std::string json = activity::ResultsFile::toJson(m_run->results(m_student->text()));
    const QString failure = HandoutSaver::write(QByteArray::fromStdString(json), path);
    m_saved->setText(failure.isEmpty() ? tr("Réponses enregistrées dans %1.").arg(QDir::toNativeSeparators(path))
                                       : failure);
    say(m_saved->text());
    return failure;
}

void LabActivityDialog::retranslate()
{
    const activity::Activity& a = m_run->activity();
    setWindowTitle(tr("Activité — %1").arg(text(a.title)));
    m_title->setText(text(a.title));
    m_numberLabel->setText(tr("&Votre réponse :"));
    m_number->setAccessibleName(tr("Votre réponse"));
    m_orderHint->setText(tr("Donnez à chaque événement son rang : 1 pour le premier ; un même rang pour des "
                            "événements simultanés."));
    m_pointHint->setText(tr("Cliquez dans le diagramme, ou écrivez les coordonnées du point."));
    m_pointTLabel->setText(tr("&t :"));
    m_pointXLabel->setText(tr("&x :"));
    m_pointT->setAccessibleName(tr("Temps t du point"));
    m_pointX->setAccessibleName(tr("Position x du point"));
    m_confidenceLabel->setText(tr("Êt&es-vous sûr(e) ?"));
    m_confidence->setAccessibleName(tr("Êtes-vous sûr(e) ?"));
    const QStringList levels{tr("1 — je devine"), tr("2 — peu sûr(e)"), tr("3 — assez sûr(e)"), tr("4 — sûr(e)"),
                             tr("5 — tout à fait sûr(e)")};
    for (int i = 0; i < levels.size(); ++i)
        m_confidence->setItemText(i, levels[i]);
    m_confidence->setPlaceholderText(tr("Choisissez de 1 à 5"));
    m_submit->setText(tr("&Valider"));
    m_retry->setText(tr("&Réessayer"));
    const bool last = m_run->current() + 1 >= m_run->steps();
    m_next->setText(last ? tr("Voir le &bilan") : tr("Étape &suivante"));
    m_verdict->setAccessibleDescription(tr("Le verdict"));
    m_summary->setHorizontalHeaderLabels(
        {tr("Étape"), tr("Votre réponse"), tr("Juste"), tr("Confiance"), tr("Essais")});
    m_summary->setAccessibleName(tr("Vos réponses"));
    m_studentLabel->setText(tr("Votre &nom :"));
    m_student->setAccessibleName(tr("Votre nom"));
    m_save->setText(tr("&Enregistrer mes réponses…"));
    m_close->setText(tr("&Fermer"));
}

void LabActivityDialog::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        if (showingSummary())
            showSummary();
        else
            showStepTexts();
    }
}

// Closed (or Escape) mid-question, the laboratory shows everything again;
// opened again, the question hides what it is about once more.
void LabActivityDialog::hideEvent(QHideEvent* event)
{
    showTable(true);
    QDialog::hideEvent(event);
}

void LabActivityDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_run->finished() && !m_run->answered())
        showTable(false);
}

QWidget* LabActivityDialog::readingCovers() const
{
    return m_covers;
}
