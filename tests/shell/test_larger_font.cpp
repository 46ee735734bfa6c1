// A larger system font (one and a half times the desktop's, as its text
// scaling gives, the screen's pixels unchanged): nothing clipped in
// the main window, the diagram's panel, the laboratory and the worksheet
// dialog. Every label and button shown keeps its whole text, lies inside its
// window (or inside the area that scrolls it), and the diagram's table shows
// rows, not only its header. The check runs in a child process, on a
// 1920x1080 screen, its font set before any window is made.
#include "ChildProcess.h"

#include "diagram/SpacetimeWindow.h"
#include "labwindow/LaboratoryWindow.h"
#include "shell/ClassroomMenus.h"
#include "shell/LessonWorksheet.h"
#include "shell/MainForm.h"
#include "worksheetwindow/WorksheetDialog.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QRadioButton>
#include <QRegularExpression>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QScreen>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <string>

namespace {

std::string s(const QString& text) { return text.toStdString(); }

QRect inWindow(const QWidget* w) { return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size()); }

bool scrolled(const QWidget* w)
{
    for (const QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (auto* area = qobject_cast<const QAbstractScrollArea*>(p); area && w != area->viewport() && area->viewport()->isAncestorOf(w))
            return true;
    return false;
}

QString plain(QString text)
{
    text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    return text;
}

// What of `window` is clipped: a label's or button's text larger than the
// widget, a widget outside its window.
QStringList clippedIn(QWidget* window, int* checked)
{
    QStringList clipped;
    *checked = 0;
    const QRect area = window->rect();
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisible() || w->window() != window)
            continue;
        QString text;
        QRect room = w->contentsRect();
        bool wraps = false;
        if (auto* label = qobject_cast<QLabel*>(w)) {
            if (label->textFormat() == Qt::RichText || Qt::mightBeRichText(label->text()) || !label->pixmap().isNull())
                continue;
            text = label->text();
            wraps = label->wordWrap();
            room = room.marginsRemoved(QMargins(label->margin(), label->margin(), label->margin(), label->margin()));
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            auto* tool = qobject_cast<QToolButton*>(w);
            if (tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly)
                continue;
            text = plain(button->text());
            if (!button->icon().isNull() || qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w))
                room.setWidth(room.width() - button->iconSize().width() - 8);
            else
                room.setWidth(room.width() - 4);
        } else {
            continue;
        }
        if (text.trimmed().isEmpty())
            continue;
        ++*checked;
        const QString what = QStringLiteral("%1 « %2 »").arg(QLatin1String(w->metaObject()->className()), text.left(40));
        if (!scrolled(w) && !area.contains(inWindow(w)))
            clipped << what + QStringLiteral(" outside its window");
        const QFontMetrics metrics(w->font());
        const QRect needed = wraps ? metrics.boundingRect(room, Qt::TextWordWrap, text)
                                   : metrics.boundingRect(QRect(0, 0, 100000, 1000), 0, text);
        if ((!wraps && needed.width() > room.width()) || needed.height() > room.height())
            clipped << what + QStringLiteral(" needs %1x%2 in %3x%4")
                                  .arg(needed.width()).arg(needed.height()).arg(room.width()).arg(room.height());
    }
    return clipped;
}

void expectWhole(QWidget* window, const char* which)
{
    QApplication::processEvents();
    int checked = 0;
    const QStringList clipped = clippedIn(window, &checked);
    EXPECT_TRUE(clipped.isEmpty()) << which << ":\n  " << s(clipped.join(QStringLiteral("\n  ")));
    EXPECT_GE(checked, 3) << which << ": its texts were found";
    const QRect screen = window->screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(window->frameGeometry())) << which << " larger than the screen";
}

void withLargerFont()
{
    // The desktop's font one and a half times larger, as its text scaling
    // gives it.
    QFont larger = QApplication::font();
    larger.setPointSizeF(larger.pointSizeF() * 1.5);
    QApplication::setFont(larger);
    ASSERT_GE(QFontInfo(QApplication::font()).pixelSize(), 18) << "the system font is larger";
    MainForm main;
    main.Show();
    QMainWindow* window = main.form.window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    main.Menu2.Click(2); // time dilation to its end: its longest comment, two buttons
    expectWhole(window, "the main window");

    SpacetimeWindow* diagram = SpacetimeWindow::open(window, main.MainPicture.surface().ScaleWidth());
    ASSERT_NE(diagram, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return diagram->isVisible(); }, 5000));
    expectWhole(diagram->window(), diagram->isWindow() ? "the diagram's window" : "the main window with the diagram");
    if (auto* table = diagram->findChild<QTableView*>()) {
        const int shown = table->viewport()->height();
        EXPECT_GE(shown, 2 * table->verticalHeader()->defaultSectionSize()) << "the diagram's table shows rows";
    }

    LessonWorksheet::setProgram(QStringLiteral(KESTRAVO_BINARY)); // its moments gathered by the program
    WorksheetDialog* sheet = main.classroom->openWorksheet();
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet));
    expectWhole(sheet, "the worksheet dialog");
    sheet->close();

    LaboratoryWindow* lab = LaboratoryWindow::open(window, QStringLiteral("train-einstein"));
    ASSERT_NE(lab, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(lab));
    expectWhole(lab, "the laboratory");
    child::mark("checked");
}

} // namespace

TEST(LargerFont, DISABLED_NothingClippedWithALargerFont)
{
    if (child::isChild("NothingClippedWithALargerFont"))
        withLargerFont();
}

TEST(LargerFont, NothingClippedInTheWindowsWithTheTextOneAndAHalfTimesLarger)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const child::Result r = child::run("LargerFont", "NothingClippedWithALargerFont", 60000,
                                       {child::offscreenScreen(dir, 1920, 1080)});
    EXPECT_TRUE(r.exitedCleanly()) << s(r.output);
    EXPECT_TRUE(r.has(QStringLiteral("checked"))) << s(r.output);
}
