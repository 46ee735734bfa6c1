// The dividers of a splitter moved from the keyboard: F8 reaches them from
// anywhere in the window, the arrows, Page keys, Home and End move them ahead
// of the window's shortcuts, Escape gives the focus back; the divider with
// the focus is filled with a colour that stands out, and its position is in
// its description and said.
#include "platform/Announcer.h"
#include "platform/DividerKeys.h"
#include "platform/FocusRing.h"
#include "platform/HighContrast.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QSplitter>
#include <QSplitterHandle>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

struct Window {
    QWidget window;
    QLineEdit* field = new QLineEdit;
    QSplitter* split = new QSplitter(Qt::Horizontal);
    QSplitter* other = new QSplitter(Qt::Vertical);
    Announcer* announcer = new Announcer(&window);
    int leftKeys = 0;

    Window()
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(field);
        for (QSplitter* s : {split, other}) {
            for (int i = 0; i < 2; ++i) {
                auto* pane = new QWidget;
                pane->setMinimumSize(50, 50);
                s->addWidget(pane);
            }
            s->setChildrenCollapsible(false);
            DividerKeys::enable(s);
            layout->addWidget(s, 1);
        }
        DividerKeys::name(split, 1, QStringLiteral("Entre la scène et le diagramme"));
        DividerKeys::name(other, 1, QStringLiteral("Entre les vues et les panneaux"));
        // A window shortcut on a key the divider takes.
        auto* back = new QAction(&window);
        back->setShortcut(Qt::Key_Left);
        QObject::connect(back, &QAction::triggered, [this] { ++leftKeys; });
        window.addAction(back);
        window.resize(600, 400);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        split->setSizes({300, 300});
        field->setFocus();
    }
    QSplitterHandle* handle() const { return split->handle(1); }
};

void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
}

} // namespace

TEST(DividerKeys, F8ReachesTheDividersInTurnAndEscapeGivesTheFocusBack)
{
    Window w;
    press(Qt::Key_F8);
    EXPECT_EQ(QApplication::focusWidget(), w.handle());
    press(Qt::Key_F8);
    EXPECT_EQ(QApplication::focusWidget(), w.other->handle(1)) << "the next divider";
    press(Qt::Key_F8);
    EXPECT_EQ(QApplication::focusWidget(), w.handle()) << "round to the first";
    press(Qt::Key_F8, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), w.other->handle(1)) << "Shift+F8 goes back";
    press(Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), w.field) << "Escape: where the focus was before F8";

    // Read as a separator with its name.
    QAccessibleInterface* divider = QAccessible::queryAccessibleInterface(w.handle());
    ASSERT_NE(divider, nullptr);
    EXPECT_EQ(divider->role(), QAccessible::Separator);
    EXPECT_EQ(divider->text(QAccessible::Name), QStringLiteral("Entre la scène et le diagramme"));
}

TEST(DividerKeys, KeysMoveTheDividerBeforeTheWindowsShortcutsWithinThePanesLimits)
{
    Window w;
    press(Qt::Key_F8);
    ASSERT_EQ(QApplication::focusWidget(), w.handle());
    const int room = w.split->sizes()[0] + w.split->sizes()[1];
    const int start = w.split->sizes()[0];
    struct Case {
        int key;
        int expected; // the first pane's width after it
    };
    const int page = std::max(DividerKeys::Step, room / 10);
    for (const Case& c : {Case{Qt::Key_Right, start + 10}, Case{Qt::Key_Left, start}, Case{Qt::Key_Down, start + 10},
                          Case{Qt::Key_Up, start}, Case{Qt::Key_PageDown, start + page}, Case{Qt::Key_PageUp, start},
                          Case{Qt::Key_End, room - 50}, Case{Qt::Key_Right, room - 50}, Case{Qt::Key_Home, 50},
                          Case{Qt::Key_Left, 50}}) {
        press(c.key);
        EXPECT_EQ(w.split->sizes()[0], c.expected) << QKeySequence(c.key).toString().toStdString();
        EXPECT_EQ(w.split->sizes()[0] + w.split->sizes()[1], room);
    }
    EXPECT_EQ(w.leftKeys, 0) << "the window's Left stayed unused while the divider had the focus";
    EXPECT_EQ(QApplication::focusWidget(), w.handle());

    // Its position, in its description and said.
    const QString said = QStringLiteral("%1 % avant le séparateur").arg(DividerKeys::percent(w.split, 1));
    EXPECT_EQ(DividerKeys::percent(w.split, 1), int(std::lround(100.0 * 50 / room)));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(w.handle())->text(QAccessible::Description), said);
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.announcer->lastSaid() == said; }, 5000)) << w.announcer->lastSaid().toStdString();

    // Off the divider, Left is the window's again (from a widget that has
    // no use for it, as the field would).
    press(Qt::Key_Escape);
    w.window.setFocus();
    press(Qt::Key_Left);
    EXPECT_EQ(w.leftKeys, 1);
}

TEST(DividerKeys, TheDividerWithTheFocusIsFilledWithAColourThatStandsOut)
{
    Window w;
    const QImage before = w.handle()->grab().toImage();
    press(Qt::Key_F8);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.handle()->grab().toImage() != before; }, 5000));
    const QImage focused = w.handle()->grab().toImage();
    const QSize across = w.handle()->size();
    EXPECT_GE(std::min(across.width(), across.height()) / w.handle()->devicePixelRatioF(), 2.0)
        << "at least 2 pixels wide";
    int ring = 0;
    for (int y = 0; y < focused.height(); ++y)
        for (int x = 0; x < focused.width(); ++x)
            ring += focused.pixelColor(x, y) == FocusRing::Colour;
    EXPECT_EQ(ring, focused.width() * focused.height()) << "the whole divider";
    const QColor ground = w.window.palette().color(QPalette::Window);
    const auto colour = [](const QColor& c) { return Color(c.red(), c.green(), c.blue()); };
    EXPECT_GE(HighContrast::contrast(colour(FocusRing::Colour), colour(ground)), 3.0);

    press(Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.handle()->grab().toImage() == before; }, 5000))
        << "the fill goes with the focus";
}
