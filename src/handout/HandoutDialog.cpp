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

QString filterPng()
{
    return HandoutDialog::tr("Image PNG de la scène (*.png)");
}

QString filterSvg()
{
    return HandoutDialog::tr("Dessin SVG de l'animation (*.svg)");
}

} // namespace

QFileDialog* HandoutDialog::create(QWidget* parent)
{
    auto* dialog = new QFileDialog(parent, tr("Enregistrer l'image"), lastFolder());
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    // The desktop's own dialogs check the typed name before a default suffix
    // is added, so they would replace "lecon.png" when "lecon" is typed.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setNameFilters({filterPng(), filterSvg()});
    dialog->setDefaultSuffix(PngSuffix);
    QObject::connect(dialog, &QFileDialog::filterSelected, dialog, [dialog](const QString& filter) {
        dialog->setDefaultSuffix(filter == filterSvg() ? SvgSuffix : PngSuffix);
    });
    dialog->selectFile(QStringLiteral("kestravo.png"));
    return dialog;
}

HandoutDialog::Choice HandoutDialog::chosen(const QFileDialog& dialog)
{
    Choice choice;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty())
        return choice;
    choice.path = files.first();
    choice.format = QFileInfo(choice.path).suffix().compare(SvgSuffix, Qt::CaseInsensitive) == 0 ? Format::Svg
                                                                                               : Format::Png;
    return choice;
}

HandoutDialog::Choice HandoutDialog::ask(QWidget* parent)
{
    const std::unique_ptr<QFileDialog> dialog(create(parent));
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
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return QFileInfo(pictures).isDir() ? pictures : QDir::homePath();
}

void HandoutDialog::rememberFolder(const QString& folder)
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("Handout"));
    settings.setValue(QStringLiteral("folder"), folder);
}
