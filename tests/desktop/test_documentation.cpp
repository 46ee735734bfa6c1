// The README and the user manual against the program: every link leads to a
// file or a heading of the repository, every command shown with its "$ "
// prompt is run and answers as the text says, and the keys tables are the
// keys of the actions.
#include "LanguageScope.h"
#include "ProgramRun.h"

#include "desktop/CommandLine.h"
#include "desktop/ManualPages.h"
#include "desktop/ShortcutList.h"
#include "i18n/Language.h"
#include "shell/MainForm.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenuBar>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>

namespace {

std::string s(const QString& text) { return text.toStdString(); }

const QString Source = QStringLiteral(KESTRAVO_SOURCE_DIR);

QString readText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// The README, the developer pages and every page of the manual.
QStringList documents()
{
    QStringList files{Source + QStringLiteral("/README.md")};
    QDirIterator it(Source + QStringLiteral("/docs"), {QStringLiteral("*.md")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    files.sort();
    return files;
}

QString relative(const QString& path) { return QDir(Source).relativeFilePath(path); }

// The lines of a Markdown text outside its fenced code blocks, with inline
// code removed (a link written as code is no link).
QStringList proseLines(const QString& text)
{
    QStringList lines;
    bool code = false;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (line.startsWith(QStringLiteral("```"))) {
            code = !code;
            continue;
        }
        if (!code)
            lines << QString(line).remove(QRegularExpression(QStringLiteral("`[^`]*`")));
    }
    return lines;
}

QSet<QString> anchorsOf(const QString& path)
{
    QSet<QString> anchors;
    static const QRegularExpression heading(QStringLiteral("^#{1,6} +(.*?) *$"));
    for (const QString& line : proseLines(readText(path))) {
        const QRegularExpressionMatch m = heading.match(line);
        if (m.hasMatch())
            anchors.insert(ManualPages::anchor(m.captured(1)));
    }
    return anchors;
}

// A shell session shown in a code block: each "$ " line, what it printed,
// and the status an "echo $?" after it shows (0 when none does); or a
// command shown alone, without prompt or output ("kestravo --lab doppler  #
// what it does"), which must end with 0.
struct Transcript {
    QString file;
    QString command;
    QStringList shown; // the lines printed, up to a "..." if any
    bool cut = false;  // "..." stands for the rest
    int status = 0;
    bool prompt = true; // false for a command shown alone: its output is not shown
};

// What runs with no window: the rest needs a display.
bool headless(const QString& command)
{
    const QStringList words = command.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const char* option : {"--help", "--version", "--print-events", "--print-quantities", "--print-activity",
                               "--worksheet"})
        if (words.contains(QLatin1String(option)))
            return true;
    return false;
}

QList<Transcript> transcripts(const QString& path, QStringList& strays)
{
    QList<Transcript> found;
    bool code = false;
    Transcript* last = nullptr;
    bool afterEcho = false;
    bool prompts = false; // the block is a session: its lines after a "$ " are output
    for (const QString& line : readText(path).split(QLatin1Char('\n'))) {
        if (line.startsWith(QStringLiteral("```"))) {
            code = !code;
            last = nullptr;
            afterEcho = false;
            prompts = false;
            continue;
        }
        if (!code)
            continue;
        // A command alone; a synopsis ("kestravo [--lang fr|en] ...") is none.
        if (!prompts && line.startsWith(QStringLiteral("kestravo ")) && !line.contains(QLatin1Char('['))) {
            QString command = line;
            const int comment = command.indexOf(QStringLiteral(" #"));
            if (comment >= 0)
                command.truncate(comment);
            found.append({relative(path), command.trimmed(), {}, true, 0, false});
            last = nullptr;
            continue;
        }
        if (line.startsWith(QStringLiteral("$ "))) {
            prompts = true;
            const QString command = line.mid(2).trimmed();
            afterEcho = false;
            if (command == QStringLiteral("echo $?")) {
                afterEcho = last != nullptr;
                if (!last)
                    strays << relative(path) + QStringLiteral(": echo $? after no command");
            } else if (command.startsWith(QStringLiteral("kestravo "))) {
                found.append({relative(path), command, {}, false, 0, true});
                last = &found.last();
            } else {
                strays << relative(path) + QStringLiteral(": ") + command;
                last = nullptr;
            }
        } else if (afterEcho && last) {
            last->status = line.trimmed().toInt();
            afterEcho = false;
            last = nullptr;
        } else if (last && !last->cut) {
            if (line.trimmed() == QStringLiteral("..."))
                last->cut = true;
            else
                last->shown << line;
        }
    }
    return found;
}

} // namespace

TEST(Documentation, EveryLinkLeadsToAFileOrAHeadingOfTheRepository)
{
    static const QRegularExpression link(QStringLiteral("\\]\\(([^)\\s]+)\\)"));
    int links = 0;
    for (const QString& path : documents()) {
        SCOPED_TRACE(s(relative(path)));
        const QStringList lines = proseLines(readText(path));
        for (const QString& line : lines) {
            for (auto it = link.globalMatch(line); it.hasNext();) {
                const QString target = it.next().captured(1);
                if (target.startsWith(QStringLiteral("https://")) || target.startsWith(QStringLiteral("http://")))
                    continue; // outside the repository
                ++links;
                const int hash = target.indexOf(QLatin1Char('#'));
                const QString file = hash < 0 ? target : target.left(hash);
                const QString full = file.isEmpty() ? path : QFileInfo(path).dir().absoluteFilePath(file);
                ASSERT_TRUE(QFileInfo::exists(full)) << s(target) << " is no file";
                EXPECT_TRUE(QDir::cleanPath(full).startsWith(Source)) << s(target) << " leaves the repository";
                if (hash >= 0) {
                    EXPECT_TRUE(anchorsOf(full).contains(target.mid(hash + 1)))
                        << s(target) << ": no such heading in " << s(relative(full));
                }
            }
        }
    }
    EXPECT_GE(links, 40) << "the README and the manual link their pages";
}

// The sessions the README and the manual show are run as written (in a
// scratch folder, with fresh settings and no display) and print what they
// show, up to a "..."; each ends with status 0 unless an "echo $?" shows
// another. A written PDF is a PDF, an HTML page a page. A command shown alone that needs a
// display is at least one the command line takes.
TEST(Documentation, EveryCommandShownRunsAndAnswersAsTheTextSays)
{
    QStringList strays;
    QList<Transcript> all;
    for (const QString& path : documents())
        all += transcripts(path, strays);
    EXPECT_TRUE(strays.isEmpty()) << "a \"$ \" line that is no kestravo command: " << s(strays.join(QStringLiteral("; ")));

    // Each language's manual shows the commands that need no display, and --set.
    for (const char* language : {"en", "fr"}) {
        for (const char* option : {"--help", "--version", "--print-events", "--print-quantities", "--set", "--worksheet"}) {
            const bool shown = std::any_of(all.begin(), all.end(), [&](const Transcript& t) {
                return t.file.startsWith(QStringLiteral("docs/manual/") + QLatin1String(language))
                    && t.command.split(QLatin1Char(' ')).contains(QLatin1String(option));
            });
            EXPECT_TRUE(shown) << language << " manual shows no " << option;
        }
    }

    for (const Transcript& t : all) {
        SCOPED_TRACE(s(t.file + QStringLiteral(": $ ") + t.command));
        QTemporaryDir scratch;
        ASSERT_TRUE(scratch.isValid());
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
        environment.insert(QStringLiteral("HOME"), scratch.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), scratch.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), scratch.path());
        environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
        for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
            if (qEnvironmentVariableIsSet(name))
                environment.insert(QLatin1String(name), qEnvironmentVariable(name));
        }
        ASSERT_FALSE(t.command.contains(QLatin1Char('"')) || t.command.contains(QLatin1Char('\'')))
            << "the commands are run split at spaces";
        QStringList arguments = t.command.split(QLatin1Char(' '), Qt::SkipEmptyParts).mid(1);
        if (!t.prompt && !headless(t.command)) {
            const CommandLine line(QStringList{QStringLiteral("kestravo")} + arguments);
            EXPECT_TRUE(line.runs()) << s(line.message());
            EXPECT_FALSE(line.messageIsError()) << s(line.message());
            continue;
        }
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(scratch.path());
        process.start(QStringLiteral(KESTRAVO_BINARY), arguments);
        ProgramRun run = waitForProgram(process, 120000);
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, t.status) << s(run.err);
        QStringList printed = (run.out + run.err).split(QLatin1Char('\n'));
        // Qt's own notes on its offscreen platform, which the text leaves out.
        printed.removeIf([](const QString& line) {
            return line.startsWith(QStringLiteral("This plugin does not support "))
                || line.startsWith(QStringLiteral("QStandardPaths: "));
        });
        if (!printed.isEmpty() && printed.last().isEmpty())
            printed.removeLast();
        if (t.cut)
            EXPECT_EQ(printed.mid(0, int(t.shown.size())), t.shown) << s(run.out + run.err);
        else
            EXPECT_EQ(printed, t.shown) << s(run.out + run.err);
        for (int i = 0; i + 1 < arguments.size(); ++i) {
            if (arguments.at(i) != QStringLiteral("--worksheet"))
                continue;
            const QString name = arguments.at(i + 1);
            QFile sheet(scratch.filePath(name));
            ASSERT_TRUE(sheet.open(QIODevice::ReadOnly)) << s(name) << " was not written";
            const QByteArray start = sheet.read(64);
            if (name.endsWith(QStringLiteral(".html")))
                EXPECT_TRUE(start.toLower().startsWith("<!doctype html")) << start.constData();
            else
                EXPECT_TRUE(start.startsWith("%PDF-")) << s(name);
        }
    }
    EXPECT_GE(all.size(), 16);
}

// The keys page of each manual lists, row for row, the keys of the actions
// as the program's keys page does, in that language; on a difference the
// test prints the table to paste.
TEST(Documentation, TheManualsKeysTablesAreTheKeysOfTheActions)
{
    LanguageScope scope;
    for (const char* code : {"fr", "en"}) {
        SCOPED_TRACE(code);
        Language::instance().apply(QString::fromLatin1(code));
        MainForm main;
        const QList<ShortcutList::Row> rows = ShortcutList::rows(main.form.menuBar(), main.form.window());
        ASSERT_GE(rows.size(), 20);
        QString table = QString::fromLatin1(code) == QLatin1String("fr") ? QStringLiteral("| Touches | Commande |\n")
                                                                         : QStringLiteral("| Keys | Command |\n");
        table += QStringLiteral("|---|---|\n");
        for (const ShortcutList::Row& row : rows)
            table += QStringLiteral("| %1 | %2 |\n").arg(QString(row.keys).replace(QLatin1Char('|'), QStringLiteral("\\|")),
                                                       row.what);
        const QString page = readText(Source + QStringLiteral("/docs/manual/") + QLatin1String(code)
                                      + QStringLiteral("/keyboard.md"));
        EXPECT_TRUE(page.contains(QStringLiteral("\n\n") + table + QStringLiteral("\n")))
            << "docs/manual/" << code << "/keyboard.md should hold, between blank lines:\n" << s(table);
    }
}

// The manual page sends its reader to the user manual, in the menu and in
// the files the package installs from docs/manual (tests/install checks
// that it ships them).
TEST(Documentation, TheManPagePointsToTheInstalledManual)
{
    const QString man = readText(Source + QStringLiteral("/resources/man/kestravo.1"));
    static const QRegularExpression installed(QStringLiteral("/usr/share/doc/kestravo/manual/([\\w/.-]+\\.md)"));
    QStringList pages;
    for (auto it = installed.globalMatch(man); it.hasNext();)
        pages << it.next().captured(1);
    EXPECT_EQ(pages, (QStringList{QStringLiteral("fr/index.md"), QStringLiteral("en/index.md")}));
    for (const QString& page : pages)
        EXPECT_TRUE(QFileInfo::exists(Source + QStringLiteral("/docs/manual/") + page)) << s(page);
    EXPECT_TRUE(man.contains(QStringLiteral("\\(lqManuel\\(rq")));
}
