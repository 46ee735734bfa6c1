// The scenarios' worksheets: a moment an event of the table, in its order,
// with the scene at the event's time, its name and the table so far; the PDF
// with and without the answers; the window left at the time it showed; and
// the real program's --lab NAME --worksheet.
#include "WorksheetChecks.h"

#include "laboratory/BuiltInScenarios.h"
#include "labwindow/LabEventsModel.h"
#include "labwindow/LabWorksheet.h"
#include "labwindow/LaboratoryWindow.h"
#include "worksheetwindow/WorksheetDialog.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

TEST(LabWorksheet, EveryBuiltInScenarioHasAMomentAnEvent)
{
    const QStringList names = laboratory::BuiltInScenarios::names();
    ASSERT_FALSE(names.isEmpty());
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        LaboratoryWindow window;
        ASSERT_TRUE(window.openScenario(name));
        window.show();
        window.setTime(window.timeSpan().from + window.timeSpan().length() / 3);
        const double time = window.time();
        const worksheet::Content content = LabWorksheet::gather(window);
        EXPECT_DOUBLE_EQ(window.time(), time) << "the window shows the time it showed";
        const LabEventsModel& events = *window.events();
        ASSERT_EQ(int(content.moments.size()), events.rowCount());
        for (int r = 0; r < events.rowCount(); ++r) {
            const worksheet::Moment& m = content.moments[std::size_t(r)];
            EXPECT_TRUE(m.heading.endsWith(events.text(r, 0))) << m.heading.toStdString();
            EXPECT_EQ(int(m.table.rows.size()), r + 1) << "the table up to the event";
            EXPECT_EQ(m.table.rows.back().first(), events.text(r, 0));
            EXPECT_GE(m.picture.width(), 2100);
        }
        worksheetchecks::expectPdfs(content);
    }
}

TEST(LabWorksheet, RealProgramWritesAScenariosWorksheet)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("einstein.pdf"));
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(KESTRAVO_BINARY), {QStringLiteral("--lab"), QStringLiteral("train-einstein"),
                                                    QStringLiteral("--worksheet"), path, QStringLiteral("--answers"),
                                                    QStringLiteral("--lang"), QStringLiteral("fr")});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    const QString text = pdf::text(path);
    // Worked out by hand: strikes at x = ±4, t = 0 on the rails are at
    // t′ = ∓3, x′ = ±5 on the train (γ = 1.25).
    for (const char* shown : {"éclair avant", "éclair arrière", "-3", "-5"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << shown;

    process.start(QStringLiteral(KESTRAVO_BINARY), {QStringLiteral("--lab"), QStringLiteral("jumeau"),
                                                    QStringLiteral("--worksheet"), dir.filePath(QStringLiteral("x.pdf"))});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 2);
    EXPECT_TRUE(process.readAllStandardError().contains("jumeau"));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("x.pdf"))));
}

// Ctrl+P in the laboratory window: the dialog over the scenario shown, its
// events as the key moments, or the scene as it is now.
TEST(LabWorksheet, CtrlPOpensTheDialogOverTheScenarioShown)
{
    LaboratoryWindow window;
    ASSERT_TRUE(window.openScenario(QStringLiteral("train-einstein")));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::keyClick(&window, Qt::Key_P, Qt::ControlModifier);
    auto* dialog = window.findChild<WorksheetDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(int(dialog->content().moments.size()), window.events()->rowCount());
    dialog->setKeyMoments(false);
    ASSERT_EQ(dialog->content().moments.size(), 1u);
    EXPECT_EQ(int(dialog->content().moments[0].table.rows.size()), window.events()->rowCount());
    dialog->close();
}
