#include "worksheet/Worksheet.h"

#include "worksheet/NumberFormat.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <cmath>

namespace worksheet {

namespace {

bool sameNumber(double a, double b)
{
    return std::fabs(a - b) <= 1e-6 * std::max(1.0, std::fabs(a));
}

// The numbers a sheet must not give: every answer's. Naught is left out:
// "l'origine des temps" is given by every lesson.
std::vector<double> answerValues(const Content& content, const NumberFormat& format)
{
    std::vector<double> values;
    auto add = [&](const QString& text) {
        for (const QString& n : format.numbers(text)) {
            bool ok = false;
            const double v = sheetLocale(content.language).toDouble(n, &ok);
            if (ok && v != 0)
                values.push_back(v);
        }
    };
    for (const Moment& m : content.moments)
        for (const Reading& r : m.readings)
            add(r.value);
    for (const QStringList& row : content.table.rows)
        for (int c = 0; c < row.size(); ++c)
            if (content.table.isAnswer(c))
                add(row[c]);
    for (const Question& q : content.questions)
        add(q.answer);
    return values;
}

// The text without the sentences that state an answer; a question stays.
QString withoutResults(const QString& text, const std::vector<double>& answers, const NumberFormat& format,
                       const QLocale& locale)
{
    QStringList lines;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        QStringList kept;
        for (const QString& sentence :
             line.split(QRegularExpression(QStringLiteral("(?<=[.!?])\\s+")), Qt::SkipEmptyParts)) {
            bool states = false;
            if (!sentence.trimmed().endsWith(QLatin1Char('?'))) {
                for (const QString& n : format.numbers(sentence)) {
                    bool ok = false;
                    const double v = locale.toDouble(n, &ok);
                    for (double a : answers)
                        states = states || (ok && sameNumber(v, a));
                }
            }
            if (!states)
                kept << sentence.trimmed();
        }
        if (!kept.isEmpty())
            lines << kept.join(QLatin1Char(' '));
    }
    return lines.join(QLatin1Char('\n'));
}

// Two rows whose order differs between two of the table's frames, or the
// first two when none does; nothing for fewer than two rows.
std::optional<std::pair<int, int>> pairToOrder(const Table& table, const std::vector<std::vector<double>>& times)
{
    const int rows = int(table.rows.size());
    if (rows < 2 || times.empty())
        return std::nullopt;
    auto sign = [](double d) { return std::fabs(d) < 1e-9 ? 0 : d < 0 ? -1 : 1; };
    for (int i = 0; i < rows; ++i)
        for (int j = i + 1; j < rows; ++j) {
            std::optional<int> first;
            for (const std::vector<double>& t : times) {
                const int s = sign(t[std::size_t(j)] - t[std::size_t(i)]);
                if (first && *first != s)
                    return std::pair{i, j};
                first = s;
            }
        }
    return std::pair{0, 1};
}

void askOrders(Content& content, const QLocale& locale)
{
    const Table& table = content.table;
    std::vector<std::vector<double>> times;
    std::vector<QString> frames;
    for (const Table::TimeColumn& column : table.times) {
        std::vector<double> t;
        for (const QStringList& row : table.rows) {
            bool ok = false;
            QString cell = column.column < row.size() ? row[column.column] : QString();
            cell.replace(QChar(0x2212), QLatin1Char('-'));
            const double v = locale.toDouble(cell.section(QLatin1Char(' '), 0, 0), &ok);
            if (!ok)
                break;
            t.push_back(v);
        }
        if (t.size() == table.rows.size()) {
            times.push_back(t);
            frames.push_back(column.frame);
        }
    }
    const auto pair = pairToOrder(table, times);
    if (!pair)
        return;
    const QString a = table.rows[std::size_t(pair->first)].value(0), b = table.rows[std::size_t(pair->second)].value(0);
    for (std::size_t f = 0; f < times.size(); ++f) {
        const double d = times[f][std::size_t(pair->second)] - times[f][std::size_t(pair->first)];
        const QString answer = std::fabs(d) < 1e-9
            ? QCoreApplication::translate("Worksheet", "Les deux en même temps.")
            : QCoreApplication::translate("Worksheet", "« %1 » d'abord.").arg(d > 0 ? a : b);
        content.questions.push_back(
            {QCoreApplication::translate("Worksheet", "Dans le référentiel « %1 », quel événement a lieu le premier : "
                                                      "« %2 » ou « %3 » ?")
                 .arg(frames[f], a, b),
             answer});
    }
}

} // namespace

QLocale sheetLocale(const QString& language)
{
    QLocale locale = language == QLatin1String("en") ? QLocale(QLocale::English, QLocale::UnitedKingdom)
                                                     : QLocale(QLocale::French, QLocale::France);
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

QString sheetDate(const QString& language, const QDate& day)
{
    return sheetLocale(language).toString(day, QLocale::LongFormat);
}

void settle(Content& content)
{
    const NumberFormat format(content.language, NumberFormat::MostDecimals);
    const QLocale locale = sheetLocale(content.language);
    if (content.asksOrders)
        askOrders(content, locale);
    const std::vector<double> answers = answerValues(content, format);
    content.situation = withoutResults(content.situation, answers, format, locale);
    for (Moment& m : content.moments) {
        m.comment = withoutResults(m.comment, answers, format, locale);
        if (m.comment.simplified() == content.situation.simplified())
            m.comment.clear();
    }
}

} // namespace worksheet
