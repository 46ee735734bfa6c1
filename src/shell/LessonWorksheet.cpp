/*
 * Collects what a lesson shows into a worksheet::Content, one moment per stop, and writes it as a
 * PDF or as data. gather() plays the lesson in a hidden main window through Gatherer, which calls
 * momentOf() after the menu item and after each button; write() and writeData() pass the result to
 * HandoutSaver. gatherApart() gets its content from a child process through a temporary data file,
 * and shown() applies momentOf() once to the window in use. momentOf() takes the diagram's frame
 * from the shared LessonFrames::last(), so it must run before another lesson draws.
 */
#include "shell/LessonWorksheet.h"

#include "diagram/SpacetimeDiagramView.h"
#include "diagram/SpacetimeEventsTable.h"
#include "diagram/SpacetimeWindow.h"
#include "handout/HandoutSaver.h"
#include "handout/StageImage.h"
#include "platform/EventPump.h"
#include "shell/LessonNumbers.h"
#include "shell/MainForm.h"
#include "spacetime/LessonFrames.h"
#include "i18n/Language.h"
#include "worksheet/WorksheetData.h"
#include "worksheet/WorksheetPrint.h"

#include <QAction>
#include <QDate>
#include <QLabel>
#include <QLocale>
#include <QFile>
#include <QMainWindow>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QTemporaryDir>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

namespace {

// A clock label's reading, named as a screen reader names it: "Horloge A : 10 s".
worksheet::Reading readingOf(const Label& label)
{
    const QString caption = label.Caption().simplified();
    const QString spoken = label.widget()->accessibleName().simplified();
    // The last colon splits name from reading, so a name may contain a colon but a reading may
    // not. Without a colon, or with nothing before it, the caption is used under a general name.
    const int colon = spoken.lastIndexOf(QLatin1Char(':'));
    if (colon <= 0)
        return {LessonWorksheet::tr("Horloge"), caption};
    return {spoken.left(colon).trimmed(), spoken.mid(colon + 1).trimmed()};
}

worksheet::Table tableOf(const SpacetimeEventsTable& events)
{
    worksheet::Table table;
    const int columns = events.columnCount();
    // With two clocks there are 7 columns: 1 and 2 (readings) and 5 and 6 (t′, x′) are answers,
    // while 0, 3 and 4 stay given.
    for (int c = 0; c < columns; ++c) {
        table.headers << events.headerData(c, Qt::Horizontal).toString();
        // The event's name, the clocks' readings, then t, x, t′, x′: the
        // readings and the moving frame's coordinates are to be found.
        table.answerColumns.push_back(c >= columns - 2 || (c >= 1 && c < columns - 4));
    }
    for (int r = 0; r < events.rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < columns; ++c)
            row << events.data(events.index(r, c)).toString();
        table.rows.push_back(row);
    }
    return table;
}

// The zoom that draws the stage across the widest column at the print resolution.
double printZoom(const Frame& frame)
{
    constexpr double TwipsPerPixel = 15;
    // Points become inches (72 to one), then print pixels, divided by the frame's width in pixels.
    // A frame of 11655 twips is 777 pixels; if the column needed 2000, the ratio 2.574 would round
    // up to 2.58, so the picture never falls short of the resolution.
    return std::ceil(worksheet::WorksheetPrint::widestColumn() / 72.0 * worksheet::PrintDpi / (frame.Width() / TwipsPerPixel) * 100) / 100;
}

std::vector<worksheet::Reading> readingsOf(MainForm& main)
{
    std::vector<worksheet::Reading> readings;
    // Hidden and blank clocks are skipped, so a position in the result is not a clock's index.
    for (int i = 0; i < 5; ++i) {
        const Label& label = main.lblTimer(i);
        if (label.Visible() && !label.Caption().trimmed().isEmpty())
            readings.push_back(readingOf(label));
    }
    return readings;
}

// The diagram without the clocks' readings on the line "maintenant".
QByteArray blankDiagram(SpacetimeWindow& window)
{
    window.diagram()->setReadingsShown(false);
    const QByteArray svg = window.diagramData(true);
    window.diagram()->setReadingsShown(true);
    return svg;
}

// The stage as it is now, drawn for print, with its readings and comment,
// and the diagram of the lesson's last frame shown in `diagram` (none when
// no lesson has shown a frame), with its table; the diagram's units go to
// `content`.
worksheet::Moment momentOf(MainForm& main, SpacetimeWindow* diagram, worksheet::Content& content)
{
    worksheet::Moment moment;
    const StageImage stage(main.MainFrame, main.lblComments.Caption());
    // The zoom is changed on the real frame, which in shown() is the user's own window, so its
    // placing is saved here and put back right after the render.
    const Frame::Placing placing = main.MainFrame.placing();
    main.MainFrame.setZoom(printZoom(main.MainFrame));
    moment.picture = stage.render().convertToFormat(QImage::Format_RGB32);
    main.MainFrame.setPlacing(placing);
    moment.readings = readingsOf(main);
    moment.comment = stage.commentText().trimmed();
    const auto last = spacetime::LessonFrames::last();
    if (diagram && last) {
        // The frame must be shown first: both drawings, the table and the units are read from what
        // the diagram window then holds.
        diagram->showLessonFrame(last->lesson, last->frame);
        moment.diagramSvg = diagram->diagramData(true);
        moment.blankDiagramSvg = blankDiagram(*diagram);
        moment.table = tableOf(*diagram->events());
        if (diagram->lesson())
            content.units = SpacetimeWindow::unitsText(*diagram->lesson());
    }
    return moment;
}

QString withoutMnemonic(QString text)
{
    // Drops each ampersand not followed by another, so "&Sujets" gives "Sujets" and "A && B"
    // already gives "A & B". The replacement below serves longer runs: "&&&B" becomes "&&B", then
    // "&B".
    text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    return text.replace(QLatin1String("&&"), QLatin1String("&"));
}

class Gatherer {
public:
    Gatherer()
        : m_diagram(m_main.MainPicture.surface().ScaleWidth())
    {
        m_content.date = QLocale().toString(QDate::currentDate(), QLocale::LongFormat);
    }

    worksheet::Content run(int number)
    {
        QAction* item = LessonNumbers::item(m_main, number);
        if (!item)
            return {};
        m_content.title = withoutMnemonic(item->text());
        // The first moment is taken straight after this call, which relies on trigger() returning
        // only once the lesson has come to its stop.
        item->trigger();
        take(m_content.title);
        // A button counts once even if it stays visible or comes back, so the loop ends after four
        // presses at the latest.
        std::set<CommandButton*> pressed;
        for (;;) {
            CommandButton* next = nullptr;
            // The search restarts from cmdTrain after each press, because the lesson just played
            // may have shown or hidden buttons.
            for (CommandButton* b : {&m_main.cmdTrain, &m_main.cmdTimeDelation, &m_main.cmdQuestion, &m_main.cmdRefTrain})
                if (b->Visible() && !pressed.count(b)) {
                    next = b;
                    break;
                }
            if (!next)
                break;
            pressed.insert(next);
            // Read before the click, so that the heading carries the caption the button had when
            // it was pressed.
            const QString caption = withoutMnemonic(next->Caption());
            next->widget()->click();
            take(caption);
        }
        return m_content;
    }

private:
    void take(const QString& what)
    {
        worksheet::Moment moment = momentOf(m_main, &m_diagram, m_content);
        // The moment is not yet in the list, hence the + 1: the first heading is number 1.
        moment.heading = LessonWorksheet::tr("Étape %1 : %2").arg(m_content.moments.size() + 1).arg(what);
        m_content.moments.push_back(std::move(moment));
    }

    // Must stay declared before m_diagram, whose constructor argument is read from this window's
    // picture.
    MainForm m_main;
    SpacetimeWindow m_diagram;
    worksheet::Content m_content;
};

} // namespace

worksheet::Content LessonWorksheet::gather(int number)
{
    EventPump& pump = EventPump::instance();
    // The pump is shared by the whole program, so its pacing is kept here and restored after the
    // run.
    const bool paced = pump.paced();
    pump.setPaced(false);
    worksheet::Content content;
    {
        // The inner block destroys the hidden window and its diagram before the pacing is
        // restored.
        Gatherer gatherer;
        content = gatherer.run(number);
    }
    pump.setPaced(paced);
    return content;
}

QString LessonWorksheet::write(int number, const QString& path, bool answers, QPageSize::PageSizeId paper)
{
    const worksheet::Content content = gather(number);
    // A played lesson has at least one moment, so an empty list can only mean an unknown number.
    if (content.moments.empty())
        return tr("La leçon %1 n'existe pas.").arg(number);
    return HandoutSaver::write(worksheet::WorksheetPrint::pdf(content, answers, paper), path);
}

QString LessonWorksheet::writeData(int number, const QString& path)
{
    const worksheet::Content content = gather(number);
    if (content.moments.empty())
        return tr("La leçon %1 n'existe pas.").arg(number);
    return HandoutSaver::write(worksheet::toData(content), path);
}

namespace {
QString& program()
{
    // Stays empty until setProgram() is called; gatherApart() then runs the current executable.
    static QString path;
    return path;
}
} // namespace

void LessonWorksheet::setProgram(const QString& path)
{
    program() = path;
}

std::optional<worksheet::Content> LessonWorksheet::gatherApart(int number, QString* error)
{
    // Deleted with its contents on return, so the data file has to be read before then.
    QTemporaryDir folder;
    const QString data = folder.filePath(QStringLiteral("fiche.data"));
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The child draws without a display, so no second window appears while the lesson plays.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    const QString path = program().isEmpty() ? QCoreApplication::applicationFilePath() : program();
    process.start(path, {QStringLiteral("--lesson"), QString::number(number), QStringLiteral("--worksheet-data"), data,
                         QStringLiteral("--lang"), Language::instance().chosen()});
    // A lesson plays unpaced in a second or two; the limit only keeps a
    // stuck process from holding the window.
    constexpr int Limit = 60000;
    // Blocks the caller until the child ends. An invalid folder skips the wait and goes straight
    // to the kill below.
    const bool finished = folder.isValid() && process.waitForFinished(Limit);
    if (!finished) {
        process.kill();
        process.waitForFinished();
    }
    QFile file(data);
    std::optional<worksheet::Content> content;
    // A timeout, a nonzero exit code or an unreadable file each leave the content empty, which the
    // caller sees as failure.
    if (finished && process.exitCode() == 0 && file.open(QIODevice::ReadOnly))
        content = worksheet::fromData(file.readAll());
    // `error` may be null. What the child wrote to its error channel is added in brackets, or
    // nothing if it was silent.
    if (!content && error) {
        const QString said = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
        *error = tr("Les arrêts de la leçon n'ont pas pu être préparés%1.")
                     .arg(said.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(said));
    }
    return content;
}

worksheet::Content LessonWorksheet::shown(MainForm& main)
{
    worksheet::Content content;
    // The lesson's title while it plays or after, as screen readers hear it.
    content.title = main.MainPicture.host()->accessibleDescription();
    // The description is set by MainForm::startLesson(), so it is empty until a lesson has been
    // started.
    if (content.title.isEmpty())
        content.title = QStringLiteral("KESTRAVO");
    content.date = QLocale().toString(QDate::currentDate(), QLocale::LongFormat);
    // A diagram only where a lesson has shown a frame.
    std::optional<SpacetimeWindow> diagram;
    if (spacetime::LessonFrames::last())
        diagram.emplace(main.MainPicture.surface().ScaleWidth());
    worksheet::Moment moment = momentOf(main, diagram ? &*diagram : nullptr, content);
    moment.heading = tr("L'image affichée");
    content.moments.push_back(std::move(moment));
    return content;
}
