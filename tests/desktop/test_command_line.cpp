// The command line: what each option gives, what a mistake prints and the
// exit codes, both read directly and from the real program started without a
// display; and --lesson N starting the Nth lesson of the "Sujets" menu.
#include "ProgramRun.h"
#include "desktop/CommandLine.h"
#include "platform/EventPump.h"
#include "shell/LessonNumbers.h"
#include "shell/MainForm.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <sys/types.h>
#include <string>
#include <vector>

namespace {

// Failure messages print through std::string streams, so the QString texts shown on failure pass
// through this UTF-8 conversion.
std::string s(const QString& text) { return text.toStdString(); }

// Reads options in this process, without starting the program. The path put first stands where
// argv[0] would, so the options under test begin at index 1.
CommandLine parse(const QStringList& options)
{
    return CommandLine(QStringList{QStringLiteral("/usr/bin/kestravo")} + options);
}

} // namespace

// Each row is read by parse alone and checked against all the values that matter here, so an
// option that also disturbed another one's value would show. The message is printed on failure
// because it says why the line was refused.
TEST(CommandLine, OptionsThatRunTheProgram)
{
    // An empty language and lesson 0 are what a row expects when that option is not given.
    struct Row {
        const char* name;
        QStringList arguments;
        QString language;
        int lesson;
        bool fullScreen;
    };
    // The lesson rows take both ends of the accepted range, 1 and 6; the table of mistakes below
    // takes 0 and 7 just outside it. "EN" must come back as "en", and both "--lang en" and
    // "--lang=en" must be understood.
    const std::vector<Row> rows = {
        {"nothing", {}, {}, 0, false},
        {"lang fr", {"--lang", "fr"}, "fr", 0, false},
        {"lang=en", {"--lang=en"}, "en", 0, false},
        {"lang in capitals", {"--lang", "EN"}, "en", 0, false},
        {"first lesson", {"--lesson", "1"}, {}, 1, false},
        {"last lesson", {"--lesson=6"}, {}, 6, false},
        {"full screen", {"--fullscreen"}, {}, 0, true},
        {"all together", {"--fullscreen", "--lesson", "3", "--lang", "en"}, "en", 3, true},
        // Qt's own options reach the QApplication made afterwards.
        {"Qt platform option", {"-platform", "offscreen", "--lesson", "2"}, {}, 2, false},
        {"Qt style and reverse", {"-style", "Fusion", "-reverse"}, {}, 0, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const CommandLine line = parse(row.arguments);
        EXPECT_TRUE(line.runs()) << s(line.message());
        EXPECT_EQ(line.exitCode(), 0);
        EXPECT_EQ(line.language(), row.language);
        EXPECT_EQ(line.lesson(), row.lesson);
        EXPECT_EQ(line.fullScreen(), row.fullScreen);
    }
}

// The laboratory's scenario: named with --lab, or a .kestravo file alone (as
// a file manager opens it); --print-events goes with either.
TEST(CommandLine, LaboratoryScenarios)
{
    struct Row {
        const char* name;
        QStringList arguments;
        QString laboratory;
        bool printEvents;
    };
    const std::vector<Row> rows = {
        {"none", {"--lesson", "2"}, {}, false},
        {"built-in", {"--lab", "jumeaux"}, "jumeaux", false},
        {"file with =", {"--lab=/tmp/a b.kestravo"}, "/tmp/a b.kestravo", false},
        {"file alone", {"/home/prof/train.kestravo"}, "/home/prof/train.kestravo", false},
        {"suffix in capitals", {"TRAIN.KESTRAVO", "--fullscreen"}, "TRAIN.KESTRAVO", false},
        {"print", {"--lab", "doppler", "--print-events"}, "doppler", true},
        {"print a file", {"--print-events", "x.kestravo"}, "x.kestravo", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const CommandLine line = parse(row.arguments);
        EXPECT_TRUE(line.runs()) << s(line.message());
        EXPECT_EQ(line.laboratory(), row.laboratory);
        EXPECT_EQ(line.printEvents(), row.printEvents);
    }
    const QString help = parse({QStringLiteral("--help")}).message();
    for (const char* name : {"train-einstein", "jumeaux", "perche-grange", "doppler", "dilatation", "horloge-lumiere"})
        EXPECT_TRUE(help.contains(QStringLiteral("  %1\n").arg(QLatin1String(name)))) << name;
    // With each one's quantities and their limits, and the options that use them.
    // Numbers as the language writes them.
    EXPECT_TRUE(help.contains(QStringLiteral("  jumeaux\n    v = 0,8 c (vitesse de la fusée), de 0,1 c à 0,99 c\n"
                                             "    d = 4 al (distance de l'étoile), de 1 al à 20 al\n")))
        << s(help);
    EXPECT_TRUE(help.contains(QStringLiteral("--set <nom=valeur>")));
    EXPECT_TRUE(help.contains(QStringLiteral("--print-quantities")));

    // --set, repeated, in the order given; a comma as French writes it.
    const CommandLine set = parse({QStringLiteral("--lab"), QStringLiteral("jumeaux"), QStringLiteral("--set"),
                                   QStringLiteral("v=0,6"), QStringLiteral("--set=d=10"), QStringLiteral("--print-quantities")});
    ASSERT_TRUE(set.runs()) << s(set.message());
    EXPECT_TRUE(set.printQuantities());
    ASSERT_EQ(set.quantityValues().size(), 2u);
    EXPECT_EQ(set.quantityValues()[0], std::make_pair(QStringLiteral("v"), 0.6));
    EXPECT_EQ(set.quantityValues()[1], std::make_pair(QStringLiteral("d"), 10.0));
}

// --worksheet FILE writes a lesson's or a scenario's worksheet, with the
// answers on --answers; it needs exactly one of the two, and --answers needs it.
TEST(CommandLine, WorksheetOptions)
{
    struct Row {
        QStringList arguments;
        bool runs;
        QString worksheet;
        bool answers;
        const char* named; // in the message when it does not run
        int decimals = 2;
        bool fractions = false;
        bool fullColour = false;
    };
    const std::vector<Row> rows = {
        {{"--lesson", "3", "--worksheet", "fiche.pdf"}, true, "fiche.pdf", false, nullptr},
        {{"--worksheet=/tmp/a b.pdf", "--lab", "jumeaux", "--answers"}, true, "/tmp/a b.pdf", true, nullptr},
        {{"--lesson", "2", "--worksheet", "f.html", "--decimals", "0", "--fractions", "--full-colour"},
         true, "f.html", false, nullptr, 0, true, true},
        {{"--lesson", "2", "--worksheet", "f.pdf", "--decimals=6"}, true, "f.pdf", false, nullptr, 6},
        {{"--worksheet", "f.pdf"}, false, {}, false, "--lesson N ou --lab"},
        {{"--worksheet", "f.pdf", "--lesson", "1", "--lab", "jumeaux"}, false, {}, false, "l'un des deux"},
        {{"--lesson", "1", "--answers"}, false, {}, false, "« --answers »"},
        {{"--lesson", "1", "--fractions"}, false, {}, false, "« --fractions »"},
        {{"--lesson", "1", "--decimals", "3"}, false, {}, false, "« --decimals »"},
        {{"--lesson", "1", "--worksheet", "f.pdf", "--decimals", "7"}, false, {}, false, "« 7 » décimales"},
        {{"--lesson", "1", "--worksheet", "f.pdf", "--decimals", "deux"}, false, {}, false, "« deux » décimales"},
        {{"--lesson", "1", "--worksheet", " "}, false, {}, false, "« --worksheet »"},
        {{"--lab", "doppler", "--print-events", "--worksheet", "f.pdf"}, false, {}, false, "« --print-events »"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(s(row.arguments.join(QLatin1Char(' '))));
        const CommandLine line = parse(row.arguments);
        EXPECT_EQ(line.runs(), row.runs) << s(line.message());
        if (row.runs) {
            EXPECT_EQ(line.worksheet(), row.worksheet);
            EXPECT_EQ(line.answers(), row.answers);
            EXPECT_EQ(line.decimals(), row.decimals);
            EXPECT_EQ(line.fractions(), row.fractions);
            EXPECT_EQ(line.fullColour(), row.fullColour);
            EXPECT_FALSE(line.worksheetData());
        } else {
            EXPECT_EQ(line.exitCode(), 2);
            EXPECT_TRUE(line.message().contains(QString::fromUtf8(row.named))) << s(line.message());
        }
    }
    const QString help = parse({QStringLiteral("--help")}).message();
    EXPECT_TRUE(help.contains(QStringLiteral("--worksheet <fichier.pdf>")));
    for (const char* option : {"--answers", "--decimals <N>", "--fractions", "--full-colour"})
        EXPECT_TRUE(help.contains(QLatin1String(option))) << option;
    EXPECT_FALSE(help.contains(QStringLiteral("--worksheet-data"))) << "not for users";
}

TEST(CommandLine, MistakesEndWithCodeTwoAndSayWhatWasWrong)
{
    struct Row {
        QStringList arguments;
        const char* named; // the part of the command line the message quotes
    };
    const std::vector<Row> rows = {
        {{"--bogus"}, "« --bogus »"},
        {{"-x"}, "« -x »"},
        {{"--lesson=2", "--colour=red"}, "« --colour »"},
        {{"--lang", "de"}, "« de »"},
        {{"--lang"}, "« --lang »"},
        {{"--lesson"}, "« --lesson »"},
        {{"--lesson", "0"}, "« 0 »"},
        {{"--lesson", "7"}, "« 7 »"},
        {{"--lesson", "deux"}, "« deux »"},
        {{"lecon.txt"}, "« lecon.txt »"},
        {{"--print-events"}, "« --print-events »"},
        {{"--lab"}, "« --lab »"},
        {{"--lab", "jumeaux", "autre.kestravo"}, "« autre.kestravo »"},
        {{"un.kestravo", "deux.kestravo"}, "« un.kestravo »"},
        {{"--lab", "jumeaux", "--set", "v"}, "« --set v »"},
        {{"--lab", "jumeaux", "--set", "=0.6"}, "« --set =0.6 »"},
        {{"--lab", "jumeaux", "--set", "v=vite"}, "« --set v=vite »"},
        {{"--lab", "jumeaux", "--set", "v=inf"}, "« --set v=inf »"},
        {{"--set", "v=0.6"}, "« --set »"},
        {{"--print-quantities"}, "« --print-quantities »"},
        {{"--lab", "jumeaux", "--print-quantities", "--print-events"}, "« --print-quantities »"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(s(row.arguments.join(QLatin1Char(' '))));
        const CommandLine line = parse(row.arguments);
        EXPECT_FALSE(line.runs());
        EXPECT_EQ(line.exitCode(), 2);
        EXPECT_TRUE(line.messageIsError());
        EXPECT_TRUE(line.message().startsWith(QStringLiteral("kestravo : "))) << s(line.message());
        EXPECT_TRUE(line.message().contains(QString::fromUtf8(row.named))) << s(line.message());
        EXPECT_TRUE(line.message().contains(QStringLiteral("kestravo --help")));
    }
}

// Help and version are answers, not errors, so they end with 0 and a message not marked as an
// error, while runs() is still false: the caller must print and stop.
TEST(CommandLine, HelpAndVersionEndWithCodeZero)
{
    for (const char* option : {"--help", "-h", "--version", "-v"}) {
        // Lesson 9 is outside 1 to 6 and would give status 2 on its own, so a 0 here shows that
        // the request for help or version won.
        SCOPED_TRACE(option);
        // Asked for among other options, even wrong ones after it, it still answers.
        const CommandLine line = parse({QString::fromLatin1(option), QStringLiteral("--lesson"), QStringLiteral("9")});
        EXPECT_FALSE(line.runs());
        EXPECT_EQ(line.exitCode(), 0);
        EXPECT_FALSE(line.messageIsError());
    }
    const QString help = parse({QStringLiteral("--help")}).message();
    for (const char* option : {"--help", "--version", "--lang <langue>", "--lesson <N>", "--fullscreen"})
        EXPECT_TRUE(help.contains(QString::fromUtf8(option))) << option;
    EXPECT_TRUE(help.startsWith(QStringLiteral("Utilisation : kestravo [options]\n")));
    // Only the first line is compared, which leaves the rest of the version text free. The number
    // comes from the build's own definition, so a new version needs no edit here.
    EXPECT_EQ(parse({QStringLiteral("--version")}).message().section(QLatin1Char('\n'), 0, 0),
              QStringLiteral("KESTRAVO ") + QStringLiteral(KESTRAVO_VERSION));
}

// The help's list of lessons names each lesson as the menu item that --lesson
// N chooses, in the same order.
TEST(CommandLine, HelpNumbersTheLessonsAsTheMenu)
{
    // The form is built but not shown; its menu is the reference the help's text is held against.
    MainForm m;
    const QStringList help = parse({QStringLiteral("--help")}).message().split(QLatin1Char('\n'));
    for (int n = 1; n <= CommandLine::LessonCount; ++n) {
        SCOPED_TRACE(n);
        QAction* item = LessonNumbers::item(m, n);
        ASSERT_NE(item, nullptr);
        // The spaces on both sides of the number tie the match to the numbered list: for n = 3 the
        // line must start with "  3  ", so a 3 elsewhere in the help is not taken.
        const QString prefix = QStringLiteral("  %1  ").arg(n);
        auto line = std::find_if(help.begin(), help.end(), [&](const QString& l) { return l.startsWith(prefix); });
        ASSERT_NE(line, help.end());
        // Case is ignored because the help and the menu need not capitalise a title alike. Only
        // the end of the line is compared, since the number comes first.
        EXPECT_TRUE(line->endsWith(item->text(), Qt::CaseInsensitive)) << s(*line) << " / " << s(item->text());
    }
    // One below and one past the range give no item, and start answers false instead of playing
    // some other lesson.
    EXPECT_EQ(LessonNumbers::item(m, 0), nullptr);
    EXPECT_EQ(LessonNumbers::item(m, CommandLine::LessonCount + 1), nullptr);
    EXPECT_FALSE(LessonNumbers::start(m, CommandLine::LessonCount + 1));
}

// --lesson 5 plays "Cas relativiste, réf. astronautes" once the event loop
// runs, as a click on its menu item would.
TEST(CommandLine, LessonStartsFromTheEventLoop)
{
    MainForm m;
    EventPump& pump = EventPump::instance();
    // The pump is shared by the whole test binary and its counter may already be above zero, so
    // frames are counted as a difference from this value.
    const long before = pump.framesDrawn();
    QString playing;
    pump.setFrameHook([&](long) {
        // Only the first text that is not empty is kept, because the picture's description carries
        // the title while the lesson plays and must be read during a frame, not afterwards.
        if (playing.isEmpty())
            playing = m.MainPicture.host()->accessibleDescription(); // the lesson's title while it plays
    });
    ASSERT_TRUE(LessonNumbers::start(m, 5));
    // start only arranges the lesson and returns. If it played the lesson at once, frames would
    // already have been drawn by now.
    EXPECT_EQ(pump.framesDrawn(), before) << "nothing plays before the event loop runs";
    // QTRY_VERIFY runs the event loop between its looks at the condition, and that is what lets
    // the arranged lesson begin.
    QTRY_VERIFY(pump.framesDrawn() - before >= 224);
    // The hook refers to this test's local variables but lives in the shared pump; left in place,
    // it would write to a dead string when a later test drew a frame.
    pump.setFrameHook(nullptr);
    // Two comparisons with different purposes: the menu caption ties number 5 to its item, and the
    // written-out title catches a menu whose order has changed.
    EXPECT_EQ(playing, m.Menu3.Caption(1));
    EXPECT_EQ(playing, QString::fromUtf8("Cas relativiste, réf. astronautes"));
}

namespace {

// The real program with no display and no Qt platform named, for a user
// whose language is French unless `language` says otherwise.
ProgramRun runProgram(const QStringList& arguments, const QString& configHome, int waitMs = 20000,
                      const QString& language = QStringLiteral("fr"))
{
    // The child starts from this process's environment with the parts that decide display,
    // language and settings replaced, so results do not depend on the machine. The process is
    // local: waitForProgram kills a child still running after waitMs, so none outlives the call.
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // The test binary's main sets this variable to offscreen for itself and a child would inherit
    // it. Without this removal, the tests of a missing display would find a working platform.
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    // LC_ALL and LC_MESSAGES take precedence over LANG, so either one left from the user's session
    // could override the language chosen below.
    env.remove(QStringLiteral("LC_ALL"));
    env.remove(QStringLiteral("LC_MESSAGES"));
    env.insert(QStringLiteral("LANGUAGE"), language);
    env.insert(QStringLiteral("LANG"), language == QLatin1String("fr") ? QStringLiteral("fr_FR.UTF-8")
                                                                       : QStringLiteral("en_GB.UTF-8"));
    // Qt keeps its user settings under this folder on Linux. Pointing it at the caller's temporary
    // folder protects the user's own and lets a test check that nothing was written.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(KESTRAVO_BINARY), arguments);
    return waitForProgram(process, waitMs);
}

} // namespace

// The same answers as the parsing tests above, now through the real executable, which shows that
// they come out on the right stream with the right status, even where no window could open.
TEST(CommandLine, RealProgramAnswersWithoutADisplay)
{
    QTemporaryDir config;
    ASSERT_TRUE(config.isValid());
    // A null text is a check too: that stream must stay empty, so a mistake prints nothing on the
    // standard output and help prints nothing on the error output.
    struct Row {
        QStringList arguments;
        int exitCode;
        const char* stdoutStarts; // or nullptr: nothing on the standard output
        const char* stderrHas;    // or nullptr: nothing on the error output
    };
    const std::vector<Row> rows = {
        {{"--help"}, 0, "Utilisation : kestravo [options]", nullptr},
        {{"--version"}, 0, "KESTRAVO " KESTRAVO_VERSION "\n", nullptr},
        {{"--bogus"}, 2, nullptr, "kestravo : option inconnue « --bogus »"},
        {{"--lesson", "12"}, 2, nullptr, "« 12 »"},
        {{"--lang", "de"}, 2, nullptr, "« de »"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(s(row.arguments.join(QLatin1Char(' '))));
        const ProgramRun run = runProgram(row.arguments, config.path());
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, row.exitCode) << s(run.err);
        if (row.stdoutStarts)
            EXPECT_TRUE(run.out.startsWith(QString::fromUtf8(row.stdoutStarts))) << s(run.out);
        else
            EXPECT_TRUE(run.out.isEmpty()) << s(run.out);
        if (row.stderrHas)
            EXPECT_TRUE(run.err.contains(QString::fromUtf8(row.stderrHas))) << s(run.err);
        else
            EXPECT_TRUE(run.err.isEmpty()) << s(run.err);
    }
    // The folder is shared by all the rows, so one look after the loop covers every run.
    EXPECT_TRUE(QDir(config.path()).isEmpty()) << "answering the command line writes no settings";
}

// With options that run it, the program opens (here on Qt's offscreen
// platform, named on the command line as Qt spells it) and keeps running.
// --print-events answers without a display: the events table of Einstein's
// train, whose figures are worked out by hand (train of rest length 10 at
// 0.6 c, gamma 1.25: strikes at x = ±4, t = 0 on the rails are at
// t' = -/+3, x' = ±5 on the train, and reach its middle at t' = 2 and 8), or
// the reader's message and status 2.
TEST(CommandLine, RealProgramPrintsAScenariosEvents)
{
    QTemporaryDir config;
    ASSERT_TRUE(config.isValid());
    const ProgramRun einstein = runProgram({QStringLiteral("--lab"), QStringLiteral("train-einstein"),
                                            QStringLiteral("--print-events"), QStringLiteral("--lang"), QStringLiteral("fr")},
                                           config.path());
    ASSERT_TRUE(einstein.finished);
    EXPECT_EQ(einstein.exitCode, 0) << s(einstein.err);
    EXPECT_TRUE(einstein.err.isEmpty()) << s(einstein.err);
    const QStringList lines = einstein.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 5) << s(einstein.out);
    EXPECT_TRUE(lines.first().startsWith(QStringLiteral("événement\tt (rails)\tx (rails)\tt (train)\tx (train)\tτ (")))
        << s(lines.first());
    for (const char* row : {"éclair avant\t0\t4\t-3\t5\t", "éclair arrière\t0\t-4\t3\t-5\t",
                            "passager reçoit éclair avant\t2.5\t1.5\t2\t0\t2\t",
                            "passager reçoit éclair arrière\t10\t6\t8\t0\t8\t"})
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                [row](const QString& line) { return line.startsWith(QString::fromUtf8(row)); }))
            << row << "\n" << s(einstein.out);

    // The light clock's ticks, the returns to its rear mirror: every 6 s of
    // the train's time, 7.5 s of the rails'; at 0.8 c and L = 1.5, 3 s and 5 s.
    struct Ticks {
        QStringList set;
        std::vector<const char*> rows;
    };
    for (const Ticks& ticks :
         {Ticks{{}, {"miroir arrière réfléchit éclair, reflet 1\t7.5\t4.5\t6\t0\t",
                     "miroir arrière réfléchit éclair, reflet 3\t15\t9\t12\t0\t"}},
          Ticks{{"--set", "v=0.8", "--set", "L=1.5"},
                {"miroir avant réfléchit éclair\t4.5\t4.5\t1.5\t1.5\t",
                 "miroir arrière réfléchit éclair, reflet 1\t5\t4\t3\t0\t"}}}) {
        QStringList arguments{QStringLiteral("--lab"), QStringLiteral("horloge-lumiere"), QStringLiteral("--print-events"),
                              QStringLiteral("--lang"), QStringLiteral("fr")};
        arguments << ticks.set;
        const ProgramRun clock = runProgram(arguments, config.path());
        ASSERT_TRUE(clock.finished);
        EXPECT_EQ(clock.exitCode, 0) << s(clock.err);
        for (const char* row : ticks.rows)
            EXPECT_TRUE(clock.out.contains(QLatin1Char('\n') + QString::fromUtf8(row))) << row << "\n" << s(clock.out);
    }

    const ProgramRun english = runProgram({QStringLiteral("--lab"), QStringLiteral("jumeaux"),
                                           QStringLiteral("--print-events"), QStringLiteral("--lang"), QStringLiteral("en")},
                                          config.path());
    EXPECT_EQ(english.exitCode, 0) << s(english.err);
    EXPECT_TRUE(english.out.startsWith(QStringLiteral("event\t"))) << s(english.out.left(200));

    QTemporaryDir files;
    ASSERT_TRUE(files.isValid());
    const QString cut = files.filePath(QStringLiteral("coupé.kestravo"));
    QFile source(QStringLiteral(KESTRAVO_SOURCE_DIR "/resources/scenarios/doppler.kestravo"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    QFile truncated(cut);
    ASSERT_TRUE(truncated.open(QIODevice::WriteOnly));
    truncated.write(source.readAll().left(300));
    truncated.close();
    struct Row {
        QStringList arguments;
        const char* stderrHas;
    };
    const std::vector<Row> rows = {
        {{"--lab", "jumeau", "--print-events"}, "« jumeau »"},
        {{"--lab", cut, "--print-events"}, "coupé.kestravo"},
        {{cut, "--print-events"}, "JSON"},
        {{"--lab", files.filePath(QStringLiteral("absent.kestravo")), "--print-events"}, "absent.kestravo"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(s(row.arguments.join(QLatin1Char(' '))));
        const ProgramRun run = runProgram(row.arguments + QStringList{QStringLiteral("--lang"), QStringLiteral("fr")},
                                          config.path());
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.out.isEmpty()) << s(run.out);
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(row.stderrHas))) << s(run.err);
    }
    EXPECT_TRUE(QDir(config.path()).isEmpty()) << "printing writes no settings";

    // With a window: a scenario that cannot be read ends before any window,
    // one that can keeps the program running with the laboratory open.
    const QStringList offscreen{QStringLiteral("-platform"), QStringLiteral("offscreen")};
    const ProgramRun bad = runProgram(offscreen + QStringList{cut}, config.path());
    ASSERT_TRUE(bad.finished);
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_TRUE(bad.err.contains(QStringLiteral("coupé.kestravo"))) << s(bad.err);
    const ProgramRun good = runProgram(offscreen + QStringList{QStringLiteral("--lab"), QStringLiteral("doppler")},
                                       config.path(), 2500);
    EXPECT_FALSE(good.finished) << "ended with " << good.exitCode << ": " << s(good.err);
}

// --set gives quantities other values for --print-events and --worksheet;
// --print-quantities lists them; an unknown name or a value out of limits is
// the reader's message and status 2, at once.
TEST(CommandLine, RealProgramSetsAScenariosQuantities)
{
    QTemporaryDir config;
    ASSERT_TRUE(config.isValid());
    auto lab = [](const QStringList& more) {
        return QStringList{QStringLiteral("--lab"), QStringLiteral("jumeaux"), QStringLiteral("--lang"),
                           QStringLiteral("fr")}
            + more;
    };
    auto reunion = [](const QString& out) {
        for (const QString& line : out.split(QLatin1Char('\n')))
            if (line.startsWith(QStringLiteral("retrouvailles\t")))
                return line;
        return QString();
    };
    const struct {
        QStringList set;
        const char* row;
    } speeds[] = {
        {{}, "retrouvailles\t10\t0\t16.666667\t-13.333333\t16.666667\t13.333333\t10\t6"},
        {{"--set", "v=0.6"}, "retrouvailles\t13.333333\t0\t16.666667\t-10\t16.666667\t10\t13.333333\t10.666667"},
        {{"--set", "v=0.99"}, "retrouvailles\t8.080808\t0\t57.28333\t-56.710496\t57.28333\t56.710496\t8.080808\t1.139938"},
        {{"--set", "v=0.5", "--set", "d=3", "--set", "v=0.6"}, "retrouvailles\t10\t0\t12.5\t-7.5\t12.5\t7.5\t10\t8"},
    };
    for (const auto& speed : speeds) {
        SCOPED_TRACE(s(speed.set.join(QLatin1Char(' '))));
        const ProgramRun run = runProgram(lab(speed.set + QStringList{QStringLiteral("--print-events")}), config.path());
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, 0) << s(run.err);
        EXPECT_EQ(s(reunion(run.out)), speed.row);
    }

    const ProgramRun listed = runProgram(lab({"--set", "v=0.6", "--print-quantities"}), config.path());
    ASSERT_TRUE(listed.finished);
    EXPECT_EQ(listed.exitCode, 0) << s(listed.err);
    EXPECT_EQ(s(listed.out), "grandeur\tvaleur\tunité\tmin\tmax\tnom\n"
                             "v\t0.6\tc\t0.1\t0.99\tvitesse de la fusée\n"
                             "d\t4\tal\t1\t20\tdistance de l'étoile\n");

    QTemporaryDir files;
    ASSERT_TRUE(files.isValid());
    const struct {
        QStringList arguments;
        const char* stderrHas;
    } faults[] = {
        {{"--set", "v=1.2", "--print-events"}, "quantities[0].value : 1.2 c n'est pas une vitesse possible"},
        {{"--set", "v=0.995", "--print-events"}, "v = 0.995 sort des limites de la grandeur, de 0.1 à 0.99"},
        {{"--set", "w=1", "--print-quantities"}, "le scénario n'a pas de grandeur « w » (v, d)"},
        {{"--set", "d=0", "--worksheet", files.filePath(QStringLiteral("f.pdf"))}, "d = 0 sort des limites"},
    };
    for (const auto& fault : faults) {
        SCOPED_TRACE(s(fault.arguments.join(QLatin1Char(' '))));
        const ProgramRun run = runProgram(lab(fault.arguments), config.path(), 10000);
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.out.isEmpty()) << s(run.out);
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(fault.stderrHas))) << s(run.err);
    }
    EXPECT_FALSE(QFile::exists(files.filePath(QStringLiteral("f.pdf"))));
    // The worksheet at another speed is written.
    const QString pdf = files.filePath(QStringLiteral("jumeaux.pdf"));
    const ProgramRun sheet = runProgram(lab({"--set", "v=0.6", "--worksheet", pdf}), config.path());
    ASSERT_TRUE(sheet.finished);
    EXPECT_EQ(sheet.exitCode, 0) << s(sheet.err);
    EXPECT_GT(QFileInfo(pdf).size(), 1000);
}

// The options are accepted by the real program together, Qt's own among them. Refusing one would
// end it at once with status 2, so still being alive after 2.5 seconds is the proof; what the
// window shows is not examined.
TEST(CommandLine, RealProgramRunsWithItsOptions)
{
    QTemporaryDir config;
    ASSERT_TRUE(config.isValid());
    // runProgram has removed QT_QPA_PLATFORM, so the platform has to be named among the arguments
    // for a window to open at all.
    const ProgramRun run = runProgram({QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("--lesson"),
                                QStringLiteral("4"), QStringLiteral("--fullscreen"), QStringLiteral("--lang"),
                                QStringLiteral("fr")},
                               config.path(), 2500);
    EXPECT_FALSE(run.finished) << "ended with " << run.exitCode << ": " << s(run.err);
}

// A switch given a value names that switch, not the next argument; a very
// long argument is cut in the message.
TEST(CommandLine, AMistakeNamesTheOptionAtFault)
{
    // `hasNot` catches a message that is an error but blames the wrong thing, such as « fr »,
    // which only follows the switch at fault.
    struct Row {
        QStringList arguments;
        const char* has;
        const char* hasNot; // or nullptr
    };
    const std::vector<Row> rows = {
        {{"--fullscreen=yes"}, "l'option « --fullscreen » ne prend pas de valeur", "attend une valeur"},
        {{"--fullscreen=yes", "--lang", "fr"}, "« --fullscreen » ne prend pas de valeur", "« fr »"},
        {{"--lang", "en", "--help=1"}, "« --help » ne prend pas de valeur", nullptr},
        {{"--lesson", "2", "--lang"}, "l'option « --lang » attend une valeur", nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(s(row.arguments.join(QLatin1Char(' '))));
        const CommandLine line = parse(row.arguments);
        EXPECT_EQ(line.exitCode(), 2);
        EXPECT_TRUE(line.message().contains(QString::fromUtf8(row.has))) << s(line.message());
        if (row.hasNot) {
            EXPECT_FALSE(line.message().contains(QString::fromUtf8(row.hasNot))) << s(line.message());
        }
    }
    const QString huge(5000, QLatin1Char('z'));
    // The long text is tried as an option name, a loose word, a language, a lesson and the value
    // of a switch, because each can be quoted by a different message.
    for (const QStringList& arguments :
         {QStringList{QStringLiteral("--") + huge}, QStringList{huge}, QStringList{QStringLiteral("--lang"), huge},
          QStringList{QStringLiteral("--lesson"), huge}, QStringList{QStringLiteral("--fullscreen=") + huge}}) {
        const CommandLine line = parse(arguments);
        EXPECT_EQ(line.exitCode(), 2);
        // The limit counts characters of the whole message: 5000 of them went in, so fewer than
        // 300 can come out only if the quote is cut. The next check makes sure it is shortened and
        // not dropped.
        EXPECT_LT(line.message().size(), 300) << s(line.message().left(300));
        EXPECT_TRUE(line.message().contains(QStringLiteral("zzz"))) << "the start is quoted";
    }
}

// --help speaks the user's language: the one --lang names, or the locale's.
TEST(CommandLine, HelpSpeaksTheUsersLanguage)
{
    QTemporaryDir config;
    ASSERT_TRUE(config.isValid());
    struct Row {
        QStringList arguments;
        const char* locale;
        const char* starts;
    };
    const std::vector<Row> rows = {
        {{"--help"}, "en", "Usage: kestravo [options]"},
        {{"--lang", "en", "--help"}, "fr", "Usage: kestravo [options]"},
        {{"--help", "--lang", "en"}, "fr", "Usage: kestravo [options]"},
        {{"--help"}, "fr", "Utilisation : kestravo [options]"},
        {{"--lang", "fr", "--help"}, "en", "Utilisation : kestravo [options]"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(s(row.arguments.join(QLatin1Char(' '))) + " under " + row.locale);
        const ProgramRun run = runProgram(row.arguments, config.path(), 20000, QString::fromLatin1(row.locale));
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_TRUE(run.out.startsWith(QString::fromUtf8(row.starts))) << s(run.out);
    }
    const ProgramRun mistake = runProgram({QStringLiteral("--bogus")}, config.path(), 20000, QStringLiteral("en"));
    EXPECT_TRUE(mistake.err.startsWith(QStringLiteral("kestravo: unknown option"))) << s(mistake.err);
    const ProgramRun faute = runProgram({QStringLiteral("--bogus")}, config.path(), 20000, QStringLiteral("fr"));
    EXPECT_TRUE(faute.err.startsWith(QString::fromUtf8("kestravo : option inconnue"))) << s(faute.err);
}

// With no display to open: a short message in the user's language and
// status 1, not Qt's abort.
TEST(CommandLine, NoDisplayGivesAShortMessage)
{
    QTemporaryDir config;
    ASSERT_TRUE(config.isValid());
    for (const char* language : {"fr", "en"}) {
        SCOPED_TRACE(language);
        // No arguments at all: the program tries to open its window, and runProgram has left it
        // neither a display nor a platform name.
        const ProgramRun run = runProgram({}, config.path(), 20000, QString::fromLatin1(language));
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, 1) << s(run.err);
        EXPECT_TRUE(run.err.contains(QStringLiteral("DISPLAY"))) << s(run.err);
        EXPECT_TRUE(run.err.contains(QStringLiteral("--help"))) << s(run.err);
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(*language == 'f' ? "aucun écran" : "no display")))
            << s(run.err);
        // "Reinstalling" belongs to the text Qt prints itself when no platform plugin can start,
        // so finding it would mean Qt had reported the failure before the program could.
        EXPECT_FALSE(run.err.contains(QStringLiteral("Reinstalling"))) << s(run.err);
        // One line break inside the trimmed text means two lines at most.
        EXPECT_LE(run.err.trimmed().count(QLatin1Char('\n')), 1) << "short: " << s(run.err);
    }
}

// SIGTERM and SIGINT during a lesson end the program as Ctrl+Q does: status
// 0 within a second, the settings written.
TEST(CommandLine, EndSignalsEndLikeQuit)
{
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGINT");
        QTemporaryDir config;
        ASSERT_TRUE(config.isValid());
        // The process is handled here and not through runProgram, which returns only once the
        // child has ended or been killed; this test has to send a signal in between.
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(KESTRAVO_BINARY), {QStringLiteral("--lesson"), QStringLiteral("2")});
        ASSERT_TRUE(process.waitForStarted());
        // This wait is meant to time out. It gives the program 2.5 seconds to start and be in the
        // middle of its lesson, and fails if it ended on its own.
        EXPECT_FALSE(process.waitForFinished(2500)) << "the lesson plays";
        QElapsedTimer clock;
        clock.start();
        ::kill(static_cast<pid_t>(process.processId()), signal);
        // The wait is longer than the second allowed below, so an end that is merely slow is still
        // seen and reported with its real time.
        EXPECT_TRUE(process.waitForFinished(5000));
        EXPECT_LT(clock.elapsed(), 1000);
        // Left to their default action, both signals kill a process, which QProcess reports as a
        // crash. A normal exit therefore shows that the program caught the signal and closed down
        // by itself.
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 0) << s(QString::fromLocal8Bit(process.readAllStandardError()));
        // The folder was empty at the start, so this file can only come from this run. Its
        // fullScreen value is false because the program was started without --fullscreen.
        QFile settings(config.filePath(QStringLiteral("kestravo/kestravo.conf")));
        ASSERT_TRUE(settings.open(QIODevice::ReadOnly)) << "the settings are written";
        EXPECT_TRUE(settings.readAll().contains("fullScreen=false"));
        // The checks on the ending do not stop the test, so a child that ignored the signal may
        // still be running here; it is killed and waited for before the next signal's turn.
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
    }
}
