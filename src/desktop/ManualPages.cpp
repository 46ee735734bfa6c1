#include "desktop/ManualPages.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace {

QString readText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// A line without its Markdown marks, for an excerpt.
QString plainLine(QString line)
{
    static const QRegularExpression link(QStringLiteral("\\[([^\\]]*)\\]\\([^)]*\\)"));
    line.replace(link, QStringLiteral("\\1"));
    line.remove(QRegularExpression(QStringLiteral("^\\s*(#+|[-*]|\\d+\\.|\\|)\\s*")));
    line.remove(QLatin1Char('`'));
    line.remove(QStringLiteral("**"));
    line.replace(QLatin1Char('|'), QStringLiteral(" — "));
    return line.trimmed();
}

ManualPages::Page readPage(const QString& folder, const QString& file)
{
    ManualPages::Page page;
    page.file = file;
    page.markdown = readText(folder + QLatin1Char('/') + file);
    bool inCode = false;
    for (const QString& line : page.markdown.split(QLatin1Char('\n'))) {
        if (line.startsWith(QStringLiteral("```"))) {
            inCode = !inCode;
            continue;
        }
        if (inCode)
            continue;
        if (page.title.isEmpty() && line.startsWith(QStringLiteral("# ")))
            page.title = line.mid(2).trimmed();
        else if (line.startsWith(QStringLiteral("## "))) {
            const QString heading = line.mid(3).trimmed();
            page.sections.append({heading, ManualPages::anchor(heading)});
        }
    }
    if (page.title.isEmpty())
        page.title = file;
    return page;
}

} // namespace

QString ManualPages::folder(const QString& language)
{
    return QStringLiteral(":/manual/") + language;
}

ManualPages::ManualPages(const QString& language, const QString& root)
    : m_language(language)
{
    const QString folder = root + QLatin1Char('/') + language;
    const Page index = readPage(folder, QStringLiteral("index.md"));
    if (index.markdown.isEmpty())
        return;
    m_pages.append(index);
    // The pages in the order the index names them, then any it does not.
    QStringList order;
    static const QRegularExpression link(QStringLiteral("\\]\\(([A-Za-z0-9_-]+\\.md)(#[^)]*)?\\)"));
    for (auto it = link.globalMatch(index.markdown); it.hasNext();) {
        const QString file = it.next().captured(1);
        if (file != index.file && !order.contains(file))
            order << file;
    }
    QStringList rest = QDir(folder).entryList({QStringLiteral("*.md")}, QDir::Files, QDir::Name);
    for (const QString& file : rest)
        if (file != index.file && !order.contains(file))
            order << file;
    for (const QString& file : order) {
        Page page = readPage(folder, file);
        if (!page.markdown.isEmpty())
            m_pages.append(page);
    }
}

const ManualPages::Page* ManualPages::page(const QString& file) const
{
    for (const Page& p : m_pages)
        if (p.file == file)
            return &p;
    return nullptr;
}

QString ManualPages::folded(const QString& text)
{
    const QString decomposed = text.normalized(QString::NormalizationForm_KD);
    QString out;
    out.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        out += c.toLower();
    }
    return out;
}

QString ManualPages::anchor(const QString& heading)
{
    QString out;
    for (const QChar c : heading.trimmed().toLower()) {
        if (c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_'))
            out += c;
        else if (c == QLatin1Char(' '))
            out += QLatin1Char('-');
    }
    return out;
}

QList<ManualPages::Hit> ManualPages::find(const QString& words) const
{
    const QStringList wanted = folded(words).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    QList<Hit> hits;
    if (wanted.isEmpty())
        return hits;
    for (const Page& page : m_pages) {
        const QString text = folded(page.markdown);
        int count = 0;
        bool all = true;
        for (const QString& word : wanted) {
            const int n = text.count(word);
            all = all && n > 0;
            count += n;
        }
        if (!all)
            continue;
        Hit hit{page.file, page.title, count, {}};
        for (const QString& line : page.markdown.split(QLatin1Char('\n'))) {
            if (folded(line).contains(wanted.first())) {
                hit.excerpt = plainLine(line);
                break;
            }
        }
        hits.append(hit);
    }
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.count > b.count; });
    return hits;
}
