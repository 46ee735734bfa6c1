#include "desktop/LaboratoryActivity.h"

#include "desktop/Application.h"
#include "desktop/LaboratoryEvents.h"

#include "activity/ClassSummary.h"
#include "activity/ResultsFile.h"
#include "handout/HandoutSaver.h"
#include "i18n/Language.h"
#include "laboratory/ActivityKey.h"
#include "laboratory/BuiltInScenarios.h"
#include "laboratory/Decimal.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QPageLayout>
#include <QPdfWriter>
#include <QStringList>
#include <QTextDocument>

#include <algorithm>
#include <cstdio>
#include <numeric>

namespace LaboratoryActivity {

namespace {

Answer failed(const QString& error)
{
    Answer answer;
    answer.error = error;
    return answer;
}

activity::Language languageOf(const QString& language)
{
    return language == QLatin1String("en") ? activity::Language::English : activity::Language::French;
}

QString local(const activity::Text& text, activity::Language language)
{
    return QString::fromStdString(text.in(language));
}

// A text on one line of the table: its line breaks and tabs as spaces.
QString oneLine(QString text)
{
    for (QChar& c : text)
        if (c == QLatin1Char('\n') || c == QLatin1Char('\t') || c == QLatin1Char('\r'))
            c = QLatin1Char(' ');
    return text;
}

QString kindText(activity::Kind kind)
{
    switch (kind) {
    case activity::Kind::Number: return QCoreApplication::translate("LaboratoryActivity", "nombre");
    case activity::Kind::Order: return QCoreApplication::translate("LaboratoryActivity", "ordre");
    case activity::Kind::Choice: return QCoreApplication::translate("LaboratoryActivity", "choix");
    case activity::Kind::Spot: return QCoreApplication::translate("LaboratoryActivity", "place");
    case activity::Kind::Line: return QCoreApplication::translate("LaboratoryActivity", "simultanéité");
    }
    return {};
}

QString pointText(activity::SpacetimePoint p)
{
    return QCoreApplication::translate("LaboratoryActivity", "t = %1, x = %2").arg(laboratory::decimalText(p.t), laboratory::decimalText(p.x));
}

// "éclair avant < éclair arrière", "A = B < C": the events in their order in the frame.
QString orderText(const activity::Step& step, const activity::Expected& expected, const laboratory::ActivityKey& key,
                  laboratory::Language language)
{
    const double tolerance = step.tolerance > 0 ? step.tolerance : 1e-9;
    const std::vector<int> ranks = activity::Judge::ranks(expected.right.times, tolerance);
    std::vector<int> order(ranks.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return ranks[a] < ranks[b]; });
    QString text;
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (i > 0)
            text += ranks[order[i]] == ranks[order[i - 1]] ? QStringLiteral(" = ") : QStringLiteral(" < ");
        const laboratory::Event* event = key.event(step.events[std::size_t(order[i])]);
        text += event ? key.experiment().name(*event).in(language) : QString::fromStdString(step.events[order[i]]);
    }
    return text;
}

QString rightText(const activity::Step& step, const laboratory::ActivityKey& key, activity::Language language)
{
    const laboratory::Language lab =
        language == activity::Language::English ? laboratory::Language::English : laboratory::Language::French;
    if (step.kind == activity::Kind::Choice) {
        QStringList right;
        for (const activity::Choice& c : step.choices)
            if (c.right)
                right << local(c.text, language);
        return right.join(QStringLiteral(" | "));
    }
    const activity::Expected expected = key.expected(step);
    if (!expected.ok())
        return QCoreApplication::translate("LaboratoryActivity", "? (%1)").arg(local(expected.problem, language));
    switch (step.kind) {
    case activity::Kind::Number: return laboratory::decimalText(expected.right.number);
    case activity::Kind::Order: return orderText(step, expected, key, lab);
    case activity::Kind::Spot: return pointText(expected.right.point);
    case activity::Kind::Line:
        return QCoreApplication::translate("LaboratoryActivity", "pente dt/dx = %1 par %2")
            .arg(laboratory::decimalText(expected.right.slope), pointText(expected.right.point));
    case activity::Kind::Choice: break;
    }
    return {};
}

} // namespace

Answer key(const QString& nameOrFile, const QString& language, const laboratory::QuantityValues& values)
{
    const laboratory::ReadResult read = laboratory::BuiltInScenarios::open(nameOrFile, values);
    if (!read.ok())
        return failed(read.error);
    if (!read.scenario->activity)
        return failed(QCoreApplication::translate("LaboratoryActivity", "le scénario « %1 » n'a pas d'activité").arg(nameOrFile.left(256)));
    const activity::Language lang = languageOf(language);
    const laboratory::ActivityKey answers(*read.scenario);
    QString text = QCoreApplication::translate("LaboratoryActivity", "étape\tquestion\tsorte\tréponse juste\ttolérance") + QLatin1Char('\n');
    const auto& steps = read.scenario->activity->steps;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const activity::Step& step = steps[i];
        const bool tolerant = step.kind != activity::Kind::Choice && step.tolerance > 0;
        text += QStringList{QString::number(i + 1), oneLine(local(step.question, lang)), kindText(step.kind),
                            oneLine(rightText(step, answers, lang)),
                            tolerant ? laboratory::decimalText(step.tolerance) : QString()}
                    .join(QLatin1Char('\t'))
            + QLatin1Char('\n');
    }
    Answer answer;
    answer.text = text;
    return answer;
}

namespace {

// The summary of the folder, its files left out in the answer's warnings;
// an error when there is nothing to summarise.
Answer summaryOf(const QString& folder, activity::Language lang, activity::ClassSummary& summary)
{
    summary = activity::ClassSummary::ofFolder(folder.toStdString());
    if (!summary.error.empty())
        return failed(local(summary.error, lang));
    Answer answer;
    for (const activity::SkippedFile& skipped : summary.skipped)
        answer.warnings += QCoreApplication::translate("LaboratoryActivity", "%1 laissé de côté : %2")
                               .arg(QString::fromStdString(skipped.file), local(skipped.reason, lang))
            + QLatin1Char('\n');
    if (summary.unread > 0)
        answer.warnings += QCoreApplication::translate("LaboratoryActivity", "%1 fichiers de réponses de plus que les %2 lus, laissés de côté")
                               .arg(summary.unread)
                               .arg(activity::limits::folderFiles)
            + QLatin1Char('\n');
    if (summary.students.empty())
        answer.error = QCoreApplication::translate("LaboratoryActivity", "%1 : aucun fichier de réponses (%2) à résumer")
                           .arg(folder, QString::fromLatin1(activity::ResultsFile::suffix));
    return answer;
}

QString html(const std::string& text)
{
    return QString::fromStdString(text).toHtmlEscaped();
}

// The summary as one HTML page: title, activity, students, the table, the
// files left out.
QString summaryHtml(const activity::ClassSummary& summary, activity::Language lang)
{
    QString page = QStringLiteral("<html><body><h2>%1</h2><p><b>%2</b> (%3)</p><p>%4</p>")
                       .arg(QCoreApplication::translate("LaboratoryActivity", "Bilan de la classe").toHtmlEscaped(),
                            html(summary.activity.in(lang)), html(summary.scenario),
                            QCoreApplication::translate("LaboratoryActivity", "Élèves : %1").arg(summary.students.size()));
    page += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\">");
    const std::vector<std::vector<std::string>> rows = summary.rows(lang);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        page += QStringLiteral("<tr>");
        for (const std::string& cell : rows[r])
            page += (r == 0 ? QStringLiteral("<th>%1</th>") : QStringLiteral("<td>%1</td>")).arg(html(cell));
        page += QStringLiteral("</tr>");
    }
    page += QStringLiteral("</table>");
    if (!summary.skipped.empty()) {
        page += QStringLiteral("<p>%1</p><ul>").arg(QCoreApplication::translate("LaboratoryActivity", "Fichiers laissés de côté :").toHtmlEscaped());
        for (const activity::SkippedFile& skipped : summary.skipped)
            page += QStringLiteral("<li>%1 : %2</li>").arg(html(skipped.file), html(skipped.reason.in(lang)));
        page += QStringLiteral("</ul>");
    }
    return page + QStringLiteral("</body></html>");
}

} // namespace

Answer classSummary(const QString& folder, const QString& language)
{
    const activity::Language lang = languageOf(language);
    activity::ClassSummary summary;
    Answer answer = summaryOf(folder, lang, summary);
    if (answer.error.isEmpty())
        answer.text = QString::fromStdString(summary.csv(lang));
    return answer;
}

Answer classSummaryPdf(const QString& folder, const QString& language)
{
    const activity::Language lang = languageOf(language);
    activity::ClassSummary summary;
    Answer answer = summaryOf(folder, lang, summary);
    if (!answer.error.isEmpty())
        return answer;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(QCoreApplication::translate("LaboratoryActivity", "Bilan de la classe"));
        writer.setCreator(QStringLiteral("KESTRAVO"));
        writer.setPageOrientation(QPageLayout::Landscape);
        writer.setResolution(300);
        QTextDocument document;
        document.setHtml(summaryHtml(summary, lang));
        document.print(&writer);
    }
    answer.pdf = bytes;
    return answer;
}

int printKey(const QString& nameOrFile, const laboratory::QuantityValues& values)
{
    const Answer answer = key(nameOrFile, Language::instance().chosen(), values);
    return LaboratoryEvents::answerOnTerminal(answer.text, answer.error);
}

int printClassSummary(const QString& folder, const QString& csvFile, const QString& pdfFile)
{
    const Answer answer = classSummary(folder, Language::instance().chosen());
    if (!answer.warnings.isEmpty()) {
        std::fputs(answer.warnings.toUtf8().constData(), stderr);
        std::fflush(stderr);
    }
    if (!answer.error.isEmpty()) {
        Application::printError(answer.error);
        return 2;
    }
    if (csvFile.isEmpty() && pdfFile.isEmpty()) {
        std::fputs(answer.text.toUtf8().constData(), stdout);
        std::fflush(stdout);
        return 0;
    }
    QString failure = csvFile.isEmpty() ? QString() : HandoutSaver::write(answer.text.toUtf8(), csvFile);
    if (failure.isEmpty() && !pdfFile.isEmpty())
        failure = HandoutSaver::write(classSummaryPdf(folder, Language::instance().chosen()).pdf, pdfFile);
    if (!failure.isEmpty()) {
        Application::printError(failure);
        return 2;
    }
    return 0;
}

} // namespace LaboratoryActivity
