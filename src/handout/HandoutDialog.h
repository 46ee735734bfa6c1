#pragma once
// Asks where to save a handout, the stage's image or the spacetime diagram:
// Qt's own file dialog, so the suffix of the chosen format is added before the
// dialog checks the name and an existing file is never replaced without the
// usual question. It opens in the folder used last.

#include <QCoreApplication>
#include <QString>

class QFileDialog;
class QWidget;

class HandoutDialog {
    Q_DECLARE_TR_FUNCTIONS(HandoutDialog)

public:
    enum class Format { Png, Svg, Pdf };
    // What is saved: the stage (PNG first), the diagram (SVG first) or a
    // worksheet (PDF only, or HTML only).
    enum class Subject { Stage, Diagram, Worksheet, WorksheetHtml };
    struct Choice {
        QString path; // empty when the user cancelled
        Format format = Format::Png;
    };

    // Runs the dialog; the folder of an accepted name is remembered.
    static Choice ask(QWidget* parent, Subject subject = Subject::Stage);
    // The dialog itself, not yet shown: for ask() and for the tests.
    static QFileDialog* create(QWidget* parent, Subject subject = Subject::Stage);
    // What the accepted dialog chose.
    static Choice chosen(const QFileDialog& dialog);

    static QString lastFolder();
    static void rememberFolder(const QString& folder);
};
