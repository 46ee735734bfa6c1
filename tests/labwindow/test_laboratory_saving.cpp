// Saving from the laboratory: every way a save can fail leaves the file there
// whole, the edits and the title's star, and says why; Ctrl+S writes back to
// the file the scenario came from and asks only without one; the question
// before quitting keeps the program open when its save fails; a scenario's
// worksheet on a full disk keeps the PDF there.
#include "handout/HandoutDialog.h"
#include "laboratory/ScenarioEdit.h"
#include "laboratory/ScenarioReader.h"
#include "laboratory/ScenarioWriter.h"
#include "labwindow/LabEditor.h"
#include "labwindow/LabWorksheet.h"
#include "labwindow/LaboratoryMenu.h"
#include "labwindow/LaboratoryWindow.h"
#include "platform/EventPump.h"
#include "shell/MainForm.h"

#include <QMainWindow>

#include "SaveHelpers.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

using namespace laboratory;
using namespace saving;

namespace {

class LaboratorySaving : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(scratch.isValid());
        window = std::make_unique<LaboratoryWindow>();
        window->show();
        activate();
    }
    // The keys go to the active window; a dialog closed leaves it inactive.
    void activate()
    {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    void TearDown() override
    {
        for (QMessageBox* box : window->findChildren<QMessageBox*>())
            delete box;
        window.reset();
    }

    QString path(const char* name) const { return QDir(scratch.path()).filePath(QString::fromUtf8(name)); }

    // A scenario file of our own, opened: it is the window's file.
    void openFile(const QString& file)
    {
        ASSERT_TRUE(writeFile(file, original));
        ASSERT_TRUE(window->openScenario(file));
        ASSERT_EQ(window->file(), file);
    }
    // An edit of the title: the title then has its star.
    void edit(const QString& title = QStringLiteral("Le train, revu"))
    {
        ScenarioTexts texts{window->scenario()->title, window->scenario()->commentary};
        texts.title.fr = title;
        ASSERT_TRUE(window->editor()->submit(ScenarioEdit::setTexts(*window->scenario(), texts)));
        ASSERT_TRUE(window->windowTitle().endsWith(QLatin1Char('*'))) << window->windowTitle().toStdString();
    }
    QString message() const
    {
        auto* box = window->findChild<QMessageBox*>(QStringLiteral("laboratoryMessage"));
        return box && box->isVisible() ? box->text() : QString();
    }

    ScratchSettings settings;
    QTemporaryDir scratch;
    const QByteArray original = [] {
        const ReadResult read = ScenarioReader::fromFile(QStringLiteral(":/scenarios/train-einstein.kestravo"));
        return read.ok() ? ScenarioWriter::toJson(*read.scenario) : QByteArray();
    }();
    std::unique_ptr<LaboratoryWindow> window;
};

} // namespace

// Each way a save fails, over an existing file (the one the scenario came
// from, saved with Ctrl+S) and to a new name: the message says what failed
// and where, the file there keeps every byte (or none is made), and the
// edits stay unsaved, the star with them.
TEST_F(LaboratorySaving, AFailedSaveKeepsTheFileTheEditsAndTheStar)
{
    ASSERT_GT(original.size(), 2048);
    enum class Target { Opened, New, UnderAFile, MissingFolder, AFolder, ReadOnly };
    struct Way {
        const char* name;
        Target target;
        rlim_t sizeLimit; // bytes a file may reach, as on a disk that fills up
        const char* said;
        const char* named; // what the message names, empty: the file's path
    };
    const Way ways[] = {
        {"a full disk, over the file opened", Target::Opened, 0, "le disque est peut-être plein",
         "déjà présent n'a pas été modifié"},
        {"a disk full after 1 KB, over the file opened", Target::Opened, 1024, "le disque est peut-être plein", ""},
        {"a full disk, a new name", Target::New, 0, "le disque est peut-être plein", ""},
        {"a disk full after 1 KB, a new name", Target::New, 1024, "le disque est peut-être plein", ""},
        {"a name under a file", Target::UnderAFile, RLIM_INFINITY, "n'est pas un dossier", "notes"},
        {"a missing folder", Target::MissingFolder, RLIM_INFINITY, "n'existe pas", "absent"},
        {"a name that is a folder", Target::AFolder, RLIM_INFINITY, "est un dossier", "classe"},
        {"a read-only folder", Target::ReadOnly, RLIM_INFINITY, "Impossible d'écrire dans le dossier", "/sys"},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        const QString mine = path("mine.kestravo");
        openFile(mine);
        edit();
        const QString title = window->windowTitle();
        const QString* kept = nullptr;
        QString target;
        switch (way.target) {
        case Target::Opened: target = mine; kept = &mine; break;
        case Target::New: target = path("nouveau.kestravo"); break;
        case Target::UnderAFile:
            ASSERT_TRUE(writeFile(path("notes"), "a file"));
            target = path("notes/train.kestravo");
            break;
        case Target::MissingFolder: target = path("absent/train.kestravo"); break;
        case Target::AFolder:
            ASSERT_TRUE(QDir(scratch.path()).mkpath(QStringLiteral("classe")));
            target = path("classe");
            break;
        case Target::ReadOnly: target = QStringLiteral("/sys/train.kestravo"); break; // read-only for root too
        }
        bool saved = false; // by the key: the file, the star and the message tell
        {
            FileSizeLimit limit(way.sizeLimit);
            ASSERT_TRUE(limit.set());
            if (way.target == Target::Opened)
                QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier); // no dialog: its own file
            else
                saved = window->saveScenarioTo(target);
        }
        const QString said = message();
        EXPECT_FALSE(saved);
        EXPECT_TRUE(said.contains(QString::fromUtf8(way.said))) << said.toStdString();
        const QString named = *way.named ? QString::fromUtf8(way.named) : target;
        EXPECT_TRUE(said.contains(named)) << said.toStdString();
        if (kept) {
            EXPECT_EQ(contents(*kept), original) << "the file keeps every byte";
        } else if (way.target != Target::AFolder) {
            EXPECT_FALSE(QFileInfo::exists(target)) << "no file is made, not even an empty one";
        }
        EXPECT_EQ(contents(mine), original);
        EXPECT_EQ(window->windowTitle(), title) << "the star stays";
        EXPECT_TRUE(window->hasUnsavedEdits());
        EXPECT_EQ(window->scenario()->title.fr, QStringLiteral("Le train, revu")) << "the edits stay";
        EXPECT_EQ(window->file(), mine) << "the scenario's file is still the one it came from";
        EXPECT_EQ(QDir(scratch.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
                  QStringList{QStringLiteral("mine.kestravo")} + (way.target == Target::UnderAFile
                                                                      ? QStringList{QStringLiteral("notes")}
                                                                      : QStringList{}))
            << "no temporary file is left";
        for (QMessageBox* box : window->findChildren<QMessageBox*>())
            delete box;
        QFile::remove(path("notes"));
        window->editor()->undoStack()->setClean();
    }
}

// Ctrl+S on a built-in asks for a file, in the folder last used, offering a
// name made from the title; once saved there, Ctrl+S writes to that file
// without a question, and Ctrl+Shift+S asks again, in that file's folder.
TEST_F(LaboratorySaving, CtrlSSavesToTheScenariosFileAndAsksOnlyWithoutOne)
{
    QTemporaryDir last, elsewhere;
    HandoutDialog::rememberFolder(last.path());
    ASSERT_TRUE(window->openScenario(QStringLiteral("train-einstein")));
    EXPECT_TRUE(window->file().isEmpty()) << "a built-in has no file of its own";

    struct Asked {
        QString folder, name;
    };
    std::vector<Asked> asked;
    QString answer; // the name typed, or empty to cancel
    ModalDriver driver([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog)
            return false;
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        asked.push_back({QDir(dialog->directory()).absolutePath(), name ? name->text() : QString()});
        if (answer.isEmpty()) {
            dialog->reject();
            return true;
        }
        name->setText(answer);
        pressSave(*dialog);
        return true;
    });

    answer = QDir(elsewhere.path()).filePath(QStringLiteral("mon train"));
    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].folder, QDir(last.path()).absolutePath()) << "the folder last used";
    EXPECT_EQ(asked[0].name, QStringLiteral("Le train d'Einstein.kestravo"));
    const QString file = QDir(elsewhere.path()).filePath(QStringLiteral("mon train.kestravo"));
    EXPECT_EQ(window->file(), file);
    EXPECT_EQ(contents(file), ScenarioWriter::toJson(*window->scenario()));
    EXPECT_FALSE(window->windowTitle().endsWith(QLatin1Char('*')));

    edit(QStringLiteral("Le train du lundi"));
    activate();
    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(asked.size(), 1u) << "no question: the scenario has its file";
    EXPECT_EQ(ScenarioReader::fromFile(file).scenario->title.fr, QStringLiteral("Le train du lundi"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Laboratoire — Le train du lundi"));

    answer.clear();
    activate();
    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1].folder, QDir(elsewhere.path()).absolutePath()) << "the folder of the file shown";
    EXPECT_EQ(asked[1].name, QStringLiteral("mon train.kestravo"));
    EXPECT_EQ(window->file(), file) << "cancelled: the file stays the scenario's";
}

// "Enregistrer" in the question before the program ends, on a full disk:
// the save fails with its message, the program does not end, the file and
// the edits are as they were.
TEST(LaboratorySavingOnQuit, AFailedSaveInTheQuitQuestionKeepsTheProgramOpen)
{
    ScratchSettings settings;
    QTemporaryDir scratch;
    const QString file = QDir(scratch.path()).filePath(QStringLiteral("train.kestravo"));
    const ReadResult read = ScenarioReader::fromFile(QStringLiteral(":/scenarios/train-einstein.kestravo"));
    ASSERT_TRUE(read.ok());
    const QByteArray original = ScenarioWriter::toJson(*read.scenario);
    ASSERT_TRUE(writeFile(file, original));

    MainForm main;
    LaboratoryWindow* window = LaboratoryWindow::open(main.form.window(), file);
    ASSERT_NE(window, nullptr);
    ScenarioTexts texts{window->scenario()->title, window->scenario()->commentary};
    texts.title.fr = QStringLiteral("Mon train");
    ASSERT_TRUE(window->editor()->submit(ScenarioEdit::setTexts(*window->scenario(), texts)));

    QString question, button;
    ModalDriver driver([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box || box->objectName() != QStringLiteral("laboratoryUnsaved"))
            return false;
        question = box->text();
        button = box->button(QMessageBox::Save)->text();
        box->button(QMessageBox::Save)->click();
        return true;
    });
    bool quits = true;
    {
        FileSizeLimit full(0);
        ASSERT_TRUE(full.set());
        quits = EventPump::instance().quitAsking();
    }
    EXPECT_EQ(question, QStringLiteral("Le scénario « Mon train » a été modifié."));
    EXPECT_EQ(button, QStringLiteral("Enregistrer")) << "it has its file: saved there, no dialog";
    EXPECT_FALSE(quits);
    EXPECT_FALSE(EventPump::instance().quitting());
    auto* box = window->findChild<QMessageBox*>(QStringLiteral("laboratoryMessage"));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->text().contains(QStringLiteral("le disque est peut-être plein"))) << box->text().toStdString();
    EXPECT_EQ(contents(file), original);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Laboratoire — Mon train*"));
    delete box;
    window->editor()->undoStack()->setClean(); // nothing to ask when the form goes
}

// A scenario's worksheet goes through the same writer: on a disk that fills
// up, over last week's PDF or to a new name, the message says so and the
// file there keeps every byte, or none is made.
TEST(LaboratoryWorksheetSaving, AFullDiskKeepsLastWeeksWorksheet)
{
    QTemporaryDir scratch;
    const QString kept = QDir(scratch.path()).filePath(QStringLiteral("semaine.pdf"));
    const QByteArray lastWeek = "%PDF-1.4 last week's worksheet";
    worksheet::Options withAnswers;
    withAnswers.answers = true;
    ASSERT_TRUE(writeFile(kept, lastWeek));
    for (const QString& path : {kept, QDir(scratch.path()).filePath(QStringLiteral("nouvelle.pdf"))}) {
        SCOPED_TRACE(path.toStdString());
        for (const rlim_t room : {rlim_t(0), rlim_t(4096)}) {
            QString said;
            {
                FileSizeLimit full(room);
                ASSERT_TRUE(full.set());
                said = LabWorksheet::write(QStringLiteral("jumeaux"), path, withAnswers, QPageSize::A4);
            }
            EXPECT_TRUE(said.contains(QStringLiteral("le disque est peut-être plein"))) << said.toStdString();
            if (path == kept) {
                EXPECT_EQ(contents(path), lastWeek);
            } else {
                EXPECT_FALSE(QFileInfo::exists(path));
            }
        }
    }
    EXPECT_EQ(QDir(scratch.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"semaine.pdf"});
    // With room, it is written.
    EXPECT_EQ(LabWorksheet::write(QStringLiteral("jumeaux"), kept, withAnswers, QPageSize::A4), QString());
    EXPECT_TRUE(contents(kept).startsWith("%PDF") && contents(kept).size() > 4096);
}
