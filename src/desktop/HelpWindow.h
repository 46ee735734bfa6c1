#pragma once
// A window showing one help page (the lesson guide or the list of keys) in a
// scrollable, zoomable text browser. Not modal: lessons go on playing. Esc,
// Ctrl+W or the Close button close it.

#include <QWidget>

class QTextBrowser;

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // Puts the page (HTML) under the given title in the window.
    void setPage(const QString& title, const QString& html);
    // The same, and shows the window and brings it up.
    void showPage(const QString& title, const QString& html);

    QTextBrowser* browser() const { return m_browser; }

    // Gives a help window its closing keys: Esc, Ctrl+W and the platform's
    // own (Ctrl+F4).
    static void addCloseKeys(QWidget* window);

signals:
    // A link of the page was followed (its address: "keyboard.md").
    void linkActivated(const QString& target);

private:
    QTextBrowser* m_browser;
};
