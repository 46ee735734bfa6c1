#pragma once
// Room worksheetwindow/: the dialog "Fiche d'exercices" over the
// widget-free worksheet/ room, and its remembered choices WorksheetChoices.
// Uses worksheet/, handout/ (the save dialog and the one safe writer) and
// platform/; the main window and the laboratory window open it, each with
// what it gathers.
//
// A preview of the worksheet's pages that scrolls (WorksheetPreview, which
// draws only the pages in view), beside the choices: the
// answer key or not, the key moments (the lesson's stops, or the events
// ticked in the scenario's list) or the picture shown now, the decimals,
// exact fractions, ink saving, A4 or Letter paper; then "Imprimer…",
// "Enregistrer en PDF…" or "Enregistrer en HTML…". It opens no larger than
// the screen, its buttons always in view.

#include "worksheet/Worksheet.h"

#include <QDialog>
#include <QPageSize>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QListWidget;
class QPrinter;
class QPushButton;
class QRadioButton;
class QSpinBox;
class WorksheetChoices;
class WorksheetPreview;

class WorksheetDialog : public QDialog {
    Q_OBJECT
public:
    using Source = std::function<worksheet::Content()>;
    // `moments` gathers the key moments, `shown` the picture shown now;
    // each is gathered once, when first chosen. `momentsName` names the
    // key moments in the choice ("les arrêts de la leçon"). The choices are
    // `choices` (of the parent's window when null).
    WorksheetDialog(Source moments, Source shown, const QString& momentsName, QWidget* parent = nullptr,
                    WorksheetChoices* choices = nullptr);
    ~WorksheetDialog() override;

    // A list of events to tick as the key moments, `chosen` ticked;
    // `gather` makes the sheet of the rows ticked. At most `most` are ticked.
    using ChosenSource = std::function<worksheet::Content(const std::vector<int>&)>;
    void offerEvents(const QStringList& names, const std::vector<int>& chosen, int most, ChosenSource gather);
    std::vector<int> chosenEvents() const;
    void setChosenEvents(const std::vector<int>& rows);

    void setAnswers(bool shown);
    bool answers() const;
    void setKeyMoments(bool keyMoments);
    bool keyMoments() const;
    void setPaper(QPageSize::PageSizeId paper);
    QPageSize::PageSizeId paper() const;
    void setDecimals(int decimals);
    void setFractions(bool fractions);
    void setInkSaving(bool saving);
    worksheet::Options options() const;

    // The worksheet as chosen.
    const worksheet::Content& content();
    // Writes it as a PDF, or HTML for an HTML name: an empty string, or what failed.
    QString save(const QString& path);
    WorksheetPreview* preview() const { return m_preview; }
    QPrinter* printer() const { return m_printer.get(); }
    QPushButton* printButton() const { return m_print; }
    QPushButton* pdfButton() const { return m_save; }
    QPushButton* htmlButton() const { return m_saveHtml; }
    QPushButton* closeButton() const { return m_close; }
    QListWidget* eventList() const { return m_events; }
    // The size it opens at on a screen whose free area is `available`, its
    // least size `least`: room left for the window's frame and title bar.
    static QSize fittedSize(const QSize& available, const QSize& least);

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The preview shows the sheet as chosen (once the dialog is shown).
    void refresh();
    void print();
    void saveAs(bool html);
    void fitScreen();

    Source m_momentsSource, m_shownSource;
    ChosenSource m_chosenSource;
    std::optional<worksheet::Content> m_moments, m_shown;
    std::unique_ptr<QPrinter> m_printer;
    WorksheetChoices* m_choices;
    WorksheetPreview* m_preview;
    QRadioButton* m_withAnswers;
    QRadioButton* m_withoutAnswers;
    QRadioButton* m_keyMoments;
    QRadioButton* m_shownPicture;
    QListWidget* m_events;
    QSpinBox* m_decimals;
    QCheckBox* m_fractions;
    QCheckBox* m_inkSaving;
    QComboBox* m_paper;
    QPushButton* m_print;
    QPushButton* m_save;
    QPushButton* m_saveHtml;
    QPushButton* m_close;
    int m_mostEvents = 0;
    bool m_stale = true;
};
