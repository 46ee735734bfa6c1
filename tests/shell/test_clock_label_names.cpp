// What a screen reader hears for the clock labels: which clock, then the
// reading, while the screen keeps showing the lesson's own captions.
#include "shell/ClockLabelName.h"
#include "shell/MainForm.h"

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

#include <vector>

namespace {

QString u(const char* utf8) { return QString::fromUtf8(utf8); }

struct Expected {
    int label;
    const char* caption; // as the screen shows it
    const char* name;    // as a screen reader names it
};

void expectLabels(MainForm& m, const std::vector<Expected>& rows)
{
    for (const Expected& row : rows) {
        SCOPED_TRACE(row.label);
        EXPECT_EQ(m.lblTimer(row.label).Caption(), u(row.caption));
        EXPECT_EQ(m.lblTimer(row.label).widget()->text(), u(row.caption));
        EXPECT_EQ(m.lblTimer(row.label).widget()->accessibleName(), u(row.name));
    }
}

} // namespace

TEST(ClockLabelName, NamesTheClockOnceBeforeTheReading)
{
    struct Row {
        ClockLabelName naming;
        const char* caption;
        const char* name;
    };
    const std::vector<Row> rows = {
        {ClockLabelName::letter(QStringLiteral("A")), "10 s", "Horloge A : 10 s"},
        {ClockLabelName::letter(QStringLiteral("A")), "A 5 s", "Horloge A : 5 s"},
        {ClockLabelName::letter(QStringLiteral("A")), "A", "Horloge A"},
        {ClockLabelName::letter(QStringLiteral("A")), "", "Horloge A"},
        // A caption that merely begins with the letter keeps it.
        {ClockLabelName::letter(QStringLiteral("A")), "Avant", "Horloge A : Avant"},
        {ClockLabelName::person(QStringLiteral("Bill")), "Bill 3 s", "Horloge de Bill : 3 s"},
        {ClockLabelName::person(QStringLiteral("Bob")), "Bob", "Horloge de Bob"},
        {ClockLabelName::trainClock(), "3 s", "Horloge du train : 3 s"},
        {ClockLabelName::onlyClock(), "2,0 s", "Horloge : 2,0 s"},
        {ClockLabelName::distance(), "1 km", "Distance entre les horloges : 1 km"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.caption);
        EXPECT_EQ(row.naming(u(row.caption)), u(row.name));
    }
}

// A caption with line breaks is read as one line; a later naming replaces
// the name at once, and taking it away leaves the caption alone.
TEST(ClockLabelName, LabelNamesAreCleanText)
{
    MainForm m;
    Label& label = m.lblTimer(0);
    label.SetCaption(QStringLiteral("A\r5 s"));
    EXPECT_EQ(label.widget()->accessibleName(), QStringLiteral("A 5 s"));
    label.SetAccessibleNaming(ClockLabelName::letter(QStringLiteral("A")));
    EXPECT_EQ(label.widget()->accessibleName(), QStringLiteral("Horloge A : 5 s"));
    label.SetAccessibleNaming(nullptr);
    EXPECT_EQ(label.widget()->accessibleName(), QStringLiteral("A 5 s"));

    m.lblComments.SetCaption(QStringLiteral("Une ligne\rpuis une autre"));
    EXPECT_EQ(m.lblComments.widget()->accessibleName(), QStringLiteral("Une ligne puis une autre"));
}

TEST(ClockLabelName, LessonsNameTheirClocks)
{
    MainForm m;
    m.Menu2.Click(0); // relative speed, from the rails
    expectLabels(m, {{0, "10 s", "Horloge A : 10 s"},
                     {1, "20 s", "Horloge B : 20 s"},
                     {2, "1 km", "Distance entre les horloges : 1 km"}});

    m.Menu2.Click(2); // time dilation: label 2 is no longer the distance
    expectLabels(m, {{0, "A 5 s", "Horloge A : 5 s"},
                     {1, "B 5 s", "Horloge B : 5 s"},
                     {2, "x/c = 4 s", "x/c = 4 s"},
                     {3, "3 s", "Horloge du train : 3 s"}});

    m.cmdTimeDelation.widget()->click();
    m.cmdQuestion.widget()->click();
    m.cmdRefTrain.widget()->click(); // the same events from the train
    expectLabels(m, {{0, "Bill 3 s", "Horloge de Bill : 3 s"},
                     {1, "Bob 3 s", "Horloge de Bob : 3 s"},
                     {2, "x/c = 2,4 s", "x/c = 2,4 s"},
                     {3, "A 1,8 s", "Horloge A : 1,8 s"},
                     {4, "B 5 s", "Horloge B : 5 s"}});

    m.Menu2.Click(1); // moving length: one clock
    expectLabels(m, {{0, "2,0 s", "Horloge : 2,0 s"}});
}
