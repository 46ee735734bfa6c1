#include "desktop/ManualWindow.h"

#include "desktop/HelpWindow.h"
#include "i18n/Language.h"
#include "platform/DividerKeys.h"
#include "platform/ScrollBarLook.h"
#include "platform/WindowLossWatch.h"

#include <QAction>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSplitter>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace {

constexpr int FileRole = Qt::UserRole;

// Splits "laboratory.md#saving" into its file and anchor.
std::pair<QString, QString> splitPage(const QString& page)
{
    const int hash = page.indexOf(QLatin1Char('#'));
    if (hash < 0)
        return {page, {}};
    return {page.left(hash), page.mid(hash + 1)};
}

} // namespace

ManualWindow::ManualWindow(QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_search(new QLineEdit(this))
    , m_found(new QLabel(this))
    , m_contents(new QTreeWidget(this))
    , m_results(new QListWidget(this))
    , m_browser(new QTextBrowser(this))
{
    m_search->setClearButtonEnabled(true);
    m_contents->setHeaderHidden(true);
    m_contents->setColumnCount(1);
    m_results->setVisible(false);
    m_found->setWordWrap(true);
    m_found->setVisible(false);
    m_browser->setOpenLinks(false);
    ScrollBarLook::distinctThumb(m_browser);
    WindowLossWatch::reopenAfterLoss(this);

    auto* side = new QWidget(this);
    auto* sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    sideLayout->addWidget(m_search);
    sideLayout->addWidget(m_found);
    sideLayout->addWidget(m_results, 1);
    sideLayout->addWidget(m_contents, 2);
    auto* splitter = new QSplitter(this);
    splitter->addWidget(side);
    splitter->addWidget(m_browser);
    splitter->setStretchFactor(1, 3);
    splitter->setSizes({240, 620});
    splitter->setObjectName(QStringLiteral("manualSplit"));
    DividerKeys::enable(splitter);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QWidget::close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter, 1);
    layout->addWidget(buttons);
    setTabOrder(m_search, m_results);
    setTabOrder(m_results, m_contents);
    setTabOrder(m_contents, m_browser);

    connect(m_search, &QLineEdit::textChanged, this, &ManualWindow::search);
    // Return in the search field opens the first page found.
    connect(m_search, &QLineEdit::returnPressed, this, [this] {
        if (m_results->count() > 0) {
            m_results->setCurrentRow(0);
            showPage(m_results->item(0)->data(FileRole).toString());
        }
    });
    connect(m_results, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { showPage(item->data(FileRole).toString()); });
    connect(m_results, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { showPage(item->data(FileRole).toString()); });
    connect(m_contents, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item) { showPage(item->data(0, FileRole).toString()); });
    connect(m_contents, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { showPage(item->data(0, FileRole).toString()); });
    connect(m_browser, &QTextBrowser::anchorClicked, this, &ManualWindow::followLink);

    HelpWindow::addCloseKeys(this);
    // Ctrl+F goes to the search field, as in a browser.
    auto* find = new QAction(this);
    find->setShortcut(QKeySequence::Find);
    connect(find, &QAction::triggered, this, [this] {
        m_search->setFocus(Qt::ShortcutFocusReason);
        m_search->selectAll();
    });
    addAction(find);

    connect(&Language::instance(), &Language::changed, this, &ManualWindow::retranslate);
    retranslate();
    resize(900, 640);
}

ManualWindow::~ManualWindow() = default;

void ManualWindow::retranslate()
{
    setWindowTitle(tr("Manuel de KESTRAVO"));
    m_search->setPlaceholderText(tr("Rechercher dans le manuel"));
    m_search->setAccessibleName(tr("Rechercher dans le manuel"));
    m_contents->setAccessibleName(tr("Sommaire du manuel"));
    m_results->setAccessibleName(tr("Pages trouvées"));
    if (auto* splitter = findChild<QSplitter*>(QStringLiteral("manualSplit")))
        DividerKeys::name(splitter, 1, tr("Séparateur entre le sommaire et la page"));
    m_browser->setAccessibleName(tr("Page du manuel"));
    m_pages = std::make_unique<ManualPages>(Language::instance().current());
    fillContents();
    const QString file = m_file.isEmpty() ? QStringLiteral("index.md") : m_file;
    m_file.clear();
    showPage(file);
    search(m_search->text());
}

void ManualWindow::fillContents()
{
    m_contents->clear();
    for (const ManualPages::Page& page : m_pages->pages()) {
        auto* item = new QTreeWidgetItem(m_contents, {page.title});
        item->setData(0, FileRole, page.file);
        for (const ManualPages::Section& section : page.sections) {
            auto* sub = new QTreeWidgetItem(item, {section.heading});
            sub->setData(0, FileRole, page.file + QLatin1Char('#') + section.anchor);
        }
    }
}

void ManualWindow::open(const QString& page)
{
    showPage(page);
    show();
    raise();
    activateWindow();
}

void ManualWindow::showPage(const QString& page)
{
    auto [file, anchor] = splitPage(page);
    const ManualPages::Page* shown = m_pages->page(file);
    if (!shown && !m_pages->pages().isEmpty())
        shown = &m_pages->pages().first();
    if (!shown) {
        m_file.clear();
        m_browser->setPlainText(tr("Le manuel est introuvable dans ce programme."));
        return;
    }
    if (shown->file != m_file) {
        m_file = shown->file;
        m_browser->document()->setMarkdown(shown->markdown);
        highlight(m_words);
    }
    for (int i = 0; i < m_contents->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = m_contents->topLevelItem(i);
        if (item->data(0, FileRole).toString() == m_file) {
            m_contents->setCurrentItem(item);
            item->setExpanded(true);
        }
    }
    if (!anchor.isEmpty())
        scrollToAnchor(anchor);
    else if (!m_words.isEmpty() && !m_browser->extraSelections().isEmpty())
        m_browser->setTextCursor(m_browser->extraSelections().first().cursor);
    else
        m_browser->verticalScrollBar()->setValue(0);
}

void ManualWindow::scrollToAnchor(const QString& anchor)
{
    for (QTextBlock block = m_browser->document()->begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() > 0 && ManualPages::anchor(block.text()) == anchor) {
            QTextCursor cursor(block);
            m_browser->setTextCursor(cursor);
            // The heading at the top of the view, not just somewhere in it.
            m_browser->verticalScrollBar()->setValue(m_browser->verticalScrollBar()->maximum());
            m_browser->ensureCursorVisible();
            return;
        }
    }
}

void ManualWindow::followLink(const QUrl& url)
{
    if (!url.scheme().isEmpty() && url.scheme() != QLatin1String("file")) {
        QDesktopServices::openUrl(url);
        return;
    }
    QString file = url.path();
    file = file.mid(file.lastIndexOf(QLatin1Char('/')) + 1);
    if (file.isEmpty())
        file = m_file;
    showPage(url.hasFragment() ? file + QLatin1Char('#') + url.fragment() : file);
}

void ManualWindow::search(const QString& words)
{
    m_words = words.trimmed();
    m_results->clear();
    const bool searching = !m_words.isEmpty();
    m_results->setVisible(searching);
    m_found->setVisible(searching);
    if (searching) {
        const QList<ManualPages::Hit> hits = m_pages->find(m_words);
        for (const ManualPages::Hit& hit : hits) {
            // The page's title, and the line where the words first occur
            // told on hovering and to screen readers.
            auto* item = new QListWidgetItem(hit.title, m_results);
            item->setData(FileRole, hit.file);
            item->setToolTip(hit.excerpt);
            item->setData(Qt::AccessibleDescriptionRole, hit.excerpt);
        }
        m_found->setText(hits.isEmpty() ? tr("Aucune page ne contient « %1 ».").arg(m_words)
                                        : tr("Pages trouvées : %1").arg(hits.size()));
    }
    highlight(m_words);
}

// Every occurrence of the words in the page shown, marked.
void ManualWindow::highlight(const QString& words)
{
    QList<QTextEdit::ExtraSelection> marks;
    const QStringList wanted = ManualPages::folded(words).split(QRegularExpression(QStringLiteral("\\s+")),
                                                                Qt::SkipEmptyParts);
    QTextDocument* document = m_browser->document();
    QTextCharFormat format;
    format.setBackground(QColor(255, 225, 90));
    format.setForeground(QColor(0, 0, 0));
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        // Folding keeps one character for each of a block's characters
        // except decomposed ones; find in the folded text character by
        // character so the positions stay those of the block.
        QString folded;
        QList<int> origin;
        for (int i = 0; i < text.size(); ++i) {
            const QString f = ManualPages::folded(QString(text.at(i)));
            for (const QChar c : f) {
                folded += c;
                origin.append(i);
            }
        }
        for (const QString& word : wanted) {
            for (int at = folded.indexOf(word); at >= 0; at = folded.indexOf(word, at + word.size())) {
                QTextEdit::ExtraSelection mark;
                mark.cursor = QTextCursor(document);
                mark.cursor.setPosition(block.position() + origin.at(at));
                mark.cursor.setPosition(block.position() + origin.at(at + word.size() - 1) + 1,
                                        QTextCursor::KeepAnchor);
                mark.format = format;
                marks.append(mark);
            }
        }
    }
    m_browser->setExtraSelections(marks);
}
