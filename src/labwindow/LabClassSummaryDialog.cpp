#include "labwindow/LabClassSummaryDialog.h"

#include "activity/Shown.h"
#include "handout/HandoutDialog.h"
#include "handout/HandoutSaver.h"
#include "labwindow/LabText.h"

#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

LabClassSummaryDialog::LabClassSummaryDialog(QWidget* parent)
    : QDialog(parent)
    , m_heading(new QLabel)
    , m_table(new QTableWidget)
    , m_skippedTitle(new QLabel)
    , m_skipped(new QListWidget)
    , m_status(new QLabel)
    , m_choose(new QPushButton)
    , m_saveCsv(new QPushButton)
    , m_close(new QPushButton)
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    m_heading->setWordWrap(true);
    m_status->setWordWrap(true);
    m_table->setColumnCount(7);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->verticalHeader()->setVisible(false);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_skippedTitle->setBuddy(m_skipped);
    auto* column = new QVBoxLayout(this);
    column->addWidget(m_heading);
    column->addWidget(m_table, 3);
    column->addWidget(m_skippedTitle);
    column->addWidget(m_skipped, 1);
    column->addWidget(m_status);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_choose);
    buttons->addStretch(1);
    buttons->addWidget(m_saveCsv);
    buttons->addWidget(m_close);
    column->addLayout(buttons);
    connect(m_choose, &QPushButton::clicked, this, [this] { chooseFolder(); });
    connect(m_saveCsv, &QPushButton::clicked, this, [this] { saveCsv(); });
    connect(m_close, &QPushButton::clicked, this, &QDialog::close);
    resize(820, 520);
    retranslate();
    fill();
}

activity::Language LabClassSummaryDialog::language() const
{
    return labtext::activityLanguage();
}

void LabClassSummaryDialog::chooseFolder()
{
    const QString folder = QFileDialog::getExistingDirectory(
        this, tr("Bilan de la classe : le dossier des réponses"), m_folder.isEmpty() ? HandoutDialog::lastFolder() : m_folder);
    if (!folder.isEmpty())
        showFolder(folder);
}

void LabClassSummaryDialog::showFolder(const QString& folder)
{
    m_folder = folder;
    m_summary = activity::ClassSummary::ofFolder(QFile::encodeName(folder).toStdString());
    m_status->clear();
    fill();
}

void LabClassSummaryDialog::fill()
{
    const activity::Language lang = language();
    auto local = [lang](const activity::Text& t) { return QString::fromStdString(t.in(lang)); };
    auto mean = [lang, this](double value) {
        return std::isnan(value) ? tr("—") : QString::fromStdString(activity::fixed(value, 1, lang));
    };
    if (m_folder.isEmpty())
        m_heading->setText(tr("Choisissez le dossier où sont les fichiers de réponses des élèves."));
    else if (!m_summary.error.empty())
        m_heading->setText(local(m_summary.error));
    else if (m_summary.students.empty())
        m_heading->setText(tr("%1 : aucun fichier de réponses à résumer.").arg(QDir::toNativeSeparators(m_folder)));
    else
        m_heading->setText(tr("« %1 » — élèves : %2").arg(local(m_summary.activity)).arg(m_summary.students.size()));
    m_table->setRowCount(int(m_summary.perStep.size()));
    for (int row = 0; row < int(m_summary.perStep.size()); ++row) {
        const activity::StepSummary& step = m_summary.perStep[std::size_t(row)];
        QStringList given;
        if (step.kind == activity::Kind::Number) {
            for (const activity::Bin& bin : step.histogram)
                if (bin.count > 0)
                    given << tr("%1 à %2 : %3")
                                 .arg(QString::fromStdString(activity::shown(bin.low, lang)),
                                      QString::fromStdString(activity::shown(bin.high, lang)))
                                 .arg(bin.count);
        } else {
            for (const auto& [answer, count] : step.answers)
                given << tr("%1 : %2").arg(QString::fromStdString(answer)).arg(count);
        }
        QStringList mistakes;
        for (const auto& [mistake, count] : step.mistakes)
            mistakes << tr("%1 (%2)").arg(local(activity::mistakeName(mistake))).arg(count);
        const QString share = step.answered
            ? tr("%1 % (%2 sur %3)")
                  .arg(QString::fromStdString(activity::fixed(100 * step.shareRight(), 0, lang)))
                  .arg(step.right)
                  .arg(step.answered)
            : tr("—");
        const QStringList cells{QString::number(step.step + 1),
                                QString::number(step.answered),
                                share,
                                given.join(QStringLiteral(" ; ")),
                                mean(step.meanConfidenceRight),
                                mean(step.meanConfidenceWrong),
                                mistakes.join(QStringLiteral(" ; "))};
        for (int column = 0; column < cells.size(); ++column)
            m_table->setItem(row, column, new QTableWidgetItem(cells[column]));
    }
    m_table->resizeColumnsToContents();
    m_skipped->clear();
    for (const activity::SkippedFile& file : m_summary.skipped)
        m_skipped->addItem(tr("%1 : %2").arg(QString::fromStdString(file.file), local(file.reason)));
    if (m_summary.unread > 0)
        m_skipped->addItem(tr("Fichiers de plus, non lus : %1").arg(m_summary.unread));
    m_saveCsv->setEnabled(!m_summary.perStep.empty());
}

bool LabClassSummaryDialog::saveCsv()
{
    const QString folder = m_folder.isEmpty() ? HandoutDialog::lastFolder() : m_folder;
    const QString path = QFileDialog::getSaveFileName(this, tr("Enregistrer le bilan en CSV"),
                                                      QDir(folder).filePath(tr("bilan.csv")), tr("CSV (*.csv)"));
    if (path.isEmpty())
        return false;
    HandoutDialog::rememberFolder(QFileInfo(path).absolutePath());
    return saveCsvTo(path).isEmpty();
}

QString LabClassSummaryDialog::saveCsvTo(const QString& path)
{
    const QString failure = HandoutSaver::write(QByteArray::fromStdString(m_summary.csv(language())), path);
    m_status->setText(failure.isEmpty() ? tr("Bilan enregistré dans %1.").arg(QDir::toNativeSeparators(path))
                                        : failure);
    return failure;
}

void LabClassSummaryDialog::retranslate()
{
    setWindowTitle(tr("Bilan de la classe"));
    m_table->setHorizontalHeaderLabels({tr("Étape"), tr("Réponses"), tr("Justes"), tr("Réponses données"),
                                        tr("Confiance des justes"), tr("Confiance des fausses"),
                                        tr("Erreurs fréquentes")});
    m_table->setAccessibleName(tr("Le bilan, étape par étape"));
    m_skippedTitle->setText(tr("Fichiers &laissés de côté :"));
    m_skipped->setAccessibleName(tr("Fichiers laissés de côté"));
    m_choose->setText(tr("&Choisir un dossier…"));
    m_saveCsv->setText(tr("&Enregistrer en CSV…"));
    m_close->setText(tr("&Fermer"));
}

void LabClassSummaryDialog::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        fill();
    }
}
