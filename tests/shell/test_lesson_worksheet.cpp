// The lessons' worksheets: each lesson played to its stops, then written as
// a PDF with and without the answers; the real program's --worksheet, its
// language, and a file it cannot write (a missing folder, a folder that is a
// file, a full disk): the message, status 2, nothing left under the name.
#include "LanguageScope.h"
#include "ProgramRun.h"
#include "SaveHelpers.h"
#include "WorksheetChecks.h"

#include "platform/EventPump.h"
#include "shell/ClassroomMenus.h"
#include "shell/LessonNumbers.h"
#include "shell/LessonWorksheet.h"
#include "shell/MainForm.h"
#include "worksheetwindow/WorksheetDialog.h"

#include <QAction>
#include <QDir>
#include <QMainWindow>
#include <QMenu>
#include <QPrintPreviewWidget>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/resource.h>

namespace {

// Plays lessons to their stops and checks the worksheets made from them, by three routes:
// gathering the content inside the test process, running the real program with --worksheet, and
// opening the dialog from the menu. The table of cases gives the headings expected for each lesson
// number, and the gathered content then goes to the shared PDF checks. The program runs get an
// environment of their own, so neither the display nor the language of the machine decides the
// result. The menu test joins both worlds: its window lives in the test process, while the stops
// come from the program.
struct LessonCase {
    int number;
    std::vector<const char*> headings; // the stops, in order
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

TEST_P(LessonWorksheets, StopsWithTheirPicturesTextsAndAnswersOnlyWhenAsked)
{
    const LessonCase& c = GetParam();
    // Read before gathering, because playing a lesson to its stops touches the pacing of the pump
    // that the whole process shares.
    const bool paced = EventPump::instance().paced();
    const worksheet::Content content = LessonWorksheet::gather(c.number);
    EXPECT_EQ(EventPump::instance().paced(), paced) << "pacing put back";
    // Both lists are indexed together below, so a different number of stops ends the test here.
    ASSERT_EQ(content.moments.size(), c.headings.size());
    for (std::size_t i = 0; i < c.headings.size(); ++i)
        EXPECT_EQ(content.moments[i].heading, QString::fromUtf8(c.headings[i]));
    for (const worksheet::Moment& m : content.moments) {
        EXPECT_FALSE(m.comment.isEmpty()) << m.heading.toStdString();
        EXPECT_FALSE(m.diagramSvg.isEmpty());
        EXPECT_FALSE(m.table.rows.empty()) << m.heading.toStdString();
        // The stage is 777 pixels wide in its design size, so 2100 pixels means a zoom of about
        // 2.7.
        EXPECT_GE(m.picture.width(), 2100) << "drawn at the print zoom, not grown from the screen's";
    }
    // The last stop is the lesson's last frame: every event reached.
    EXPECT_GE(content.moments.back().table.rows.size(), content.moments.front().table.rows.size());
    worksheetchecks::expectPdfs(content, c.answersTell);
}

// GoogleTest numbers the cases from 0, so lesson 1 appears as case /0 and lesson 6 as /5.
INSTANTIATE_TEST_SUITE_P(
    EveryLesson, LessonWorksheets,
    ::testing::Values(
        LessonCase{1, {"Étape 1 : Mesure de la vitesse relative", "Étape 2 : Référentiel Train"}},
        LessonCase{2, {"Étape 1 : Mesure d'une longueur en mouvement"}, false},
        LessonCase{3, {"Étape 1 : Relativité", "Étape 2 : Interprétation", "Étape 3 : Question", "Étape 4 : Réf. Train"}},
        LessonCase{4, {"Étape 1 : Cas non relativiste"}},
        LessonCase{5, {"Étape 1 : Cas relativiste, réf. astronautes"}},
        LessonCase{6, {"Étape 1 : Cas relativiste, réf. labo"}}));

namespace {

// The real program, with no display, French unless told; `fileLimit` bytes
// at most per file it writes, as on a disk that fills up.
ProgramRun runProgram(const QStringList& arguments, rlim_t fileLimit = RLIM_INFINITY)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // With both display variables gone and no platform plugin named, the program cannot borrow the
    // display of the session that runs the tests.
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.insert(QStringLiteral("LANG"), QStringLiteral("fr_FR.UTF-8"));
    env.insert(QStringLiteral("LANGUAGE"), QStringLiteral("fr"));
    // A new, empty folder for each run keeps the settings of the person running the tests out of
    // it. It is deleted when this function returns, so it has to outlast the wait at the end.
    QTemporaryDir config;
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), config.path()); // else Qt warns on the error output
    process.setProcessEnvironment(env);
    // The modifier runs in the child between fork and exec, so the limit leaves the test process
    // itself alone.
    if (fileLimit != RLIM_INFINITY)
        process.setChildProcessModifier([fileLimit] {
            // Going over the file size limit raises SIGXFSZ, which kills a process by default. An
            // ignored signal stays ignored across exec, so the program sees a failed write instead
            // and can report it.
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
    // Qt treats a shortcut held by two active actions as ambiguous and triggers neither, so the
    // count has to be exactly one.
    int takingCtrlP = 0;
    for (const QAction* action : main.form.window()->findChildren<QAction*>())
        takingCtrlP += action->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_P)) ? 1 : 0;
    EXPECT_EQ(takingCtrlP, 1);

    EventPump::instance().setPaced(false);
    LessonNumbers::item(main, 2)->trigger();
    EXPECT_EQ(main.classroom->lessonNumber(), 2);
    // Taken before the dialog opens, to compare with the stage after the large picture has been
    // made.
    const Frame::Placing placing = main.MainFrame.placing();
    // Has to come before the dialog opens: the stops are played by this program, and the running
    // executable is the test.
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
    // The label separates lines with carriage returns and the worksheet with line feeds, so the
    // caption is converted and trimmed before comparing.
    EXPECT_EQ(shown.moments[0].comment, main.lblComments.Caption().replace(QLatin1Char('\r'), QLatin1Char('\n')).trimmed());
    EXPECT_GE(shown.moments[0].picture.width(), 2100);
    // The single stop of lesson 2 is its last frame, the same one the stage still shows, so both
    // tables have as many rows.
    EXPECT_EQ(shown.moments[0].table.rows.size(), stops.moments[0].table.rows.size());
    EXPECT_EQ(main.MainFrame.placing().mode, placing.mode);
    EXPECT_EQ(main.MainFrame.placing().zoom, placing.zoom);
    dialog->close();
}
