#pragma once
// The worksheet dialog's choices that outlive it: the key with the answers,
// the decimals (0 to 6), exact fractions, ink saving, the paper. One set per
// main window, made as its child on first use, so that the main window
// remembers them (its settings) and both of its dialogs, the lessons' and
// the laboratory's, open with them.

#include "worksheet/Worksheet.h"

#include <QObject>
#include <QPageSize>

class QAction;
class QActionGroup;
class QWidget;

class WorksheetChoices : public QObject {
    Q_OBJECT
public:
    explicit WorksheetChoices(QObject* parent = nullptr);

    // The choices of `owner`'s window, made on first use as its child.
    static WorksheetChoices* of(QWidget* owner);

    QAction* answers() const { return m_answers; }
    QAction* fractions() const { return m_fractions; }
    QAction* inkSaving() const { return m_inkSaving; }
    // An action a number of decimals, named "0" to "6".
    QActionGroup* decimals() const { return m_decimals; }
    // "A4" and "Letter"; the place's paper until chosen.
    QActionGroup* paper() const { return m_paper; }

    worksheet::Options options() const;
    int decimalCount() const;
    void setDecimalCount(int decimals);
    QPageSize::PageSizeId paperSize() const;
    void setPaperSize(QPageSize::PageSizeId paper);

private:
    QAction* m_answers;
    QAction* m_fractions;
    QAction* m_inkSaving;
    QActionGroup* m_decimals;
    QActionGroup* m_paper;
};
