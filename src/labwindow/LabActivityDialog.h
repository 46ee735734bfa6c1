#pragma once
// "Activité": the window through which a student plays the activity of the
// scenario the laboratory shows. For each step the laboratory stops at the
// step's moment with its events table hidden; the student answers (a number,
// an order of events, a choice, a point of the diagram: typed, or clicked in
// the diagram) and says how sure they are (1 to 5); then the laboratory plays
// on and the window shows the right value beside the answer, the common
// mistake it matches and the step's explanation, in the model's words; a
// wrong answer may be tried again where the step allows. At the end, a summary
// of the steps, and "Enregistrer mes réponses…" writes the results file
// (activity::ResultsFile) under the student's name as typed. Every control is
// reached by Tab and named for screen readers; each new step and each verdict
// is said through the window's Announcer.

#include "labwindow/LabActivityRun.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>

#include <memory>
#include <optional>
#include <vector>

class Announcer;
class LaboratoryWindow;
class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QTableWidget;
class QVBoxLayout;
class QGridLayout;

class LabActivityDialog : public QDialog {
    Q_OBJECT
public:
    // Plays the activity of the scenario `window` shows (it must hold one).
    explicit LabActivityDialog(LaboratoryWindow* window);
    ~LabActivityDialog() override;

    const LabActivityRun& run() const { return *m_run; }

    // The answer's controls, by the step's kind.
    QLabel* progress() const { return m_progress; }
    QLabel* question() const { return m_question; }
    QLineEdit* numberField() const { return m_number; }
    // Order: one rank a step's event, in the step's order (equal: simultaneous).
    const std::vector<QSpinBox*>& ranks() const { return m_ranks; }
    QButtonGroup* choices() const { return m_choices; }
    QLineEdit* pointT() const { return m_pointT; }
    QLineEdit* pointX() const { return m_pointX; }
    // "Êtes-vous sûr(e) ?": 1 to 5, none chosen when a step is asked.
    QComboBox* confidence() const { return m_confidence; }
    QPushButton* submitButton() const { return m_submit; }
    QPushButton* retryButton() const { return m_retry; }
    QPushButton* nextButton() const { return m_next; }
    // What the answer was judged, or why it was not.
    QLabel* verdict() const { return m_verdict; }
    // The end: the steps' table, the student's name, the save button.
    QTableWidget* summary() const { return m_summary; }
    QLineEdit* studentName() const { return m_student; }
    QPushButton* saveButton() const { return m_save; }
    Announcer* announcer() const { return m_announcer; }
    bool showingSummary() const;
    // The boxes over the scene's readings, shown while a question waits.
    QWidget* readingCovers() const;

    // "Valider": the answer read from the controls, judged and revealed;
    // false (and the verdict says why) when it cannot be read.
    bool submit();
    void retry();
    void next();
    // A point clicked in the laboratory's diagram, in its frame's coordinates:
    // the place asked by a Spot or Line step.
    void pointChosen(double t, double x);
    // "Enregistrer mes réponses…": asks for the file, then saveTo.
    bool save();
    // Writes the results file through the program's safe writer; the
    // message of a failure, else empty.
    QString saveTo(const QString& path);

protected:
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    class ReadingCovers;
    void showStep();
    void showSummary();
    void retranslate();
    void reveal();
    QString verdictText() const;
    void showStepTexts();
    void showAfter();
    // The laboratory at the step's moment, its table hidden.
    void playToMoment();
    void showTable(bool shown);
    void updateButtons();
    activity::Language language() const;
    QString text(const activity::Text& t) const;
    QString number(double value) const;
    std::optional<double> readNumber(const QString& text) const;
    QString answerText(const activity::Step& step, const activity::Answer& answer) const;
    QString rightText(const activity::Step& step, const activity::Expected& expected) const;
    QString orderText(const activity::Step& step, const std::vector<int>& ranks) const;
    QString eventName(const std::string& id) const;
    void say(const QString& sentence);

    QPointer<LaboratoryWindow> m_window;
    std::unique_ptr<LabActivityRun> m_run;
    QElapsedTimer m_asked;
    QStackedWidget* m_pages;
    QLabel* m_title;
    QLabel* m_progress;
    QLabel* m_question;
    QStackedWidget* m_kinds;
    QLabel* m_numberLabel;
    QLineEdit* m_number;
    QWidget* m_orderPage;
    QGridLayout* m_orderGrid;
    QLabel* m_orderHint;
    std::vector<QSpinBox*> m_ranks;
    std::vector<QLabel*> m_rankLabels;
    QWidget* m_choicePage;
    QVBoxLayout* m_choiceLayout;
    QButtonGroup* m_choices;
    QLabel* m_pointHint;
    QLabel* m_pointTLabel;
    QLabel* m_pointXLabel;
    QLineEdit* m_pointT;
    QLineEdit* m_pointX;
    QLabel* m_confidenceLabel;
    QComboBox* m_confidence;
    QLabel* m_verdict;
    QPushButton* m_submit;
    QPushButton* m_retry;
    QPushButton* m_next;
    QLabel* m_summaryTitle;
    QTableWidget* m_summary;
    QLabel* m_studentLabel;
    QLineEdit* m_student;
    QPushButton* m_save;
    QLabel* m_saved;
    QPushButton* m_close;
    Announcer* m_announcer;
    QPointer<QWidget> m_covers;
    bool m_tableWasShown = true;
    // The diagram's other axes as the user chose them, while a step's are shown.
    std::optional<int> m_otherFrameBefore;
};
