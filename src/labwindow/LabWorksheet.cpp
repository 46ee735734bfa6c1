#include "labwindow/LabWorksheet.h"

#include "handout/HandoutSaver.h"
#include "labwindow/LabDiagramView.h"
#include "labwindow/LabEventsModel.h"
#include "labwindow/LabSceneView.h"
#include "labwindow/LabText.h"
#include "labwindow/LaboratoryWindow.h"
#include "laboratory/BuiltInScenarios.h"
#include "laboratory/EventsTable.h"
#include "worksheet/WorksheetPrint.h"

#include <QDate>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QTextBrowser>

#include <algorithm>
#include <cmath>

using namespace laboratory;

namespace {

// The scene drawn at the print resolution across the widest column.
QImage scenePicture(LabSceneView& scene)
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
    return image;
}

QByteArray diagramSvg(LabDiagramView& diagram)
{
    const QSize size = diagram.size().expandedTo(diagram.sizeHint());
    return HandoutSaver::svg(size, QString(), [&](QPainter& p) {
        diagram.render(&p, QPoint(), QRegion(QRect(QPoint(), size)), QWidget::DrawChildren);
    });
}

// The window's table, its first `rows` rows; the event's name and its
// place in the reference frame are given, the rest is to be found.
worksheet::Table tableOf(const LabEventsModel& events, int rows)
{
    worksheet::Table table;
    const int columns = events.columnCount();
    for (int c = 0; c < columns; ++c) {
        table.headers << events.header(c);
        table.answerColumns.push_back(c >= 3);
    }
    for (int r = 0; r < std::min(rows, events.rowCount()); ++r) {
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

worksheet::Moment momentAt(LaboratoryWindow& window, const QString& heading, const QString& comment, int rows)
{
    worksheet::Moment moment;
    moment.heading = heading;
    moment.picture = scenePicture(*window.scene());
    // The clocks as the picture just drawn shows them.
    for (const LabSceneView::ShownClock& clock : window.scene()->shownClocks())
        moment.readings.push_back({clock.name, clock.reading});
    moment.comment = comment;
    moment.diagramSvg = diagramSvg(*window.diagram());
    moment.table = tableOf(*window.events(), rows);
    return moment;
}

worksheet::Content titled(LaboratoryWindow& window)
{
    worksheet::Content content;
    const Language language = labtext::language();
    content.title = LabWorksheet::tr("Laboratoire : %1").arg(window.scenario()->title.in(language));
    content.date = QLocale().toString(QDate::currentDate(), QLocale::LongFormat);
    content.units = unitsOf(*window.scenario());
    return content;
}

} // namespace

worksheet::Content LabWorksheet::gather(LaboratoryWindow& window)
{
    if (!window.experiment() || !window.scenario())
        return {};
    const bool playing = window.playing();
    window.pause();
    const double time = window.time();
    worksheet::Content content = titled(window);
    const Language language = labtext::language();
    const Experiment& experiment = *window.experiment();
    EventsTable table(experiment, language);
    const int frames = int(experiment.frames().size());
    table.sortByTime(window.frame() >= 0 && window.frame() < frames ? window.frame() : 0);
    const QString commentary = window.commentary()->toPlainText().trimmed();
    int rowNumber = 0;
    for (const EventsTable::Row& row : table.rows()) {
        ++rowNumber;
        const Event& event = experiment.events().at(std::size_t(row.event));
        window.setTime(window.observer().fromReference(event.at).t);
        const QString name = table.name(row);
        QString comment = tr("Événement : %1").arg(name);
        if (rowNumber == 1 && !commentary.isEmpty())
            comment = commentary + QLatin1Char('\n') + comment;
        content.moments.push_back(
            momentAt(window, tr("Événement %1 : %2").arg(rowNumber).arg(name), comment, rowNumber));
    }
    window.setTime(time);
    if (playing)
        window.play();
    return content;
}

worksheet::Content LabWorksheet::shown(LaboratoryWindow& window)
{
    if (!window.experiment() || !window.scenario())
        return {};
    worksheet::Content content = titled(window);
    content.moments.push_back(momentAt(window, window.timeLabel()->text(),
                                       window.commentary()->toPlainText().trimmed(), window.events()->rowCount()));
    return content;
}

QString LabWorksheet::write(const QString& nameOrFile, const QString& path, bool answers, QPageSize::PageSizeId paper,
                           const QuantityValues& values)
{
    const ReadResult read = BuiltInScenarios::open(nameOrFile, values);
    if (!read.ok())
        return read.error;
    LaboratoryWindow window;
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.setScenario(*read.scenario);
    window.show();
    return HandoutSaver::write(worksheet::WorksheetPrint::pdf(gather(window), answers, paper), path);
}
