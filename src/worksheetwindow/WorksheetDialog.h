#pragma once
// Room worksheetwindow/: the dialog "Fiche d'exercices" over the
// widget-free worksheet/ room. Uses worksheet/, handout/ (the save dialog and
// the one safe writer) and platform/; the main window and the laboratory
// window open it, each with what it gathers.
//
// A live preview of the worksheet's pages, with the choices: answers shown
// or left as blank boxes, the key moments (the lesson's stops, or the
// scenario's events) or the picture shown now, A4 or Letter paper (the
// place's paper first); then "Imprimer…" or "Enregistrer en PDF…".

#include "worksheet/Worksheet.h"

#include <QDialog>
#include <QPageSize>

#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QPrinter;
class QPrintPreviewWidget;
class QPushButton;
class QRadioButton;

class WorksheetDialog : public QDialog {
    Q_OBJECT
public:
    using Source = std::function<worksheet::Content()>;
    // `moments` gathers the key moments, `shown` the picture shown now;
    // each is gathered once, when first chosen. `momentsName` names the
    // key moments in the choice ("les arrêts de la leçon").
    WorksheetDialog(Source moments, Source shown, const QString& momentsName, QWidget* parent = nullptr);
    ~WorksheetDialog() override;

    void setAnswers(bool shown);
    bool answers() const;
    void setKeyMoments(bool keyMoments);
    bool keyMoments() const;
    void setPaper(QPageSize::PageSizeId paper);
    QPageSize::PageSizeId paper() const;

    // The worksheet as chosen.
    const worksheet::Content& content();
    // Writes it as a PDF: an empty string, or what failed.
    QString savePdf(const QString& path);
    QPrintPreviewWidget* preview() const { return m_preview; }
    QPrinter* printer() const { return m_printer.get(); }

private:
    void refresh();
    void print();
    void saveAs();

    Source m_momentsSource, m_shownSource;
    std::optional<worksheet::Content> m_moments, m_shown;
    std::unique_ptr<QPrinter> m_printer;
    QPrintPreviewWidget* m_preview;
    QRadioButton* m_withAnswers;
    QRadioButton* m_withoutAnswers;
    QRadioButton* m_keyMoments;
    QRadioButton* m_shownPicture;
    QComboBox* m_paper;
    QPushButton* m_print;
    QPushButton* m_save;
};
