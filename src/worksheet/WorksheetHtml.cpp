#include "worksheet/WorksheetHtml.h"

#include "worksheet/WorksheetLayout.h"
#include "worksheet/WorksheetPrint.h"

#include <QBuffer>
#include <QPageSize>

namespace worksheet {

namespace {

QString esc(const QString& text)
{
    return text.toHtmlEscaped();
}

QString pngAddress(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(bytes.toBase64());
}

const QString Asked = QStringLiteral("<span class=\"box\">…</span>");

} // namespace

QByteArray WorksheetHtml::html(const Content& content, const Options& options)
{
    // The layout gives the numbers as chosen and the key's lines, as the PDF prints them.
    const WorksheetLayout layout(
        content, WorksheetPrint::pageLayout(QPageSize::A4).paintRect(QPageLayout::Point).size(), options);
    const QString language = content.language.isEmpty() ? QStringLiteral("fr") : content.language;
    QString h;
    h += QStringLiteral("<!DOCTYPE html>\n<html lang=\"%1\">\n<head>\n<meta charset=\"utf-8\">\n<title>%2</title>\n")
             .arg(esc(language), esc(content.title));
    h += QStringLiteral("<style>body{font-family:sans-serif;max-width:50em;margin:auto;color:#000;background:#fff}"
                        "img{max-width:100%;border:1px solid #555}table{border-collapse:collapse}"
                        "th,td{border:1px solid #555;padding:0.2em 0.4em;white-space:nowrap;text-align:left}"
                        "tbody th{white-space:normal;font-weight:normal}"
                        ".box{display:inline-block;min-width:4em;border:1px dashed #555}</style>\n</head>\n<body>\n");
    h += QStringLiteral("<h1>%1</h1>\n").arg(esc(content.title));
    if (!content.date.isEmpty())
        h += QStringLiteral("<p>%1</p>\n").arg(esc(content.date));
    const QStringList situation = layout.situationLines();
    if (!situation.isEmpty()) {
        h += QStringLiteral("<h2>%1</h2>\n").arg(esc(WorksheetLayout::sectionText(WorksheetLayout::SituationSection)));
        for (const QString& line : situation)
            h += QStringLiteral("<p>%1</p>\n").arg(esc(line));
    }
    for (std::size_t m = 0; m < content.moments.size(); ++m) {
        const Moment& moment = content.moments[m];
        h += QStringLiteral("<h2>%1</h2>\n").arg(esc(moment.heading));
        if (!moment.picture.isNull()) {
            const QImage shown = WorksheetPrint::picture(moment, options)
                                     .scaledToWidth(std::min(PictureWidth, moment.picture.width()),
                                                    Qt::SmoothTransformation);
            QString alt = tr("La scène à l'étape « %1 », ses lectures à trouver.").arg(moment.heading);
            if (options.answers && !moment.readings.empty()) {
                QStringList said;
                for (const Reading& r : moment.readings) {
                    const WorksheetLayout::Asked a = layout.asked(r);
                    said << QStringLiteral("%1 %2 %3").arg(a.before, a.value, a.after).trimmed();
                }
                alt = tr("La scène à l'étape « %1 ». Lectures : %2.").arg(moment.heading, said.join(QStringLiteral(" ; ")));
            }
            h += QStringLiteral("<p><img src=\"%1\" alt=\"%2\" width=\"%3\" height=\"%4\"></p>\n")
                     .arg(pngAddress(shown), esc(alt))
                     .arg(shown.width())
                     .arg(shown.height());
        }
        if (!moment.readings.empty()) {
            h += QStringLiteral("<ul>\n");
            for (const Reading& r : moment.readings) {
                const WorksheetLayout::Asked a = layout.asked(r);
                h += QStringLiteral("<li>%1 %2 %3</li>\n").arg(esc(a.before), Asked, esc(a.after));
            }
            h += QStringLiteral("</ul>\n");
        }
        for (const QString& line : layout.commentLines(int(m)))
            h += QStringLiteral("<p>%1</p>\n").arg(esc(line));
    }
    if (!content.diagramSvg.isEmpty()) {
        h += QStringLiteral("<h2>%1</h2>\n").arg(esc(WorksheetLayout::sectionText(WorksheetLayout::DiagramSection)));
        h += QStringLiteral("<p><img src=\"data:image/svg+xml;base64,%1\" alt=\"%2\"></p>\n")
                 .arg(QString::fromLatin1(content.diagramSvg.toBase64()),
                      esc(tr("Le diagramme d'espace-temps de toute l'expérience : les lignes d'univers et les "
                             "rayons de lumière, sans les lectures.")));
    }
    auto table = [&](bool key) {
        const Table& t = content.table;
        QString s = QStringLiteral("<table>\n<thead><tr>");
        for (int c = 0; c < t.headers.size(); ++c)
            s += QStringLiteral("<th scope=\"col\">%1</th>").arg(esc(t.headers[c]));
        s += QStringLiteral("</tr></thead>\n<tbody>\n");
        for (int r = 0; r < int(t.rows.size()); ++r) {
            s += QStringLiteral("<tr><th scope=\"row\">%1</th>").arg(esc(layout.cell(r, 0)));
            for (int c = 1; c < t.headers.size(); ++c)
                s += QStringLiteral("<td>%1</td>").arg(!key && t.isAnswer(c) ? Asked : esc(layout.cell(r, c)));
            s += QStringLiteral("</tr>\n");
        }
        s += QStringLiteral("</tbody>\n</table>\n");
        if (!content.units.isEmpty())
            s += QStringLiteral("<p>%1</p>\n").arg(esc(content.units));
        return s;
    };
    if (!content.table.empty()) {
        h += QStringLiteral("<h2>%1</h2>\n").arg(esc(WorksheetLayout::sectionText(WorksheetLayout::TableSection)));
        h += table(false);
    }
    if (!content.questions.empty()) {
        h += QStringLiteral("<h2>%1</h2>\n<ol>\n").arg(esc(WorksheetLayout::sectionText(WorksheetLayout::QuestionSection)));
        for (const Question& q : content.questions)
            h += QStringLiteral("<li>%1 %2</li>\n").arg(esc(q.text), Asked);
        h += QStringLiteral("</ol>\n");
    }
    if (options.answers) {
        h += QStringLiteral("<h2>%1</h2>\n").arg(esc(WorksheetLayout::sectionText(WorksheetLayout::KeySection)));
        const QStringList& lines = layout.keyLines();
        const int readingLines = int(lines.size() - content.questions.size());
        for (int l = 0; l < readingLines; ++l)
            h += QStringLiteral("<p>%1</p>\n").arg(esc(lines[l]));
        if (!content.table.empty())
            h += table(true);
        if (!content.questions.empty()) {
            h += QStringLiteral("<ol>\n");
            for (const Question& q : content.questions)
                h += QStringLiteral("<li>%1</li>\n").arg(esc(layout.numbers().text(q.answer)));
            h += QStringLiteral("</ol>\n");
        }
    }
    h += QStringLiteral("</body>\n</html>\n");
    return h.toUtf8();
}

bool WorksheetHtml::isHtml(const QString& path)
{
    return path.endsWith(QLatin1String(".html"), Qt::CaseInsensitive)
        || path.endsWith(QLatin1String(".htm"), Qt::CaseInsensitive);
}

QByteArray sheetBytes(const Content& content, const Options& options, QPageSize::PageSizeId paper,
                      const QString& path)
{
    return WorksheetHtml::isHtml(path) ? WorksheetHtml::html(content, options)
                                       : WorksheetPrint::pdf(content, options, paper);
}

} // namespace worksheet
