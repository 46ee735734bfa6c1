// Results files written and read back, the bad ones reported by name and left
// out, and the class summary checked against a count made by hand.
#include "activity/ClassSummary.h"
#include "activity/ResultsFile.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cmath>
#include <fstream>

#include <sys/stat.h>

using namespace activity;

namespace {

StepResult numberAnswer(int step, double v, int confidence, bool right, std::optional<Mistake> mistake = {})
{
    StepResult r;
    r.step = step;
    r.kind = Kind::Number;
    r.answer.number = v;
    r.confidence = confidence;
    r.right = right;
    r.mistake = mistake;
    r.seconds = 12.5;
    return r;
}

StepResult orderAnswer(int step, std::vector<int> ranks, int confidence, bool right,
                       std::optional<Mistake> mistake = {})
{
    StepResult r;
    r.step = step;
    r.kind = Kind::Order;
    r.answer.ranks = std::move(ranks);
    r.confidence = confidence;
    r.right = right;
    r.mistake = mistake;
    r.seconds = 30;
    r.tries = 2;
    return r;
}

StepResult choiceAnswer(int step, int choice, int confidence, bool right)
{
    StepResult r;
    r.step = step;
    r.kind = Kind::Choice;
    r.answer.choice = choice;
    r.confidence = confidence;
    r.right = right;
    return r;
}

Results student(const std::string& name, std::vector<StepResult> answers)
{
    Results r;
    r.student = name;
    r.scenario = "train-einstein";
    r.activity = {"Le train d'Einstein", "Einstein's train"};
    r.steps = 3;
    r.answers = std::move(answers);
    return r;
}

void writeFile(const QString& path, const std::string& bytes)
{
    std::ofstream(path.toStdString(), std::ios::binary) << bytes;
}

} // namespace

TEST(ResultsFile, WrittenAndReadBackUnchanged)
{
    Results r = student("  Zoé  [[[[[[[[[[[[[[[[[[{{ \\\" ", {numberAnswer(0, 3.25, 4, false, Mistake::Reception),
                                                 orderAnswer(1, {1, 0, 1}, 2, true)});
    StepResult place;
    place.step = 2;
    place.kind = Kind::Line;
    place.answer.point = {1.5, -2.25};
    place.confidence = 5;
    place.right = true;
    place.seconds = 61.75;
    place.tries = 3;
    r.answers.push_back(place);
    const ResultsRead read = ResultsFile::fromJson(ResultsFile::toJson(r));
    ASSERT_TRUE(read.ok()) << read.error.fr;
    EXPECT_EQ(read.results, r);
}

TEST(ResultsFile, DamagedOrForeignFilesAreRefusedWithTheirReason)
{
    const std::string good = ResultsFile::toJson(student("Ali", {numberAnswer(0, 3, 4, true)}));
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string s = good;
        const auto at = s.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return s.replace(at, from.size(), to);
    };
    struct Case {
        std::string bytes;
        std::string fr;
    };
    const Case cases[] = {
        {good.substr(0, good.size() / 2), "JSON invalide"},
        {"", "JSON invalide"},
        {"[1, 2]", "ce n'est pas un fichier de réponses (pas un objet JSON)"},
        {R"({"format": "kestravo-scenario", "version": 1})", "ce n'est pas un fichier de réponses d'activité"},
        {replaced("\"version\": 1", "\"version\": 7"), "version : ce fichier est de la version 7"},
        {replaced("\"confidence\": 4", "\"confidence\": 9"), "answers[0].confidence : 9 sort des limites, de 1 à 5"},
        {replaced("\"step\": 0", "\"step\": 3"), "answers[0].step : 3 sort des limites, de 0 à 2"},
        {replaced("\"steps\": 3", "\"steps\": 0"), "steps : 0 sort des limites, de 1 à 50"},
        {replaced("\"student\": \"Ali\"", "\"student\": \"\""), "student : le texte est vide"},
        {replaced("\"student\": \"Ali\"", "\"student\": \"" + std::string(101, 'z') + "\""),
         "student : 101 caractères, plus que les 100 permis"},
        {replaced("\"answer\": 3.0", "\"answer\": \"trois\""), "answers[0].answer : un nombre est attendu"},
        {replaced("\"answer\": 3.0", "\"answer\": 1e300"), "answers[0].answer : 1e+300 sort des limites"},
        {replaced("\"kind\": \"number\"", "\"kind\": \"essay\""), "answers[0].kind : une sorte de réponse"},
        {replaced("\"seconds\": 12.5", "\"seconds\": -1"), "answers[0].seconds : -1 sort des limites"},
        {replaced("\"tries\": 1", "\"tries\": 1, \"extra\": 1"), "answers[0] : champ inconnu « extra »"},
        {std::string(100, '[') + std::string(100, ']'), "plus de 16 niveaux imbriqués"},
        {std::string(limits::resultsBytes + 1, ' '), "plus que les 262144 d'un fichier de réponses"},
    };
    for (const Case& c : cases) {
        const ResultsRead read = ResultsFile::fromJson(c.bytes);
        ASSERT_FALSE(read.ok()) << c.fr;
        EXPECT_NE(read.error.fr.find(c.fr), std::string::npos) << read.error.fr;
        EXPECT_FALSE(read.error.en.empty());
    }
    // A step answered twice.
    const std::string twice =
        ResultsFile::toJson(student("Ali", {numberAnswer(1, 3, 4, true), numberAnswer(1, 3, 4, true)}));
    EXPECT_NE(ResultsFile::fromJson(twice).error.fr.find("answers[1].step : les étapes se suivent"),
              std::string::npos);
}

TEST(ClassSummary, AFolderSummedUpAsCountedByHand)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Step 1 (a number, right 3 within the tolerance): Ali 3 (right, 4), Béa 5
    // (reception, 5), Chloé 3.05 (right, 2), Dan 5 (reception, 3), Eve no answer.
    // Step 2 (an order of three events): Ali right (5), Béa right (4), Chloé by
    // receptions (5), Dan right (1).
    // Step 3 (a choice): Ali 1 (right, 3), Béa 2 (1), Chloé 1 (right, 4).
    const std::vector<std::pair<const char*, Results>> files = {
        {"a.kestravo-results",
         student("Ali", {numberAnswer(0, 3, 4, true), orderAnswer(1, {0, 1, 0}, 5, true), choiceAnswer(2, 0, 3, true)})},
        {"b.kestravo-results", student("Béa", {numberAnswer(0, 5, 5, false, Mistake::Reception),
                                               orderAnswer(1, {0, 1, 0}, 4, true), choiceAnswer(2, 1, 1, false)})},
        {"c.kestravo-results",
         student("Chloé", {numberAnswer(0, 3.05, 2, true),
                           orderAnswer(1, {1, 2, 0}, 5, false, Mistake::OrderOfReceptions),
                           choiceAnswer(2, 0, 4, true)})},
        {"d.kestravo-results", student("Dan", {numberAnswer(0, 5, 3, false, Mistake::Reception),
                                               orderAnswer(1, {3, 7, 3}, 1, true)})},
        {"e.kestravo-results", student("Eve", {})},
        // Ali again, the name typed otherwise: a duplicate.
        {"f.kestravo-results", student(" ali ", {numberAnswer(0, 4, 1, false)})},
    };
    for (const auto& [name, results] : files)
        writeFile(dir.filePath(QString::fromUtf8(name)), ResultsFile::toJson(results));
    Results foreign = student("Gus", {numberAnswer(0, 1, 1, false)});
    foreign.scenario = "jumeaux";
    foreign.activity = {"Les jumeaux", "The twins"};
    writeFile(dir.filePath("g.kestravo-results"), ResultsFile::toJson(foreign));
    writeFile(dir.filePath("h.kestravo-results"), "{\"format\": \"kestravo-results\", \"version\": ");
    writeFile(dir.filePath("notes.txt"), "not a results file, not read");
    ASSERT_EQ(::mkfifo(dir.filePath("pipe.kestravo-results").toLocal8Bit().constData(), 0600), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir("sub.kestravo-results"));

    const ClassSummary s = ClassSummary::ofFolder(dir.path().toStdString());
    ASSERT_TRUE(s.error.empty());
    EXPECT_EQ(s.scenario, "train-einstein");
    EXPECT_EQ(s.students, (std::vector<std::string>{"Ali", "Béa", "Chloé", "Dan", "Eve"}));
    ASSERT_EQ(s.skipped.size(), 4u);
    EXPECT_EQ(s.skipped[0].file, "f.kestravo-results");
    EXPECT_EQ(s.skipped[0].reason.fr, "l'élève «  ali  » a déjà ses réponses dans « a.kestravo-results »");
    EXPECT_EQ(s.skipped[1].file, "g.kestravo-results");
    EXPECT_EQ(s.skipped[1].reason.fr, "réponses à une autre activité (« Les jumeaux », jumeaux)");
    EXPECT_EQ(s.skipped[2].file, "h.kestravo-results");
    EXPECT_EQ(s.skipped[2].reason.fr.rfind("h.kestravo-results : JSON invalide", 0), 0u) << s.skipped[2].reason.fr;
    EXPECT_EQ(s.skipped[3].file, "pipe.kestravo-results");
    EXPECT_EQ(s.skipped[3].reason.fr, "pipe.kestravo-results : ce n'est pas un fichier ordinaire");

    ASSERT_EQ(s.perStep.size(), 3u);
    const StepSummary& one = s.perStep[0];
    EXPECT_EQ(one.answered, 4);
    EXPECT_EQ(one.right, 2);
    EXPECT_DOUBLE_EQ(one.shareRight(), 0.5);
    EXPECT_DOUBLE_EQ(one.meanConfidenceRight, 3);
    EXPECT_DOUBLE_EQ(one.meanConfidenceWrong, 4);
    EXPECT_EQ(one.mistakes, (std::vector<std::pair<Mistake, int>>{{Mistake::Reception, 2}}));
    // Answers 3, 3.05, 5, 5: three distinct values, three bins from 3 to 5.
    ASSERT_EQ(one.histogram.size(), 3u);
    EXPECT_EQ(one.histogram[0].count, 2);
    EXPECT_EQ(one.histogram[1].count, 0);
    EXPECT_EQ(one.histogram[2].count, 2);
    EXPECT_DOUBLE_EQ(one.histogram[0].low, 3);
    EXPECT_DOUBLE_EQ(one.histogram[2].high, 5);

    const StepSummary& two = s.perStep[1];
    EXPECT_EQ(two.answered, 4);
    EXPECT_EQ(two.right, 3);
    EXPECT_DOUBLE_EQ(two.meanConfidenceRight, 10.0 / 3);
    EXPECT_DOUBLE_EQ(two.meanConfidenceWrong, 5);
    EXPECT_EQ(two.answers, (std::vector<std::pair<std::string, int>>{{"1 = 3 < 2", 3}, {"3 < 1 < 2", 1}}));

    const StepSummary& three = s.perStep[2];
    EXPECT_EQ(three.answered, 3);
    EXPECT_EQ(three.right, 2);
    EXPECT_DOUBLE_EQ(three.meanConfidenceWrong, 1);
    EXPECT_EQ(three.answers, (std::vector<std::pair<std::string, int>>{{"1", 2}, {"2", 1}}));
    EXPECT_TRUE(three.mistakes.empty());

    EXPECT_EQ(s.csv(Language::English),
              "step,kind,answers,right,share right,mean confidence of right,mean confidence of wrong,mistakes,"
              "answers given\n"
              "1,number,4,2,0.5,3,4,reception taken for the event: 2,3 to 3.667: 2 | 3.667 to 4.333: 0 | "
              "4.333 to 5: 2\n"
              "2,order,4,3,0.75,3.33,5,order judged by the light's arrival: 1,1 = 3 < 2: 3 | 3 < 1 < 2: 1\n"
              "3,choice,3,2,0.667,3.5,1,,1: 2 | 2: 1\n");
    EXPECT_EQ(s.csv(Language::French).substr(0, s.csv(Language::French).find('\n') + 1),
              "étape;sorte;réponses;justes;part juste;confiance moyenne des justes;confiance moyenne des fausses;"
              "erreurs;réponses données\n");
    EXPECT_NE(s.csv(Language::French).find("\n2;ordre;4;3;0,75;3,33;5;ordre jugé à l'arrivée de la lumière : 1;"
                                           "1 = 3 < 2 : 3 | 3 < 1 < 2 : 1\n"),
              std::string::npos)
        << s.csv(Language::French);
}

TEST(ClassSummary, AnEmptyOrMissingFolder)
{
    QTemporaryDir dir;
    const ClassSummary empty = ClassSummary::ofFolder(dir.path().toStdString());
    EXPECT_TRUE(empty.error.empty());
    EXPECT_TRUE(empty.students.empty());
    EXPECT_TRUE(empty.perStep.empty());
    const ClassSummary missing = ClassSummary::ofFolder(dir.filePath("nowhere").toStdString());
    EXPECT_NE(missing.error.fr.find("ce n'est pas un dossier"), std::string::npos);
}
