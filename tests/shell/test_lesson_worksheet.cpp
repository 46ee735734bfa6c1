// The lessons' worksheets: each lesson played to its stops, then written as
// a PDF with and without the answers; the real program's --worksheet, its
// language, and a file it cannot write (a missing folder, a folder that is a
// file, a full disk): the message, status 2, nothing left under the name.
#include "HighContrastScope.h"
#include "LanguageScope.h"
#include "ProgramRun.h"
#include "SaveHelpers.h"
#include "WorksheetChecks.h"

#include "platform/EventPump.h"
#include "shell/ClassroomMenus.h"
#include "shell/LessonNumbers.h"
#include "shell/LessonWorksheet.h"
#include "shell/MainForm.h"
#include "worksheet/WorksheetPrint.h"
#include "worksheetwindow/WorksheetDialog.h"
#include "worksheetwindow/WorksheetPreview.h"
#include "i18n/Language.h"

#include <QAction>
#include <QDir>
#include <QMainWindow>
#include <QMenu>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/resource.h>

namespace {

struct LessonCase {
    int number;
    std::vector<const char*> headings; // the stops, in order
    const char* situation;             // the explanation's first words
    // Some answer appears nowhere else on the sheet (false where every
    // answer is also a number given, as the date's or a page's).
    bool answersTell = true;
};

// GoogleTest finds this overload through the namespace of LessonCase, so it has to stay beside the
// struct. A failing case is then reported as "lesson 3" and not as raw bytes.
void PrintTo(const LessonCase& c, std::ostream* os)
{
    *os << "lesson " << c.number;
}

class LessonWorksheets : public ::testing::TestWithParam<LessonCase> {};

} // namespace

TEST_P(LessonWorksheets, StopsWithTheirPicturesTextsAndAnswersOnlyInTheKey)
{
    const LessonCase& c = GetParam();
    LanguageScope scope;
    Language::instance().setOverride(QStringLiteral("fr"));
    Language::instance().applyChosen();
    const bool paced = EventPump::instance().paced();
    const worksheet::Content content = LessonWorksheet::gather(c.number);
    EXPECT_EQ(EventPump::instance().paced(), paced) << "pacing put back";
    ASSERT_EQ(content.moments.size(), c.headings.size());
    for (std::size_t i = 0; i < c.headings.size(); ++i)
        EXPECT_EQ(content.moments[i].heading, QString::fromUtf8(c.headings[i]));
    EXPECT_TRUE(content.situation.startsWith(QString::fromUtf8(c.situation))) << content.situation.toStdString();
    EXPECT_EQ(content.language, QStringLiteral("fr"));
    EXPECT_FALSE(content.diagramSvg.isEmpty());
    EXPECT_FALSE(content.table.rows.empty());
    for (const worksheet::Moment& m : content.moments) {
        EXPECT_GE(m.picture.width(), 2100) << "drawn at the print zoom, not grown from the screen's";
        // The stage's picture alone: wider than tall, no comment panel or buttons under it.
        EXPECT_LT(m.picture.height(), m.picture.width() * 3 / 4) << m.heading.toStdString();
        std::size_t numbered = 0;
        for (const worksheet::Reading& r : m.readings)
            numbered += r.value.contains(QRegularExpression(QStringLiteral("\\d"))) ? 1 : 0;
        EXPECT_EQ(m.readingBoxes.size(), numbered) << "a box over every reading";
        for (const worksheet::Moment::Box& box : m.readingBoxes)
            EXPECT_TRUE(QRectF(m.picture.rect()).contains(box.rect)) << box.asked.toStdString();
    }
    worksheetchecks::expectPdfs(content, c.answersTell);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = worksheetchecks::writePdf(dir, QStringLiteral("fiche.pdf"), content);
    EXPECT_GE(pdf::pages(path), 2);
    EXPECT_LE(pdf::pages(path), 4);
    const QString text = pdf::text(path);
    for (const char* asked : {"QUIT", "Interprétation…"})
        EXPECT_FALSE(text.contains(QString::fromUtf8(asked))) << asked;
}

INSTANTIATE_TEST_SUITE_P(
    EveryLesson, LessonWorksheets,
    ::testing::Values(
        LessonCase{1, {"Étape 1 : Mesure de la vitesse relative", "Étape 2 : Référentiel Train"},
                   "Mesure de la vitesse relative du train dans un référentiel lié aux rails", false},
        LessonCase{2, {"Étape 1 : Mesure d'une longueur en mouvement"},
                   "Mesure d'une longueur en mouvement.\nLa vitesse relative des référentiels étant connue, v = 100 m/s",
                   false},
        LessonCase{3, {"Étape 1 : Relativité", "Étape 2 : Interprétation", "Étape 3 : Question", "Étape 4 : Réf. Train"},
                   "Nous observons deux événements"},
        LessonCase{4, {"Étape 1 : Cas non relativiste"}, ""},
        LessonCase{5, {"Étape 1 : Cas relativiste, réf. astronautes"}, ""},
        LessonCase{6, {"Étape 1 : Cas relativiste, réf. labo"}, ""}));

// The time-dilation lesson, by hand: its readings (A and B read 5 s, x/c is
// 4 s, the train's clock 3 s) and the comment's results are nowhere on the
// sheet for the class, and its labels ask.
TEST(LessonWorksheetSheet, TimeDilationGivesNothingAway)
{
    LanguageScope scope;
    Language::instance().setOverride(QStringLiteral("fr"));
    Language::instance().applyChosen();
    const worksheet::Content content = LessonWorksheet::gather(3);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = worksheetchecks::writePdf(dir, QStringLiteral("fiche.pdf"), content);
    const QString text = pdf::text(path);
    for (const char* given : {"(5s)", "(3s)", "4 s /5 s", "= 0,8.", "1,8 s", "2,4 s", "5*5"})
        EXPECT_FALSE(text.contains(QString::fromUtf8(given))) << given;
    for (const char* asked : {"x/c =", "Horloge A :", "Horloge du train :", "Quel temps indique l'horloge A"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(asked))) << asked;
    EXPECT_FALSE(text.contains(QStringLiteral("Horloge : "))) << "no label without its clock";
}

namespace {

// The real program, with no display, French unless told; `fileLimit` bytes
// at most per file it writes, as on a disk that fills up; `system` the
// system's own locale.
ProgramRun runProgram(const QStringList& arguments, rlim_t fileLimit = RLIM_INFINITY,
                      const QString& system = QStringLiteral("fr_FR.UTF-8"))
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.insert(QStringLiteral("LANG"), system);
    env.insert(QStringLiteral("LC_ALL"), system);
    env.insert(QStringLiteral("LANGUAGE"), system.left(2));
    QTemporaryDir config;
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), config.path()); // else Qt warns on the error output
    process.setProcessEnvironment(env);
    if (fileLimit != RLIM_INFINITY)
        process.setChildProcessModifier([fileLimit] {
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit limit{fileLimit, fileLimit};
            setrlimit(RLIMIT_FSIZE, &limit);
        });
    process.start(QStringLiteral(KESTRAVO_BINARY), arguments);
    return waitForProgram(process, 60000);
}

} // namespace

// Written without a display, status 0, in the language asked for; the
// answers only with --answers.
TEST(LessonWorksheetProgram, WritesThePdfAndEnds)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString french = dir.filePath(QStringLiteral("fiche.pdf")), english = dir.filePath(QStringLiteral("sheet.pdf"));
    const ProgramRun fr = runProgram({QStringLiteral("--lesson"), QStringLiteral("2"), QStringLiteral("--worksheet"), french,
                               QStringLiteral("--answers")});
    ASSERT_TRUE(fr.finished);
    EXPECT_EQ(fr.exitCode, 0) << fr.err.toStdString();
    // Success is silent, so even a stray Qt warning on the error output fails this check.
    EXPECT_TRUE(fr.out.isEmpty() && fr.err.isEmpty()) << fr.out.toStdString() << fr.err.toStdString();
    const QString frText = pdf::text(french);
    EXPECT_TRUE(frText.contains(QStringLiteral("Étape 1 : Mesure d'une longueur en mouvement"))) << frText.toStdString();
    EXPECT_TRUE(frText.contains(QStringLiteral("Page 1 sur")));

    // The environment still asks for French, so English can come only from --lang. Without
    // --answers, this run also covers the plain sheet.
    const ProgramRun en = runProgram({QStringLiteral("--lesson"), QStringLiteral("2"), QStringLiteral("--worksheet"), english,
                               QStringLiteral("--lang"), QStringLiteral("en")});
    EXPECT_EQ(en.exitCode, 0) << en.err.toStdString();
    const QString enText = pdf::text(english);
    EXPECT_TRUE(enText.contains(QStringLiteral("Step 1: "))) << enText.left(300).toStdString();
    EXPECT_TRUE(enText.contains(QStringLiteral("Page 1 of")));
    EXPECT_FALSE(enText.contains(QStringLiteral("Étape")));
}

// The sheet's date in the sheet's language, whatever the system's: French
// on an English system asked for French, English the other way round.
TEST(LessonWorksheetProgram, TheDateIsInTheSheetsLanguage)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const auto& [system, language] : {std::pair{"en_US.UTF-8", "fr"}, std::pair{"fr_FR.UTF-8", "en"}}) {
        SCOPED_TRACE(language);
        const QString path = dir.filePath(QStringLiteral("fiche-%1.pdf").arg(QLatin1String(language)));
        const ProgramRun run =
            runProgram({QStringLiteral("--lesson"), QStringLiteral("4"), QStringLiteral("--worksheet"), path,
                        QStringLiteral("--lang"), QLatin1String(language)},
                       RLIM_INFINITY, QLatin1String(system));
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const QString text = pdf::text(path);
        // Read after the run: a run across midnight still finds one of the two days.
        const QDate today = QDate::currentDate();
        const bool dated = text.contains(worksheet::sheetDate(QLatin1String(language), today))
            || text.contains(worksheet::sheetDate(QLatin1String(language), today.addDays(-1)));
        EXPECT_TRUE(dated) << text.left(200).toStdString();
        const QString other = worksheet::sheetDate(QLatin1String(language) == QLatin1String("fr") ? QStringLiteral("en")
                                                                                                    : QStringLiteral("fr"),
                                                   today);
        EXPECT_FALSE(text.contains(other)) << other.toStdString();
    }
}

// One sheet whatever the route: the dialog (its stops played in a process
// apart) and the command line write the same pages for the same choices,
// and the command line writes the HTML sheet for a .html name.
TEST(LessonWorksheetProgram, DialogAndCommandLineGiveTheSameSheet)
{
    LanguageScope scope;
    Language::instance().setOverride(QStringLiteral("fr"));
    Language::instance().applyChosen();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString fromLine = dir.filePath(QStringLiteral("ligne.pdf")), fromDialog = dir.filePath(QStringLiteral("dialogue.pdf"));
    const ProgramRun run = runProgram({QStringLiteral("--lesson"), QStringLiteral("3"), QStringLiteral("--worksheet"),
                                       fromLine, QStringLiteral("--answers"), QStringLiteral("--decimals"),
                                       QStringLiteral("1")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();

    MainForm main;
    EventPump::instance().setPaced(false);
    LessonNumbers::item(main, 3)->trigger();
    LessonWorksheet::setProgram(QStringLiteral(KESTRAVO_BINARY));
    WorksheetDialog* dialog = main.classroom->openWorksheet();
    ASSERT_NE(dialog, nullptr);
    dialog->setAnswers(true);
    dialog->setDecimals(1);
    dialog->setInkSaving(true);
    dialog->setFractions(false);
    dialog->setPaper(QPageSize::A4);
    ASSERT_EQ(dialog->save(fromDialog), QString());
    dialog->close();
    EXPECT_EQ(pdf::pages(fromDialog), pdf::pages(fromLine));
    EXPECT_GE(pdf::pages(fromLine), 3);
    const QString text = pdf::text(fromLine);
    EXPECT_EQ(pdf::text(fromDialog), text);
    EXPECT_TRUE(text.contains(QStringLiteral("Corrigé")));
    EXPECT_EQ(worksheetchecks::tooPrecise(text, 1), QString());

    const QString html = dir.filePath(QStringLiteral("fiche.html"));
    const ProgramRun htmlRun =
        runProgram({QStringLiteral("--lesson"), QStringLiteral("3"), QStringLiteral("--worksheet"), html});
    ASSERT_EQ(htmlRun.exitCode, 0) << htmlRun.err.toStdString();
    const QByteArray page = saving::contents(html);
    EXPECT_TRUE(page.startsWith("<!DOCTYPE html>"));
    EXPECT_TRUE(page.contains(QStringLiteral("<h1>Relativité</h1>").toUtf8()));
    EXPECT_FALSE(page.contains("Corrigé"));
}

TEST(LessonWorksheetProgram, AFileItCannotWriteIsSaidAndNothingIsLeft)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A plain file that the second row uses as if it were a folder.
    const QString aFile = dir.filePath(QStringLiteral("notes.txt"));
    ASSERT_TRUE(saving::writeFile(aFile, "notes"));
    const QString kept = dir.filePath(QStringLiteral("ancienne.pdf"));
    ASSERT_TRUE(saving::writeFile(kept, "%PDF old"));
    struct Row {
        const char* name;
        QString path;
        rlim_t limit;
        const char* said;
    };
    // A limit of 4096 bytes is less than the PDF needs, so writing starts and then fails. The last
    // row does the same over an existing file.
    const std::vector<Row> rows = {
        {"missing folder", dir.filePath(QStringLiteral("absent/fiche.pdf")), RLIM_INFINITY, "n'existe pas"},
        {"folder that is a file", aFile + QStringLiteral("/fiche.pdf"), RLIM_INFINITY, "n'est pas un dossier"},
        {"full disk", dir.filePath(QStringLiteral("pleine.pdf")), 4096, "le disque est peut-être plein"},
        {"full disk, file there", kept, 4096, "le disque est peut-être plein"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const ProgramRun run =
            runProgram({QStringLiteral("--lesson"), QStringLiteral("4"), QStringLiteral("--worksheet"), row.path}, row.limit);
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("kestravo : "))) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(row.said))) << run.err.toStdString();
    }
    EXPECT_EQ(saving::contents(kept), QByteArray("%PDF old")) << "the file there is left as it was";
    // The two are notes.txt and ancienne.pdf. Hidden files are listed too, so a temporary file
    // whose name starts with a dot would be counted.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2) << "no file and no temporary file left";
}

// "Fiche d'exercices…" in "Affichage", on Ctrl+P (a key no other command of
// the window takes): the dialog over the lesson last chosen, its stops
// played in a process apart, and the picture shown taken from the stage
// without changing its zoom.
TEST(LessonWorksheetMenu, CtrlPOpensTheDialogOverTheLessonLastChosen)
{
    LanguageScope scope;
    Language::instance().setOverride(QStringLiteral("fr"));
    MainForm main;
    QAction* entry = main.classroom->worksheetAction();
    EXPECT_TRUE(main.classroom->viewMenu()->actions().contains(entry));
    EXPECT_EQ(entry->text(), QString::fromUtf8("Fiche d'exercices…"));
    int takingCtrlP = 0;
    for (const QAction* action : main.form.window()->findChildren<QAction*>())
        takingCtrlP += action->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_P)) ? 1 : 0;
    EXPECT_EQ(takingCtrlP, 1);

    EventPump::instance().setPaced(false);
    LessonNumbers::item(main, 2)->trigger();
    EXPECT_EQ(main.classroom->lessonNumber(), 2);
    const Frame::Placing placing = main.MainFrame.placing();
    LessonWorksheet::setProgram(QStringLiteral(KESTRAVO_BINARY));
    WorksheetDialog* dialog = main.classroom->openWorksheet();
    ASSERT_NE(dialog, nullptr);
    const worksheet::Content stops = dialog->content();
    ASSERT_EQ(stops.moments.size(), 1u);
    EXPECT_EQ(stops.moments[0].heading, QString::fromUtf8("Étape 1 : Mesure d'une longueur en mouvement"));
    EXPECT_GT(dialog->preview()->pageCount(), 0);

    dialog->setKeyMoments(false);
    const worksheet::Content shown = dialog->content();
    ASSERT_EQ(shown.moments.size(), 1u);
    EXPECT_GE(shown.moments[0].picture.width(), 2100);
    EXPECT_EQ(shown.table.rows.size(), stops.table.rows.size());
    EXPECT_EQ(shown.title, QString::fromUtf8("Mesure d'une longueur en mouvement")) << "the title, not what the clocks read";
    EXPECT_EQ(main.MainFrame.placing().mode, placing.mode);
    EXPECT_EQ(main.MainFrame.placing().zoom, placing.zoom);
    dialog->close();
}

// A worksheet's pictures are printed as designed, "Contraste élevé" on or off.
TEST(LessonWorksheetContrast, PicturesKeepTheDesignInHighContrast)
{
    LanguageScope scope;
    Language::instance().setOverride(QStringLiteral("fr"));
    Language::instance().applyChosen();
    const worksheet::Content design = LessonWorksheet::gather(2);
    ASSERT_FALSE(design.moments.empty());
    HighContrastScope on;
    const worksheet::Content contrast = LessonWorksheet::gather(2);
    ASSERT_EQ(contrast.moments.size(), design.moments.size());
    for (std::size_t i = 0; i < design.moments.size(); ++i)
        EXPECT_EQ(contrast.moments[i].picture, design.moments[i].picture) << design.moments[i].heading.toStdString();
    EXPECT_TRUE(HighContrast::on());
}
