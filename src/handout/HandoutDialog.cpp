#include "handout/HandoutDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <memory>

namespace {

const QString PngSuffix = QStringLiteral("png");
const QString SvgSuffix = QStringLiteral("svg");
const QString PdfSuffix = QStringLiteral("pdf");
const QString ScenarioSuffix = QStringLiteral("kestravo");

// The dialog's texts for what is saved.
struct Texts {
    QString title, png, svg, name;
    bool svgFirst;
};

Texts textsFor(HandoutDialog::Subject subject)
{
    // A worksheet falls through to the stage's texts; create() replaces the title and never uses
    // the rest.
    if (subject == HandoutDialog::Subject::Diagram)
        return {HandoutDialog::tr("Enregistrer le diagramme"), HandoutDialog::tr("Image PNG (*.png)"),
                HandoutDialog::tr("Dessin SVG (*.svg)"), QStringLiteral("diagramme.svg"), true};
    return {HandoutDialog::tr("Enregistrer l'image"), HandoutDialog::tr("Image PNG de la scène (*.png)"),
            HandoutDialog::tr("Dessin SVG de l'animation (*.svg)"), QStringLiteral("kestravo.png"), false};
}

} // namespace

QFileDialog* HandoutDialog::create(QWidget* parent, Subject subject, const QString& suggested)
{
    const Texts texts = textsFor(subject);
    const QFileInfo shown(suggested);
    const bool inFolder = !suggested.isEmpty() && shown.isAbsolute() && shown.absoluteDir().exists();
    auto* dialog = new QFileDialog(parent, texts.title, inFolder ? shown.absolutePath() : lastFolder());
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    // The desktop's own dialogs check the typed name before a default suffix
    // is added, so they would replace "lecon.png" when "lecon" is typed.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    const auto name = [&](const QString& own) { return suggested.isEmpty() ? own : shown.fileName(); };
    if (subject == Subject::Worksheet) {
        dialog->setWindowTitle(tr("Enregistrer la fiche d'exercices"));
        dialog->setNameFilters({tr("Document PDF (*.pdf)")});
        dialog->setDefaultSuffix(PdfSuffix);
        dialog->selectFile(name(tr("fiche.pdf")));
        return dialog;
    }
    if (subject == Subject::Scenario) {
        dialog->setWindowTitle(tr("Enregistrer le scénario"));
        dialog->setNameFilters({tr("Scénarios (*.kestravo)")});
        dialog->setDefaultSuffix(ScenarioSuffix);
        dialog->selectFile(name(tr("scénario.kestravo")));
        return dialog;
    }
    if (subject == Subject::WorksheetHtml) {
        dialog->setWindowTitle(tr("Enregistrer la fiche d'exercices en HTML"));
        dialog->setNameFilters({tr("Page HTML (*.html)")});
        dialog->setDefaultSuffix(QStringLiteral("html"));
        dialog->selectFile(name(tr("fiche.html")));
        return dialog;
    }
    dialog->setNameFilters(texts.svgFirst ? QStringList{texts.svg, texts.png} : QStringList{texts.png, texts.svg});
    dialog->setDefaultSuffix(texts.svgFirst ? SvgSuffix : PngSuffix);
    const QString svg = texts.svg;
    QObject::connect(dialog, &QFileDialog::filterSelected, dialog, [dialog, svg](const QString& filter) {
        dialog->setDefaultSuffix(filter == svg ? SvgSuffix : PngSuffix);
    });
    dialog->selectFile(name(texts.name));
    return dialog;
}

HandoutDialog::Choice HandoutDialog::chosen(const QFileDialog& dialog)
{
    Choice choice;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty())
        return choice;
    choice.path = files.first();
    // Only the part after the last dot counts, in any case: "a.b.SVG" gives Svg. An unknown suffix
    // such as "lecon.txt" gives Png, and the path keeps its name.
    const QString suffix = QFileInfo(choice.path).suffix();
    choice.format = suffix.compare(SvgSuffix, Qt::CaseInsensitive) == 0   ? Format::Svg
                    : suffix.compare(PdfSuffix, Qt::CaseInsensitive) == 0 ? Format::Pdf
                                                                          : Format::Png;
    return choice;
}

HandoutDialog::Choice HandoutDialog::ask(QWidget* parent, Subject subject, const QString& suggested)
{
    const std::unique_ptr<QFileDialog> dialog(create(parent, subject, suggested));
    if (dialog->exec() != QDialog::Accepted)
        return {};
    Choice choice = chosen(*dialog);
    if (!choice.path.isEmpty())
        rememberFolder(QFileInfo(choice.path).absolutePath());
    return choice;
}

QString HandoutDialog::lastFolder()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("Handout"));
    const QString folder = settings.value(QStringLiteral("folder")).toString();
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        return folder;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

void HandoutDialog::rememberFolder(const QString& folder)
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("Handout"));
    settings.setValue(QStringLiteral("folder"), folder);
}
