#pragma once
// Room worksheet/: a worksheet a class works on, free of widgets: what it
// holds (this file), how it falls into pages (WorksheetLayout) and how it is
// drawn on paper or into a PDF (WorksheetPrint). Uses Qt Gui and Svg only;
// the rooms above gather what it holds: shell/ plays a lesson to its stops,
// labwindow/ goes through a scenario's events.

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

#include <vector>

namespace worksheet {

// The events table of a moment: what a class fills in.
struct Table {
    QStringList headers;
    std::vector<QStringList> rows;
    // Columns whose cells are answers (t′, x′, readings), left as blank
    // boxes on a worksheet without the answers.
    std::vector<bool> answerColumns;

    bool isAnswer(int column) const
    {
        return column >= 0 && column < int(answerColumns.size()) && answerColumns[std::size_t(column)];
    }
    bool empty() const { return headers.isEmpty(); }
};

// What a clock reads at a moment: "Horloge A", "10 s".
struct Reading {
    QString clock;
    QString value; // an answer
};

// One key moment: a stop where the lesson waits, or a scenario's event.
struct Moment {
    QString heading;
    QImage picture; // the stage, fine enough to print (PrintDpi)
    std::vector<Reading> readings;
    QString comment;       // lines separated by '\n'
    QByteArray diagramSvg; // the spacetime diagram as an SVG drawing, or empty
    // The diagram without the numbers that are answers, for a worksheet
    // without them; empty when it is the same drawing.
    QByteArray blankDiagramSvg;
    Table table;
};

struct Content {
    QString title;
    QString date;  // as the language writes it
    QString units; // what the tables' numbers count in, or empty
    std::vector<Moment> moments;
};

// Pictures are printed at least this fine, in dots per inch.
constexpr double PrintDpi = 300;

} // namespace worksheet
