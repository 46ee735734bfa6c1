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

#include <QListWidget>
#include <QProcess>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

// Every built-in scenario: its named events and flashes as the key moments, in the
// table's order, each with the scene at its time and boxes over its clocks'
// faces and readings; its commentary as the situation; one table of those
// events; the sheet of two to four pages, the key after them.
TEST(LabWorksheet, EveryBuiltInScenarioHasAMomentANamedEvent)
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
        const LabWorksheet::Offer offer = LabWorksheet::offered(window);
        const worksheet::Content content = LabWorksheet::gather(window);
        EXPECT_DOUBLE_EQ(window.time(), time) << "the window shows the time it showed";
        const LabEventsModel& events = *window.events();
        ASSERT_EQ(offer.names.size(), events.rowCount());
        ASSERT_FALSE(offer.chosen.empty());
        ASSERT_EQ(content.moments.size(), offer.chosen.size());
        ASSERT_EQ(content.table.rows.size(), offer.chosen.size());
        for (std::size_t i = 0; i < offer.chosen.size(); ++i) {
            const int r = offer.chosen[i];
            const laboratory::EventsTable::Row* row = events.row(r);
            ASSERT_NE(row, nullptr);
            EXPECT_NE(window.experiment()->events().at(std::size_t(row->event)).kind, laboratory::Event::Kind::Reception)
                << "a named event or a flash, not a reception";
            const worksheet::Moment& m = content.moments[i];
            EXPECT_TRUE(m.heading.endsWith(events.text(r, 0))) << m.heading.toStdString();
            EXPECT_EQ(content.table.rows[i].first(), events.text(r, 0));
            EXPECT_GE(m.picture.width(), 2100);
            // The observer's time at the top, then a clock's face and its reading for each clock.
            ASSERT_FALSE(m.readings.empty());
            EXPECT_TRUE(m.readings.front().clock.startsWith(QStringLiteral("t"))) << m.readings.front().clock.toStdString();
            EXPECT_EQ(m.readingBoxes.size(), 2 * m.readings.size() - 1);
            for (const worksheet::Moment::Box& box : m.readingBoxes)
                EXPECT_TRUE(QRectF(m.picture.rect()).contains(box.rect)) << box.asked.toStdString();
        }
        // The commentary's sentences, but those that give an answer away.
        const QString commentary = window.commentary()->toPlainText().simplified();
        for (const QString& sentence :
             content.situation.split(QRegularExpression(QStringLiteral("(?<=[.!?])\\s+")), Qt::SkipEmptyParts))
            EXPECT_TRUE(commentary.contains(sentence.simplified())) << sentence.toStdString();
        worksheetchecks::expectPdfs(content);
        EXPECT_GE(worksheetchecks::layoutPages(content, worksheet::Options()), 2);
        EXPECT_LE(worksheetchecks::layoutPages(content, worksheet::Options()), 4);
    }
}

// The teacher's ticks: receptions chosen become moments, each asked when it
// happens in the observer's frame; more than the sheet takes are left out;
// rows out of range are ignored.
TEST(LabWorksheet, EventsTickedAreTheMomentsAndReceptionsAreAsked)
{
    LaboratoryWindow window;
    ASSERT_TRUE(window.openScenario(QStringLiteral("train-einstein")));
    window.show();
    const LabEventsModel& events = *window.events();
    std::vector<int> receptions;
    for (int r = 0; r < events.rowCount(); ++r)
        if (events.row(r)->receiver >= 0)
            receptions.push_back(r);
    ASSERT_GE(receptions.size(), 2u);
    const worksheet::Content content = LabWorksheet::gather(window, {receptions[1], receptions[0], -4, 9999});
    ASSERT_EQ(content.moments.size(), 2u);
    EXPECT_TRUE(content.moments[0].heading.endsWith(events.text(receptions[0], 0))) << "in the table's order";
    int asked = 0;
    for (const worksheet::Question& q : content.questions)
        asked += q.text.contains(QString::fromUtf8("à quel instant a lieu")) ? 1 : 0;
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(content.questions[0].answer, QStringLiteral("t = %1").arg(events.text(receptions[0], 1 + 2 * window.frame())));

    std::vector<int> all;
    for (int r = 0; r < events.rowCount(); ++r)
        all.push_back(r);
    EXPECT_EQ(int(LabWorksheet::gather(window, all).moments.size()), std::min(events.rowCount(), LabWorksheet::MostMoments));
}

// What a sheet holds grows with its moments, not with the scenario: a
// scenario of thousands of receptions gives a sheet of at most MostMoments
// moments and as many table rows.
TEST(LabWorksheet, ALargeScenarioGivesASheetOfItsChosenMoments)
{
    laboratory::Scenario s;
    s.title = {QStringLiteral("sources"), QStringLiteral("sources")};
    s.frames = {{QStringLiteral("rails"), {QStringLiteral("rails"), QStringLiteral("rails")}, 0}};
    for (int i = 0; i < 20; ++i) {
        laboratory::Clock c;
        c.id = QStringLiteral("c%1").arg(i);
        c.name = {QStringLiteral("horloge %1").arg(i), QStringLiteral("clock %1").arg(i)};
        c.x = 2.0 * i;
        s.objects.emplace_back(c);
    }
    laboratory::Blinker b;
    b.id = QStringLiteral("b");
    b.name = {QStringLiteral("source"), QStringLiteral("source")};
    b.x = -5;
    b.period = 0.5;
    b.from = 0;
    b.until = 49.5;
    b.direction = laboratory::Direction::Right;
    s.objects.emplace_back(b);
    LaboratoryWindow window;
    window.setScenario(s);
    window.show();
    ASSERT_GT(window.events()->rowCount(), 1000);
    const worksheet::Content content = LabWorksheet::gather(window);
    EXPECT_LE(int(content.moments.size()), LabWorksheet::MostMoments);
    EXPECT_FALSE(content.moments.empty()) << "the first events when none is named";
    EXPECT_EQ(content.table.rows.size(), content.moments.size());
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
    for (const char* shown : {"éclair avant", "éclair arrière", "-3", "-5", "Corrigé"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << shown;

    // The same sheet from the window's dialog, for the same choices.
    {
        LaboratoryWindow window;
        ASSERT_TRUE(window.openScenario(QStringLiteral("train-einstein")));
        window.show();
        WorksheetDialog* dialog = window.openWorksheet();
        ASSERT_NE(dialog, nullptr);
        dialog->setAnswers(true);
        dialog->setDecimals(2);
        dialog->setFractions(false);
        dialog->setInkSaving(true);
        dialog->setPaper(QPageSize::A4);
        const QString fromDialog = dir.filePath(QStringLiteral("dialogue.pdf"));
        ASSERT_EQ(dialog->save(fromDialog), QString());
        dialog->close();
        EXPECT_EQ(pdf::pages(fromDialog), pdf::pages(path));
        EXPECT_EQ(pdf::text(fromDialog), text);
    }

    process.start(QStringLiteral(KESTRAVO_BINARY), {QStringLiteral("--lab"), QStringLiteral("jumeau"),
                                                    QStringLiteral("--worksheet"), dir.filePath(QStringLiteral("x.pdf"))});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 2);
    EXPECT_TRUE(process.readAllStandardError().contains("jumeau"));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("x.pdf"))));
}

// A scenario with an activity: its steps are the sheet's questions (a
// choice with its answers listed), in place of the order questions the sheet
// would ask; with the answers, the key the laboratory computes at the
// quantities set, its numbers as the sheet's language writes them.
TEST(LabWorksheet, AnActivitysStepsAreTheQuestionsAndTheirKey)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto sheet = [&](const QString& file, QStringList arguments) {
        const QString path = dir.filePath(file);
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        process.setProcessEnvironment(env);
        arguments = QStringList{QStringLiteral("--lab"), QStringLiteral("perche-grange"), QStringLiteral("--worksheet"), path}
            + arguments;
        process.start(QStringLiteral(KESTRAVO_BINARY), arguments);
        EXPECT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        return pdf::text(path);
    };
    const QString questions = sheet(QStringLiteral("perche.pdf"), {QStringLiteral("--lang"), QStringLiteral("fr")});
    for (const char* asked :
         {"1. Dans le référentiel de la grange, quelle est la longueur de la perche en mouvement (en sl) ?",
          "3. Et dans le référentiel de la perche ?", "Qui a raison ? a) Les deux : « les deux bouts dedans",
          "d) Aucun : une perche ne change pas de longueur, elle ne tient jamais."})
        EXPECT_TRUE(questions.contains(QString::fromUtf8(asked))) << asked;
    EXPECT_FALSE(questions.contains(QStringLiteral("quel événement a lieu le premier"))) << "asked by the activity";
    EXPECT_FALSE(questions.contains(QStringLiteral("Corrigé")));

    // At 0.8 c and a barn 6 ls long: the pole 6 long, the front door opening
    // 5/3 * 0.8 * 6 = 8 s earlier in the pole's frame, the barn 3.6 long there.
    const QString key = sheet(QStringLiteral("corrige.pdf"),
                              {QStringLiteral("--answers"), QStringLiteral("--set"), QStringLiteral("v=0.8"),
                               QStringLiteral("--set"), QStringLiteral("Lb=6"), QStringLiteral("--lang"), QStringLiteral("fr")});
    const QString answers = key.mid(key.lastIndexOf(QStringLiteral("Corrigé")));
    EXPECT_TRUE(answers.contains(QString::fromUtf8(
        "1. 6 2. la porte arrière se ferme et la porte avant s'ouvre en même temps "
        "3. la porte avant s'ouvre, puis la porte arrière se ferme 4. 8 5. 3,6 "
        "6. a) Les deux : « les deux bouts dedans au même instant » dépend du référentiel.")))
        << answers.toStdString();

    const QString english = sheet(QStringLiteral("pole.pdf"), {QStringLiteral("--answers"), QStringLiteral("--lang"), QStringLiteral("en")});
    EXPECT_TRUE(english.contains(QStringLiteral("1. In the barn's frame, how long is the moving pole (in ls)?")));
    EXPECT_TRUE(english.contains(QStringLiteral("3. the front door opens, then the rear door closes 4. 6 5. 6.4")))
        << english.toStdString();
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
    EXPECT_EQ(dialog->content().moments.size(), LabWorksheet::offered(window).chosen.size());
    EXPECT_EQ(dialog->eventList()->count(), window.events()->rowCount());
    dialog->setKeyMoments(false);
    ASSERT_EQ(dialog->content().moments.size(), 1u);
    EXPECT_EQ(int(dialog->content().table.rows.size()), window.events()->rowCount());
    dialog->close();
}
