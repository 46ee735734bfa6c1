// Copy and save of the stage for a handout: the whole stage as the class sees
// it, written so that a failure loses nothing and says what went wrong.
#include "HighContrastScope.h"
#include "SaveHelpers.h"
#include "TopicProbe.h"

#include "diagram/SpacetimeWindow.h"
#include "handout/HandoutDialog.h"
#include "handout/HandoutSaver.h"
#include "handout/PictureSvg.h"
#include "platform/EventPump.h"
#include "shell/ClassroomMenus.h"
#include "shell/MainForm.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <string>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

using namespace saving;

namespace {

class Handout : public ::testing::Test {
protected:
    void SetUp() override { main.Show(); }
    void TearDown() override { main.classroom->setZoom(1.0); }

    ClassroomMenus& menus() { return *main.classroom; }
    QWidget* frame() { return main.MainFrame.host(); }

    // Where a widget of the frame lies in the stage image, at the stage's scale.
    QRect boxIn(const QImage& stage, const QWidget* w)
    {
        const double scale = double(stage.width()) / frame()->width();
        const QRect r(w->mapTo(frame(), QPoint(0, 0)), w->size());
        return QRect(qRound(r.x() * scale), qRound(r.y() * scale), qRound(r.width() * scale),
                     qRound(r.height() * scale));
    }

    MainForm main;
};

// Dark pixels (text) inside a box of an image.
int darkPixels(const QImage& image, const QRect& box)
{
    int n = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (qGray(image.pixel(x, y)) < 80)
                ++n;
    return n;
}

QImage rgb(const QImage& image)
{
    return image.convertToFormat(QImage::Format_RGB32);
}

} // namespace

TEST_F(Handout, TheStageHoldsTheClockReadingsTheCommentAndTheButtons)
{
    main.Menu2.Click(2); // time dilation: readings on the strip and on the picture
    ASSERT_EQ(main.lblTimer(0).Caption(), "A 5 s");
    ASSERT_EQ(main.lblTimer(2).Caption(), "x/c = 4 s");
    ASSERT_EQ(main.lblTimer(3).Caption(), "3 s");
    ASSERT_TRUE(main.cmdTimeDelation.Visible());
    const QImage stage = rgb(menus().stage());
    ASSERT_EQ(stage.size(), QSize(777, 553)) << "the whole frame at the design size";

    struct Part {
        const char* name;
        QWidget* widget;
        int minText; // dark pixels its caption leaves at least
    };
    const Part parts[] = {
        {"clock A on the strip", main.lblTimer(0).widget(), 15},
        {"clock B on the strip", main.lblTimer(1).widget(), 15},
        {"x/c on the strip", main.lblTimer(2).widget(), 30},
        {"the train clock on the picture", main.lblTimer(3).widget(), 10},
        {"the comment panel", main.lblComments.widget(), 500},
        {"the button Interprétation", main.cmdTimeDelation.widget(), 30},
        {"the button QUIT", main.cmdQuit.widget(), 10},
    };
    for (const Part& part : parts) {
        SCOPED_TRACE(part.name);
        const QRect box = boxIn(stage, part.widget);
        ASSERT_TRUE(stage.rect().contains(box));
        EXPECT_EQ(stage.copy(box), rgb(part.widget->grab().toImage())) << "as the control itself shows it";
        EXPECT_GE(darkPixels(stage, box), part.minText) << "its text is there";
    }

    // The picture between the labels is the drawing surface's own image.
    const QRect picture = boxIn(stage, main.MainPicture.host());
    const QImage surface = rgb(main.MainPicture.surface().image());
    const QRect clear(400, 20, 300, 200); // no label lies there
    EXPECT_EQ(stage.copy(clear.translated(picture.topLeft())), surface.copy(clear));

    // A hidden button leaves the row empty where it would stand.
    const QRect question = boxIn(stage, main.cmdQuestion.widget());
    EXPECT_FALSE(main.cmdQuestion.Visible());
    EXPECT_EQ(darkPixels(stage, question), 0);
}

TEST_F(Handout, TheStageFollowsTheZoomButNeverShrinksBelowTheDesignSize)
{
    main.Menu2.Click(1);
    const QImage design = rgb(menus().stage());

    menus().setZoom(2.0);
    EXPECT_EQ(menus().stage().size(), QSize(1554, 1106)) << "the stage as large as it is shown";

    menus().setZoom(0.5);
    const int shownWidth = frame()->width();
    EXPECT_EQ(rgb(menus().stage()), design) << "shown at half size, saved at the design size";
    EXPECT_EQ(frame()->width(), shownWidth) << "the window keeps its zoom";
    EXPECT_DOUBLE_EQ(main.MainFrame.zoom(), 0.5);
}

TEST_F(Handout, CopyPutsTheStageImageAndTheCommentTextOnTheClipboard)
{
    main.Menu2.Click(1);
    menus().copyAction()->trigger();
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(data->hasImage());
    EXPECT_EQ(rgb(qvariant_cast<QImage>(data->imageData())), rgb(menus().stage()));
    ASSERT_TRUE(data->hasText());
    EXPECT_EQ(data->text(), main.lblComments.Caption().replace('\r', '\n'));
    EXPECT_TRUE(data->text().startsWith(QStringLiteral("Longueur du train en mouvement")));
}

TEST_F(Handout, SaveTargetsLeaveEitherTheWholeNewImageOrTheFileAsItWas)
{
    main.Menu2.Click(2);
    const QImage stage = rgb(menus().stage());
    const QByteArray old = "the file that was there";

    enum class After { NewImage, OldContent, Absent };
    struct Target {
        const char* name;
        std::function<QString(const QDir&)> path; // made in a fresh folder
        bool existing;                            // a file is there already
        long sizeLimit;                           // bytes this process may write to a file, -1 for any
        After after;
        const char* message; // a part of the message shown, empty when saved
    };
    const QString tooLong = QString(300, QLatin1Char('n')) + QStringLiteral(".png");
    // Nobody can create a file directly in /sys, root included.
    const QString unwritable = QStringLiteral("/sys/kestravo-handout.png");
    const Target targets[] = {
        {"a new file", [](const QDir& d) { return d.filePath("lesson.png"); }, false, -1, After::NewImage, ""},
        {"replacing a file", [](const QDir& d) { return d.filePath("lesson.png"); }, true, -1, After::NewImage, ""},
        {"a missing folder", [](const QDir& d) { return d.filePath("missing/lesson.png"); }, false, -1,
         After::Absent, "n'existe pas"},
        {"a folder no one may write in", [&](const QDir&) { return unwritable; }, false, -1, After::Absent,
         "Impossible d'écrire dans le dossier « /sys »"},
        {"a name too long", [&](const QDir& d) { return d.filePath(tooLong); }, false, -1, After::Absent,
         "est trop long"},
        {"a full disk, new file", [](const QDir& d) { return d.filePath("lesson.png"); }, false, 0, After::Absent,
         "le disque est peut-être plein"},
        {"a full disk, existing file", [](const QDir& d) { return d.filePath("lesson.png"); }, true, 0,
         After::OldContent, "« lesson.png » déjà présent n'a pas été modifié"},
        {"a disk full after 4 KB, existing file", [](const QDir& d) { return d.filePath("lesson.png"); }, true,
         4096, After::OldContent, "le disque est peut-être plein"},
    };
    for (const Target& t : targets) {
        SCOPED_TRACE(t.name);
        QTemporaryDir scratch;
        ASSERT_TRUE(scratch.isValid());
        const QDir dir(scratch.path());
        const QString path = t.path(dir);
        if (t.existing) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(old);
        }

        QString message;
        {
            std::unique_ptr<FileSizeLimit> limit;
            if (t.sizeLimit >= 0) {
                limit = std::make_unique<FileSizeLimit>(rlim_t(t.sizeLimit));
                ASSERT_TRUE(limit->set());
            }
            message = menus().savePicture(path);
        }

        if (*t.message)
            EXPECT_TRUE(message.contains(QString::fromUtf8(t.message))) << message.toStdString();
        else
            EXPECT_TRUE(message.isEmpty()) << message.toStdString();
        switch (t.after) {
        case After::NewImage:
            EXPECT_EQ(rgb(QImage(path, "PNG")), stage) << "the whole stage, readable";
            break;
        case After::OldContent:
            EXPECT_EQ(contents(path), old) << "the file is untouched";
            break;
        case After::Absent:
            EXPECT_FALSE(QFile::exists(path));
            break;
        }
        const QStringList left = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
        EXPECT_LE(left.size(), t.existing || t.after == After::NewImage ? 1 : 0)
            << "no temporary file is left: " << left.join(' ').toStdString();
    }
}

// The dialog adds the suffix before it looks for the file, so a name typed
// without ".png" still asks before replacing; the format follows the filter.
TEST_F(Handout, TheDialogAsksBeforeReplacingANameTypedWithoutItsSuffix)
{
    ScratchSettings settings;
    QTemporaryDir scratch;
    const QDir dir(scratch.path());
    const QByteArray old = "the lesson of last week";
    {
        QFile f(dir.filePath("lesson.png"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(old);
    }
    HandoutDialog::rememberFolder(dir.path());

    struct Case {
        const char* name;
        const char* typed;
        bool svgFilter;
        QMessageBox::StandardButton answer; // to the question, if one comes
        bool asked;
        bool accepted;
        const char* chosenName;
        HandoutDialog::Format format;
    };
    const Case cases[] = {
        {"existing name, answer no", "lesson", false, QMessageBox::No, true, false, "", HandoutDialog::Format::Png},
        {"existing name, answer yes", "lesson", false, QMessageBox::Yes, true, true, "lesson.png",
         HandoutDialog::Format::Png},
        {"new name", "week2", false, QMessageBox::No, false, true, "week2.png", HandoutDialog::Format::Png},
        {"new name, SVG filter", "week2", true, QMessageBox::No, false, true, "week2.svg",
         HandoutDialog::Format::Svg},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QFileDialog> dialog(HandoutDialog::create(main.form.host()));
        EXPECT_EQ(QDir(dialog->directory()), dir) << "opens in the folder used last";
        dialog->open();
        if (c.svgFilter) {
            auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            ASSERT_NE(types, nullptr);
            QTest::keyClick(types, Qt::Key_Down); // the next filter, as the user picks it
            ASSERT_EQ(types->currentIndex(), 1);
        }
        auto* nameEdit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(nameEdit, nullptr);
        nameEdit->setText(QString::fromUtf8(c.typed));

        QString question;
        ModalDriver answer([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            if (!box)
                return false;
            question = box->text();
            box->button(c.answer)->click();
            return true;
        });
        pressSave(*dialog);

        EXPECT_EQ(!question.isEmpty(), c.asked) << question.toStdString();
        if (c.asked) {
            EXPECT_TRUE(question.contains(QStringLiteral("lesson.png"))) << question.toStdString();
        }
        EXPECT_EQ(dialog->result() == QDialog::Accepted, c.accepted);
        if (c.accepted) {
            const HandoutDialog::Choice choice = HandoutDialog::chosen(*dialog);
            EXPECT_EQ(choice.path, dir.filePath(QString::fromUtf8(c.chosenName)));
            EXPECT_EQ(choice.format, c.format);
        }
        EXPECT_EQ(contents(dir.filePath("lesson.png")), old) << "the dialog itself writes nothing";
    }
}

TEST_F(Handout, TheDialogOpensInTheLastFolderWhileItExists)
{
    ScratchSettings settings;
    QTemporaryDir scratch;
    HandoutDialog::rememberFolder(scratch.path());
    EXPECT_EQ(HandoutDialog::lastFolder(), scratch.path());
    HandoutDialog::rememberFolder(scratch.filePath("gone"));
    EXPECT_NE(HandoutDialog::lastFolder(), scratch.filePath("gone")) << "a folder since removed is not offered";
    EXPECT_TRUE(QFileInfo(HandoutDialog::lastFolder()).isDir());
}

// "Enregistrer l'image…" during a lesson, to a folder that does not exist:
// the message says so, and once it is closed the lesson plays on to its end.
TEST_F(Handout, AFailedSaveDuringALessonShowsWhyAndTheLessonGoesOn)
{
    ScratchSettings settings;
    QTemporaryDir scratch;
    const QString target = QDir(scratch.path()).filePath("missing/lesson.png");
    QString shown;
    long framesWhenDone = -1;
    TopicProbe probe;
    std::unique_ptr<ModalDriver> driver;
    probe.at(300, [&] {
        driver = std::make_unique<ModalDriver>([&](QWidget* modal) {
            if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
                auto* nameEdit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                nameEdit->setText(target);
                pressSave(*dialog);
            } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                shown = box->text();
                box->accept();
            } else {
                return false;
            }
            return true;
        });
        menus().saveAction()->trigger();
        framesWhenDone = probe.frames();
    });
    main.Menu2.Click(1);

    EXPECT_EQ(framesWhenDone, 301) << "the save ran inside the lesson's frame";
    EXPECT_TRUE(shown.contains(QStringLiteral("L'image n'a pas été enregistrée"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("n'existe pas"))) << shown.toStdString();
    EXPECT_EQ(probe.frames(), 1365) << "the lesson played to its end";
    EXPECT_EQ(main.lblTimer(0).Caption(), "2,0 s");
    EXPECT_FALSE(QFile::exists(target));
}

// The SVG holds the whole stage the PNG holds, at the same size: the picture
// and the label strip as vector shapes (the clocks of the time dilation lie
// across both), the clock readings as text, the comment and the buttons.
TEST_F(Handout, TheSvgHoldsTheWholeStageThePngHolds)
{
    main.Menu2.Click(2);
    ASSERT_EQ(main.lblTimer(3).Caption(), "3 s");
    for (double zoom : {1.0, 1.5}) {
        SCOPED_TRACE("zoom " + std::to_string(zoom));
        menus().setZoom(zoom);
        const QByteArray svg = PictureSvg(main.MainFrame, {&main.MainPicture, &main.pictLabels}).render();
        for (const char* text : {">A 5 s<", ">B 5 s<", ">x/c = 4 s<", ">3 s<"})
            EXPECT_TRUE(svg.contains(text)) << text << " as text";

        QSvgRenderer renderer(svg);
        ASSERT_TRUE(renderer.isValid());
        EXPECT_EQ(renderer.viewBox(), QRect(0, 0, 777, 553));
        QImage drawn(777, 553, QImage::Format_RGB32);
        drawn.fill(Qt::black);
        {
            QPainter p(&drawn);
            p.setRenderHint(QPainter::Antialiasing, false);
            renderer.render(&p);
        }
        // The PNG at the design size, to compare with.
        menus().setZoom(1.0);
        const QImage designStage = rgb(menus().stage());
        menus().setZoom(zoom);
        // Each control with text shows it where the PNG has it.
        QList<QRect> texts;
        const std::pair<const char*, QWidget*> controls[] = {
            {"A", main.lblTimer(0).widget()},         {"B", main.lblTimer(1).widget()},
            {"x/c", main.lblTimer(2).widget()},       {"train clock", main.lblTimer(3).widget()},
            {"comment", main.lblComments.widget()},   {"Interprétation", main.cmdTimeDelation.widget()},
            {"QUIT", main.cmdQuit.widget()},
        };
        for (const auto& [name, w] : controls) {
            const QRect box = boxIn(designStage, w);
            texts << box;
            EXPECT_GE(darkPixels(drawn, box), std::min(10, darkPixels(designStage, box))) << name;
        }
        // Elsewhere (the pictures, the frame, the empty row) the same colours
        // but for the smoothed edges of the vector shapes.
        int close = 0, compared = 0;
        for (int y = 0; y < 553; ++y)
            for (int x = 0; x < 777; ++x) {
                if (std::any_of(texts.begin(), texts.end(),
                                [&](const QRect& r) { return r.adjusted(-2, -2, 2, 2).contains(x, y); }))
                    continue;
                const QRgb a = drawn.pixel(x, y), b = designStage.pixel(x, y);
                ++compared;
                close += std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                   std::abs(qBlue(a) - qBlue(b))}) <= 4;
            }
        EXPECT_GT(close, compared * 98 / 100) << close << " of " << compared << " pixels alike";
        // The three clocks whole: A and B low on the picture, above their
        // readings on the strip, and the train's.
        for (const QRect clock : {QRect(36, 334, 50, 50), QRect(693, 334, 50, 50), QRect(693, 176, 50, 50)}) {
            for (const QRect half : {clock.adjusted(0, 0, 0, -25), clock.adjusted(0, 25, 0, 0)}) {
                const int wanted = darkPixels(designStage, half);
                ASSERT_GT(wanted, 20);
                EXPECT_GE(darkPixels(drawn, half), wanted * 6 / 10) << half.x() << "," << half.y();
            }
        }
    }
}

// The one writer of every saved file: for data of each size and each way a
// save can fail, the message says why and the file under that name is left
// as it was, or absent; nothing half-written takes its place. A small file
// stays in the write buffer until the end, where the failure of a full disk
// shows only when flushed.
TEST_F(Handout, TheWriterKeepsTheOldFileOnEveryFailureAndSaysWhy)
{
    const QByteArray old = "the file that was there";
    enum class Failure { FullDiskNew, FullDiskExisting, ReadOnly, MissingFolder, NotAFolder };
    struct Way {
        const char* name;
        Failure failure;
        const char* message;
    };
    const Way ways[] = {
        {"a full disk, new file", Failure::FullDiskNew, "le disque est peut-être plein"},
        {"a full disk, existing file", Failure::FullDiskExisting, "déjà présent n'a pas été modifié"},
        {"a read-only folder", Failure::ReadOnly, "Impossible d'écrire dans le dossier"},
        {"a missing folder", Failure::MissingFolder, "n'existe pas"},
        {"a file in place of the folder", Failure::NotAFolder, "n'est pas un dossier"},
    };
    for (const int size : {1, 10 * 1024, 1024 * 1024}) {
        const QByteArray data(size, 'k');
        for (const Way& way : ways) {
            SCOPED_TRACE(std::to_string(size) + " bytes, " + way.name);
            QTemporaryDir scratch;
            ASSERT_TRUE(scratch.isValid());
            const QDir dir(scratch.path());
            QString path = dir.filePath("handout.svg");
            switch (way.failure) {
            case Failure::FullDiskExisting:
                ASSERT_TRUE(writeFile(path, old));
                break;
            case Failure::ReadOnly:
                path = QStringLiteral("/sys/kestravo-handout.svg"); // read-only for root too
                break;
            case Failure::MissingFolder:
                path = dir.filePath("missing/handout.svg");
                break;
            case Failure::NotAFolder:
                ASSERT_TRUE(writeFile(dir.filePath("notes"), old));
                path = dir.filePath("notes/handout.svg");
                break;
            default:
                break;
            }
            QString message;
            {
                FileSizeLimit limit(way.failure == Failure::FullDiskNew || way.failure == Failure::FullDiskExisting
                                        ? 0
                                        : RLIM_INFINITY);
                ASSERT_TRUE(limit.set());
                message = HandoutSaver::write(data, path);
            }
            EXPECT_TRUE(message.contains(QString::fromUtf8(way.message))) << message.toStdString();
            if (way.failure == Failure::FullDiskExisting)
                EXPECT_EQ(contents(path), old) << "the file is untouched";
            else
                EXPECT_FALSE(QFile::exists(path)) << "no file, not even an empty one";
            EXPECT_LE(dir.entryList(QDir::Files | QDir::Hidden | QDir::System).size(),
                      way.failure == Failure::FullDiskExisting || way.failure == Failure::NotAFolder ? 1 : 0)
                << "no temporary file is left";
        }
    }
}

// Why another writer (the settings') could not write a file there: the place
// when it is at fault, else the disk.
TEST_F(Handout, WhyAFileWasNotWrittenNamesThePlaceElseTheDisk)
{
    QTemporaryDir scratch;
    const QDir dir(scratch.path());
    ASSERT_TRUE(writeFile(dir.filePath("notes"), "a file"));
    ASSERT_TRUE(dir.mkpath(QStringLiteral("classe")));
    const struct {
        QString path;
        QString said;
    } cases[] = {
        {dir.filePath("absent/kestravo.conf"), QStringLiteral("Le dossier « %1 » n'existe pas.").arg(dir.filePath("absent"))},
        {dir.filePath("notes/kestravo.conf"), QStringLiteral("« %1 » n'est pas un dossier.").arg(dir.filePath("notes"))},
        {dir.filePath("classe"), QStringLiteral("« %1 » est un dossier.").arg(dir.filePath("classe"))},
        {QStringLiteral("/sys/kestravo.conf"), QStringLiteral("Impossible d'écrire dans le dossier « /sys »")},
        {dir.filePath("kestravo.conf"), QStringLiteral("Le disque est peut-être plein.")},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(HandoutSaver::whyNotWritten(c.path).startsWith(c.said))
            << c.path.toStdString() << ": " << HandoutSaver::whyNotWritten(c.path).toStdString();
    EXPECT_EQ(dir.entryList(QDir::Files | QDir::Hidden), QStringList{"notes"}) << "nothing is left behind";
}

// Each kind of file goes through that writer: the stage as PNG, the diagram
// as SVG (about 14 KB, which the write buffer held) and as PNG, over an
// existing file on a full disk.
TEST_F(Handout, EveryKindOfFileKeepsTheOldOneOnAFullDisk)
{
    main.Menu2.Click(2);
    SpacetimeWindow* diagram = SpacetimeWindow::open(main.form.window(), 777);
    const QByteArray old = "last week's file";
    struct Kind {
        const char* name;
        const char* file;
        std::function<void(const QString&)> save;
    };
    const Kind kinds[] = {
        {"the stage as PNG", "stage.png", [&](const QString& path) { (void)menus().savePicture(path); }},
        {"the diagram as SVG", "old.svg", [&](const QString& path) { (void)diagram->saveDiagram(path); }},
        {"the diagram as PNG", "old.png", [&](const QString& path) { (void)diagram->saveDiagram(path); }},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        QTemporaryDir scratch;
        const QString path = QDir(scratch.path()).filePath(QString::fromUtf8(kind.file));
        {
            kind.save(path);
            EXPECT_GT(contents(path).size(), 1000) << "written when the disk has room";
        }
        ASSERT_TRUE(writeFile(path, old));
        {
            FileSizeLimit full(0);
            ASSERT_TRUE(full.set());
            kind.save(path);
        }
        EXPECT_EQ(contents(path), old) << "the old file is kept whole";
    }
    diagram->close();
}

// "Contraste élevé" shows the stage in its colours on screen; the copy, the
// PNG and the SVG of the stage keep the design's, as the diagrams' and the
// laboratory's saved pictures do, and the screen stays in high contrast.
TEST_F(Handout, CopiesAndSavesKeepTheDesignInHighContrast)
{
    main.Menu2.Click(2);
    const QImage design = rgb(menus().stage());
    const QByteArray svgDesign = PictureSvg(main.MainFrame, {&main.MainPicture, &main.pictLabels}).render();
    HighContrastScope on;
    const QImage screen = rgb(frame()->grab().toImage());
    ASSERT_EQ(screen.size(), design.size());
    EXPECT_NE(screen, design) << "the screen in high contrast";
    EXPECT_EQ(rgb(menus().stage()), design);
    EXPECT_EQ(PictureSvg(main.MainFrame, {&main.MainPicture, &main.pictLabels}).render(), svgDesign);
    menus().copyAction()->trigger();
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(data->hasImage());
    EXPECT_EQ(rgb(qvariant_cast<QImage>(data->imageData())), design);
    // Still high contrast on screen after each.
    EXPECT_TRUE(HighContrast::on());
    EXPECT_EQ(rgb(frame()->grab().toImage()), screen);
}
