// The main window at start-up, its menus, buttons and clock labels, focus
// order, the introduction window, clicks on hidden buttons, and what ends the
// program (QUIT, closing the windows), the last in child processes.
#include "ChildProcess.h"
#include "QuitQuestion.h"
#include "Support.h"

#include "platform/EventPump.h"
#include "platform/Fonts.h"
#include "platform/Screen.h"
#include "shell/Introduction.h"
#include "shell/MainForm.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// Checks the main window from its start-up layout to the ways the program ends. Most tests build a
// MainForm of their own and read its controls directly, while those about focus and mouse clicks
// first show it and wait for the window system. Two things outlive a form, the screen size set for
// testing and the frame hook of the event pump, and the fixture resets both after each test. Tests
// that end an event loop run as disabled tests in a child process, which writes markers as it
// goes; a second group of tests starts those children and judges the markers.
const Color StartUpColour(255, 255, 200);

std::string s(const QString& text) { return text.toStdString(); }

class MainWindow : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The size is not held by the form, so without this a test at 640 x 480 would hand its
        // screen on to the next one.
        Screen::setSizeForTesting(0, 0);
        // A hook may refer to local variables of the test that set it, which are gone once that
        // test returns.
        EventPump::instance().setFrameHook(nullptr);
    }
};

// Shows the main window as the program does and waits until it can take input.
void show(MainForm& main)
{
    main.Show();
    // A failed ASSERT leaves only this helper and not the test that called it; it also requires
    // the helper to return void.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main.form.window()));
}

// A click of the mouse as the window system delivers it: to whatever widget
// lies at that point of the window.
void clickInWindow(MainForm& main, QWidget* at)
{
    QMainWindow* window = main.form.window();
    // The click goes to the native window and not to the widget, so Qt itself looks for what lies
    // at that point. A hidden widget keeps its geometry, so its place can still be worked out and
    // clicked.
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, at->mapTo(window, at->rect().center()));
}

// Visible introduction windows.
int introductionWindows()
{
    int n = 0;
    // Looks through all top-level windows of the application, so a second introduction window
    // would be counted even if no form refers to it.
    for (QWidget* w : QApplication::topLevelWidgets())
        n += w->isVisible() && w->windowTitle() == QLatin1String("Introduction");
    return n;
}

// What a command could change on the stage.
struct Stage {
    QImage picture, strip;
    QStringList timerCaptions;
    std::vector<bool> timersShown, buttonsShown;
    QString comments;

    static Stage of(MainForm& m)
    {
        Stage st;
        // copy() gives the snapshot pixels of its own, so what is drawn on the surface afterwards
        // cannot change it.
        st.picture = m.MainPicture.surface().image().copy();
        st.strip = m.pictLabels.surface().image().copy();
        for (int i = 0; i < 5; ++i) {
            st.timerCaptions << m.lblTimer(i).Caption();
            st.timersShown.push_back(m.lblTimer(i).Visible());
        }
        // The order matters only in that both snapshots use the same one, since visibility is
        // compared position by position.
        for (CommandButton* b : {&m.cmdTrain, &m.cmdTimeDelation, &m.cmdRefTrain, &m.cmdQuestion, &m.cmdQuit})
            st.buttonsShown.push_back(b->Visible());
        st.comments = m.lblComments.Caption();
        return st;
    }
    // Captions of hidden clock labels count as well, so a command that changes one without showing
    // it is noticed.
    bool operator==(const Stage& o) const
    {
        return picture == o.picture && strip == o.strip && timerCaptions == o.timerCaptions &&
               timersShown == o.timersShown && buttonsShown == o.buttonsShown && comments == o.comments;
    }
};

} // namespace

// ---- Start-up layout ----

TEST_F(MainWindow, FramePlacedFromTheScreenSize)
{
    struct Row {
        int screenW, screenH;
        double left, top; // twips
        bool fitted;      // the design place would cut the frame off: shown scaled down
    };
    // Left is half the spare width and top a third of the spare height, in twips at 15 to the
    // pixel. For 1024 x 768: (15360 - 11655) / 2 = 1852.5 and (11520 - 8295) / 3 = 1075. At 640 x
    // 480 the frame is larger than the screen, so both come out negative.
    const Row rows[] = {
        {1024, 768, 1852.5, 1075, false},
        {800, 600, 172.5, 235, false},
        {640, 480, -1027.5, -365, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.screenW) + "x" + std::to_string(row.screenH));
        // Has to be set before the form is built, because the form takes its size and the place of
        // its frame from it.
        Screen::setSizeForTesting(row.screenW, row.screenH);
        MainForm m;
        EXPECT_DOUBLE_EQ(m.form.Width(), row.screenW * 15.0);
        EXPECT_DOUBLE_EQ(m.form.Height(), row.screenH * 15.0);
        // Left and Top give the design place even when the frame is shown scaled down; the pixels
        // on screen are checked separately through the host widget.
        EXPECT_DOUBLE_EQ(m.MainFrame.Left(), row.left);
        EXPECT_DOUBLE_EQ(m.MainFrame.Top(), row.top);
        const QRect frame = m.MainFrame.host()->geometry();
        if (row.fitted) {
            const QRect area = m.form.host()->rect();
            EXPECT_TRUE(area.contains(frame)) << "inner area " << area.width() << "x" << area.height();
            EXPECT_LT(m.MainFrame.zoom(), 1.0);
            // The frame keeps its proportions, so as a rule only one side can reach the edge of
            // the area.
            EXPECT_TRUE(frame.width() == area.width() || frame.height() == area.height()) << "as large as fits";
        } else {
            // The design place, pulled up where the status bar would cover its bottom.
            const QRect area = m.form.host()->rect();
            // 1852.5 twips are 123.5 pixels, and a widget sits on whole pixels, so either
            // neighbour is accepted.
            EXPECT_NEAR(frame.x(), row.left / 15, 0.5);
            // On the 1024 x 768 screen the design top is 1075 / 15, about 71.7 pixels. It is kept
            // unless fewer than 553 pixels would remain below it, and then the frame moves up just
            // far enough. The clamp needs an area at least 553 pixels high.
            EXPECT_NEAR(frame.y(), std::clamp(row.top / 15, 0.0, double(area.height() - 553)), 0.5);
            EXPECT_EQ(frame.size(), QSize(777, 553));
        }
        EXPECT_DOUBLE_EQ(m.MainFrame.Width(), 11655);
        EXPECT_DOUBLE_EQ(m.MainFrame.Height(), 8295);

        // The pictures keep their design size whatever the screen.
        const DrawingSurface& picture = m.MainPicture.surface();
        const DrawingSurface& strip = m.pictLabels.surface();
        EXPECT_EQ(picture.ScaleWidth(), 777);
        // A negative height makes y grow upwards: 380 is the top edge of the picture and 0 the
        // bottom.
        EXPECT_EQ(picture.ScaleHeight(), -380);
        EXPECT_EQ(picture.ScaleTop(), 380);
        EXPECT_EQ(picture.ScaleLeft(), 0);
        EXPECT_EQ(strip.ScaleWidth(), 777);
        EXPECT_EQ(strip.ScaleHeight(), -33);
        EXPECT_EQ(strip.ScaleTop(), 33);
    }
}

TEST_F(MainWindow, BothPicturesShowTheStartUpColour)
{
    MainForm m;
    for (PictureBox* box : {&m.MainPicture, &m.pictLabels}) {
        SCOPED_TRACE(box == &m.MainPicture ? "MainPicture" : "pictLabels");
        const DrawingSurface& surface = box->surface();
        EXPECT_EQ(surface.BackColor(), StartUpColour);
        const QImage& image = surface.image();
        // Wrong pixels are counted and reported once, since a check per pixel could print hundreds
        // of thousands of failures.
        int other = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                other += Color::fromArgb(image.pixel(x, y)) != StartUpColour;
        EXPECT_EQ(other, 0);
        // And what the widget paints.
        const QImage shown = box->host()->grab().toImage();
        // The pixels read next are placed by the size of the grabbed image, so that size has to be
        // right first.
        ASSERT_EQ(shown.size(), image.size());
        EXPECT_EQ(Color::fromArgb(shown.pixel(0, 0)), StartUpColour);
        EXPECT_EQ(Color::fromArgb(shown.pixel(shown.width() / 2, shown.height() - 1)), StartUpColour);
    }
}

TEST_F(MainWindow, CaptionAndMenus)
{
    MainForm m;
    EXPECT_EQ(m.form.Caption(), QStringLiteral("KESTRAVO"));
    EXPECT_EQ(m.form.window()->windowTitle(), QStringLiteral("KESTRAVO"));

    struct Row {
        // A pointer to member lets one table name menus of a form that any test may build, and
        // m.*row.menu picks the real one.
        MenuArray MainForm::*menu;
        const char* name;
        int index;
        const char* caption;
    };
    const Row rows[] = {
        {&MainForm::Menu1, "Menu1", 0, "Introduction"},
        {&MainForm::Menu1, "Menu1", 1, "Sujets"},
        {&MainForm::Menu2, "Menu2", 0, "Mesure de la vitesse relative"},
        {&MainForm::Menu2, "Menu2", 1, "Mesure d'une longueur en mouvement"},
        {&MainForm::Menu2, "Menu2", 2, "Relativité"},
        {&MainForm::Menu2, "Menu2", 3, "Encore Simultanéité"},
        {&MainForm::Menu3, "Menu3", 0, "Cas non relativiste"},
        {&MainForm::Menu3, "Menu3", 1, "Cas relativiste, réf. astronautes"},
        {&MainForm::Menu3, "Menu3", 2, "Cas relativiste, réf. labo"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.name) + "(" + std::to_string(row.index) + ")");
        const MenuArray& menu = m.*row.menu;
        ASSERT_NE(menu.item(row.index), nullptr);
        EXPECT_EQ(s(menu.Caption(row.index)), row.caption);
        EXPECT_EQ(s(menu.item(row.index)->text().remove(QLatin1Char('&'))), row.caption) << "bar titles carry an Alt letter";
    }
    // The rows prove that the listed items exist; the counts prove that there are no others.
    EXPECT_EQ(m.Menu1.count(), 2);
    EXPECT_EQ(m.Menu2.count(), 4);
    EXPECT_EQ(m.Menu3.count(), 3);

    // The nesting: the bar begins with Menu1; "Sujets" opens Menu2; "Encore
    // Simultanéité" opens Menu3.
    const QList<QAction*> bar = m.form.menuBar()->actions();
    // At least two and not exactly two, because the bar also carries other menus after these.
    ASSERT_GE(bar.size(), 2);
    // Compares the actions themselves and not their texts, so a second action with the same
    // caption would not pass.
    EXPECT_EQ(bar[0], m.Menu1.item(0));
    EXPECT_EQ(bar[1], m.Menu1.item(1));
    EXPECT_EQ(m.Menu1.item(0)->menu(), nullptr);
    // Both submenus are dereferenced below, so a missing one has to stop the test here.
    ASSERT_NE(m.Menu1.item(1)->menu(), nullptr);
    ASSERT_NE(m.Menu2.item(3)->menu(), nullptr);
    const QList<QAction*> topics = m.Menu1.item(1)->menu()->actions();
    const QList<QAction*> simultaneity = m.Menu2.item(3)->menu()->actions();
    ASSERT_EQ(topics.size(), 4);
    ASSERT_EQ(simultaneity.size(), 3);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(topics[i], m.Menu2.item(i)) << i;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(simultaneity[i], m.Menu3.item(i)) << i;
}

TEST_F(MainWindow, ControlsAtStartUp)
{
    MainForm m;
    QWidget* window = m.form.window();
    QWidget* frame = m.MainFrame.host();

    // Places in pixels inside the frame (twips / 15).
    struct Button {
        CommandButton MainForm::*button;
        const char* caption;
        QRect place;
        bool shown;
    };
    // The first two buttons begin at the same point, (8, 520), and overlap; a lesson shows one or
    // the other. QUIT is the one button visible at start.
    const Button buttons[] = {
        {&MainForm::cmdTrain, "Référentiel Train", QRect(8, 520, 233, 29), false},
        {&MainForm::cmdTimeDelation, "Interprétation", QRect(8, 520, 193, 29), false},
        {&MainForm::cmdRefTrain, "Réf. Train", QRect(264, 520, 153, 29), false},
        {&MainForm::cmdQuestion, "Question", QRect(424, 520, 161, 29), false},
        {&MainForm::cmdQuit, "QUIT", QRect(680, 520, 89, 29), true},
    };
    // "MS Sans Serif" may be replaced by another font on this machine, so buttons are compared
    // with what the frame's font turns into and not with a fixed family name.
    const QFont frameFont = Fonts::toQFont(m.MainFrame.font());
    for (const Button& b : buttons) {
        SCOPED_TRACE(b.caption);
        CommandButton& button = m.*b.button;
        EXPECT_EQ(s(button.Caption()), b.caption);
        EXPECT_EQ(s(button.widget()->text()), b.caption);
        EXPECT_EQ(button.widget()->parentWidget(), frame);
        EXPECT_EQ(button.widget()->geometry(), b.place);
        EXPECT_EQ(button.Visible(), b.shown);
        // The window is not shown in this test, so isVisible() would be false for everything.
        // isVisibleTo() tells whether the widget would appear once the window does.
        EXPECT_EQ(button.widget()->isVisibleTo(window), b.shown);
        // In the frame's font, "MS Sans Serif" 8.25 pt regular.
        EXPECT_EQ(button.widget()->font().family(), frameFont.family());
        EXPECT_EQ(button.widget()->font().pixelSize(), frameFont.pixelSize());
        EXPECT_FALSE(button.widget()->font().bold());
    }
    EXPECT_EQ(m.MainFrame.font().family, QStringLiteral("MS Sans Serif"));
    EXPECT_DOUBLE_EQ(m.MainFrame.font().points, 8.25);

    EXPECT_EQ(m.MainPicture.host()->parentWidget(), frame);
    // The stage is stacked without gaps: the picture ends at 380, the strip at 380 + 33 = 413,
    // where the comment panel begins.
    EXPECT_EQ(m.MainPicture.host()->geometry(), QRect(0, 0, 777, 380));
    EXPECT_EQ(m.pictLabels.host()->geometry(), QRect(0, 380, 777, 33));

    // The comment panel: shown, empty, white, fixed size so long text wraps.
    EXPECT_TRUE(m.lblComments.Visible());
    EXPECT_TRUE(m.lblComments.widget()->isVisibleTo(window));
    EXPECT_EQ(m.lblComments.Caption(), QString());
    EXPECT_EQ(m.lblComments.widget()->text(), QString());
    EXPECT_EQ(m.lblComments.widget()->parentWidget(), frame);
    EXPECT_EQ(m.lblComments.widget()->geometry(), QRect(0, 413, 777, 97));
    EXPECT_EQ(m.lblComments.BackColor(), Color(255, 255, 255));
    EXPECT_TRUE(m.lblComments.widget()->wordWrap());
    QString longText;
    for (int i = 0; i < 80; ++i)
        longText += QStringLiteral("mot ");
    m.lblComments.SetCaption(longText);
    // 320 characters do not fit on one line of 777 pixels; the panel has to wrap them and not grow
    // over the buttons at y 520.
    EXPECT_EQ(m.lblComments.widget()->geometry(), QRect(0, 413, 777, 97));

    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE("lblTimer(" + std::to_string(i) + ")");
        EXPECT_FALSE(m.lblTimer(i).Visible());
        EXPECT_FALSE(m.lblTimer(i).widget()->isVisibleTo(window));
        EXPECT_EQ(m.lblTimer(i).Caption(), QString());
        EXPECT_EQ(m.lblTimer(i).BackColor(), Color(255, 255, 255));
    }
}

TEST_F(MainWindow, ClockLabelsInTheUnitsOfTheirSurface)
{
    MainForm m;
    // Design places in twips, read back after start-up in the surface's scale:
    // the strip's labels hang from its top edge (y 33).
    struct Row {
        int index;
        bool onPicture;
        double left, top; // scale units
        QPoint widgetAt;  // pixels in the surface
    };
    // The scale y is the height of the surface less the pixel y: on the picture 380 - 8 = 372 and
    // 380 - 40 = 340, on the strip 33 - 0 = 33. The x is the same in both.
    const Row rows[] = {
        {0, false, 134, 33, {134, 0}}, {1, false, 30, 33, {30, 0}},    {2, false, 246, 33, {246, 0}},
        {3, true, 46, 372, {46, 8}},   {4, true, 46, 340, {46, 40}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("lblTimer(" + std::to_string(row.index) + ")");
        Label& label = m.lblTimer(row.index);
        PictureBox& surface = row.onPicture ? m.MainPicture : m.pictLabels;
        EXPECT_EQ(label.widget()->parentWidget(), surface.host());
        EXPECT_NEAR(label.Left(), row.left, 1e-9);
        EXPECT_NEAR(label.Top(), row.top, 1e-9);
        EXPECT_EQ(label.widget()->geometry().topLeft(), row.widgetAt);
    }
    EXPECT_DOUBLE_EQ(m.lblTimer(0).Top(), m.pictLabels.surface().ScaleTop());

    // Placed by a lesson in scale units, y upwards; the caption does not move it.
    Label& clock = m.lblTimer(3);
    clock.SetLeft(100);
    clock.SetTop(200);
    clock.SetCaption(QStringLiteral("12,5 s"));
    clock.SetVisible(true);
    EXPECT_DOUBLE_EQ(clock.Left(), 100);
    EXPECT_DOUBLE_EQ(clock.Top(), 200);
    // 380 - 200 = 180 pixels from the top. Setting the caption afterwards may widen the label but
    // leaves this corner in place.
    EXPECT_EQ(clock.widget()->geometry().topLeft(), QPoint(100, 180));
    EXPECT_GT(clock.Width(), 20); // in pixels of the picture, as wide as its text

    // Moving a strip label sideways keeps it hanging from the top edge.
    m.lblTimer(0).SetLeft(500);
    EXPECT_DOUBLE_EQ(m.lblTimer(0).Top(), 33);
    // Still 33 - 33 = 0 pixels down: changing the left side must not convert the top a second
    // time.
    EXPECT_EQ(m.lblTimer(0).widget()->geometry().topLeft(), QPoint(500, 0));

    // Erasing the picture leaves its labels where they are.
    m.MainPicture.surface().SetBackColor(Color(255, 255, 150));
    m.MainPicture.surface().Clear();
    // The labels are child widgets lying over the picture and not part of its pixels, so clearing
    // the pixels does not reach them.
    EXPECT_TRUE(clock.Visible());
    EXPECT_EQ(clock.widget()->geometry().topLeft(), QPoint(100, 180));
}

// Tab goes in reading order: the animation, its readings, the comment, the
// lesson's buttons shown, and QUIT last, so that a key too many never ends
// the class; hidden buttons are skipped.
TEST_F(MainWindow, TabMovesFocusInReadingOrderSkippingHiddenButtons)
{
    struct Row {
        const char* name;
        std::vector<CommandButton MainForm::*> shown; // lesson buttons made visible
        std::vector<const char*> order;               // after MainPicture, until it comes back
    };
    const Row rows[] = {
        {"at start-up", {}, {"pictLabels", "lblComments", "cmdQuit"}},
        {"interpretation step",
         {&MainForm::cmdTimeDelation, &MainForm::cmdRefTrain},
         {"pictLabels", "lblComments", "cmdTimeDelation", "cmdRefTrain", "cmdQuit"}},
        {"every button",
         {&MainForm::cmdTrain, &MainForm::cmdTimeDelation, &MainForm::cmdRefTrain, &MainForm::cmdQuestion},
         {"pictLabels", "lblComments", "cmdTrain", "cmdTimeDelation", "cmdRefTrain", "cmdQuestion", "cmdQuit"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MainForm m;
        const std::vector<std::pair<QWidget*, const char*>> names = {
            {m.MainPicture.host(), "MainPicture"},       {m.pictLabels.host(), "pictLabels"},
            {m.cmdTrain.widget(), "cmdTrain"},           {m.cmdTimeDelation.widget(), "cmdTimeDelation"},
            {m.cmdRefTrain.widget(), "cmdRefTrain"},     {m.cmdQuestion.widget(), "cmdQuestion"},
            {m.cmdQuit.widget(), "cmdQuit"},             {m.lblComments.widget(), "lblComments"},
        };
        auto focused = [&]() -> std::string {
            QWidget* f = QApplication::focusWidget();
            for (const auto& [w, name] : names)
                if (w == f)
                    return name;
            return f ? "another widget" : "nothing";
        };
        for (auto button : row.shown)
            (m.*button).SetVisible(true);
        show(m);
        ASSERT_TRUE(QTest::qWaitForWindowActive(m.form.window()));
        ASSERT_EQ(focused(), "MainPicture");

        std::vector<std::string> seen;
        for (std::size_t i = 0; i <= row.order.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            seen.push_back(focused());
        }
        std::vector<std::string> expected(row.order.begin(), row.order.end());
        expected.push_back("MainPicture");
        EXPECT_EQ(seen, expected);
    }
}

// ---- Commands ----

TEST_F(MainWindow, IntroductionOpensOnceAndAgainAfterClosing)
{
    MainForm m;
    show(m);
    Form& intro = m.frmIntroduction.form;
    ASSERT_FALSE(intro.Visible());
    ASSERT_EQ(introductionWindows(), 0);

    // A click on "Introduction" in the menu bar.
    QMenuBar* bar = m.form.menuBar();
    // The place comes from the laid-out menu bar, so the click goes where a user would make it. An
    // empty rectangle would mean the entry is not displayed.
    const QRect item = bar->actionGeometry(m.Menu1.item(0));
    ASSERT_FALSE(item.isEmpty());
    QTest::mouseClick(bar, Qt::LeftButton, {}, item.center());

    EXPECT_TRUE(intro.Visible());
    EXPECT_EQ(intro.Caption(), QStringLiteral("Introduction"));
    EXPECT_EQ(intro.window()->windowModality(), Qt::NonModal);
    EXPECT_FALSE(intro.window()->isModal());
    EXPECT_EQ(m.frmIntroduction.Text(), Introduction().TextIntro());
    EXPECT_EQ(introductionWindows(), 1);
    EXPECT_NE(intro.window(), m.form.window());
    // The main window goes on working.
    EXPECT_TRUE(m.form.window()->isEnabled());
    EXPECT_TRUE(m.form.Visible());

    // A second command while the window is open must reuse it, so the number of windows stays at
    // one.
    m.Menu1.Click(0);
    EXPECT_EQ(introductionWindows(), 1);
    EXPECT_TRUE(intro.Visible());

    // Closing hides the window and the form object lives on, which is why the same reference can
    // be used when it opens again.
    intro.window()->close();
    EXPECT_FALSE(intro.Visible());
    EXPECT_EQ(introductionWindows(), 0);
    EXPECT_TRUE(m.form.Visible());

    m.Menu1.Click(0);
    EXPECT_TRUE(intro.Visible());
    EXPECT_EQ(introductionWindows(), 1);
    EXPECT_EQ(m.frmIntroduction.Text(), Introduction().TextIntro());
    intro.SetVisible(false);
}

TEST_F(MainWindow, SubmenuItemsChangeNothingOnTheStage)
{
    MainForm m;
    // Something on every part of the stage, as a lesson leaves it.
    m.MainPicture.surface().FillBox(10, 10, 200, 100, Color(255, 0, 0));
    m.pictLabels.surface().FillBox(0, 0, 50, 20, Color(0, 0, 255));
    m.lblTimer(1).SetCaption(QStringLiteral("3,0 s"));
    m.lblTimer(1).SetVisible(true);
    m.lblComments.SetCaption(QStringLiteral("Un texte"));
    m.cmdTimeDelation.SetVisible(true);
    const Stage before = Stage::of(m);

    struct Row {
        MenuArray MainForm::*menu;
        int index;
        const char* caption;
    };
    const Row rows[] = {{&MainForm::Menu1, 1, "Sujets"}, {&MainForm::Menu2, 3, "Encore Simultanéité"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.caption);
        // The pump is shared by the whole process and may have counted frames in earlier tests, so
        // the count is compared with its value just before the click.
        const long frames = EventPump::instance().framesDrawn();
        (m.*row.menu).Click(row.index);
        EXPECT_TRUE(Stage::of(m) == before);
        EXPECT_EQ(EventPump::instance().framesDrawn(), frames); // no lesson played
        EXPECT_FALSE(m.frmIntroduction.form.Visible());
    }
}

TEST_F(MainWindow, HiddenButtonTakesNoClick)
{
    MainForm m;
    show(m);
    // Recorders in place of the lesson commands, so a click plays nothing.
    int train = 0, interpretation = 0;
    // Captured by reference, so the counters have to live as long as clicks may arrive; both are
    // declared in this test.
    m.cmdTrain.onClick([&] { ++train; });
    m.cmdTimeDelation.onClick([&] { ++interpretation; });

    // Both share the place at the left end of the row; both hidden.
    clickInWindow(m, m.cmdTrain.widget());
    EXPECT_EQ(train, 0);
    EXPECT_EQ(interpretation, 0);
    // Nor does a click sent straight to the hidden widget.
    QTest::mouseClick(m.cmdTrain.widget(), Qt::LeftButton);
    // In Qt, click() is ignored by a disabled button but not by a merely hidden one, so this
    // checks a rule that goes beyond what Qt gives by itself.
    m.cmdTrain.widget()->click();
    EXPECT_EQ(train, 0);

    // The same click on the same place reaches a shown button.
    m.cmdTrain.SetVisible(true);
    // Shows that the earlier clicks were aimed well: the same point now counts one click, and the
    // hidden button beneath still gets none.
    clickInWindow(m, m.cmdTrain.widget());
    EXPECT_EQ(train, 1);
    EXPECT_EQ(interpretation, 0);

    // Swaps the two buttons that share the place; the count for the first has to stay at 1.
    m.cmdTrain.SetVisible(false);
    m.cmdTimeDelation.SetVisible(true);
    clickInWindow(m, m.cmdTimeDelation.widget());
    EXPECT_EQ(train, 1);
    EXPECT_EQ(interpretation, 1);
}

// ---- What ends the program (child processes) ----

namespace {

// Frames of a loop as a lesson runs them, each announced before its pump.
// Frames of a lesson started from the event loop, as a click starts one;
// marks whether it ran to its end, then runs the event loop until it ends.
void runFramesFromTheEventLoop(int count)
{
    // A timer of zero starts the lesson from inside exec(). A request to quit made before exec()
    // runs would be lost, so the lesson must not start earlier.
    QTimer::singleShot(0, [count] {
        // runLesson returns whether the function ran to its end. When the lesson is abandoned, the
        // rest of the loop and the marker after it are skipped, but the line after this call still
        // runs.
        const bool finished = EventPump::instance().runLesson([count] {
            for (int frame = 0; frame < count; ++frame) {
                // Marked before pumping, so a frame whose pump takes the click is still on record.
                child::mark("frame " + std::to_string(frame));
                PumpEvents();
            }
            child::mark("after the loop");
        });
        child::mark(finished ? "lesson finished" : "lesson abandoned");
    });
    // Only keeps a wrong program from hanging the test.
    QTimer::singleShot(20000, [] {
        child::mark("still running");
        // The exit status 3 is discarded by exec() here, so it is the marker above that tells the
        // parent the time ran out.
        QCoreApplication::exit(3);
    });
    QApplication::exec();
    child::mark("event loop ended");
}

} // namespace

// Frames run straight through the pump, not as a lesson of the time line:
// no lesson is in progress, so QUIT asks nothing and ends them at once
// (QuitClickedDuringALesson has the question).
TEST(MainWindowChild, DISABLED_QuitClickedDuringFrames)
{
    // The DISABLED_ prefix keeps this test out of normal runs. The check covers a run that
    // includes disabled tests, where ending the event loop in the shared process is not wanted.
    if (!child::isChild("QuitClickedDuringFrames"))
        GTEST_SKIP() << "runs in a child process";
    MainForm m;
    m.quitWhenLastWindowCloses();
    show(m);
    m.Menu1.Click(0); // the introduction window open as well
    // Set after the window is shown and the introduction opened, and before the first frame of the
    // lesson.
    EventPump::instance().setFrameHook([&](long finished) {
        // Equality and not "at least", so that the button is clicked once.
        if (finished == 5) {
            child::mark("click");
            clickInWindow(m, m.cmdQuit.widget());
        }
    });
    runFramesFromTheEventLoop(20);
}

// QUIT in the middle of a lesson: Escape keeps the lesson, which plays on;
// asked again, Enter ends the program with the lesson.
TEST(MainWindowChild, DISABLED_QuitClickedDuringALesson)
{
    if (!child::isChild("QuitClickedDuringALesson"))
        GTEST_SKIP() << "runs in a child process";
    MainForm m;
    m.quitWhenLastWindowCloses();
    show(m);
    EventPump& pump = EventPump::instance();
    pump.setPaced(false);
    int clicks = 0;
    long keptAt = -1;
    pump.setFrameHook([&](long finished) {
        if (pump.quitting())
            child::mark("frame after quitting");
        if (keptAt >= 0 && finished == keptAt + 1)
            child::mark("the lesson plays on");
        if (finished != 5 && finished != 30)
            return;
        const Qt::Key answer = clicks++ == 0 ? Qt::Key_Escape : Qt::Key_Return;
        answerQuitQuestion(answer, [answer](const QString& focused, const QString& question, bool ring) {
            child::mark(std::string(answer == Qt::Key_Escape ? "escape" : "enter") + " on " + s(focused) +
                        (ring ? ", its focus ring shown" : ""));
            child::mark("asked: " + s(question));
        });
        clickInWindow(m, m.cmdQuit.widget());
        if (!pump.quitting()) {
            keptAt = finished;
            child::mark("kept");
        }
    });
    QTimer::singleShot(0, [&] { m.Menu2.Click(1); });
    QTimer::singleShot(20000, [] {
        child::mark("still running");
        QCoreApplication::exit(3);
    });
    QApplication::exec();
    child::mark("event loop ended");
}

// A lesson that has ended is no lesson in progress: QUIT ends at once.
TEST(MainWindowChild, DISABLED_QuitClickedAfterTheLessonEnded)
{
    if (!child::isChild("QuitClickedAfterTheLessonEnded"))
        GTEST_SKIP() << "runs in a child process";
    MainForm m;
    m.quitWhenLastWindowCloses();
    show(m);
    EventPump::instance().setPaced(false);
    QTimer::singleShot(0, [&] {
        m.Menu2.Click(1); // plays to its end here
        child::mark(m.timeline.running() ? "still playing" : "ended");
        answerQuitQuestion(Qt::Key_Escape, [](const QString&, const QString&, bool) { child::mark("asked"); });
        clickInWindow(m, m.cmdQuit.widget());
    });
    QTimer::singleShot(20000, [] {
        child::mark("still running");
        QCoreApplication::exit(3);
    });
    QApplication::exec();
    child::mark("event loop ended");
}

TEST(MainWindowChild, DISABLED_CloseMainWindowAlone)
{
    if (!child::isChild("CloseMainWindowAlone"))
        GTEST_SKIP() << "runs in a child process";
    MainForm m;
    m.quitWhenLastWindowCloses();
    show(m);
    // Closes from inside the running loop, so that the end of the last window can end exec().
    QTimer::singleShot(0, [&] {
        child::mark("closing");
        m.form.window()->close();
    });
    // Limits the wait to 20 seconds: if closing the window does not end the loop, the marker
    // records it and the child still comes to an end.
    QTimer::singleShot(20000, [] {
        child::mark("still running");
        QCoreApplication::exit(3);
    });
    QApplication::exec();
    child::mark("event loop ended");
}

TEST(MainWindowChild, DISABLED_CloseMainWindowWithIntroductionOpen)
{
    if (!child::isChild("CloseMainWindowWithIntroductionOpen"))
        GTEST_SKIP() << "runs in a child process";
    MainForm m;
    m.quitWhenLastWindowCloses();
    show(m);
    m.Menu1.Click(0);
    QTimer::singleShot(0, [&] {
        child::mark("closing main");
        m.form.window()->close();
        // A second timer lets the loop take another turn after the main window closes. If that
        // closing ended the program, this function would not run and its marker would be missing.
        QTimer::singleShot(0, [&] {
            child::mark(std::string("running: main ") + (m.form.Visible() ? "shown" : "closed") +
                        ", introduction " + (m.frmIntroduction.form.Visible() ? "shown" : "closed"));
            // Now the last window goes, which is what should make exec() return.
            m.frmIntroduction.form.window()->close();
        });
    });
    QTimer::singleShot(20000, [] {
        child::mark("still running");
        QCoreApplication::exit(3);
    });
    QApplication::exec();
    child::mark("event loop ended");
}

TEST(MainWindowEnds, QuitClickedDuringFramesEndsTheLessonAndTheEventLoop)
{
    const child::Result r = child::run("MainWindowChild", "QuitClickedDuringFrames");
    ASSERT_TRUE(r.exitedCleanly()) << s(r.output);
    // The click is sent when the hook reports 5. Frame 5 still has to be announced and frame 6
    // must not be, so the lesson stops within one frame of the click.
    for (int frame = 0; frame <= 5; ++frame)
        EXPECT_TRUE(r.has(QStringLiteral("frame %1").arg(frame))) << frame << "\n" << s(r.output);
    EXPECT_TRUE(r.has("click")) << s(r.output);
    EXPECT_FALSE(r.has("frame 6")) << s(r.output);
    EXPECT_FALSE(r.has("after the loop")) << s(r.output);
    // Quitting has to unwind the lesson first and then leave the event loop. Both markers are
    // needed, since a process killed midway would show neither.
    EXPECT_TRUE(r.has("lesson abandoned")) << s(r.output);
    EXPECT_TRUE(r.has("event loop ended")) << s(r.output);
    EXPECT_FALSE(r.has("still running")) << s(r.output);
}

TEST(MainWindowEnds, QuitDuringALessonAsksFirstEscapeKeepsTheLessonEnterQuits)
{
    const child::Result r = child::run("MainWindowChild", "QuitClickedDuringALesson");
    ASSERT_TRUE(r.exitedCleanly()) << s(r.output);
    // The focus waits on the safe answer both times; Escape keeps the lesson.
    EXPECT_TRUE(r.has("escape on quitKeepLesson, its focus ring shown")) << s(r.output);
    EXPECT_TRUE(r.has("kept")) << s(r.output);
    EXPECT_TRUE(r.has("the lesson plays on")) << s(r.output);
    EXPECT_TRUE(r.has("asked: La leçon « Mesure d'une longueur en mouvement » est en cours. Quitter KESTRAVO ?"))
        << s(r.output);
    // Enter quits from there, the lesson with it.
    EXPECT_TRUE(r.has("enter on quitKeepLesson, its focus ring shown")) << s(r.output);
    EXPECT_FALSE(r.has("frame after quitting")) << s(r.output);
    EXPECT_FALSE(r.has("still running")) << s(r.output);
    EXPECT_EQ(r.markers.last(), "event loop ended") << s(r.output);
    EXPECT_EQ(r.markers.count("kept"), 1) << s(r.output);
}

TEST(MainWindowEnds, QuitAfterTheLessonEndedAsksNothing)
{
    const child::Result r = child::run("MainWindowChild", "QuitClickedAfterTheLessonEnded");
    ASSERT_TRUE(r.exitedCleanly()) << s(r.output);
    EXPECT_EQ(r.markers, (QStringList{"ended", "event loop ended"})) << s(r.output);
}

TEST(MainWindowEnds, ClosingTheMainWindowAloneEndsTheProgram)
{
    const child::Result r = child::run("MainWindowChild", "CloseMainWindowAlone");
    ASSERT_TRUE(r.exitedCleanly()) << s(r.output);
    // The exact list, in order, also excludes the "still running" marker of the time limit.
    EXPECT_EQ(r.markers, (QStringList{"closing", "event loop ended"})) << s(r.output);
}

TEST(MainWindowEnds, TheIntroductionWindowKeepsTheProgramRunning)
{
    const child::Result r = child::run("MainWindowChild", "CloseMainWindowWithIntroductionOpen");
    ASSERT_TRUE(r.exitedCleanly()) << s(r.output);
    // Still running after the main window closed, until the last window goes.
    EXPECT_TRUE(r.has("closing main")) << s(r.output);
    // This marker joins two facts read at the same moment: the main form is hidden and the loop
    // still serves the introduction.
    EXPECT_TRUE(r.has("running: main closed, introduction shown")) << s(r.output);
    EXPECT_FALSE(r.has("still running")) << s(r.output);
    EXPECT_TRUE(r.has("event loop ended")) << s(r.output);
}
