// The activity played in the laboratory as a student plays it: the step's
// moment with the table hidden, wrong, retried and right answers judged and
// revealed with the common mistake in the model's words, a point clicked in
// the diagram, the summary and the results file read back; and the class
// summary of a small folder with a damaged file, saved as CSV.
#include "LanguageScope.h"

#include "activity/Mistake.h"
#include "activity/ResultsFile.h"
#include "laboratory/BuiltInScenarios.h"
#include "labwindow/LabActivityDialog.h"
#include "labwindow/LabClassSummaryDialog.h"
#include "labwindow/LabDiagramView.h"
#include "labwindow/LabSceneView.h"
#include "labwindow/LaboratoryMenu.h"
#include "labwindow/LaboratoryWindow.h"
#include "platform/Announcer.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

QString accessibleName(QWidget* widget)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name) : QString();
}

QString cell(const QTableWidget* table, int row, int column)
{
    const QTableWidgetItem* item = table->item(row, column);
    return item ? item->text() : QString();
}

class LabActivityTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<LaboratoryWindow>();
        ASSERT_TRUE(window->openScenario(QStringLiteral("train-einstein")));
        window->resize(1100, 760);
        window->show();
        QApplication::processEvents();
    }

    LabActivityDialog* start()
    {
        LabActivityDialog* dialog = window->openActivity();
        if (dialog)
            QApplication::processEvents();
        return dialog;
    }

    // The answer typed or chosen as a student would, then "Valider".
    static void sure(LabActivityDialog& d, int level) { d.confidence()->setCurrentIndex(level - 1); }
    static void type(LabActivityDialog& d, const QString& text)
    {
        d.numberField()->clear();
        QTest::keyClicks(d.numberField(), text);
    }
    static void rank(LabActivityDialog& d, std::vector<int> ranks)
    {
        ASSERT_EQ(d.ranks().size(), ranks.size());
        for (std::size_t i = 0; i < ranks.size(); ++i)
            d.ranks()[i]->setValue(ranks[i]);
    }
    static void validate(LabActivityDialog& d)
    {
        ASSERT_TRUE(d.submitButton()->isEnabled());
        QTest::mouseClick(d.submitButton(), Qt::LeftButton);
    }
    static double rightNumber(const LabActivityDialog& d) { return d.run().expected().right.number; }
    static QString french(double value) { return QString::number(value, 'f', 3).replace(QLatin1Char('.'), QLatin1Char(',')); }

    std::unique_ptr<LaboratoryWindow> window;
};

} // namespace

// Einstein's train from its first step to its end: a wrong order retried
// and then right, the reception's time given for the event's time (the
// mistake named in the model's words), a Galilean choice, the rest right;
// the table hidden while each question waits and the laboratory playing on
// once it is answered; the summary's table and the results file read back.
TEST_F(LabActivityTest, AStudentPlaysEinsteinsTrainToTheEndAndSavesTheAnswers)
{
    EXPECT_FALSE(window->activityButton()->isHidden());
    LabActivityDialog* d = start();
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->run().steps(), 7);
    EXPECT_TRUE(d->isVisible());

    // Step 1: the order of the strikes in the rails' frame, at the front strike.
    EXPECT_EQ(d->progress()->text(), QStringLiteral("Étape 1 sur 7"));
    EXPECT_TRUE(d->question()->text().startsWith(QStringLiteral("La foudre frappe")));
    EXPECT_TRUE(window->eventsView()->isHidden()) << "the table waits for the answer";
    EXPECT_FALSE(window->playing());
    EXPECT_EQ(d->announcer()->lastSaid(), d->progress()->text() + QStringLiteral(". ") + d->question()->text());
    EXPECT_FALSE(d->submitButton()->isEnabled()) << "no answer before the student says how sure";
    rank(*d, {1, 2});
    sure(*d, 4);
    validate(*d);
    EXPECT_TRUE(d->verdict()->text().startsWith(QStringLiteral("Pas tout à fait.")));
    EXPECT_TRUE(d->verdict()->text().contains(QStringLiteral("La bonne réponse : éclair avant = éclair arrière")))
        << d->verdict()->text().toStdString();
    EXPECT_TRUE(d->retryButton()->isVisible());
    EXPECT_FALSE(window->eventsView()->isHidden());
    EXPECT_TRUE(window->playing()) << "the laboratory plays on once answered";
    QTest::mouseClick(d->retryButton(), Qt::LeftButton);
    EXPECT_FALSE(window->playing());
    EXPECT_TRUE(window->eventsView()->isHidden());
    EXPECT_TRUE(d->verdict()->text().isEmpty());
    rank(*d, {2, 2});
    sure(*d, 5);
    validate(*d);
    EXPECT_TRUE(d->verdict()->text().startsWith(QStringLiteral("Juste !")));
    EXPECT_FALSE(d->retryButton()->isVisible()) << "nothing to retry once right";
    EXPECT_EQ(d->run().answers().back().tries, 2);
    QTest::mouseClick(d->nextButton(), Qt::LeftButton);

    // Step 2: when the platform observer receives the light, typed with a comma.
    EXPECT_EQ(d->progress()->text(), QStringLiteral("Étape 2 sur 7"));
    type(*d, french(rightNumber(*d)));
    sure(*d, 3);
    validate(*d);
    EXPECT_TRUE(d->verdict()->text().startsWith(QStringLiteral("Juste !"))) << d->verdict()->text().toStdString();
    QTest::mouseClick(d->nextButton(), Qt::LeftButton);

    // Step 3: the front strike's time in the train, answered with the time
    // its light reaches the passenger.
    const auto& guesses = d->run().expected().mistakes;
    const auto reception = std::find_if(guesses.begin(), guesses.end(), [](const activity::Guess& g) {
        return g.mistake == activity::Mistake::Reception;
    });
    ASSERT_NE(reception, guesses.end());
    type(*d, QStringLiteral("not a number"));
    sure(*d, 2);
    EXPECT_FALSE(d->submit());
    EXPECT_EQ(d->verdict()->text(), QStringLiteral("Écrivez un nombre, par exemple 2,5."));
    EXPECT_FALSE(d->run().answered());
    type(*d, QString::number(reception->value.number, 'g', 12));
    validate(*d);
    const QString said = QString::fromStdString(activity::mistakeExplanation(activity::Mistake::Reception).fr);
    EXPECT_TRUE(d->verdict()->text().contains(said)) << d->verdict()->text().toStdString();
    EXPECT_TRUE(d->verdict()->text().contains(QStringLiteral("La bonne réponse : ") + french(rightNumber(*d)).remove(QRegularExpression(QStringLiteral(",?0+$")))))
        << d->verdict()->text().toStdString();
    EXPECT_EQ(d->announcer()->lastSaid(), d->verdict()->text());
    EXPECT_EQ(accessibleName(d->verdict()), d->verdict()->text());
    EXPECT_EQ(window->otherFrame(), d->run().key().frame("train")) << "the train's simultaneity drawn";
    QTest::mouseClick(d->nextButton(), Qt::LeftButton);
    EXPECT_EQ(window->otherFrame(), -1) << "the user's choice back for the next question";

    // Step 4: the order in the train, right from the first try.
    const std::vector<double> times = d->run().expected().right.times;
    ASSERT_EQ(times.size(), 2u);
    rank(*d, {times[0] < times[1] ? 1 : 2, times[0] < times[1] ? 2 : 1});
    sure(*d, 4);
    validate(*d);
    EXPECT_TRUE(d->verdict()->text().startsWith(QStringLiteral("Juste !")));
    QTest::mouseClick(d->nextButton(), Qt::LeftButton);

    // Step 5: the time between the strikes in the train.
    type(*d, french(rightNumber(*d)));
    sure(*d, 4);
    validate(*d);
    EXPECT_TRUE(d->verdict()->text().startsWith(QStringLiteral("Juste !")));
    QTest::mouseClick(d->nextButton(), Qt::LeftButton);

    // Step 6: the choice at t = 3 of the rails: the Galilean answer.
    EXPECT_DOUBLE_EQ(window->time(), 3);
    ASSERT_EQ(d->choices()->buttons().size(), 3);
    EXPECT_EQ(accessibleName(d->choices()->button(1)), d->choices()->button(1)->text());
    d->choices()->button(1)->click();
    sure(*d, 5);
    validate(*d);
    EXPECT_TRUE(d->verdict()->text().contains(
        QString::fromStdString(activity::mistakeExplanation(activity::Mistake::Galilean).fr)));
    EXPECT_TRUE(d->verdict()->text().contains(QStringLiteral("La bonne réponse : Dans le train, l'éclair avant a lieu avant")));
    QTest::mouseClick(d->nextButton(), Qt::LeftButton);

    // Step 7, the last: the train's length in the rails.
    EXPECT_EQ(d->nextButton()->text(), QStringLiteral("Voir le &bilan"));
    type(*d, french(rightNumber(*d)));
    sure(*d, 3);
    validate(*d);
    QTest::mouseClick(d->nextButton(), Qt::LeftButton);

    // The summary: a row a step, right or not as answered.
    ASSERT_TRUE(d->showingSummary());
    EXPECT_FALSE(window->eventsView()->isHidden());
    EXPECT_EQ(d->announcer()->lastSaid(), QStringLiteral("5 réponses justes sur 7 étapes."));
    ASSERT_EQ(d->summary()->rowCount(), 7);
    QStringList right;
    for (int row = 0; row < 7; ++row)
        right << cell(d->summary(), row, 2);
    EXPECT_EQ(right, (QStringList{"oui", "oui", "non", "oui", "oui", "non", "oui"}));
    EXPECT_EQ(cell(d->summary(), 0, 1), QStringLiteral("éclair avant = éclair arrière"));
    EXPECT_EQ(cell(d->summary(), 0, 4), QStringLiteral("2"));
    EXPECT_EQ(accessibleName(d->studentName()), QStringLiteral("Votre nom"));

    // Saved under the name as typed, read back.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("zoe.kestravo-results"));
    EXPECT_FALSE(d->save()) << "no file without a name";
    EXPECT_EQ(d->announcer()->lastSaid(), QStringLiteral("Écrivez d'abord votre nom."));
    d->studentName()->insert(QStringLiteral("Zoé N'Diaye"));
    EXPECT_EQ(d->saveTo(path), QString());
    const activity::ResultsRead read = activity::ResultsFile::read(path.toStdString());
    ASSERT_TRUE(read.ok()) << read.error.fr;
    EXPECT_EQ(read.results.student, "Zoé N'Diaye");
    EXPECT_EQ(read.results.steps, 7);
    EXPECT_EQ(read.results.scenario, "train-einstein");
    EXPECT_EQ(read.results.activity.fr, "Qu'est-ce qui a lieu en même temps ?");
    ASSERT_EQ(read.results.answers.size(), 7u);
    EXPECT_EQ(read.results.answers[0].tries, 2);
    EXPECT_EQ(read.results.answers[0].confidence, 5);
    EXPECT_EQ(read.results.answers[2].mistake, activity::Mistake::Reception);
    EXPECT_EQ(read.results.answers[5].answer.choice, 1);
    EXPECT_EQ(read.results, d->run().results(QStringLiteral("Zoé N'Diaye")));

    // A folder that cannot be written: the message, nothing claimed.
    const QString failure = d->saveTo(folder.filePath(QStringLiteral("missing/zoe.kestravo-results")));
    EXPECT_FALSE(failure.isEmpty());
}

// While a question waits, the scene's readings are covered and the views'
// descriptions say so; once answered, the readings show again.
TEST_F(LabActivityTest, TheReadingsAreCoveredUntilTheAnswer)
{
    LabActivityDialog* d = start();
    ASSERT_NE(d, nullptr);
    LabSceneView* scene = window->scene();
    ASSERT_FALSE(scene->shownClocks().empty());
    auto readingPixel = [&] {
        const QImage image = scene->grab().toImage();
        const QRectF box = scene->shownClocks().front().readingBox;
        const qreal ratio = image.devicePixelRatio();
        // Beside the "?" written in the middle of the cover.
        return image.pixelColor((QPointF(box.left() + 2, box.center().y()) * ratio).toPoint());
    };
    EXPECT_FALSE(d->readingCovers()->isHidden());
    EXPECT_EQ(readingPixel(), QColor(0x4a, 0x4a, 0x4a));
    EXPECT_EQ(scene->accessibleDescription(), QStringLiteral("Les lectures sont cachées jusqu'à votre réponse."));
    EXPECT_EQ(window->diagram()->accessibleDescription(), scene->accessibleDescription());
    rank(*d, {1, 1});
    sure(*d, 3);
    validate(*d);
    window->pause();
    EXPECT_TRUE(d->readingCovers()->isHidden());
    EXPECT_NE(readingPixel(), QColor(0x4a, 0x4a, 0x4a));
    EXPECT_TRUE(scene->accessibleDescription().contains(scene->shownClocks().front().reading))
        << scene->accessibleDescription().toStdString();

    // Escape mid-question gives the laboratory back whole; opened again, the
    // question hides it again.
    d->next();
    EXPECT_TRUE(window->eventsView()->isHidden());
    QTest::keyClick(d, Qt::Key_Escape);
    EXPECT_FALSE(d->isVisible());
    EXPECT_FALSE(window->eventsView()->isHidden());
    EXPECT_TRUE(d->readingCovers()->isHidden());
    EXPECT_EQ(window->openActivity(), d) << "the same activity, where it was left";
    EXPECT_EQ(d->progress()->text(), QStringLiteral("Étape 2 sur 7"));
    EXPECT_TRUE(window->eventsView()->isHidden());
    EXPECT_FALSE(d->readingCovers()->isHidden());
}

// The controls are named for screen readers and reached by Tab; a locked
// step offers no retry.
TEST_F(LabActivityTest, ControlsAreNamedAndALockedStepIsNotRetried)
{
    std::optional<laboratory::Scenario> scenario = *window->scenario();
    for (activity::Step& step : scenario->activity->steps)
        step.retries = false;
    window->setScenario(*scenario);
    LabActivityDialog* d = start();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(accessibleName(d->confidence()), QStringLiteral("Êtes-vous sûr(e) ?"));
    ASSERT_EQ(d->ranks().size(), 2u);
    EXPECT_EQ(accessibleName(d->ranks()[0]), QStringLiteral("Rang de « éclair avant »"));
    for (QWidget* w : std::vector<QWidget*>{d->ranks()[0], d->ranks()[1], d->confidence(), d->submitButton()})
        EXPECT_NE(w->focusPolicy() & Qt::TabFocus, 0) << w->metaObject()->className();
    EXPECT_EQ(d->confidence()->count(), 5);
    EXPECT_EQ(d->confidence()->itemText(0), QStringLiteral("1 — je devine"));
    rank(*d, {1, 2});
    sure(*d, 1);
    validate(*d);
    EXPECT_FALSE(d->run().verdict().right);
    EXPECT_FALSE(d->retryButton()->isVisible());
    EXPECT_FALSE(d->verdict()->text().contains(QStringLiteral("réessayer")));
    EXPECT_TRUE(d->nextButton()->isEnabled());

    // A scenario without an activity offers none.
    laboratory::Scenario none = *window->scenario();
    none.activity.reset();
    window->setScenario(none);
    QApplication::processEvents();
    EXPECT_EQ(window->activityDialog(), nullptr) << "the last scenario's activity is closed";
    EXPECT_TRUE(window->activityButton()->isHidden());
    EXPECT_EQ(window->openActivity(), nullptr);
}

// A place asked in the diagram: the click fills t and x in the diagram's
// frame, and the event placer adds no event.
TEST_F(LabActivityTest, APlaceIsClickedInTheDiagram)
{
    laboratory::Scenario scenario = *window->scenario();
    activity::Step spot;
    spot.kind = activity::Kind::Spot;
    spot.moment.event = "eclair-avant";
    spot.question = {"Où a lieu l'éclair avant dans le train ?", "Where does the front strike happen in the train?"};
    spot.event = "eclair-avant";
    spot.frame = "train";
    spot.tolerance = 0.3;
    scenario.activity->steps = {spot};
    window->setScenario(scenario);
    const std::size_t events = window->experiment()->events().size();
    LabActivityDialog* d = start();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(window->frame(), d->run().key().frame("train"));
    const activity::SpacetimePoint at = d->run().expected().right.point;
    const QPointF pixel = window->diagram()->plot().point(at.t, at.x);
    QTest::mouseClick(window->diagram(), Qt::LeftButton, Qt::NoModifier, pixel.toPoint());
    EXPECT_FALSE(d->pointT()->text().isEmpty());
    EXPECT_EQ(window->experiment()->events().size(), events) << "no event placed by the click";
    EXPECT_TRUE(window->scenario()->activity.has_value());
    sure(*d, 3);
    validate(*d);
    EXPECT_TRUE(d->run().verdict().right) << d->verdict()->text().toStdString();
    EXPECT_TRUE(d->verdict()->text().contains(QStringLiteral("La bonne réponse : t = ")));
}

// "Bilan de la classe…": two students and a damaged file; the share of right
// answers, the mean confidences and the mistakes by hand count; the file
// left out named with its reason; the CSV written and read back.
TEST(LabClassSummary, AFolderWithADamagedFileIsSummarisedAndSavedAsCsv)
{
    QTemporaryDir folder;
    auto student = [](const char* name, bool firstRight, int confidence) {
        activity::Results r;
        r.student = name;
        r.scenario = "train-einstein";
        r.activity = {"Qu'est-ce qui a lieu en même temps ?", "What happens at the same time?"};
        r.steps = 2;
        activity::StepResult a;
        a.step = 0;
        a.kind = activity::Kind::Number;
        a.answer.number = firstRight ? 5 : 7;
        a.right = firstRight;
        if (!firstRight)
            a.mistake = activity::Mistake::Reception;
        a.confidence = confidence;
        activity::StepResult b = a;
        b.step = 1;
        b.kind = activity::Kind::Choice;
        b.answer = {};
        b.answer.choice = 0;
        b.right = true;
        b.mistake.reset();
        r.answers = {a, b};
        return activity::ResultsFile::toJson(r);
    };
    auto write = [&](const QString& name, const std::string& bytes) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), qint64(bytes.size()));
    };
    write(QStringLiteral("ali.kestravo-results"), student("Ali", true, 5));
    write(QStringLiteral("zoe.kestravo-results"), student("Zoé", false, 2));
    write(QStringLiteral("abime.kestravo-results"), "{ not json");

    LabClassSummaryDialog dialog;
    dialog.showFolder(folder.path());
    EXPECT_EQ(dialog.heading()->text(), QStringLiteral("« Qu'est-ce qui a lieu en même temps ? » — élèves : 2"));
    ASSERT_EQ(dialog.table()->rowCount(), 2);
    EXPECT_EQ(dialog.table()->horizontalHeaderItem(2)->text(), QStringLiteral("Justes"));
    EXPECT_EQ(cell(dialog.table(), 0, 0), QStringLiteral("1"));
    EXPECT_EQ(cell(dialog.table(), 0, 1), QStringLiteral("2"));
    EXPECT_EQ(cell(dialog.table(), 0, 2), QStringLiteral("50 % (1 sur 2)"));
    EXPECT_EQ(cell(dialog.table(), 0, 4), QStringLiteral("5"));
    EXPECT_EQ(cell(dialog.table(), 0, 5), QStringLiteral("2"));
    EXPECT_EQ(cell(dialog.table(), 0, 6), QStringLiteral("réception prise pour l'événement (1)"));
    EXPECT_EQ(cell(dialog.table(), 1, 2), QStringLiteral("100 % (2 sur 2)"));
    EXPECT_EQ(cell(dialog.table(), 1, 5), QStringLiteral("—")) << "no wrong answer, no mean";
    ASSERT_EQ(dialog.skipped()->count(), 1);
    EXPECT_TRUE(dialog.skipped()->item(0)->text().startsWith(QStringLiteral("abime.kestravo-results : ")));
    EXPECT_EQ(accessibleName(dialog.table()), QStringLiteral("Le bilan, étape par étape"));

    const QString csv = folder.filePath(QStringLiteral("bilan.csv"));
    ASSERT_EQ(dialog.saveCsvTo(csv), QString());
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()), QString::fromStdString(dialog.summary().csv(activity::Language::French)));

    // An empty folder: said, nothing to save.
    QTemporaryDir empty;
    dialog.showFolder(empty.path());
    EXPECT_TRUE(dialog.heading()->text().contains(QStringLiteral("aucun fichier de réponses")));
    EXPECT_EQ(dialog.table()->rowCount(), 0);
    EXPECT_FALSE(dialog.saveButton()->isEnabled());
}

// The main window's menu Laboratoire: "Activité…" greyed without a scenario
// that has one, "Bilan de la classe…" always there.
TEST(LabActivityMenu, TheMenuOffersTheActivityOfTheScenarioShown)
{
    QMainWindow owner;
    LaboratoryMenu menu(owner.menuBar(), &owner);
    ASSERT_NE(menu.classSummaryAction(), nullptr);
    EXPECT_EQ(menu.classSummaryAction()->text(), QStringLiteral("&Bilan de la classe…"));
    QMenu* laboratory = owner.menuBar()->findChild<QMenu*>();
    ASSERT_NE(laboratory, nullptr);
    QMetaObject::invokeMethod(laboratory, "aboutToShow");
    EXPECT_FALSE(menu.activityAction()->isEnabled());
    LaboratoryWindow* window = LaboratoryWindow::open(&owner, QStringLiteral("train-einstein"));
    ASSERT_NE(window, nullptr);
    QMetaObject::invokeMethod(laboratory, "aboutToShow");
    EXPECT_TRUE(menu.activityAction()->isEnabled());
    menu.activityAction()->trigger();
    ASSERT_NE(window->activityDialog(), nullptr);
    EXPECT_TRUE(window->activityDialog()->isVisible());
    delete window;
}

// Every built-in activity played through in the window, each step answered
// with the value the laboratory computes: each judged right, the summary
// all right, whatever the kind of step.
TEST(LabActivityBuiltIns, EveryBuiltInActivityAnsweredRightIsJudgedRight)
{
    int played = 0;
    for (const QString& name : laboratory::BuiltInScenarios::names()) {
        SCOPED_TRACE(name.toStdString());
        LaboratoryWindow window;
        ASSERT_TRUE(window.openScenario(name));
        window.resize(1100, 760);
        window.show();
        if (window.activityButton()->isHidden())
            continue;
        LabActivityDialog* d = window.openActivity();
        ASSERT_NE(d, nullptr);
        ++played;
        while (!d->run().finished()) {
            const activity::Step& step = d->run().step();
            SCOPED_TRACE(d->progress()->text().toStdString());
            const activity::Expected& expected = d->run().expected();
            ASSERT_TRUE(expected.ok()) << expected.problem.fr;
            switch (step.kind) {
            case activity::Kind::Number:
                d->numberField()->setText(QString::number(expected.right.number, 'g', 15));
                break;
            case activity::Kind::Order: {
                const std::vector<int> ranks =
                    activity::Judge::ranks(expected.right.times, step.tolerance > 0 ? step.tolerance : 1e-9);
                ASSERT_EQ(d->ranks().size(), ranks.size());
                for (std::size_t i = 0; i < ranks.size(); ++i)
                    d->ranks()[i]->setValue(ranks[i] + 1);
                break;
            }
            case activity::Kind::Choice: {
                const auto right = std::find_if(step.choices.begin(), step.choices.end(),
                                                [](const activity::Choice& c) { return c.right; });
                ASSERT_NE(right, step.choices.end());
                d->choices()->button(int(right - step.choices.begin()))->click();
                break;
            }
            case activity::Kind::Spot:
                d->pointT()->setText(QString::number(expected.right.point.t, 'g', 15));
                d->pointX()->setText(QString::number(expected.right.point.x, 'g', 15));
                break;
            case activity::Kind::Line:
                // A point of the line one unit of x from the event, which says its slope.
                d->pointT()->setText(QString::number(expected.right.point.t + expected.right.slope, 'g', 15));
                d->pointX()->setText(QString::number(expected.right.point.x + 1, 'g', 15));
                break;
            }
            d->confidence()->setCurrentIndex(4);
            ASSERT_TRUE(d->submit()) << d->verdict()->text().toStdString();
            EXPECT_TRUE(d->verdict()->text().startsWith(QStringLiteral("Juste !"))) << d->verdict()->text().toStdString();
            EXPECT_TRUE(d->nextButton()->isEnabled());
            d->next();
        }
        ASSERT_TRUE(d->showingSummary());
        EXPECT_EQ(d->summary()->rowCount(), d->run().steps());
        for (int row = 0; row < d->summary()->rowCount(); ++row)
            EXPECT_EQ(cell(d->summary(), row, 2), QStringLiteral("oui"));
    }
    EXPECT_GE(played, 2);
}

// In English: the step, its controls and the verdict in English, the
// numbers with a point; the language changed mid-step rewrites them,
// the answer kept.
TEST(LabActivityEnglish, TheStepAndItsVerdictFollowTheLanguage)
{
    LanguageScope scope;
    Language::instance().apply(QStringLiteral("en"));
    LaboratoryWindow window;
    ASSERT_TRUE(window.openScenario(QStringLiteral("train-einstein")));
    window.show();
    LabActivityDialog* d = window.openActivity();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->progress()->text(), QStringLiteral("Step 1 of 7"));
    EXPECT_TRUE(d->question()->text().startsWith(QStringLiteral("Lightning strikes"))) << d->question()->text().toStdString();
    EXPECT_EQ(d->confidence()->itemText(0), QStringLiteral("1 — a guess"));
    EXPECT_EQ(accessibleName(d->confidence()), QStringLiteral("How sure are you?"));
    d->ranks()[0]->setValue(1);
    d->ranks()[1]->setValue(2);
    d->confidence()->setCurrentIndex(2);
    ASSERT_TRUE(d->submit());
    EXPECT_TRUE(d->verdict()->text().startsWith(QStringLiteral("Not quite.\nYour answer: ")));
    EXPECT_TRUE(d->verdict()->text().contains(QStringLiteral("The right answer: ")));
    EXPECT_TRUE(d->verdict()->text().contains(QStringLiteral("You may try again.")));
    d->next();
    d->numberField()->setText(QStringLiteral("2.5"));
    d->confidence()->setCurrentIndex(2);
    ASSERT_TRUE(d->submit());
    EXPECT_TRUE(d->verdict()->text().contains(QStringLiteral("Your answer: 2.5"))) << d->verdict()->text().toStdString();

    Language::instance().apply(QStringLiteral("fr"));
    QApplication::processEvents();
    EXPECT_EQ(d->progress()->text(), QStringLiteral("Étape 2 sur 7"));
    EXPECT_TRUE(d->verdict()->text().contains(QStringLiteral("Votre réponse : 2,5"))) << d->verdict()->text().toStdString();
    EXPECT_EQ(d->submitButton()->text(), QStringLiteral("&Valider"));
}
