#include "labwindow/LabWorksheet.h"

#include "handout/HandoutSaver.h"
#include "labwindow/LabDiagramView.h"
#include "labwindow/LabEventsModel.h"
#include "labwindow/LabSceneView.h"
#include "labwindow/LabText.h"
#include "labwindow/LaboratoryWindow.h"
#include "activity/Judge.h"
#include "laboratory/ActivityKey.h"
#include "laboratory/BuiltInScenarios.h"
#include "laboratory/EventsTable.h"
#include "worksheet/NumberFormat.h"
#include "worksheet/WorksheetHtml.h"
#include "worksheet/WorksheetPrint.h"

#include <QLabel>
#include <QPainter>
#include <QTextBrowser>

#include <algorithm>
#include <cmath>
#include <numeric>

using namespace laboratory;

namespace {

// The scene drawn at the print resolution across the widest column, its
// clocks' faces and readings as the moment's reading boxes.
void takeScene(LabSceneView& scene, worksheet::Moment& moment)
{
    const QSize size = scene.size().expandedTo(scene.sizeHint());
    const int width = int(std::ceil(worksheet::WorksheetPrint::widestColumn() / 72.0 * worksheet::PrintDpi));
    const double scale = double(width) / size.width();
    QImage image(width, int(std::ceil(size.height() * scale)), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    scene.render(&p, QPoint(), QRegion(QRect(QPoint(), size)), QWidget::DrawChildren);
    p.end();
    moment.picture = image;
    auto scaled = [scale](const QRectF& r) {
        return QRectF(r.topLeft() * scale, r.size() * scale);
    };
    // The observer's time, then the clocks, as the picture just drawn shows them.
    const QString time = scene.shownTime();
    const QStringList parts = time.split(QLatin1Char('='));
    if (parts.size() == 2) {
        moment.readings.push_back({parts[0].trimmed() + QStringLiteral(" ="), parts[1].trimmed()});
        moment.readingBoxes.push_back({scaled(scene.shownTimeBox()).adjusted(-2 * scale, -scale, 2 * scale, scale),
                                       worksheet::NumberFormat::asked(time)});
    }
    for (const LabSceneView::ShownClock& clock : scene.shownClocks()) {
        moment.readings.push_back({clock.name, clock.reading});
        moment.readingBoxes.push_back({scaled(clock.face), QString(), true});
        moment.readingBoxes.push_back({scaled(clock.readingBox).adjusted(-2 * scale, 0, 2 * scale, 0),
                                       worksheet::NumberFormat::asked(clock.reading)});
    }
}

QByteArray diagramSvg(LabDiagramView& diagram)
{
    // No print scale is needed here: an SVG drawing stays sharp at whatever size it is printed.
    const QSize size = diagram.size().expandedTo(diagram.sizeHint());
    return HandoutSaver::svg(size, QString(), [&](QPainter& p) {
        diagram.render(&p, QPoint(), QRegion(QRect(QPoint(), size)), QWidget::DrawChildren);
    });
}

// The window's table, its rows `rows`; the event's name is given, the rest
// is to be found (a clock at rest in a frame reads that frame's time).
worksheet::Table tableOf(const LabEventsModel& events, const std::vector<int>& rows)
{
    worksheet::Table table;
    const int columns = events.columnCount();
    for (int c = 0; c < columns; ++c) {
        table.headers << events.header(c);
        table.answerColumns.push_back(c >= 1);
    }
    const QStringList frames = events.frameNames();
    for (int f = 0; f < frames.size(); ++f)
        table.times.push_back({1 + 2 * f, frames[f]});
    for (int r : rows) {
        QStringList row;
        for (int c = 0; c < columns; ++c)
            row << events.text(r, c);
        table.rows.push_back(row);
    }
    return table;
}

QString unitsOf(const Scenario& scenario)
{
    return scenario.units == Units::Years
        ? LabWorksheet::tr("Temps en années, positions en années-lumière.")
        : LabWorksheet::tr("Temps en secondes (s), positions en secondes-lumière (c·s).");
}

worksheet::Content titled(LaboratoryWindow& window)
{
    worksheet::Content content;
    const Language language = labtext::language();
    content.language = language == Language::English ? QStringLiteral("en") : QStringLiteral("fr");
    content.title = LabWorksheet::tr("Laboratoire : %1").arg(window.scenario()->title.in(language));
    content.date = worksheet::sheetDate(content.language);
    content.units = unitsOf(*window.scenario());
    content.situation = window.commentary()->toPlainText().trimmed();
    return content;
}

// When each chosen reception happens in the observer's frame: a question
// and its answer, for the first few.
void askReceptions(LaboratoryWindow& window, const std::vector<int>& rows, worksheet::Content& content)
{
    constexpr int MostAsked = 4;
    const LabEventsModel& events = *window.events();
    const QStringList frames = events.frameNames();
    const int frame = window.frame() >= 0 && window.frame() < frames.size() ? window.frame() : 0;
    if (frames.isEmpty())
        return;
    int asked = 0;
    for (int r : rows) {
        const EventsTable::Row* row = events.row(r);
        if (!row || row->receiver < 0 || asked == MostAsked)
            continue;
        ++asked;
        content.questions.push_back(
            {LabWorksheet::tr("Dans le référentiel « %1 », à quel instant a lieu « %2 » ?").arg(frames[frame], events.text(r, 0)),
             LabWorksheet::tr("t = %1").arg(events.text(r, 1 + 2 * frame))});
    }
}

// The events of an order step as the frame sees them: "A, puis B et C en même temps".
QString orderAnswer(const activity::Step& step, const activity::Expected& expected, const ActivityKey& key,
                    Language language)
{
    const std::vector<int> ranks =
        activity::Judge::ranks(expected.right.times, step.tolerance > 0 ? step.tolerance : 1e-9);
    std::vector<int> order(ranks.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return ranks[std::size_t(a)] < ranks[std::size_t(b)]; });
    QStringList groups;
    for (std::size_t i = 0; i < order.size();) {
        QStringList together;
        const int rank = ranks[std::size_t(order[i])];
        for (; i < order.size() && ranks[std::size_t(order[i])] == rank; ++i) {
            const std::string& id = step.events[std::size_t(order[i])];
            const Event* event = key.event(id);
            together << (event ? key.experiment().name(*event).in(language) : QString::fromStdString(id));
        }
        groups << (together.size() == 1 ? together.first()
                                        : LabWorksheet::tr("%1 en même temps").arg(together.join(LabWorksheet::tr(" et "))));
    }
    return groups.join(LabWorksheet::tr(", puis "));
}

QString pointAnswer(activity::SpacetimePoint p, const worksheet::NumberFormat& numbers)
{
    return LabWorksheet::tr("t = %1, x = %2").arg(numbers.number(p.t), numbers.number(p.x));
}

// The steps of the scenario's activity as questions, their right answers
// computed at the scenario's quantities as the key; a choice lists its answers.
void askActivity(const Scenario& scenario, worksheet::Content& content)
{
    if (!scenario.activity)
        return;
    const Language language = labtext::language();
    const activity::Language lang =
        language == Language::English ? activity::Language::English : activity::Language::French;
    const ActivityKey key(scenario);
    // As the sheet's language writes them; the sheet then rounds them as it is told.
    const worksheet::NumberFormat numbers(content.language, worksheet::NumberFormat::MostDecimals);
    for (const activity::Step& step : scenario.activity->steps) {
        QString question = QString::fromStdString(step.question.in(lang)).trimmed();
        QString answer;
        if (step.kind == activity::Kind::Choice) {
            QStringList right;
            for (std::size_t c = 0; c < step.choices.size(); ++c) {
                const QString letter = QChar(QLatin1Char('a').unicode() + ushort(c));
                question += QStringLiteral("\n%1) %2").arg(letter, QString::fromStdString(step.choices[c].text.in(lang)));
                if (step.choices[c].right)
                    right << QStringLiteral("%1) %2").arg(letter, QString::fromStdString(step.choices[c].text.in(lang)));
            }
            answer = right.join(QStringLiteral(" ; "));
        } else {
            const activity::Expected expected = key.expected(step);
            if (!expected.ok())
                answer = QStringLiteral("? (%1)").arg(QString::fromStdString(expected.problem.in(lang)));
            else if (step.kind == activity::Kind::Number)
                answer = numbers.number(expected.right.number);
            else if (step.kind == activity::Kind::Order) {
                answer = orderAnswer(step, expected, key, language);
                content.asksOrders = false;
            }
            else if (step.kind == activity::Kind::Spot)
                answer = pointAnswer(expected.right.point, numbers);
            else
                answer = LabWorksheet::tr("pente dt/dx = %1 par %2").arg(numbers.number(expected.right.slope), pointAnswer(expected.right.point, numbers));
        }
        content.questions.push_back({question, answer});
    }
}

} // namespace

LabWorksheet::Offer LabWorksheet::offered(LaboratoryWindow& window)
{
    Offer offer;
    const LabEventsModel& events = *window.events();
    const Experiment* experiment = window.experiment();
    auto kindOf = [&](int r) {
        const EventsTable::Row* row = events.row(r);
        return experiment && row && row->event >= 0 && row->event < int(experiment->events().size())
            ? experiment->events()[std::size_t(row->event)].kind
            : Event::Kind::Reception;
    };
    std::vector<int> named, flashes;
    for (int r = 0; r < events.rowCount(); ++r) {
        offer.names << events.text(r, 0);
        const Event::Kind kind = kindOf(r);
        if (kind == Event::Kind::Named && int(named.size()) < MostMoments)
            named.push_back(r);
        else if (kind == Event::Kind::Flash && int(flashes.size()) < FewMoments)
            flashes.push_back(r);
    }
    // The named events; the first flashes with them up to a few; the first
    // events when there is neither.
    offer.chosen = named;
    for (std::size_t f = 0; f < flashes.size() && int(offer.chosen.size()) < FewMoments; ++f)
        offer.chosen.push_back(flashes[f]);
    for (int r = 0; offer.chosen.empty() && r < std::min(events.rowCount(), FewMoments); ++r)
        offer.chosen.push_back(r);
    std::sort(offer.chosen.begin(), offer.chosen.end());
    return offer;
}

worksheet::Content LabWorksheet::gather(LaboratoryWindow& window)
{
    if (!window.experiment() || !window.scenario())
        return {};
    return gather(window, offered(window).chosen);
}

worksheet::Content LabWorksheet::gather(LaboratoryWindow& window, std::vector<int> rows)
{
    if (!window.experiment() || !window.scenario())
        return {};
    const int count = window.events()->rowCount();
    rows.erase(std::remove_if(rows.begin(), rows.end(), [count](int r) { return r < 0 || r >= count; }), rows.end());
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    if (int(rows.size()) > MostMoments)
        rows.resize(std::size_t(MostMoments));
    const bool playing = window.playing();
    window.pause();
    const double time = window.time();
    worksheet::Content content = titled(window);
    const Experiment& experiment = *window.experiment();
    const LabEventsModel& events = *window.events();
    int number = 0;
    for (int r : rows) {
        const EventsTable::Row* row = events.row(r);
        if (!row)
            continue;
        const Event& event = experiment.events().at(std::size_t(row->event));
        window.setTime(window.observer().fromReference(event.at).t);
        worksheet::Moment moment;
        moment.heading = tr("Événement %1 : %2").arg(++number).arg(events.text(r, 0));
        takeScene(*window.scene(), moment);
        content.moments.push_back(std::move(moment));
    }
    // The whole scenario, its "maintenant" line at the start: no reading given.
    window.setTime(window.timeSpan().from);
    content.diagramSvg = diagramSvg(*window.diagram());
    content.table = tableOf(events, rows);
    askReceptions(window, rows, content);
    askActivity(*window.scenario(), content);
    window.setTime(time);
    if (playing)
        window.play();
    worksheet::settle(content);
    return content;
}

worksheet::Content LabWorksheet::shown(LaboratoryWindow& window)
{
    if (!window.experiment() || !window.scenario())
        return {};
    worksheet::Content content = titled(window);
    worksheet::Moment moment;
    moment.heading = window.timeLabel()->text();
    takeScene(*window.scene(), moment);
    content.moments.push_back(std::move(moment));
    content.diagramSvg = diagramSvg(*window.diagram());
    // The table's first rows: a scenario of thousands of events gives a sheet
    // of a few pages all the same.
    std::vector<int> rows;
    for (int r = 0; r < std::min(window.events()->rowCount(), 3 * MostMoments); ++r)
        rows.push_back(r);
    content.table = tableOf(*window.events(), rows);
    worksheet::settle(content);
    return content;
}

QString LabWorksheet::write(const QString& nameOrFile, const QString& path, const worksheet::Options& options,
                            QPageSize::PageSizeId paper, const QuantityValues& values)
{
    const ReadResult read = BuiltInScenarios::open(nameOrFile, values, labtext::language());
    if (!read.ok())
        return read.error;
    LaboratoryWindow window;
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.setScenario(*read.scenario);
    window.show();
    return HandoutSaver::write(worksheet::sheetBytes(gather(window), options, paper, path), path);
}
