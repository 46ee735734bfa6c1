#pragma once
// The dividers between the panes of a splitter, moved from the keyboard. F8
// gives the focus to the window's next divider (Shift+F8 the one before), the
// keys of the usual Tab ring are left as they are. On a divider the arrows
// move it by 10 pixels, Page Up and Page Down by a tenth of the room, Home
// and End to its ends; Escape gives the focus back to where it was, Tab goes
// on as anywhere. A divider with the focus is filled with FocusRing's colour.
// Screen readers hear its name (between what it lies) and its position, as a
// percentage of the room before it, said through the window's Announcer as
// it moves.

#include <QObject>
#include <QString>

class QEvent;
class QSplitter;
class QSplitterHandle;
class QWidget;

class DividerKeys : public QObject {
    Q_OBJECT
public:
    static constexpr int Step = 10; // pixels per arrow key

    // Makes the dividers of `splitter` movable from the keyboard.
    static void enable(QSplitter* splitter);
    // The divider before pane `index` (1 .. count - 1) is called `name`.
    static void name(QSplitter* splitter, int index, const QString& name);
    // The share of the room the panes before divider `index` take, 0 .. 100.
    static int percent(const QSplitter* splitter, int index);
    // What the divider's description says of its position.
    static QString position(const QSplitter* splitter, int index);
    // Gives the focus to the next (or previous) divider shown in `window`;
    // false when it has none.
    static bool focusNext(QWidget* window, bool forward = true);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit DividerKeys(QObject* parent);
    bool moveKey(QSplitterHandle* handle, int key);
};
