// The activity's answer key and the class summary on the terminal: --print-activity
// for the built-in activities in both languages and at other quantities,
// a scenario without one refused with status 2, and --class-summary's CSV
// written, read back, with the bad files named on the error output.
#include "BuiltInScenario.h"
#include "LanguageScope.h"
#include "PdfTools.h"
#include "ProgramRun.h"
#include "activity/ResultsFile.h"
#include "desktop/CommandLine.h"
#include "desktop/LaboratoryActivity.h"
#include "i18n/Language.h"
#include "laboratory/ScenarioWriter.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>

namespace {

QStringList lines(const QString& text)
{
    QStringList list = text.split(QLatin1Char('\n'));
    if (!list.isEmpty() && list.last().isEmpty())
        list.removeLast();
    return list;
}

// The right answer and tolerance of each step.
QStringList keyColumns(const QString& text)
{
    QStringList columns;
    for (const QString& line : lines(text).mid(1)) {
        const QStringList cells = line.split(QLatin1Char('\t'));
        EXPECT_EQ(cells.size(), 5) << line.toStdString();
        if (cells.size() == 5)
            columns << cells[0] + QLatin1Char('|') + cells[2] + QLatin1Char('|') + cells[3] + QLatin1Char('|') + cells[4];
    }
    return columns;
}

// A built-in scenario written to a file of the folder without its activity.
QString withoutActivity(const QTemporaryDir& dir, const char* name)
{
    laboratory::Scenario scenario = builtInScenario(QString::fromLatin1(name));
    scenario.activity.reset();
    const QString path = dir.filePath(QString::fromLatin1(name) + QStringLiteral("-seul.kestravo"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(laboratory::ScenarioWriter::toJson(scenario));
    return path;
}

ProgramRun run(const QStringList& arguments)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // No display at all: these commands need none.
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(KESTRAVO_BINARY), arguments);
    return waitForProgram(process, 30000);
}

} // namespace

TEST(LaboratoryActivity, TheBuiltInKeysInBothLanguagesAndAtOtherQuantities)
{
    // The train at 0.6 c and 0.8 c; the twins at 0.8 c and 4 ly, and at 0.6 c and 3 ly.
    const LaboratoryActivity::Answer train = LaboratoryActivity::key(QStringLiteral("train-einstein"), QStringLiteral("fr"));
    ASSERT_TRUE(train.error.isEmpty()) << train.error.toStdString();
    EXPECT_EQ(lines(train.text).first(), QStringLiteral("étape\tquestion\tsorte\tréponse juste\ttolérance"));
    EXPECT_EQ(keyColumns(train.text).join(QLatin1Char('\n')).toStdString(),
              "1|ordre|éclair avant = éclair arrière|\n2|nombre|4|0.1\n3|nombre|-3|0.1\n"
              "4|ordre|éclair avant < éclair arrière|\n5|nombre|6|0.1\n"
              "6|choix|Dans le train, l'éclair avant a lieu avant l'éclair arrière.|\n7|nombre|8|0.1");
    EXPECT_TRUE(lines(train.text)[3].contains(QStringLiteral("Dans le référentiel du train, à quel instant")));

    LanguageScope scope;
    Language::instance().apply(QStringLiteral("en"));
    const LaboratoryActivity::Answer fast = LaboratoryActivity::key(QStringLiteral("train-einstein"),
                                                                    QStringLiteral("en"), {{QStringLiteral("v"), 0.8}});
    ASSERT_TRUE(fast.error.isEmpty());
    const QStringList columns = keyColumns(fast.text);
    ASSERT_EQ(columns.size(), 7);
    EXPECT_EQ(columns[0].toStdString(), "1|order|front flash = rear flash|");
    EXPECT_EQ(columns[1].toStdString(), "2|number|3|0.1");
    EXPECT_EQ(columns[2].toStdString(), "3|number|-4|0.1");
    EXPECT_EQ(columns[6].toStdString(), "7|number|6|0.1");

    const LaboratoryActivity::Answer twins = LaboratoryActivity::key(
        QStringLiteral("jumeaux"), QStringLiteral("en"), {{QStringLiteral("v"), 0.6}, {QStringLiteral("d"), 3}});
    ASSERT_TRUE(twins.error.isEmpty());
    EXPECT_EQ(keyColumns(twins.text).join(QLatin1Char('\n')).toStdString(),
              "1|number|4|0.1\n2|number|8|0.1\n3|number|10|0.1\n"
              "4|simultaneity|slope dt/dx = 0.6 through t = 5, x = 3|0.3\n5|choice|the traveller|\n"
              "6|choice|Only the traveller changes frames, at the turnaround.|");

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString plain = withoutActivity(dir, "doppler");
    const LaboratoryActivity::Answer none = LaboratoryActivity::key(plain, QStringLiteral("en"));
    EXPECT_TRUE(none.text.isEmpty());
    EXPECT_EQ(none.error, QStringLiteral("the scenario “%1” has no activity").arg(plain));
}

TEST(LaboratoryActivity, EveryBuiltInActivityPrintsItsKeyInBothLanguages)
{
    // Each built-in scenario's key, French then English, at its own
    // quantities and at others: the right answers of the numbers and orders
    // (their textbook values are checked in the laboratory's tests), each
    // question in the language asked.
    struct Case {
        const char* scenario;
        laboratory::QuantityValues values;
        const char* french;  // step|kind|right|tolerance, one a line
        const char* english; // the first question's words
    };
    const Case cases[] = {
        {"perche-grange", {},
         "1|nombre|8|0.1\n2|ordre|la porte arrière se ferme = la porte avant s'ouvre|\n"
         "3|ordre|la porte avant s'ouvre < la porte arrière se ferme|\n4|nombre|6|0.1\n5|nombre|6.4|0.1\n"
         "6|choix|Les deux : « les deux bouts dedans au même instant » dépend du référentiel.|",
         "In the barn's frame, how long is the moving pole"},
        {"perche-grange", {{QStringLiteral("v"), 0.8}, {QStringLiteral("Lb"), 6}},
         "1|nombre|6|0.1\n2|ordre|la porte arrière se ferme = la porte avant s'ouvre|\n"
         "3|ordre|la porte avant s'ouvre < la porte arrière se ferme|\n4|nombre|8|0.1\n5|nombre|3.6|0.1\n"
         "6|choix|Les deux : « les deux bouts dedans au même instant » dépend du référentiel.|",
         "In the barn's frame"},
        {"doppler", {},
         "1|nombre|8|0.1\n2|nombre|0|0.1\n3|choix|plus tôt, du temps que la lumière a mis à venir jusqu'à lui|\n"
         "4|choix|plus souvent qu'elle ne les lance : chaque éclair a moins de chemin à faire que le précédent|\n"
         "5|choix|√((1 + β)/(1 − β)) T : le trajet de la lumière s'allonge, et l'horloge de la source bat plus lentement|",
         "What will the source's clock read"},
        {"doppler", {{QStringLiteral("v"), 0.8}, {QStringLiteral("T"), 2}},
         "1|nombre|6|0.1\n2|nombre|0|0.1\n3|choix|plus tôt, du temps que la lumière a mis à venir jusqu'à lui|\n"
         "4|choix|plus souvent qu'elle ne les lance : chaque éclair a moins de chemin à faire que le précédent|\n"
         "5|choix|√((1 + β)/(1 − β)) T : le trajet de la lumière s'allonge, et l'horloge de la source bat plus lentement|",
         "What will the source's clock read"},
        {"dilatation", {},
         "1|nombre|5|0.1\n2|nombre|3|0.1\n3|nombre|3|0.1\n"
         "4|simultanéité|pente dt/dx = 0.8 par t = 0, x = 0|0.3\n"
         "5|choix|Pour le train, A et B ne sont pas synchronisées : B est en avance sur A dès le départ.|",
         "What will clock B read"},
        {"dilatation", {{QStringLiteral("v"), 0.6}},
         "1|nombre|6.666667|0.1\n2|nombre|5.333333|0.1\n3|nombre|5.333333|0.1\n"
         "4|simultanéité|pente dt/dx = 0.6 par t = 0, x = 0|0.3\n"
         "5|choix|Pour le train, A et B ne sont pas synchronisées : B est en avance sur A dès le départ.|",
         "What will clock B read"},
        {"horloge-lumiere", {},
         "1|nombre|1.5|0.1\n2|nombre|2.4|0.1\n3|choix|2L/c : un aller et un retour à c sur la longueur au repos|\n"
         "4|choix|γ fois plus lentement : l'aller, à la poursuite du miroir avant, dure plus que le retour n'est raccourci|\n"
         "5|choix|l'horloge du quai, qui bouge pour lui|",
         "The flash leaves the rear mirror."},
        {"horloge-lumiere", {{QStringLiteral("v"), 0.8}, {QStringLiteral("L"), 5}},
         "1|nombre|2.5|0.1\n2|nombre|3|0.1\n3|choix|2L/c : un aller et un retour à c sur la longueur au repos|\n"
         "4|choix|γ fois plus lentement : l'aller, à la poursuite du miroir avant, dure plus que le retour n'est raccourci|\n"
         "5|choix|l'horloge du quai, qui bouge pour lui|",
         "The flash leaves the rear mirror."},
    };
    for (const Case& c : cases) {
        const QString name = QString::fromLatin1(c.scenario);
        const LaboratoryActivity::Answer fr = LaboratoryActivity::key(name, QStringLiteral("fr"), c.values);
        ASSERT_TRUE(fr.error.isEmpty()) << c.scenario << ": " << fr.error.toStdString();
        EXPECT_EQ(keyColumns(fr.text).join(QLatin1Char('\n')).toStdString(), c.french) << c.scenario;

        LanguageScope scope;
        Language::instance().apply(QStringLiteral("en"));
        const LaboratoryActivity::Answer en = LaboratoryActivity::key(name, QStringLiteral("en"), c.values);
        ASSERT_TRUE(en.error.isEmpty()) << c.scenario;
        const QStringList rows = lines(en.text);
        ASSERT_EQ(rows.size(), lines(fr.text).size()) << c.scenario;
        EXPECT_EQ(rows.first(), QStringLiteral("step\tquestion\tkind\tright answer\ttolerance"));
        EXPECT_TRUE(rows[1].startsWith(QStringLiteral("1\t") + QString::fromUtf8(c.english))) << rows[1].toStdString();
        // Every question and every right choice in English, none left in French.
        for (const QString& row : rows.mid(1))
            EXPECT_FALSE(row.contains(QStringLiteral("nombre")) || row.contains(QStringLiteral("choix"))
                         || row.contains(QStringLiteral(" la ")) || row.contains(QStringLiteral(" le ")))
                << row.toStdString();
    }
}

TEST(LaboratoryActivity, TheCommandLineTakesTheActivitysOptions)
{
    auto parse = [](QStringList arguments) {
        arguments.prepend(QStringLiteral("kestravo"));
        return CommandLine(arguments);
    };
    const CommandLine key = parse({"--lab", "jumeaux", "--print-activity", "--set", "v=0.6"});
    EXPECT_TRUE(key.runs());
    EXPECT_TRUE(key.printActivity());
    const CommandLine summary = parse({"--class-summary", "/tmp/classe", "--csv", "bilan.csv"});
    EXPECT_TRUE(summary.runs());
    EXPECT_EQ(summary.classSummary(), QStringLiteral("/tmp/classe"));
    EXPECT_EQ(summary.csv(), QStringLiteral("bilan.csv"));
    EXPECT_TRUE(summary.pdf().isEmpty());
    EXPECT_EQ(parse({"--class-summary", "/tmp/classe", "--pdf", "bilan.pdf"}).pdf(), QStringLiteral("bilan.pdf"));
    struct Row {
        QStringList arguments;
        const char* named;
    };
    const Row refused[] = {
        {{"--print-activity"}, "« --print-activity » demande un scénario"},
        {{"--lab", "jumeaux", "--print-activity", "--print-events"}, "« --print-activity » et « --print-events »"},
        {{"--lab", "jumeaux", "--print-activity", "--worksheet", "f.pdf"}, "« --worksheet » et « --print-activity »"},
        {{"--class-summary", " "}, "« --class-summary » attend un dossier"},
        {{"--class-summary", "d", "--lab", "jumeaux"}, "« --class-summary » va seul"},
        {{"--csv", "f.csv"}, "« --csv » ne sert qu'avec --class-summary"},
        {{"--pdf", "f.pdf"}, "« --pdf » ne sert qu'avec --class-summary"},
        {{"--class-summary", "d", "--pdf", " "}, "l'option « --pdf » attend un nom de fichier"},
    };
    for (const Row& row : refused) {
        const CommandLine line = parse(row.arguments);
        EXPECT_FALSE(line.runs()) << row.named;
        EXPECT_EQ(line.exitCode(), 2);
        EXPECT_TRUE(line.message().contains(QString::fromUtf8(row.named))) << line.message().toStdString();
    }
}

TEST(LaboratoryActivity, TheRealProgramPrintsTheKeyAndTheSummaryWithoutADisplay)
{
    const ProgramRun key = run({"--lab", "train-einstein", "--print-activity", "--lang", "en"});
    ASSERT_TRUE(key.finished);
    EXPECT_EQ(key.exitCode, 0) << key.err.toStdString();
    EXPECT_EQ(lines(key.out).size(), 8);
    EXPECT_TRUE(key.out.startsWith(QStringLiteral("step\tquestion\tkind\tright answer\ttolerance\n")));

    // Another quantity set on the command line changes the numbers printed.
    const ProgramRun barn = run({"--lab", "perche-grange", "--print-activity", "--set", "v=0.8", "--lang", "fr"});
    ASSERT_TRUE(barn.finished);
    EXPECT_EQ(barn.exitCode, 0) << barn.err.toStdString();
    ASSERT_EQ(lines(barn.out).size(), 7);
    EXPECT_TRUE(lines(barn.out)[1].endsWith(QStringLiteral("\tnombre\t6\t0.1"))) << lines(barn.out)[1].toStdString();

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString plain = withoutActivity(dir, "doppler");
    const ProgramRun none = run({"--lab", plain, "--print-activity", "--lang", "en"});
    ASSERT_TRUE(none.finished);
    EXPECT_EQ(none.exitCode, 2);
    EXPECT_TRUE(none.out.isEmpty());
    EXPECT_EQ(none.err, QStringLiteral("kestravo: the scenario “%1” has no activity\n").arg(plain));

    activity::Results results;
    results.scenario = "train-einstein";
    results.activity = {"Qu'est-ce qui a lieu en même temps ?", "What happens at the same time?"};
    results.steps = 2;
    activity::StepResult answer;
    answer.kind = activity::Kind::Number;
    answer.answer.number = 4;
    answer.confidence = 4;
    answer.right = true;
    results.answers = {answer};
    for (const char* student : {"Ali", "Béa"}) {
        results.student = student;
        std::ofstream(dir.filePath(QStringLiteral("%1.kestravo-results").arg(QString::fromUtf8(student))).toStdString())
            << activity::ResultsFile::toJson(results);
    }
    std::ofstream(dir.filePath("cassé.kestravo-results").toStdString()) << "{\"format\": ";
    const QString csv = dir.filePath("bilan.csv");
    const ProgramRun summary = run({"--class-summary", dir.path(), "--csv", csv, "--lang", "en"});
    ASSERT_TRUE(summary.finished);
    EXPECT_EQ(summary.exitCode, 0) << summary.err.toStdString();
    EXPECT_TRUE(summary.out.isEmpty());
    EXPECT_TRUE(summary.err.startsWith(QStringLiteral("cassé.kestravo-results left out: cassé.kestravo-results: invalid JSON")))
        << summary.err.toStdString();
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(),
              std::string("step,kind,answers,right,share right,mean confidence of right,mean confidence of wrong,"
                             "mistakes,answers given\n"
                             "1,number,2,2,1,4,,,4 to 4: 2\n"
                             "2,,0,0,,,,,\n"));

    // The same summary as a PDF beside the CSV, in French: the table read
    // back, its numbers with decimal commas, the damaged file named.
    const QString pdfFile = dir.filePath("bilan.pdf");
    const ProgramRun both = run({"--class-summary", dir.path(), "--csv", dir.filePath("bilan-fr.csv"), "--pdf", pdfFile, "--lang", "fr"});
    ASSERT_TRUE(both.finished);
    EXPECT_EQ(both.exitCode, 0) << both.err.toStdString();
    EXPECT_TRUE(both.out.isEmpty());
    EXPECT_TRUE(QFile::exists(dir.filePath("bilan-fr.csv")));
    // Read as laid out, a row of the table on one line; compared without
    // blanks, which the table's narrow cells lose.
    const QString text = pdf::run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdfFile, QStringLiteral("-")})
                             .remove(QLatin1Char(' '))
                             .remove(QLatin1Char('\n'));
    for (const char* shown : {"Bilan de la classe", "Qu'est-ce qui a lieu en même temps ? (train-einstein)", "Élèves : 2",
                              "étape sorte réponses justes part juste", "1 nombre 2 2 1 4 4 à 4 : 2 2 0 0",
                              "Fichiers laissés de côté : cassé.kestravo-results : cassé.kestravo-results : JSON invalide"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(shown).remove(QLatin1Char(' ')))) << shown << "\n" << text.toStdString();
    EXPECT_EQ(pdf::run(QStringLiteral("pdfinfo"), {pdfFile}).contains(QStringLiteral("Title:           Bilan de la classe")), true);

    // Where the PDF cannot go: status 2, the reason, no file left.
    const QString nowhere = dir.filePath("absent/bilan.pdf");
    const ProgramRun refused = run({"--class-summary", dir.path(), "--pdf", nowhere, "--lang", "fr"});
    ASSERT_TRUE(refused.finished);
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("absent"))) << refused.err.toStdString();
    EXPECT_FALSE(QFile::exists(nowhere));

    const ProgramRun empty = run({"--class-summary", dir.filePath("nowhere"), "--lang", "fr"});
    ASSERT_TRUE(empty.finished);
    EXPECT_EQ(empty.exitCode, 2);
    EXPECT_TRUE(empty.err.contains(QStringLiteral("ce n'est pas un dossier"))) << empty.err.toStdString();
}
