#pragma once
// The user manual's pages in one language, free of widgets: the Markdown
// files of docs/manual/<language>/, built into the program under
// ":/manual/<language>/". The index page comes first, then the pages in the
// order the index links them. Each page has its title (its first "# "
// heading) and its section headings, and the manual finds the pages that
// hold a word, whatever its case and accents ("galilee" finds "Galilée").

#include <QList>
#include <QString>
#include <QStringList>

class ManualPages {
public:
    struct Section {
        QString heading; // "Ouvrir un scénario"
        QString anchor;  // "ouvrir-un-scénario"
    };
    struct Page {
        QString file;     // "laboratory.md"
        QString title;    // the first "# " heading
        QString markdown; // the whole file
        QList<Section> sections; // its "## " headings, in order
    };
    struct Hit {
        QString file;
        QString title;
        int count = 0;   // how many times the words occur in the page
        QString excerpt; // the line of the first one, without Markdown marks
    };

    // The folder the program reads the pages of `language` from.
    static QString folder(const QString& language);

    // Reads the pages of `language` ("fr", "en") from `root`/<language>
    // (":/manual" unless a test gives another).
    explicit ManualPages(const QString& language, const QString& root = QStringLiteral(":/manual"));

    QString language() const { return m_language; }
    const QList<Page>& pages() const { return m_pages; }
    // The page of that file name, or null.
    const Page* page(const QString& file) const;

    // The pages that hold every word of `words`, most occurrences first;
    // empty for blank words.
    QList<Hit> find(const QString& words) const;

    // The anchor a heading gets, as links to it are written: lower case,
    // spaces as hyphens, punctuation dropped ("Einstein / Galilée" gives
    // "einstein--galilée").
    static QString anchor(const QString& heading);
    // The text folded for search: lower case, accents dropped.
    static QString folded(const QString& text);

private:
    QString m_language;
    QList<Page> m_pages;
};
