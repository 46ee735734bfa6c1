// Remembered settings: typed reads that fall back to their defaults on a
// damaged, unreadable or foreign file; the main window's state (zoom, fit,
// speed, geometry, full screen, classroom options) carried over to the next
// run; and everything written when QUIT ends the program at once. Every test
// uses a file in a temporary folder, never the user's own settings.
#include "HighContrastScope.h"
#include "ChildProcess.h"
#include "SaveHelpers.h"

#include "desktop/RememberedState.h"
#include "desktop/Settings.h"
#include "platform/EventPump.h"
#include "platform/Screen.h"
#include "shell/ClassroomMenus.h"
#include "shell/ClassroomScale.h"
#include "diagram/DiagramDock.h"
#include "shell/MainForm.h"
#include "shell/PresentationMode.h"
#include "timeline/LessonStatusBar.h"
#include "timeline/TimelineActions.h"
#include "worksheetwindow/WorksheetChoices.h"
#include "worksheetwindow/WorksheetDialog.h"

#include <QAction>
#include <QApplication>
#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

std::string s(const QString& text) { return text.toStdString(); }

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    void TearDown() override { EventPump::instance().normalSpeed(); }

    QString file() const { return m_dir.filePath(QStringLiteral("kestravo.conf")); }
    void write(const QByteArray& content) const
    {
        QFile f(file());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
    }

    QTemporaryDir m_dir;
};

// What QWidget::saveGeometry() writes for a normal window with this client
// geometry, as a settings file may hold it (edited, or saved elsewhere).
QByteArray savedGeometry(const QRect& client)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_4_0);
    stream << quint32(0x1D9D0CB) << quint16(3) << quint16(0) << client << client << qint32(0) << quint8(0)
           << quint8(0) << qint32(1920) << client;
    return bytes;
}

// A settings file that holds only this client geometry from the last run.
void leaveGeometry(const QString& file, const QRect& client)
{
    QFile::remove(file);
    Settings settings(file);
    settings.setValue(QStringLiteral("window/geometry"), savedGeometry(client));
}

// The screen size the start-up layout and the checks of the window see.
class ScreenSize {
public:
    ScreenSize(int width, int height) { Screen::setSizeForTesting(width, height); }
    ~ScreenSize() { Screen::setSizeForTesting(0, 0); }
};

void show(MainForm& main)
{
    main.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main.form.window()));
}

// A run of the program with the settings in file: its main window shown and
// the remembered state restored.
struct RestoredRun {
    explicit RestoredRun(const QString& file)
        : settings(file)
        , remembered(*m.classroom, settings)
    {
        show(m);
        remembered.restoreWindow(false);
    }
    MainForm m;
    Settings settings;
    RememberedState remembered;
};

} // namespace

TEST_F(SettingsTest, ValuesComeBackInTheNextRun)
{
    {
        Settings settings(file());
        settings.setValue(QStringLiteral("view/zoom"), 1.75);
        settings.setValue(QStringLiteral("animation/speedIndex"), 4);
        settings.setValue(QStringLiteral("window/fullScreen"), true);
        settings.setValue(QStringLiteral("language"), QStringLiteral("en"));
        settings.setValue(QStringLiteral("window/geometry"), QByteArray("\x01\x02\xff", 3));
        EXPECT_TRUE(settings.save());
    }
    const Settings settings(file());
    EXPECT_TRUE(settings.loaded());
    EXPECT_DOUBLE_EQ(settings.realValue(QStringLiteral("view/zoom"), 1.0, 0.25, 4.0), 1.75);
    EXPECT_EQ(settings.intValue(QStringLiteral("animation/speedIndex"), 2, 0, 4), 4);
    EXPECT_TRUE(settings.boolValue(QStringLiteral("window/fullScreen"), false));
    EXPECT_EQ(settings.choice(QStringLiteral("language"), QStringLiteral("fr"), {"fr", "en"}), QStringLiteral("en"));
    EXPECT_EQ(settings.bytes(QStringLiteral("window/geometry")), QByteArray("\x01\x02\xff", 3));
}

// On a disk that fills up, the save says it failed and the file written
// before keeps every byte; once there is room again, it is written.
TEST_F(SettingsTest, AFailedSaveLeavesTheFileAsItWas)
{
    for (const rlim_t room : {rlim_t(0), rlim_t(8)}) {
        SCOPED_TRACE(std::to_string(room) + " bytes of room");
        {
            Settings settings(file());
            settings.setValue(QStringLiteral("view/zoom"), 1.5);
            ASSERT_TRUE(settings.save());
        }
        const QByteArray before = saving::contents(file());
        ASSERT_GT(before.size(), qsizetype(room));
        Settings settings(file());
        settings.setValue(QStringLiteral("view/zoom"), 2.5);
        settings.setValue(QStringLiteral("window/geometry"), QByteArray(4096, 'g'));
        {
            saving::FileSizeLimit full(room);
            ASSERT_TRUE(full.set());
            EXPECT_FALSE(settings.save());
        }
        EXPECT_EQ(saving::contents(file()), before);
        EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"kestravo.conf"})
            << "no temporary file is left";
        // With room again, what changed is written (the store's status stays
        // that of the failure: the warning is said once a run anyway).
        settings.save();
        EXPECT_DOUBLE_EQ(Settings(file()).realValue(QStringLiteral("view/zoom"), 1.0, 0.25, 4.0), 2.5);
    }
}

// Values a person or another program may have left in the file.
TEST_F(SettingsTest, AWrongValueGivesTheDefault)
{
    write("[view]\nzoom=banana\nfitToWindow=maybe\n"
          "[animation]\nspeedIndex=99\n"
          "[window]\nfullScreen=\n"
          "[other]\nzoom=inf\nnan=nan\nnegative=-3\nwords=1 2 3\n"
          "[General]\nlanguage=de\n");
    const Settings settings(file());
    EXPECT_EQ(settings.realValue(QStringLiteral("view/zoom"), 1.0, 0.25, 4.0), 1.0);
    EXPECT_EQ(settings.boolValue(QStringLiteral("view/fitToWindow"), false), false);
    EXPECT_EQ(settings.boolValue(QStringLiteral("view/fitToWindow"), true), true);
    EXPECT_EQ(settings.intValue(QStringLiteral("animation/speedIndex"), 2, 0, 4), 2);
    EXPECT_EQ(settings.boolValue(QStringLiteral("window/fullScreen"), false), false);
    EXPECT_EQ(settings.realValue(QStringLiteral("other/zoom"), 1.0, 0.25, 4.0), 1.0);
    EXPECT_EQ(settings.realValue(QStringLiteral("other/nan"), 1.0, 0.0, 1e9), 1.0);
    EXPECT_EQ(settings.intValue(QStringLiteral("other/negative"), 2, 0, 4), 2);
    EXPECT_EQ(settings.intValue(QStringLiteral("other/words"), 2, 0, 4), 2);
    EXPECT_EQ(settings.choice(QStringLiteral("language"), QStringLiteral("fr"), {"fr", "en"}), QStringLiteral("fr"));
    EXPECT_EQ(settings.intValue(QStringLiteral("absent"), 7, 0, 9), 7);
}

// A file that is no settings file at all, or none that can be read: the
// defaults, no crash, and (where the place can be written) a good file after
// the next save.
TEST_F(SettingsTest, ADamagedOrUnreadableFileGivesTheDefaults)
{
    QByteArray binary;
    for (int i = 0; i < 4096; ++i)
        binary.append(static_cast<char>((i * 7919 + 13) % 256));
    struct Row {
        const char* name;
        std::function<void()> damage;
        bool writable;
    };
    const std::vector<Row> rows = {
        {"random bytes", [&] { write(binary); }, true},
        {"NUL bytes and broken sections", [&] {
             static const char garbage[] = "[view\0\0zoom=2\n[[[\n=\n\xff\xfe";
             write(QByteArray(garbage, sizeof garbage - 1));
         }, true},
        {"a truncated value", [&] { write("[view]\nzoom=\"1.5\n[animation]\nspeedIndex=@ByteArray(\\x"); }, true},
        {"a folder in its place", [&] { ASSERT_TRUE(QDir().mkpath(file())); }, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QDir(file()).removeRecursively();
        QFile::remove(file());
        row.damage();
        {
            Settings settings(file());
            EXPECT_EQ(settings.realValue(QStringLiteral("view/zoom"), 1.0, 0.25, 4.0), 1.0);
            EXPECT_EQ(settings.intValue(QStringLiteral("animation/speedIndex"), 2, 0, 4), 2);
            EXPECT_TRUE(settings.bytes(QStringLiteral("window/geometry")).isEmpty());
            settings.setValue(QStringLiteral("view/zoom"), 2.5);
            EXPECT_EQ(settings.save(), row.writable);
        }
        if (row.writable) {
            const Settings again(file());
            EXPECT_TRUE(again.loaded());
            EXPECT_EQ(again.realValue(QStringLiteral("view/zoom"), 1.0, 0.25, 4.0), 2.5);
        }
    }
    QDir(file()).removeRecursively();
}

// A first start, with nothing saved, keeps the stage's start-up placing: the
// design place, scaled down only where the screen is too small for it.
TEST_F(SettingsTest, NothingSavedKeepsTheStartUpPlacing)
{
    MainForm m;
    const StageFit::Mode before = m.MainFrame.placing().mode;
    Settings settings(file());
    RememberedState remembered(*m.classroom, settings);
    show(m);
    remembered.restoreWindow(false);
    EXPECT_EQ(before, StageFit::Mode::Design);
    EXPECT_EQ(m.MainFrame.placing().mode, StageFit::Mode::Design);
    EXPECT_FALSE(m.classroom->fitAction()->isChecked());
}

TEST_F(SettingsTest, TheWindowComesBackAsItWasLeft)
{
    write("[view]\nzoom=1.5\n[animation]\nspeedIndex=4\n");
    {
        MainForm m;
        Settings settings(file());
        RememberedState remembered(*m.classroom, settings);
        EXPECT_EQ(m.classroom->zoom(), 1.5) << "zoom restored before the window shows";
        EXPECT_EQ(EventPump::instance().speedIndex(), 4);
        show(m);
        remembered.restoreWindow(false);

        // Each change is in the file at once: the program may end abruptly.
        m.classroom->slowerAction()->trigger();
        m.classroom->zoomOutAction()->trigger();
        const Settings now(file());
        EXPECT_EQ(now.intValue(QStringLiteral("animation/speedIndex"), -1, 0, 4), 3);
        EXPECT_EQ(now.realValue(QStringLiteral("view/zoom"), -1, 0.25, 4.0), 1.25);
        EXPECT_FALSE(now.boolValue(QStringLiteral("view/fitToWindow"), true));

        m.form.window()->setGeometry(30, 40, 700, 520);
        remembered.saveAll();
    }
    EventPump::instance().normalSpeed();
    MainForm m;
    Settings settings(file());
    RememberedState remembered(*m.classroom, settings);
    EXPECT_EQ(m.classroom->zoom(), 1.25);
    EXPECT_EQ(EventPump::instance().speedIndex(), 3);
    show(m);
    remembered.restoreWindow(false);
    EXPECT_EQ(m.form.window()->size(), QSize(700, 520));
    EXPECT_FALSE(m.form.window()->isFullScreen());
}

TEST_F(SettingsTest, FitAndFullScreenComeBack)
{
    {
        MainForm m;
        Settings settings(file());
        RememberedState remembered(*m.classroom, settings);
        show(m);
        remembered.restoreWindow(false);
        m.form.window()->resize(900, 700);
        m.classroom->fitAction()->trigger();
        m.form.window()->showFullScreen();
        EXPECT_TRUE(Settings(file()).boolValue(QStringLiteral("window/fullScreen"), false))
            << "written as the window goes full screen";
    }
    MainForm m;
    Settings settings(file());
    RememberedState remembered(*m.classroom, settings);
    show(m);
    remembered.restoreWindow(false);
    EXPECT_TRUE(m.form.window()->isFullScreen());
    const double restored = m.classroom->zoom();
    m.classroom->fitToWindow();
    EXPECT_EQ(restored, m.classroom->zoom()) << "fitted to the window it opened in";
    EXPECT_NE(restored, 1.0);

    // --fullscreen asks for it even when the last run left a normal window.
    m.form.window()->showNormal();
    MainForm other;
    RememberedState again(*other.classroom, settings);
    show(other);
    again.restoreWindow(true);
    EXPECT_TRUE(other.form.window()->isFullScreen());
}

TEST_F(SettingsTest, ClassroomOptionsAreRemembered)
{
    MainForm m;
    Settings settings(file());
    RememberedState remembered(*m.classroom, settings);
    QAction option(QStringLiteral("Une option"));
    option.setCheckable(true);
    remembered.rememberOption(&option, QStringLiteral("classroom/option"));
    EXPECT_FALSE(option.isChecked()) << "its own default while nothing is stored";
    option.trigger();
    EXPECT_TRUE(Settings(file()).boolValue(QStringLiteral("classroom/option"), false));

    QAction next(QStringLiteral("Une option"));
    next.setCheckable(true);
    remembered.rememberOption(&next, QStringLiteral("classroom/option"));
    EXPECT_TRUE(next.isChecked());
}

// The side the diagram docks on: the stored word, the default for any other,
// and the side the panel is dragged to written back.
TEST_F(SettingsTest, TheDiagramsDockSideIsRemembered)
{
    const struct {
        const char* stored;
        DockSide side;
    } cases[] = {{"left", DockSide::Left}, {"below", DockSide::Below}, {"right", DockSide::Right},
                 {"sideways", DockSide::Right}, {"", DockSide::Right}, {nullptr, DockSide::Right}};
    for (const auto& c : cases) {
        QFile::remove(file());
        if (c.stored) {
            Settings settings(file());
            settings.setValue(QStringLiteral("diagram/dockSide"), QString::fromLatin1(c.stored));
            ASSERT_TRUE(settings.save());
        }
        MainForm m;
        Settings settings(file());
        RememberedState remembered(*m.classroom, settings);
        EXPECT_EQ(m.classroom->diagramDock()->side(), c.side) << (c.stored ? c.stored : "(none)");
    }
    MainForm m;
    Settings settings(file());
    RememberedState remembered(*m.classroom, settings);
    m.form.window()->addDockWidget(Qt::BottomDockWidgetArea, m.classroom->diagramDock()->dock());
    EXPECT_EQ(m.classroom->diagramDock()->side(), DockSide::Below);
    EXPECT_EQ(Settings(file()).choice(QStringLiteral("diagram/dockSide"), QString(), {"left", "right", "below"}),
              QStringLiteral("below"));
}

// QUIT ends the program (its event loop ends); what changed a moment before
// (the window's size, before it settled) is in the settings all the same. The child uses
// the default settings file, under the XDG_CONFIG_HOME the parent gives it.
TEST(SettingsChild, DISABLED_QuitRightAfterAChange)
{
    if (!child::isChild("QuitRightAfterAChange"))
        GTEST_SKIP() << "runs in a child process";
    MainForm m;
    Settings settings;
    child::mark("file " + s(settings.fileName()));
    RememberedState remembered(*m.classroom, settings);
    m.quitWhenLastWindowCloses();
    m.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m.form.window()));
    remembered.restoreWindow(false);
    m.classroom->fasterAction()->trigger();
    m.form.window()->resize(640, 470);
    QTimer::singleShot(0, [&] {
        child::mark("quitting");
        m.cmdQuit.widget()->click();
    });
    QApplication::exec();
    child::mark("event loop ended");
}

TEST_F(SettingsTest, QuitWritesWhatChangedJustBefore)
{
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", m_dir.path().toLocal8Bit());
    const child::Result result = child::run("SettingsChild", "QuitRightAfterAChange");
    qputenv("XDG_CONFIG_HOME", oldConfig);
    ASSERT_TRUE(result.exitedCleanly()) << s(result.output);
    ASSERT_TRUE(result.has(QStringLiteral("quitting"))) << s(result.output);
    EXPECT_TRUE(result.has(QStringLiteral("event loop ended"))) << s(result.output);
    const QString expected = m_dir.filePath(QStringLiteral("kestravo/kestravo.conf"));
    EXPECT_TRUE(result.has(QStringLiteral("file ") + expected)) << s(result.output);

    EventPump::instance().normalSpeed();
    MainForm m;
    Settings settings(expected);
    RememberedState remembered(*m.classroom, settings);
    EXPECT_EQ(EventPump::instance().speedIndex(), 3);
    show(m);
    remembered.restoreWindow(false);
    EXPECT_EQ(m.form.window()->size(), QSize(640, 470));
}

// A saved geometry is checked against the screen: a size no window can have
// is dropped, one larger than the screen is brought inside it, a tiny one up
// to a sane minimum. The window always shows.
TEST_F(SettingsTest, ARestoredGeometryIsKeptOnTheScreen)
{
    const ScreenSize screen(1280, 1024);
    struct Row {
        const char* name;
        QRect saved;
        bool dropped;
    };
    const std::vector<Row> rows = {
        {"a zero size", QRect(10, 10, 0, 0), true},
        {"a negative size", QRect(10, 10, -400, -300), true},
        {"100000 x 100000", QRect(0, 0, 100000, 100000), false},
        {"1920 x 1080 from a larger screen", QRect(0, 0, 1920, 1080), false},
        {"far off the screen", QRect(5000, -3000, 700, 500), false},
        {"tiny", QRect(100, 100, 20, 10), false},
        {"as it was left", QRect(30, 40, 700, 520), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        leaveGeometry(file(), row.saved);
        MainForm m;
        Settings settings(file());
        RememberedState remembered(*m.classroom, settings);
        show(m);
        const QRect before = m.form.window()->geometry();
        remembered.restoreWindow(false);
        QApplication::processEvents();
        const QRect now = m.form.window()->geometry();
        EXPECT_TRUE(m.form.window()->isVisible());
        if (row.dropped) {
            EXPECT_EQ(now, before) << "the start-up geometry stays";
            continue;
        }
        EXPECT_GE(now.width(), 400);
        EXPECT_GE(now.height(), 300);
        EXPECT_TRUE(QRect(0, 0, 1280, 1024).contains(now))
            << now.x() << "," << now.y() << " " << now.width() << "x" << now.height();
        if (row.saved == QRect(30, 40, 700, 520)) {
            EXPECT_EQ(now, row.saved);
        }
    }
}

// Under a window manager the frame comes after the window maps, so after the
// remembered geometry is restored: the window keeps the remembered size
// (still kept on the screen, now with its frame), not its start-up one. The
// window shows frameless, then its platform window is made again with a
// frame, as the manager frames it.
TEST_F(SettingsTest, ARestoredSizeOutlivesTheFrameThatComesAfterIt)
{
    const ScreenSize screen(1280, 1024);
    struct Row {
        const char* name;
        QRect saved;
    };
    const std::vector<Row> rows = {
        {"a size the user chose", QRect(30, 40, 700, 520)},
        {"a size that fits only without the frame", QRect(0, 0, 1280, 1024)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        leaveGeometry(file(), row.saved);
        MainForm m;
        QMainWindow* window = m.form.window();
        Settings settings(file());
        RememberedState remembered(*m.classroom, settings);
        window->setWindowFlag(Qt::FramelessWindowHint);
        show(m);
        remembered.restoreWindow(false);
        QApplication::processEvents();
        ASSERT_EQ(window->frameGeometry(), window->geometry()) << "no frame yet";

        window->setWindowFlag(Qt::FramelessWindowHint, false);
        window->windowHandle()->destroy();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        QApplication::processEvents();
        const QRect frame = window->frameGeometry(), client = window->geometry();
        ASSERT_NE(frame, client) << "framed now";
        EXPECT_TRUE(QRect(0, 0, 1280, 1024).contains(frame))
            << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
        if (row.saved.width() < 1000)
            EXPECT_EQ(client.size(), row.saved.size());
        else
            EXPECT_EQ(client.size(), QSize(1280, 1024) - (frame.size() - client.size()))
                << "as large as the screen holds with the frame";
    }
}

// A settings file far larger than any the program writes is set aside unread
// and the defaults are used, at once.
TEST_F(SettingsTest, AFileFarTooLargeIsSetAside)
{
    QByteArray big = "[view]\nzoom=2\n[junk]\n";
    while (big.size() < 3 * 1024 * 1024)
        big += "key" + QByteArray::number(big.size()) + "=" + QByteArray(60, 'x') + "\n";
    write(big);
    QElapsedTimer clock;
    clock.start();
    {
        Settings settings(file());
        EXPECT_EQ(settings.realValue(QStringLiteral("view/zoom"), 1.0, 0.25, 4.0), 1.0) << "the defaults";
        settings.setValue(QStringLiteral("animation/speedIndex"), 3);
        EXPECT_TRUE(settings.save());
    }
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_EQ(QFileInfo(file() + QStringLiteral(".trop-grand")).size(), big.size()) << "kept under another name";
    EXPECT_LT(QFileInfo(file()).size(), 1024) << "a new, small file";

    // A second file too large keeps the first one set aside.
    write(big + "more");
    { Settings settings(file()); }
    EXPECT_EQ(QFileInfo(file() + QStringLiteral(".trop-grand")).size(), big.size());
    EXPECT_EQ(QFileInfo(file() + QStringLiteral(".trop-grand.2")).size(), big.size() + 4);
}

// A named pipe in the file's place would hold the first read for ever (with
// no writer, the open itself waits): it is set aside unread, and the settings
// are written to a new file.
TEST_F(SettingsTest, APipeInTheFilesPlaceIsSetAside)
{
    ASSERT_EQ(::mkfifo(QFile::encodeName(file()).constData(), 0600), 0);
    {
        Settings settings(file());
        EXPECT_EQ(settings.realValue(QStringLiteral("view/zoom"), 1.0, 0.25, 4.0), 1.0) << "the defaults";
        settings.setValue(QStringLiteral("view/zoom"), 2.0);
        EXPECT_TRUE(settings.save());
    }
    EXPECT_TRUE(QFileInfo(file()).isFile());
    const QFileInfo aside(file() + QStringLiteral(".pas-un-fichier"));
    EXPECT_TRUE(aside.exists() && !aside.isFile()) << "the pipe, set aside";
    EXPECT_EQ(Settings(file()).realValue(QStringLiteral("view/zoom"), 1.0, 0.25, 4.0), 2.0);
}

// Qt reads "@Variant(" as a serialised value of any of its types: a length
// of gigabytes in 143 bytes, or a type only a running window system makes. A
// file holding one is set aside unread and the defaults are used; what the
// program writes itself (flags, numbers, words, the window's bytes) never
// takes that form, so its own file is read as it was left.
TEST_F(SettingsTest, AFileHoldingForeignValuesIsSetAside)
{
    // As the fuzzer found it: Qt asked for 8 GB reading the geometry.
    static const char huge[] = "[vie\nfitToWindow=maybe\n[window]\ngeometry=@Variant(\\0\\0\\0\\xG\222$I\222$I\002"
                               "7f\\0\\0\\0\\x10QFont)\370\231\212\223lScreon=@Inva#id()\n[animation]\n"
                               "s,peedIndex=99999999999\n[view]\nzoom=2\n";
    write(huge);
    {
        Settings settings(file());
        EXPECT_TRUE(settings.bytes(QStringLiteral("window/geometry")).isEmpty());
        EXPECT_EQ(settings.realValue(QStringLiteral("view/zoom"), 1.0, 0.25, 4.0), 1.0) << "the defaults";
        settings.setValue(QStringLiteral("view/zoom"), 1.5);
        EXPECT_TRUE(settings.save());
    }
    QFile aside(file() + QStringLiteral(".valeurs-inconnues"));
    ASSERT_TRUE(aside.open(QIODevice::ReadOnly)) << "kept under another name";
    EXPECT_EQ(aside.readAll(), QByteArray(huge));

    QFile::remove(file());
    {
        Settings settings(file());
        settings.setValue(QStringLiteral("view/zoom"), 1.5);
        settings.setValue(QStringLiteral("animation/speedIndex"), 3);
        settings.setValue(QStringLiteral("view/fitToWindow"), true);
        settings.setValue(QStringLiteral("diagram/dockSide"), QStringLiteral("right"));
        settings.setValue(QStringLiteral("window/geometry"), savedGeometry(QRect(10, 20, 800, 600)));
    }
    QFile own(file());
    ASSERT_TRUE(own.open(QIODevice::ReadOnly));
    EXPECT_FALSE(own.readAll().contains("@Variant(")) << "what the program writes";
    const Settings again(file());
    EXPECT_EQ(again.realValue(QStringLiteral("view/zoom"), 1.0, 0.25, 4.0), 1.5);
    EXPECT_EQ(again.bytes(QStringLiteral("window/geometry")), savedGeometry(QRect(10, 20, 800, 600)));
    EXPECT_FALSE(QFileInfo::exists(file() + QStringLiteral(".valeurs-inconnues.2"))) << "not set aside";
}

// Lines of garbage read as keys are not written back: the next save leaves
// only the program's own keys, with their values.
TEST_F(SettingsTest, OnlyTheProgramsOwnKeysAreWrittenBack)
{
    QByteArray junk = "[view]\nzoom=1.5\n[General]\nlanguage=en\n";
    for (int i = 0; junk.size() < 8 * 1024; ++i)
        junk += "garbage line " + QByteArray::number(i) + " %@ \\ = [x] \"y\"\n";
    write(junk);
    {
        Settings settings(file());
        settings.setValue(QStringLiteral("animation/speedIndex"), 3);
        settings.save();
    }
    QFile f(file());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray written = f.readAll();
    EXPECT_LT(written.size(), 200) << written.toStdString();
    EXPECT_FALSE(written.contains("garbage")) << written.toStdString();
    const Settings again(file());
    EXPECT_EQ(again.realValue(QStringLiteral("view/zoom"), 1.0, 0.25, 4.0), 1.5);
    EXPECT_EQ(again.intValue(QStringLiteral("animation/speedIndex"), 2, 0, 4), 3);
    EXPECT_EQ(again.choice(QStringLiteral("language"), QStringLiteral("fr"), {"fr", "en"}), QStringLiteral("en"));
}

// A foreign line whose name is one of the program's groups ("view=" among
// the general keys, a line "=" in [view]) is dropped on its own: the keys
// of that group stay.
TEST_F(SettingsTest, AForeignLineNamingAGroupDoesNotTakeTheGroupAlong)
{
    for (const char* content : {"[view]\nzoom=1.5\n=junk\n", "[General]\nview=junk\n[view]\nzoom=1.5\n",
                                "[view]\nzoom=1.5\n[General]\n%2F=junk\n"}) {
        SCOPED_TRACE(content);
        write(content);
        {
            Settings settings(file());
            settings.setValue(QStringLiteral("animation/speedIndex"), 3);
            ASSERT_TRUE(settings.save());
        }
        QFile f(file());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray written = f.readAll();
        EXPECT_FALSE(written.contains("junk")) << written.toStdString();
        const Settings again(file());
        EXPECT_EQ(again.realValue(QStringLiteral("view/zoom"), 1.0, 0.25, 4.0), 1.5) << written.toStdString();
        EXPECT_EQ(again.intValue(QStringLiteral("animation/speedIndex"), 2, 0, 4), 3);
    }
}

// Settings that cannot be written (a folder in the file's place): the status
// bar says so, once, and the program goes on.
TEST_F(SettingsTest, SettingsThatCannotBeSavedAreSaidOnce)
{
    ASSERT_TRUE(QDir().mkpath(file()));
    RestoredRun run(file());
    MainForm& m = run.m;
    LessonStatusBar& bar = *m.statusBar;
    m.classroom->zoomInAction()->trigger();
    EXPECT_TRUE(bar.messageText().contains(file())) << s(bar.messageText());
    EXPECT_TRUE(bar.messageText().contains(QStringLiteral("est un dossier"))) << "and why: " << s(bar.messageText());
    bar.tell(QStringLiteral("autre chose"));
    m.classroom->zoomOutAction()->trigger();
    m.classroom->fasterAction()->trigger();
    EXPECT_EQ(bar.messageText(), QStringLiteral("autre chose")) << "said once";
    QDir(file()).removeRecursively();
}

// What the status bar draws, where: each visible text of its own, and a
// message of the bar's (an action's status tip) left of the position.
std::vector<std::pair<QString, QRect>> drawnTexts(MainForm& m)
{
    QStatusBar* bar = m.form.window()->statusBar();
    std::vector<std::pair<QString, QRect>> drawn;
    for (QLabel* label : bar->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (label->isVisible() && !label->text().isEmpty())
            drawn.emplace_back(label->text(), label->geometry());
    if (!bar->currentMessage().isEmpty())
        drawn.emplace_back(bar->currentMessage(),
                           QRect(0, 0, m.statusBar->positionLabel()->x(), bar->height()));
    return drawn;
}

// Settings that cannot be saved are said beside the lesson's texts while a
// lesson plays: no two texts of the status bar are drawn over each other,
// the lesson's name stays, the warning is read, then goes after its time.
TEST_F(SettingsTest, TheSettingsWarningAndTheLessonsTextsShareTheStatusBar)
{
    ASSERT_TRUE(QDir().mkpath(file()));
    struct Row {
        const char* name;
        std::function<void(MainForm&)> act; // while the lesson plays
        QString state;                      // "Pause" and the speed, as drawn then
        bool warned;                        // the warning drawn then
    };
    const auto zoomIn = [](MainForm& m) { m.classroom->zoomInAction()->trigger(); };
    const auto slower = [](MainForm& m) { m.classroom->slowerAction()->trigger(); };
    const std::vector<Row> rows = {
        {"slower after the warning", [&](MainForm& m) { zoomIn(m); slower(m); }, QStringLiteral("Vitesse ×½"), true},
        {"the warning brought by slower", slower, QStringLiteral("Vitesse ×½"), true},
        {"faster before the warning", [&](MainForm& m) { m.classroom->fasterAction()->trigger(); zoomIn(m); },
         QStringLiteral("Vitesse ×2"), true},
        {"a status tip over the warning, then slower",
         [&](MainForm& m) {
             zoomIn(m);
             m.form.window()->statusBar()->showMessage(QStringLiteral("Une astuce"));
             slower(m);
         },
         QString(), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RestoredRun run(file());
        MainForm& m = run.m;
        LessonStatusBar& bar = *m.statusBar;
        std::vector<std::string> faults;
        long frames = 0;
        // Each case acts at frame 30; what the bar draws is looked at on
        // frames after it, as the lesson goes on writing its position.
        EventPump::instance().setFrameHook([&](long) {
            ++frames;
            if (frames == 30)
                row.act(m);
            if (frames < 30 || frames > 60)
                return;
            QCoreApplication::processEvents(); // the bar laid out as it will be painted
            const auto drawn = drawnTexts(m);
            std::map<QString, QRect> at;
            for (std::size_t i = 0; i < drawn.size(); ++i) {
                at[drawn[i].first] = drawn[i].second;
                for (std::size_t j = i + 1; j < drawn.size(); ++j)
                    if (drawn[i].second.intersects(drawn[j].second))
                        faults.push_back(std::to_string(frames) + ": « " + s(drawn[i].first) + " » over « " +
                                         s(drawn[j].first) + " »");
            }
            const bool tip = !m.form.window()->statusBar()->currentMessage().isEmpty();
            if (!tip && !at.count(bar.lessonText()))
                faults.push_back(std::to_string(frames) + ": no lesson name");
            if (!row.state.isEmpty() && !at.count(row.state))
                faults.push_back(std::to_string(frames) + ": no « " + s(row.state) + " »");
            if (row.warned != (at.count(bar.messageText()) && bar.messageText().contains(file())))
                faults.push_back(std::to_string(frames) + (row.warned ? ": no warning" : ": a warning"));
        });
        m.Menu2.Click(0);
        EventPump::instance().setFrameHook(nullptr);
        EventPump::instance().normalSpeed();
        EXPECT_GT(frames, 60);
        EXPECT_EQ(faults, std::vector<std::string>{});

        // The bar's own message gone, its texts and the warning come back.
        m.form.window()->statusBar()->clearMessage();
        QCoreApplication::processEvents();
        std::map<QString, QRect> at;
        for (const auto& [text, place] : drawnTexts(m))
            at[text] = place;
        EXPECT_TRUE(at.count(bar.lessonText())) << s(bar.lessonText());
        EXPECT_TRUE(bar.messageText().contains(file()) && at.count(bar.messageText())) << s(bar.messageText());
    }
    // Said for a while only; the texts before it stay.
    MainForm m;
    show(m);
    m.statusBar->tell(QStringLiteral("Un message"), 10);
    EXPECT_EQ(m.statusBar->messageText(), QStringLiteral("Un message"));
    QTest::qWait(50);
    const auto drawn = drawnTexts(m);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].first, m.statusBar->lessonText());
    QDir(file()).removeRecursively();
}

// "Une nouvelle leçon arrête la leçon en cours" comes back at the next start.
TEST_F(SettingsTest, TheNewLessonOptionIsRemembered)
{
    {
        MainForm m;
        Settings settings(file());
        RememberedState remembered(*m.classroom, settings);
        QAction* option = m.timelineActions->newLessonStopsAction();
        ASSERT_FALSE(option->isChecked());
        option->trigger();
        ASSERT_TRUE(m.timeline.newLessonStops());
    }
    MainForm m;
    Settings settings(file());
    RememberedState remembered(*m.classroom, settings);
    EXPECT_TRUE(m.timelineActions->newLessonStopsAction()->isChecked());
    EXPECT_TRUE(m.timeline.newLessonStops());
}

// "Aiguilles étalonnées" is off at the first start and comes back as left.
TEST_F(SettingsTest, TheCalibratedHandsOptionIsRemembered)
{
    {
        MainForm m;
        Settings settings(file());
        RememberedState remembered(*m.classroom, settings);
        QAction* option = m.classroom->calibratedHandsAction();
        ASSERT_FALSE(option->isChecked());
        option->trigger();
    }
    {
        MainForm m;
        Settings settings(file());
        RememberedState remembered(*m.classroom, settings);
        EXPECT_TRUE(m.classroom->calibratedHandsAction()->isChecked());
        m.classroom->calibratedHandsAction()->trigger();
    }
    MainForm m;
    Settings settings(file());
    RememberedState remembered(*m.classroom, settings);
    EXPECT_FALSE(m.classroom->calibratedHandsAction()->isChecked());
}

// "Grand affichage" is off at the first start and comes back as left, on
// then off.
TEST_F(SettingsTest, TheLargeDisplayOptionIsRemembered)
{
    {
        MainForm m;
        Settings settings(file());
        RememberedState remembered(*m.classroom, settings);
        EXPECT_FALSE(m.classroomScale->action()->isChecked());
    }
    for (bool left : {true, false}) {
        {
            MainForm m;
            Settings settings(file());
            RememberedState remembered(*m.classroom, settings);
            m.classroomScale->action()->setChecked(left);
        }
        MainForm m;
        Settings settings(file());
        RememberedState remembered(*m.classroom, settings);
        EXPECT_EQ(m.classroomScale->action()->isChecked(), left);
    }
}

// "Contraste élevé" is off at the first start and comes back as left, on
// then off; the pictures follow the remembered choice from the start.
TEST_F(SettingsTest, TheHighContrastOptionIsRemembered)
{
    const HighContrastScope offAfterwards(false);
    {
        MainForm m;
        Settings settings(file());
        RememberedState remembered(*m.classroom, settings);
        EXPECT_FALSE(m.classroom->highContrastAction()->isChecked());
        EXPECT_FALSE(HighContrast::on());
    }
    for (bool left : {true, false}) {
        {
            MainForm m;
            Settings settings(file());
            RememberedState remembered(*m.classroom, settings);
            m.classroom->highContrastAction()->trigger();
            EXPECT_EQ(HighContrast::on(), left);
        }
        HighContrast::setOn(!left); // as a new run would start: from the settings alone
        MainForm m;
        Settings settings(file());
        RememberedState remembered(*m.classroom, settings);
        EXPECT_EQ(m.classroom->highContrastAction()->isChecked(), left);
        EXPECT_EQ(HighContrast::on(), left);
    }
}

// The worksheet dialog's choices come back as left, whichever dialog made
// them: two decimals, ink saved, no key and no fractions at the first start.
TEST_F(SettingsTest, TheWorksheetChoicesAreRemembered)
{
    {
        MainForm m;
        Settings settings(file());
        RememberedState remembered(*m.classroom, settings);
        WorksheetChoices* choices = WorksheetChoices::of(m.form.window());
        const worksheet::Options first = choices->options();
        EXPECT_FALSE(first.answers);
        EXPECT_EQ(first.decimals, 2);
        EXPECT_FALSE(first.fractions);
        EXPECT_TRUE(first.inkSaving);
        WorksheetDialog dialog([] { return worksheet::Content(); }, [] { return worksheet::Content(); },
                               QStringLiteral("les arrêts"), m.form.window());
        dialog.setAnswers(true);
        dialog.setDecimals(3);
        dialog.setFractions(true);
        dialog.setInkSaving(false);
        dialog.setPaper(QPageSize::Letter);
    }
    MainForm m;
    Settings settings(file());
    RememberedState remembered(*m.classroom, settings);
    WorksheetDialog dialog([] { return worksheet::Content(); }, [] { return worksheet::Content(); },
                           QStringLiteral("les arrêts"), m.form.window());
    const worksheet::Options back = dialog.options();
    EXPECT_TRUE(back.answers);
    EXPECT_EQ(back.decimals, 3);
    EXPECT_TRUE(back.fractions);
    EXPECT_FALSE(back.inkSaving);
    EXPECT_EQ(dialog.paper(), QPageSize::Letter);
}

// Presentation mode comes back like full screen; leaving it then gives the
// window, since the mode was entered from the window.
TEST_F(SettingsTest, PresentationModeIsRemembered)
{
    {
        MainForm m;
        Settings settings(file());
        RememberedState remembered(*m.classroom, settings);
        show(m);
        remembered.restoreWindow(false);
        m.presentation->action()->trigger();
        ASSERT_TRUE(m.presentation->active());
    }
    {
        MainForm m;
        Settings settings(file());
        RememberedState remembered(*m.classroom, settings);
        show(m);
        remembered.restoreWindow(false);
        QApplication::processEvents();
        EXPECT_TRUE(m.presentation->active());
        EXPECT_TRUE(m.form.window()->isFullScreen());
        EXPECT_FALSE(m.form.window()->menuBar()->isVisible());
        m.presentation->action()->trigger();
        EXPECT_FALSE(m.form.window()->isFullScreen()) << "entered from the window, left to it";
    }
    MainForm m;
    Settings settings(file());
    RememberedState remembered(*m.classroom, settings);
    show(m);
    remembered.restoreWindow(false);
    EXPECT_FALSE(m.presentation->active()) << "left before the last end";
}

// Started on a 1920x1080 screen, the window made smaller: the stage stays
// centred and whole; the zoom the small window forces is not remembered as
// the user's, so the next start shows the stage at its design size.
TEST_F(SettingsTest, ASmallWindowKeepsTheStageCentredAndItsZoomIsNotTheUsers)
{
    const ScreenSize screen(1920, 1080);
    {
        MainForm m;
        Settings settings(file());
        RememberedState remembered(*m.classroom, settings);
        show(m);
        remembered.restoreWindow(false);
        m.form.window()->resize(1000, 700);
        QApplication::processEvents();
        const QWidget* area = m.form.host();
        const QRect stage = m.MainFrame.host()->geometry();
        EXPECT_DOUBLE_EQ(m.MainFrame.zoom(), 1.0);
        EXPECT_LE(std::abs(stage.left() - (area->width() - 1 - stage.right())), 1)
            << "centred: " << stage.left() << " px on the left, " << area->width() - 1 - stage.right()
            << " on the right";
        EXPECT_TRUE(area->rect().contains(stage)) << "whole";

        m.form.window()->resize(660, 500);
        QApplication::processEvents();
        EXPECT_LT(m.MainFrame.zoom(), 1.0) << "fitted to the small window";
        EXPECT_TRUE(area->rect().contains(m.MainFrame.host()->geometry()));
        remembered.saveAll();
    }
    EXPECT_FALSE(Settings(file()).contains(QStringLiteral("view/zoom")));
    MainForm m;
    Settings settings(file());
    RememberedState remembered(*m.classroom, settings);
    show(m);
    remembered.restoreWindow(false);
    m.form.window()->resize(1600, 1000);
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(m.MainFrame.zoom(), 1.0) << "the design size in a full-size window";
    EXPECT_EQ(m.MainFrame.placing().mode, StageFit::Mode::Design);
}

// Full screen, remembered or asked for with --fullscreen, comes back as the
// command F11 gives it: the command checked, Escape live, the stage fitted;
// the zoom the user chose comes back when full screen is left.
TEST_F(SettingsTest, FullScreenComesBackFittedAsF11GivesIt)
{
    for (const bool commandLine : {false, true}) {
        SCOPED_TRACE(commandLine ? "--fullscreen" : "remembered");
        write(commandLine ? "[view]\nzoom=1.5\n" : "[view]\nzoom=1.5\n[window]\nfullScreen=true\n");
        MainForm m;
        Settings settings(file());
        RememberedState remembered(*m.classroom, settings);
        show(m);
        remembered.restoreWindow(commandLine);
        QApplication::processEvents();
        EXPECT_TRUE(m.form.window()->isFullScreen());
        EXPECT_TRUE(m.classroom->fullScreenAction()->isChecked());
        EXPECT_EQ(m.MainFrame.placing().mode, StageFit::Mode::Fitted) << "fitted in full screen";
        EXPECT_TRUE(m.classroom->fitAction()->isChecked());
        m.classroom->fullScreenAction()->trigger();
        EXPECT_FALSE(m.form.window()->isFullScreen());
        EXPECT_DOUBLE_EQ(m.MainFrame.zoom(), 1.5) << "the user's zoom after full screen";
    }
}
