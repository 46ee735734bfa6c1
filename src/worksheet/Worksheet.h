#pragma once
// Room worksheet/: a worksheet a class works on, free of widgets: what it
// holds (this file), its numbers as a class reads them (NumberFormat), the
// answers it must not give away (settle() below), how it falls into pages
// (WorksheetLayout), how it is drawn on paper or into a PDF (WorksheetPrint)
// and written as one HTML file (WorksheetHtml). Uses Qt Gui and Svg only;
// the rooms above gather what it holds: shell/ plays a lesson to its stops,
// labwindow/ goes through a scenario's chosen events.
//
// A sheet: its title and date, the situation, the key moments (a picture of
// the stage each, with its readings to find), one spacetime diagram of the
// whole experiment, one events table of the chosen moments, the questions;
// with the answers, an answer key on pages of its own at the end.

#include <QByteArray>
#include <QDate>
#include <QImage>
#include <QLocale>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <vector>

namespace worksheet {

// The events table of the chosen moments: what a class fills in.
struct Table {
    QStringList headers;
    std::vector<QStringList> rows;
    // Columns whose cells are answers (t′, x′, readings), left as blank
    // boxes on the sheet and filled in the key.
    std::vector<bool> answerColumns;
    // The columns that hold a frame's time, and that frame's name, for the
    // questions on the order of two events.
    struct TimeColumn {
        int column = -1;
        QString frame;
    };
    std::vector<TimeColumn> times;

    bool isAnswer(int column) const
    {
        return column >= 0 && column < int(answerColumns.size()) && answerColumns[std::size_t(column)];
    }
    bool empty() const { return headers.isEmpty(); }
};

// What is read at a moment: "Horloge A" reads "10 s"; "x/c =" reads "4 s".
struct Reading {
    QString clock;
    QString value; // an answer
};

// One key moment: a stop where the lesson waits, or a scenario's event.
struct Moment {
    QString heading;
    QImage picture; // the stage with its readings, fine enough to print (PrintDpi)
    // Where the picture shows a reading, in its pixels: covered on the sheet
    // by an empty box with what it asks ("A … s"), or by a clock's empty
    // face (`round`) where a hand tells the time.
    struct Box {
        QRectF rect;
        QString asked;
        bool round = false;
    };
    std::vector<Box> readingBoxes;
    std::vector<Reading> readings;
    QString comment; // lines separated by '\n'
};

// A question and its answer, for the key.
struct Question {
    QString text;
    QString answer;
};

struct Content {
    QString title;
    QString date;     // as the sheet's language writes it
    QString language; // "fr" or "en": how its numbers are written
    QString units;    // what the table's numbers count in, or empty
    QString situation; // the lesson's or scenario's explanation
    std::vector<Moment> moments;
    QByteArray diagramSvg; // the whole experiment, without readings; or empty
    Table table;
    std::vector<Question> questions;
    // Whether settle() adds questions on the order of two events: not where
    // the questions gathered ask orders already.
    bool asksOrders = true;
};

// How a sheet is printed: the choices of the dialog and of the command line.
struct Options {
    bool answers = false;  // the key at the end
    int decimals = 2;      // 0 to 6
    bool fractions = false; // 4/3 rather than 1,33 where the value is one
    bool inkSaving = true; // sky and ground as light tints
};

// Pictures are printed at least this fine, in dots per inch.
constexpr double PrintDpi = 300;

// Makes a gathered sheet safe to hand out: a sentence of the situation or of
// a comment that states an answer (a reading's, an answer cell's, a
// question's number) is left out unless it asks; a moment's comment that
// only repeats the situation is dropped; and questions on the order of two
// events in each frame of the table are added, unless asksOrders is off.
void settle(Content& content);

// The sheet's language ("fr" or "en") as a place: how its dates and numbers
// are written, whatever the system's own.
QLocale sheetLocale(const QString& language);
// A day as the sheet's language writes it: "lundi 4 janvier 2027".
QString sheetDate(const QString& language, const QDate& day = QDate::currentDate());

} // namespace worksheet
