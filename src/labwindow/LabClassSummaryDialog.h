#pragma once
// "Bilan de la classe…": the teacher chooses a folder of the students'
// results files and sees, step by step, the share of right answers, the
// answers given (their histogram for a number), the mean confidence of the
// right and of the wrong answers and the common mistakes met
// (activity::ClassSummary), with the files left out and why; the table is
// saved as CSV through the program's safe writer.

#include "activity/ClassSummary.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;

class LabClassSummaryDialog : public QDialog {
    Q_OBJECT
public:
    explicit LabClassSummaryDialog(QWidget* parent = nullptr);

    // Asks for the folder, then showFolder.
    void chooseFolder();
    // Reads the folder's results files and shows their summary.
    void showFolder(const QString& folder);
    const activity::ClassSummary& summary() const { return m_summary; }

    QLabel* heading() const { return m_heading; }
    QTableWidget* table() const { return m_table; }
    QListWidget* skipped() const { return m_skipped; }
    QPushButton* saveButton() const { return m_saveCsv; }
    // "Enregistrer en CSV…": asks for the file, then saveCsvTo.
    bool saveCsv();
    // The message of a failure, else empty.
    QString saveCsvTo(const QString& path);

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    void fill();
    activity::Language language() const;

    QString m_folder;
    activity::ClassSummary m_summary;
    QLabel* m_heading;
    QTableWidget* m_table;
    QLabel* m_skippedTitle;
    QListWidget* m_skipped;
    QLabel* m_status;
    QPushButton* m_choose;
    QPushButton* m_saveCsv;
    QPushButton* m_close;
};
