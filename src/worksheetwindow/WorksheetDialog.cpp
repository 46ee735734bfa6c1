#include "worksheetwindow/WorksheetDialog.h"

#include "handout/HandoutDialog.h"
#include "handout/HandoutSaver.h"
#include "platform/WindowLossWatch.h"
#include "worksheet/NumberFormat.h"
#include "worksheet/WorksheetHtml.h"
#include "worksheet/WorksheetPrint.h"
#include "worksheetwindow/WorksheetChoices.h"
#include "worksheetwindow/WorksheetPreview.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

using worksheet::WorksheetPrint;

WorksheetDialog::WorksheetDialog(Source moments, Source shown, const QString& momentsName, QWidget* parent,
                                 WorksheetChoices* choices)
    : QDialog(parent)
    , m_momentsSource(std::move(moments))
    , m_shownSource(std::move(shown))
    , m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
    , m_choices(choices ? choices : WorksheetChoices::of(parent ? parent : this))
    , m_withAnswers(new QRadioButton(tr("Avec les réponses")))
    , m_withoutAnswers(new QRadioButton(tr("Sans les réponses")))
    , m_keyMoments(new QRadioButton(momentsName))
    , m_shownPicture(new QRadioButton(tr("l'image affichée")))
    , m_events(new QListWidget)
    , m_decimals(new QSpinBox)
    , m_fractions(new QCheckBox(tr("Fractions exactes (4/3)")))
    , m_inkSaving(new QCheckBox(tr("Économie d'encre")))
    , m_paper(new QComboBox)
    , m_print(new QPushButton(tr("Imprimer…")))
    , m_save(new QPushButton(tr("Enregistrer en PDF…")))
    , m_saveHtml(new QPushButton(tr("Enregistrer en HTML…")))
    , m_close(new QPushButton(tr("Fermer")))
{
    setWindowTitle(tr("Fiche d'exercices"));
    // Destroyed from outside, it goes, modality and all: Ctrl+P makes another.
    WindowLossWatch::closeAfterLoss(this);
    m_printer->setPageLayout(WorksheetPrint::pageLayout(m_choices->paperSize()));
    m_preview = new WorksheetPreview(this);
    m_preview->setAccessibleName(tr("Aperçu de la fiche"));
    m_preview->setFocusPolicy(Qt::StrongFocus);

    auto* answerGroup = new QButtonGroup(this);
    answerGroup->addButton(m_withAnswers);
    answerGroup->addButton(m_withoutAnswers);
    (m_choices->answers()->isChecked() ? m_withAnswers : m_withoutAnswers)->setChecked(true);
    m_withAnswers->setToolTip(tr("Le corrigé sur une page à part, à la fin"));
    auto* pictureGroup = new QButtonGroup(this);
    pictureGroup->addButton(m_keyMoments);
    pictureGroup->addButton(m_shownPicture);
    m_keyMoments->setChecked(true);
    m_events->setAccessibleName(tr("Événements de la fiche"));
    m_events->setVisible(false);
    m_events->setMinimumHeight(60);
    m_decimals->setRange(0, worksheet::NumberFormat::MostDecimals);
    m_decimals->setValue(m_choices->decimalCount());
    m_decimals->setAccessibleName(tr("Décimales"));
    m_fractions->setChecked(m_choices->fractions()->isChecked());
    m_inkSaving->setChecked(m_choices->inkSaving()->isChecked());
    m_inkSaving->setToolTip(tr("Le ciel et le sol en teintes claires"));
    m_paper->addItem(tr("A4"), int(QPageSize::A4));
    m_paper->addItem(tr("Letter"), int(QPageSize::Letter));
    m_paper->setCurrentIndex(m_paper->findData(int(m_choices->paperSize())));
    m_paper->setAccessibleName(tr("Papier"));

    auto* choicesBox = new QVBoxLayout;
    auto* answersBox = new QGroupBox(tr("Réponses"));
    auto* answersLayout = new QVBoxLayout(answersBox);
    answersLayout->addWidget(m_withoutAnswers);
    answersLayout->addWidget(m_withAnswers);
    auto* picturesBox = new QGroupBox(tr("Images"));
    auto* picturesLayout = new QVBoxLayout(picturesBox);
    picturesLayout->addWidget(m_keyMoments);
    picturesLayout->addWidget(m_events, 1);
    picturesLayout->addWidget(m_shownPicture);
    auto* numbers = new QFormLayout;
    numbers->addRow(tr("Décimales :"), m_decimals);
    numbers->addRow(m_fractions);
    numbers->addRow(m_inkSaving);
    numbers->addRow(tr("Papier :"), m_paper);
    choicesBox->addWidget(answersBox);
    choicesBox->addWidget(picturesBox, 1);
    choicesBox->addLayout(numbers);
    choicesBox->addStretch();

    auto* buttons = new QDialogButtonBox;
    buttons->addButton(m_print, QDialogButtonBox::ActionRole);
    buttons->addButton(m_save, QDialogButtonBox::ActionRole);
    buttons->addButton(m_saveHtml, QDialogButtonBox::ActionRole);
    buttons->addButton(m_close, QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* top = new QHBoxLayout;
    auto* side = new QWidget;
    side->setLayout(choicesBox);
    side->setMaximumWidth(320);
    top->addWidget(side);
    top->addWidget(m_preview, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(buttons);
    fitScreen();

    connect(m_withAnswers, &QRadioButton::toggled, this, [this](bool on) {
        m_choices->answers()->setChecked(on);
        refresh();
    });
    connect(m_keyMoments, &QRadioButton::toggled, this, [this](bool on) {
        m_events->setEnabled(on);
        refresh();
    });
    connect(m_decimals, &QSpinBox::valueChanged, this, [this](int value) {
        m_choices->setDecimalCount(value);
        refresh();
    });
    connect(m_fractions, &QCheckBox::toggled, this, [this](bool on) {
        m_choices->fractions()->setChecked(on);
        refresh();
    });
    connect(m_inkSaving, &QCheckBox::toggled, this, [this](bool on) {
        m_choices->inkSaving()->setChecked(on);
        refresh();
    });
    connect(m_paper, &QComboBox::currentIndexChanged, this, [this] {
        m_choices->setPaperSize(paper());
        m_printer->setPageLayout(WorksheetPrint::pageLayout(paper()));
        refresh();
    });
    connect(m_events, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        // No more ticked than the sheet takes: the last tick is undone.
        if (item->checkState() == Qt::Checked && int(chosenEvents().size()) > m_mostEvents) {
            const QSignalBlocker quiet(m_events);
            item->setCheckState(Qt::Unchecked);
            return;
        }
        m_moments.reset();
        if (keyMoments())
            refresh();
    });
    connect(m_print, &QPushButton::clicked, this, [this] { print(); });
    connect(m_save, &QPushButton::clicked, this, [this] { saveAs(false); });
    connect(m_saveHtml, &QPushButton::clicked, this, [this] { saveAs(true); });
}

// Defined here because deleting the owned printer needs the full QPrinter type.
WorksheetDialog::~WorksheetDialog() = default;

// No larger than the screen's free area, whatever the preview would like:
// the preview scrolls, the buttons stay in view.
void WorksheetDialog::fitScreen()
{
    const QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    const QRect free = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    setMaximumSize(free.size());
    resize(fittedSize(free.size(), minimumSizeHint()));
}

QSize WorksheetDialog::fittedSize(const QSize& available, const QSize& least)
{
    const QSize wanted(980, 820);
    const QSize most(available.width() - 40, available.height() - 60);
    return wanted.boundedTo(most).expandedTo(least.boundedTo(most));
}

void WorksheetDialog::offerEvents(const QStringList& names, const std::vector<int>& chosen, int most,
                                  ChosenSource gather)
{
    m_chosenSource = std::move(gather);
    m_mostEvents = most;
    const QSignalBlocker quiet(m_events);
    m_events->clear();
    for (const QString& name : names) {
        auto* item = new QListWidgetItem(name, m_events);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    for (int row : chosen)
        if (QListWidgetItem* item = m_events->item(row))
            item->setCheckState(Qt::Checked);
    m_events->setVisible(true);
    m_events->setToolTip(tr("Les événements de la fiche, %1 au plus").arg(most));
    m_moments.reset();
    if (keyMoments())
        refresh();
}

std::vector<int> WorksheetDialog::chosenEvents() const
{
    std::vector<int> rows;
    for (int r = 0; r < m_events->count(); ++r)
        if (m_events->item(r)->checkState() == Qt::Checked)
            rows.push_back(r);
    return rows;
}

void WorksheetDialog::setChosenEvents(const std::vector<int>& rows)
{
    {
        const QSignalBlocker quiet(m_events);
        for (int r = 0; r < m_events->count(); ++r)
            m_events->item(r)->setCheckState(
                std::find(rows.begin(), rows.end(), r) != rows.end() ? Qt::Checked : Qt::Unchecked);
    }
    m_moments.reset();
    if (keyMoments())
        refresh();
}

void WorksheetDialog::setAnswers(bool shown)
{
    (shown ? m_withAnswers : m_withoutAnswers)->setChecked(true);
}

bool WorksheetDialog::answers() const
{
    return m_withAnswers->isChecked();
}

void WorksheetDialog::setKeyMoments(bool keyMoments)
{
    (keyMoments ? m_keyMoments : m_shownPicture)->setChecked(true);
}

bool WorksheetDialog::keyMoments() const
{
    return m_keyMoments->isChecked();
}

void WorksheetDialog::setPaper(QPageSize::PageSizeId paper)
{
    // A paper that is not in the list gives -1, which becomes 0, the A4 entry.
    m_paper->setCurrentIndex(std::max(0, m_paper->findData(int(paper))));
}

QPageSize::PageSizeId WorksheetDialog::paper() const
{
    return QPageSize::PageSizeId(m_paper->currentData().toInt());
}

void WorksheetDialog::setDecimals(int decimals)
{
    m_decimals->setValue(decimals);
}

void WorksheetDialog::setFractions(bool fractions)
{
    m_fractions->setChecked(fractions);
}

void WorksheetDialog::setInkSaving(bool saving)
{
    m_inkSaving->setChecked(saving);
}

worksheet::Options WorksheetDialog::options() const
{
    worksheet::Options options;
    options.answers = answers();
    options.decimals = m_decimals->value();
    options.fractions = m_fractions->isChecked();
    options.inkSaving = m_inkSaving->isChecked();
    return options;
}

const worksheet::Content& WorksheetDialog::content()
{
    std::optional<worksheet::Content>& chosen = keyMoments() ? m_moments : m_shown;
    if (!chosen) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        chosen = !keyMoments()   ? m_shownSource()
            : m_chosenSource     ? m_chosenSource(chosenEvents())
                                 : m_momentsSource();
        QApplication::restoreOverrideCursor();
    }
    return *chosen;
}

void WorksheetDialog::refresh()
{
    // Gathered when first shown, not when made.
    m_stale = !isVisible();
    if (!m_stale)
        m_preview->setSheet(content(), options(), paper());
}

void WorksheetDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_stale)
        refresh();
}

QString WorksheetDialog::save(const QString& path)
{
    if (path.isEmpty())
        return HandoutSaver::write(QByteArray(), path);
    return HandoutSaver::write(worksheet::sheetBytes(content(), options(), paper(), path), path);
}

void WorksheetDialog::print()
{
    QPrintDialog dialog(m_printer.get(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (!WorksheetPrint::render(*m_printer, content(), options()))
        QMessageBox::warning(this, tr("Fiche d'exercices"), tr("L'impression n'a pas pu commencer."));
}

// The handouts' own dialog: the suffix is added before the name is checked,
// so an existing file is never replaced unasked.
void WorksheetDialog::saveAs(bool html)
{
    const HandoutDialog::Choice choice = HandoutDialog::ask(
        this, html ? HandoutDialog::Subject::WorksheetHtml : HandoutDialog::Subject::Worksheet);
    if (choice.path.isEmpty())
        return;
    const QString failure = save(choice.path);
    if (!failure.isEmpty())
        QMessageBox::warning(this, tr("Fiche d'exercices"), failure);
}
