#include "worksheetwindow/WorksheetDialog.h"

#include "handout/HandoutDialog.h"
#include "handout/HandoutSaver.h"
#include "platform/WindowLossWatch.h"
#include "worksheet/WorksheetPrint.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using worksheet::WorksheetPrint;

WorksheetDialog::WorksheetDialog(Source moments, Source shown, const QString& momentsName, QWidget* parent)
    : QDialog(parent)
    , m_momentsSource(std::move(moments))
    , m_shownSource(std::move(shown))
    , m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
    , m_withAnswers(new QRadioButton(tr("Avec les réponses")))
    , m_withoutAnswers(new QRadioButton(tr("Sans les réponses")))
    , m_keyMoments(new QRadioButton(momentsName))
    , m_shownPicture(new QRadioButton(tr("l'image affichée")))
    , m_paper(new QComboBox)
    , m_print(new QPushButton(tr("Imprimer…")))
    , m_save(new QPushButton(tr("Enregistrer en PDF…")))
{
    setWindowTitle(tr("Fiche d'exercices"));
    // Destroyed from outside, it goes, modality and all: Ctrl+P makes another.
    WindowLossWatch::closeAfterLoss(this);
    m_printer->setPageLayout(WorksheetPrint::pageLayout(WorksheetPrint::paperFor(QLocale::system())));
    m_preview = new QPrintPreviewWidget(m_printer.get(), this);

    auto* answerGroup = new QButtonGroup(this);
    answerGroup->addButton(m_withAnswers);
    answerGroup->addButton(m_withoutAnswers);
    m_withoutAnswers->setChecked(true);
    auto* pictureGroup = new QButtonGroup(this);
    pictureGroup->addButton(m_keyMoments);
    pictureGroup->addButton(m_shownPicture);
    m_keyMoments->setChecked(true);
    m_paper->addItem(tr("A4"), int(QPageSize::A4));
    m_paper->addItem(tr("Letter"), int(QPageSize::Letter));
    m_paper->setCurrentIndex(m_paper->findData(int(WorksheetPrint::paperFor(QLocale::system()))));

    auto* answerRow = new QHBoxLayout;
    answerRow->addWidget(m_withAnswers);
    answerRow->addWidget(m_withoutAnswers);
    answerRow->addStretch();
    auto* pictureRow = new QHBoxLayout;
    pictureRow->addWidget(m_keyMoments);
    pictureRow->addWidget(m_shownPicture);
    pictureRow->addStretch();
    auto* choices = new QFormLayout;
    choices->addRow(tr("Réponses :"), answerRow);
    choices->addRow(tr("Images :"), pictureRow);
    choices->addRow(tr("Papier :"), m_paper);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    buttons->addButton(m_print, QDialogButtonBox::ActionRole);
    buttons->addButton(m_save, QDialogButtonBox::ActionRole);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choices);
    layout->addWidget(m_preview, 1);
    layout->addWidget(buttons);
    resize(720, 820);

    connect(m_preview, &QPrintPreviewWidget::paintRequested, this,
            [this](QPrinter* printer) { WorksheetPrint::render(*printer, content(), answers()); });
    for (QRadioButton* b : {m_withAnswers, m_keyMoments})
        connect(b, &QRadioButton::toggled, this, [this] { refresh(); });
    connect(m_paper, &QComboBox::currentIndexChanged, this, [this] {
        m_printer->setPageLayout(WorksheetPrint::pageLayout(paper()));
        refresh();
    });
    connect(m_print, &QPushButton::clicked, this, [this] { print(); });
    connect(m_save, &QPushButton::clicked, this, [this] { saveAs(); });
}

WorksheetDialog::~WorksheetDialog() = default;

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
    m_paper->setCurrentIndex(std::max(0, m_paper->findData(int(paper))));
}

QPageSize::PageSizeId WorksheetDialog::paper() const
{
    return QPageSize::PageSizeId(m_paper->currentData().toInt());
}

const worksheet::Content& WorksheetDialog::content()
{
    std::optional<worksheet::Content>& chosen = keyMoments() ? m_moments : m_shown;
    if (!chosen) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        chosen = keyMoments() ? m_momentsSource() : m_shownSource();
        QApplication::restoreOverrideCursor();
    }
    return *chosen;
}

void WorksheetDialog::refresh()
{
    m_preview->updatePreview();
}

QString WorksheetDialog::savePdf(const QString& path)
{
    if (path.isEmpty())
        return HandoutSaver::write(QByteArray(), path);
    return HandoutSaver::write(WorksheetPrint::pdf(content(), answers(), paper()), path);
}

void WorksheetDialog::print()
{
    QPrintDialog dialog(m_printer.get(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (!WorksheetPrint::render(*m_printer, content(), answers()))
        QMessageBox::warning(this, tr("Fiche d'exercices"), tr("L'impression n'a pas pu commencer."));
}

// The handouts' own dialog: the suffix is added before the name is checked,
// so an existing file is never replaced unasked.
void WorksheetDialog::saveAs()
{
    const HandoutDialog::Choice choice = HandoutDialog::ask(this, HandoutDialog::Subject::Worksheet);
    if (choice.path.isEmpty())
        return;
    const QString failure = savePdf(choice.path);
    if (!failure.isEmpty())
        QMessageBox::warning(this, tr("Fiche d'exercices"), failure);
}
