#pragma once
// The diagram window's options that outlive it: the invariant hyperbolae and
// the other frame's line of simultaneity, off until chosen. One set per main
// window, made with its menu entry, so that the main window can remember them
// (its settings) before the diagram window is first opened.

#include <QObject>

class QAction;
class QWidget;

class DiagramOptions : public QObject {
    Q_OBJECT
public:
    explicit DiagramOptions(QObject* parent = nullptr);

    // The options of `owner`, made on first use as its child.
    static DiagramOptions* of(QWidget* owner);

    QAction* hyperbolae() const { return m_hyperbolae; }
    QAction* simultaneity() const { return m_simultaneity; }
    // Texts again, in the language now chosen.
    void retranslate();

private:
    QAction* m_hyperbolae;
    QAction* m_simultaneity;
};
