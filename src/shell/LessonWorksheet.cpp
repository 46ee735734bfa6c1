#include "shell/LessonWorksheet.h"

#include "diagram/SpacetimeDiagramView.h"
#include "diagram/SpacetimeEventsTable.h"
#include "diagram/SpacetimeWindow.h"
#include "handout/HandoutSaver.h"
#include "handout/StageImage.h"
#include "platform/HighContrast.h"
#include "platform/EventPump.h"
#include "shell/LessonNumbers.h"
#include "shell/MainForm.h"
#include "spacetime/LessonFrames.h"
#include "i18n/Language.h"
#include "texts/Comments.h"
#include "worksheet/NumberFormat.h"
#include "worksheet/WorksheetHtml.h"
#include "worksheet/WorksheetData.h"
#include "worksheet/WorksheetPrint.h"

#include <QAction>
#include <QDate>
#include <QLabel>
#include <QLocale>
#include <QFile>
#include <QMainWindow>
#include <QPainter>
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

const QRegularExpression& numberInText()
{
    static const QRegularExpression pattern(QStringLiteral("\\d+(?:[.,]\\d+)?"));
    return pattern;
}

// A clock label's reading, named as a screen reader names it: "Horloge A",
// "10 s"; a label with no name asks with what comes before its number:
// "x/c =", "4 s".
std::optional<worksheet::Reading> readingOf(const Label& label)
{
    const QString caption = label.Caption().simplified();
    const QRegularExpressionMatch number = numberInText().match(caption);
    if (!number.hasMatch())
        return std::nullopt;
    const QString spoken = label.widget()->accessibleName().simplified();
    const int colon = spoken.lastIndexOf(QLatin1Char(':'));
    if (colon > 0)
        return worksheet::Reading{spoken.left(colon).trimmed(), spoken.mid(colon + 1).trimmed()};
    const QString asking = caption.left(number.capturedStart()).trimmed();
    return worksheet::Reading{asking.isEmpty() ? LessonWorksheet::tr("Horloge") : asking,
                              caption.mid(number.capturedStart()).trimmed()};
}

worksheet::Table tableOf(const SpacetimeEventsTable& events, const spacetime::LessonModel* lesson)
{
    worksheet::Table table;
    const int columns = events.columnCount();
    for (int c = 0; c < columns; ++c) {
        table.headers << events.headerData(c, Qt::Horizontal).toString();
        // The event's name, the clocks' readings, then t, x, t′, x′: all but
        // the name to be found (a clock at rest in the rails reads their t).
        table.answerColumns.push_back(c >= 1);
    }
    if (lesson && columns >= 5) {
        table.times.push_back({columns - 4, QCoreApplication::translate("Spacetime", lesson->units.restName)});
        table.times.push_back({columns - 2, QCoreApplication::translate("Spacetime", lesson->units.movingName)});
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

// Where a widget lies on the stage's host.
QRect onHost(QWidget* widget, QWidget* host)
{
    return QRect(widget->mapTo(host, QPoint()), widget->size());
}

// The stage's picture, its clock labels on it, without the comment panel
// and the lesson's buttons, drawn for print; the labels that show a
// reading are the moment's reading boxes.
void takePicture(MainForm& main, worksheet::Moment& moment)
{
    // Printed as designed, whatever "Contraste élevé" shows on screen.
    const HighContrast::AsDesigned design;
    Frame& frame = main.MainFrame;
    const Frame::Placing placing = frame.placing();
    frame.setZoom(printZoom(frame));
    QWidget* host = frame.host();
    const QRect area = onHost(main.MainPicture.host(), host).united(onHost(main.pictLabels.host(), host));
    // The buttons are left out of the drawing wherever they lie: nothing is
    // hidden, so the window's focus stays where it is.
    QRegion drawn(area);
    for (CommandButton* b : {&main.cmdTrain, &main.cmdTimeDelation, &main.cmdQuestion, &main.cmdRefTrain, &main.cmdQuit})
        if (b->widget()->isVisibleTo(host))
            drawn -= onHost(b->widget(), host);
    QImage image(area.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        host->render(&p, QPoint(), drawn, QWidget::DrawWindowBackground | QWidget::DrawChildren);
    }
    moment.picture = image;
    for (int i = 0; i < 5; ++i) {
        const Label& label = main.lblTimer(i);
        if (!label.Visible() || !worksheet::NumberFormat::holdsNumber(label.Caption()))
            continue;
        moment.readingBoxes.push_back({QRectF(onHost(label.widget(), host).translated(-area.topLeft())),
                                       worksheet::NumberFormat::asked(label.Caption().simplified())});
    }
    frame.setPlacing(placing);
}

std::vector<worksheet::Reading> readingsOf(MainForm& main)
{
    std::vector<worksheet::Reading> readings;
    for (int i = 0; i < 5; ++i) {
        const Label& label = main.lblTimer(i);
        if (!label.Visible())
            continue;
        if (const auto reading = readingOf(label))
            readings.push_back(*reading);
    }
    return readings;
}

// The stage as it is now: its picture, readings and comment.
worksheet::Moment momentOf(MainForm& main)
{
    worksheet::Moment moment;
    takePicture(main, moment);
    moment.readings = readingsOf(main);
    moment.comment = StageImage(main.MainFrame, main.lblComments.Caption()).commentText().trimmed();
    return moment;
}

// The diagram of the lesson's last frame, without its readings, and its
// table: the whole experiment, once for the sheet.
void takeDiagram(SpacetimeWindow& diagram, worksheet::Content& content)
{
    const auto last = spacetime::LessonFrames::last();
    if (!last)
        return;
    diagram.showLessonFrame(last->lesson, last->frame);
    diagram.diagram()->setReadingsShown(false);
    content.diagramSvg = diagram.diagramData(true);
    diagram.diagram()->setReadingsShown(true);
    content.table = tableOf(*diagram.events(), diagram.lesson());
    if (diagram.lesson())
        content.units = SpacetimeWindow::unitsText(*diagram.lesson());
}

QString withoutMnemonic(QString text)
{
    // Drops each ampersand not followed by another, so "&Sujets" gives "Sujets" and "A && B"
    // already gives "A & B". The replacement below serves longer runs: "&&&B" becomes "&&B", then
    // "&B".
    text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    return text.replace(QLatin1String("&&"), QLatin1String("&"));
}

// What a lesson sets out to show, as its first comment says it: the
// lessons whose later comments replace it name it here; the others keep
// theirs at their first stop.
QString situationOf(int number)
{
    const Comments comments;
    switch (number) {
    case 1:
        return comments.Titel1();
    case 2:
        return comments.Titel3();
    case 3:
        return comments.Title4();
    default:
        return QString();
    }
}

worksheet::Content started()
{
    worksheet::Content content;
    // The language the texts are in: the one applied, else the source's.
    content.language = Language::instance().current() == QLatin1String("en") ? QStringLiteral("en")
                                                                              : QStringLiteral("fr");
    content.date = worksheet::sheetDate(content.language);
    return content;
}

class Gatherer {
public:
    Gatherer()
        : m_diagram(m_main.MainPicture.surface().ScaleWidth())
        , m_content(started())
    {
    }

    worksheet::Content run(int number)
    {
        QAction* item = LessonNumbers::item(m_main, number);
        if (!item)
            return {};
        m_content.title = withoutMnemonic(item->text());
        item->trigger();
        take(m_content.title);
        std::set<CommandButton*> pressed;
        for (;;) {
            CommandButton* next = nullptr;
            for (CommandButton* b : {&m_main.cmdTrain, &m_main.cmdTimeDelation, &m_main.cmdQuestion, &m_main.cmdRefTrain})
                if (b->Visible() && !pressed.count(b)) {
                    next = b;
                    break;
                }
            if (!next)
                break;
            pressed.insert(next);
            const QString caption = withoutMnemonic(next->Caption());
            next->widget()->click();
            take(caption);
        }
        m_content.situation = situationOf(number).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        if (m_content.situation.isEmpty())
            m_content.situation = m_content.moments.front().comment;
        takeDiagram(m_diagram, m_content);
        worksheet::settle(m_content);
        return m_content;
    }

private:
    void take(const QString& what)
    {
        worksheet::Moment moment = momentOf(m_main);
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

QString LessonWorksheet::write(int number, const QString& path, const worksheet::Options& options,
                               QPageSize::PageSizeId paper)
{
    const worksheet::Content content = gather(number);
    if (content.moments.empty())
        return tr("La leçon %1 n'existe pas.").arg(number);
    return HandoutSaver::write(worksheet::sheetBytes(content, options, paper, path), path);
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
    worksheet::Content content = started();
    // The lesson's title while it plays or after (not the animation's text
    // alternative, which says what the clocks read).
    content.title = main.timeline.title();
    if (content.title.isEmpty())
        content.title = QStringLiteral("KESTRAVO");
    worksheet::Moment moment = momentOf(main);
    moment.heading = tr("L'image affichée");
    content.moments.push_back(std::move(moment));
    // A diagram only where a lesson has shown a frame.
    if (spacetime::LessonFrames::last()) {
        SpacetimeWindow diagram(main.MainPicture.surface().ScaleWidth());
        takeDiagram(diagram, content);
    }
    worksheet::settle(content);
    return content;
}
