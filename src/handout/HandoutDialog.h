#pragma once
// Asks where to save a file: a handout (the stage's image, the spacetime
// diagram, a worksheet) or a laboratory scenario. Qt's own file dialog, so the
// suffix of the chosen format is added before the dialog checks the name and
// an existing file is never replaced without the usual question. It opens in
// the folder of the file shown, else in the folder used last by any save,
// else in the user's documents folder.

#include <QCoreApplication>
#include <QString>

class QFileDialog;
class QWidget;

class HandoutDialog {
    Q_DECLARE_TR_FUNCTIONS(HandoutDialog)

public:
    enum class Format { Png, Svg, Pdf };
    // What is saved: the stage (PNG first), the diagram (SVG first), a
    // worksheet (PDF only, or HTML only) or a scenario (.kestravo only).
    enum class Subject { Stage, Diagram, Worksheet, WorksheetHtml, Scenario };
    struct Choice {
        QString path; // empty when the user cancelled
        Format format = Format::Png;
    };

    // Runs the dialog; the folder of an accepted name is remembered.
    static Choice ask(QWidget* parent, Subject subject = Subject::Stage, const QString& suggested = QString());
    // The dialog itself, not yet shown: for ask() and for the tests.
    // `suggested`: the file shown (an absolute path: the dialog opens in its
    // folder on its name), or a name to offer; empty: the subject's own name.
    static QFileDialog* create(QWidget* parent, Subject subject = Subject::Stage,
                               const QString& suggested = QString());
    // What the accepted dialog chose.
    static Choice chosen(const QFileDialog& dialog);

    // The folder of the last save, while it exists; else the documents folder.
    static QString lastFolder();
    static void rememberFolder(const QString& folder);
};
