#pragma once
// The user manual in a window of its own (Aide › Manuel), in the chosen
// language: its table of contents (pages and their sections) on the left,
// a search field above it that lists the pages holding the words, and the
// page, rendered from its Markdown, on the right. Links between pages
// ("laboratory.md#saving") open them in the window. Not modal; Esc or
// Ctrl+W close it, and a change of language shows the same page in the
// new one.

#include "desktop/ManualPages.h"

#include <QString>
#include <QWidget>

#include <memory>

class QLabel;
class QLineEdit;
class QListWidget;
class QTextBrowser;
class QTreeWidget;

class ManualWindow : public QWidget {
    Q_OBJECT
public:
    explicit ManualWindow(QWidget* parent = nullptr);
    ~ManualWindow() override;

    // Shows the page (a file of the manual, optionally with "#anchor") and
    // brings the window up; an unknown page shows the index.
    void open(const QString& page = QStringLiteral("index.md"));
    // The same without showing the window.
    void showPage(const QString& page);

    QString currentFile() const { return m_file; }
    const ManualPages& pages() const { return *m_pages; }

    QLineEdit* searchField() const { return m_search; }
    QTreeWidget* contents() const { return m_contents; }
    QListWidget* results() const { return m_results; }
    QTextBrowser* browser() const { return m_browser; }

private:
    void retranslate();
    void fillContents();
    void search(const QString& words);
    void highlight(const QString& words);
    void followLink(const QUrl& url);
    void scrollToAnchor(const QString& anchor);

    std::unique_ptr<ManualPages> m_pages;
    QString m_file;
    QString m_words; // the last search, highlighted in the page shown
    QLineEdit* m_search;
    QLabel* m_found;
    QTreeWidget* m_contents;
    QListWidget* m_results;
    QTextBrowser* m_browser;
};
