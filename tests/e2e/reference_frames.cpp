// Plays a sequence of commands through the main window offscreen, pacing off,
// and writes what the window holds at chosen points: the picture and the label
// strip as PPM files, and a JSON file with the visible labels and buttons and
// where they lie. The end-to-end test compares the real program's window on a
// real display with these, so both must go through the same steps.
//
// The frame is grabbed as the screen shows it, labels, comment text and
// buttons included; the picture and the strip are the drawing surfaces alone.
//
//   kestravo_e2e_reference OUTDIR STEP...
//
// Steps, run in order:
//   menu1:N, menu2:N, menu3:N   choose that menu item (returns when its lesson ends)
//   button:NAME                 click the shown button cmdTrain, cmdTimeDelation,
//                               cmdQuestion or cmdRefTrain
//   during:F:STEP               run STEP from inside frame F of the next step's lesson
//   dump:NAME                   write NAME.frame.ppm, NAME.picture.ppm, NAME.strip.ppm,
//                               NAME.position.ppm (the status bar's "image N / M")
//                               and NAME.json
//   drag:A:B:NAME               paused, press the pointer on the status bar's slider at
//                               fraction A of its width, drag it to fraction B, release,
//                               and dump:NAME once the lesson shows the frame reached
//   lab:SCENARIO:W:H:NAME       the laboratory window on the built-in SCENARIO, its
//                               client area W x H: NAME.json with where its controls
//                               lie, and the time and γ labels as the user sees them
//                               at the start (NAME.time0.ppm, NAME.gamma0.ppm) and at
//                               the end (NAME.time1.ppm)

#include "labwindow/LabDiagramView.h"
#include "labwindow/LabSceneView.h"
#include "labwindow/LaboratoryWindow.h"
#include "platform/EventPump.h"
#include "platform/FocusStyle.h"
#include "platform/Fonts.h"
#include "shell/MainForm.h"
#include "timeline/LessonStatusBar.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QStatusBar>
#include <QStringList>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <functional>

namespace {

[[noreturn]] void fail(const QString& message)
{
    std::fprintf(stderr, "kestravo_e2e_reference: %s\n", qPrintable(message));
    std::exit(2);
}

bool writePpm(const QImage& image, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    file.write(QStringLiteral("P6\n%1 %2\n255\n").arg(rgb.width()).arg(rgb.height()).toLatin1());
    for (int y = 0; y < rgb.height(); ++y)
        file.write(reinterpret_cast<const char*>(rgb.constScanLine(y)), rgb.width() * 3);
    return true;
}

QJsonObject rectOf(const QWidget* widget, const QWidget* origin)
{
    const QPoint at = widget->mapTo(widget->window(), QPoint(0, 0)) - origin->mapTo(origin->window(), QPoint(0, 0));
    return QJsonObject{{"x", at.x()}, {"y", at.y()}, {"w", widget->width()}, {"h", widget->height()}};
}

class Player {
public:
    explicit Player(MainForm& main)
        : m_main(main)
    {
    }

    std::function<void()> command(const QString& step)
    {
        const QStringList parts = step.split(QLatin1Char(':'));
        if (parts.size() == 2 && parts[0].startsWith(QLatin1String("menu"))) {
            bool ok = false;
            const int index = parts[1].toInt(&ok);
            MenuArray* menu = parts[0] == QLatin1String("menu1")   ? &m_main.Menu1
                              : parts[0] == QLatin1String("menu2") ? &m_main.Menu2
                              : parts[0] == QLatin1String("menu3") ? &m_main.Menu3
                                                                   : nullptr;
            if (!menu || !ok || !menu->item(index))
                fail(QStringLiteral("no menu item %1").arg(step));
            return [menu, index] { menu->Click(index); };
        }
        if (parts.size() == 2 && parts[0] == QLatin1String("button")) {
            CommandButton* button = buttonNamed(parts[1]);
            if (!button)
                fail(QStringLiteral("no button %1").arg(parts[1]));
            return [button, step] {
                if (!button->Visible())
                    fail(QStringLiteral("%1 is hidden").arg(step));
                button->widget()->click();
            };
        }
        fail(QStringLiteral("unknown step %1").arg(step));
    }

    void dump(const QString& dir, const QString& name)
    {
        const QString base = dir + QLatin1Char('/') + name;
        if (!writePpm(m_main.MainFrame.host()->grab().toImage(), base + QStringLiteral(".frame.ppm"))
            || !writePpm(m_main.MainPicture.surface().image(), base + QStringLiteral(".picture.ppm"))
            || !writePpm(m_main.pictLabels.surface().image(), base + QStringLiteral(".strip.ppm"))
            || !writePpm(m_main.statusBar->positionLabel()->grab().toImage(), base + QStringLiteral(".position.ppm")))
            fail(QStringLiteral("cannot write %1").arg(base));

        // Everything is placed relative to the frame's top-left corner.
        const QWidget* origin = m_main.MainFrame.host();
        QJsonArray labels;
        for (int i = 0; i <= 4; ++i) {
            Label& label = m_main.lblTimer(i);
            if (!label.Visible())
                continue;
            QJsonObject o = rectOf(label.widget(), origin);
            o.insert("index", i);
            o.insert("caption", label.Caption());
            labels.append(o);
        }
        QJsonArray buttons;
        for (const char* name : {"cmdTrain", "cmdTimeDelation", "cmdRefTrain", "cmdQuestion", "cmdQuit"}) {
            CommandButton* button = buttonNamed(QLatin1String(name));
            QJsonObject o = rectOf(button->widget(), origin);
            o.insert("name", QLatin1String(name));
            o.insert("caption", button->Caption());
            o.insert("visible", button->Visible());
            buttons.append(o);
        }
        QJsonObject root{
            {"frame", rectOf(origin, origin)},
            {"picture", rectOf(m_main.MainPicture.host(), origin)},
            {"strip", rectOf(m_main.pictLabels.host(), origin)},
            {"comments", rectOf(m_main.lblComments.widget(), origin)},
            {"comment", m_main.lblComments.Caption()},
            {"labels", labels},
            {"buttons", buttons},
            {"frames", static_cast<double>(EventPump::instance().framesDrawn())},
            // The status bar's parts, from the window's bottom-right corner
            // (the window's width differs from the real screen's).
            {"slider", fromBottomRight(m_main.statusBar->slider())},
            {"position", fromBottomRight(m_main.statusBar->positionLabel())},
            {"position_text", m_main.statusBar->positionText()},
        };
        QFile file(base + QStringLiteral(".json"));
        if (!file.open(QIODevice::WriteOnly))
            fail(QStringLiteral("cannot write %1").arg(file.fileName()));
        file.write(QJsonDocument(root).toJson());
    }

    // Presses on the slider at fraction `from` of its width, drags to `to` and
    // releases, as the window system delivers a pointer drag, the lesson
    // paused; dumps once the frame reached is shown.
    void drag(double from, double to, const QString& dir, const QString& name)
    {
        EventPump& pump = EventPump::instance();
        pump.setPaused(true);
        QSlider* slider = m_main.statusBar->slider();
        QWindow* window = m_main.form.window()->windowHandle();
        auto at = [&](double fraction) {
            return QPointF(slider->mapTo(m_main.form.window(),
                                         QPoint(int(fraction * slider->width()), slider->height() / 2)));
        };
        auto post = [&](QEvent::Type type, QPointF p, Qt::MouseButtons buttons) {
            QCoreApplication::postEvent(window, new QMouseEvent(type, p, window->mapToGlobal(p), Qt::LeftButton,
                                                                buttons, Qt::NoModifier));
        };
        post(QEvent::MouseButtonPress, at(from), Qt::LeftButton);
        for (int i = 1; i <= 4; ++i)
            post(QEvent::MouseMove, at(from + (to - from) * i / 4), Qt::LeftButton);
        post(QEvent::MouseButtonRelease, at(to), Qt::NoButton);
        // Dumps at the first frame shown after the release: the lesson has
        // then been moved to where the pointer left the slider.
        bool dumped = false;
        pump.setFrameHook([&](long) {
            if (dumped || slider->isSliderDown() || m_main.timeline.frameShown() != slider->value())
                return;
            dump(dir, name);
            dumped = true;
            pump.setFrameHook(nullptr);
            m_main.timeline.stopAll();
            pump.setPaused(false);
        });
        while (!dumped)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }

private:
    QJsonObject fromBottomRight(const QWidget* widget)
    {
        const QWidget* window = widget->window();
        const QPoint at = widget->mapTo(window, QPoint(0, 0));
        return QJsonObject{{"right", window->width() - at.x()}, {"bottom", window->height() - at.y()},
                           {"w", widget->width()}, {"h", widget->height()}};
    }

    CommandButton* buttonNamed(const QString& name)
    {
        if (name == QLatin1String("cmdTrain"))
            return &m_main.cmdTrain;
        if (name == QLatin1String("cmdTimeDelation"))
            return &m_main.cmdTimeDelation;
        if (name == QLatin1String("cmdQuestion"))
            return &m_main.cmdQuestion;
        if (name == QLatin1String("cmdRefTrain"))
            return &m_main.cmdRefTrain;
        if (name == QLatin1String("cmdQuit"))
            return &m_main.cmdQuit;
        return nullptr;
    }

    MainForm& m_main;
};

} // namespace

// The laboratory window as the program shows it on `scenario` at that size.
void dumpLaboratory(const QString& dir, const QString& scenario, int width, int height, const QString& name)
{
    LaboratoryWindow window;
    if (!window.openScenario(scenario))
        fail(QStringLiteral("no scenario %1").arg(scenario));
    // At the client size measured on the real display: not maximised on the
    // offscreen platform's small screen, which the window opens maximised on.
    window.setWindowState(Qt::WindowNoState);
    window.resize(width, height);
    window.show();
    QCoreApplication::processEvents();
    if (window.width() != width || window.height() != height)
        fail(QStringLiteral("the laboratory window is %1x%2, not %3x%4")
                 .arg(window.width()).arg(window.height()).arg(width).arg(height));
    QPushButton* play = nullptr;
    for (QPushButton* button : window.findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("Lecture"))
            play = button;
    QSlider *time = nullptr, *beta = nullptr;
    for (QSlider* slider : window.findChildren<QSlider*>()) {
        if (slider->accessibleName() == QStringLiteral("Temps de l'observateur"))
            time = slider;
        else if (slider->accessibleName() == QStringLiteral("Vitesse de l'observateur"))
            beta = slider; // not a quantity's slider of the scenario tab
    }
    if (!play || !time || !beta)
        fail(QStringLiteral("the laboratory window's controls are not found"));
    const QString base = dir + QLatin1Char('/') + name;
    if (!writePpm(window.timeLabel()->grab().toImage(), base + QStringLiteral(".time0.ppm"))
        || !writePpm(window.gammaLabel()->grab().toImage(), base + QStringLiteral(".gamma0.ppm")))
        fail(QStringLiteral("cannot write %1").arg(base));
    QJsonObject root{{"play", rectOf(play, &window)},
                           {"time_slider", rectOf(time, &window)},
                           {"beta_slider", rectOf(beta, &window)},
                           {"time_label", rectOf(window.timeLabel(), &window)},
                           {"gamma_label", rectOf(window.gammaLabel(), &window)},
                           {"scene", rectOf(window.scene(), &window)},
                           {"diagram", rectOf(window.diagram(), &window)},
                           {"beta_range", QJsonArray{beta->minimum(), beta->maximum()}}};
    window.goToEnd();
    QCoreApplication::processEvents();
    if (!writePpm(window.timeLabel()->grab().toImage(), base + QStringLiteral(".time1.ppm")))
        fail(QStringLiteral("cannot write %1").arg(base));
    root.insert(QStringLiteral("time_label_end"), rectOf(window.timeLabel(), &window));
    QFile file(base + QStringLiteral(".json"));
    if (!file.open(QIODevice::WriteOnly))
        fail(QStringLiteral("cannot write %1").arg(file.fileName()));
    file.write(QJsonDocument(root).toJson());
}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Fonts::install();
    FocusStyle::install();
    EventPump::instance().setPaced(false);

    const QStringList args = app.arguments().mid(1);
    if (args.size() < 2)
        fail(QStringLiteral("usage: kestravo_e2e_reference OUTDIR STEP..."));
    const QString dir = args[0];
    QDir().mkpath(dir);

    MainForm main;
    main.Show();
    Player player(main);

    // A step to run from inside the next lesson, at its frame F.
    long nestedAt = -1;
    std::function<void()> nested;

    for (const QString& step : args.mid(1)) {
        if (step.startsWith(QLatin1String("lab:"))) {
            const QStringList parts = step.split(QLatin1Char(':'));
            if (parts.size() != 5)
                fail(QStringLiteral("bad step %1").arg(step));
            dumpLaboratory(dir, parts[1], parts[2].toInt(), parts[3].toInt(), parts[4]);
            continue;
        }
        if (step.startsWith(QLatin1String("dump:"))) {
            player.dump(dir, step.mid(5));
            continue;
        }
        if (step.startsWith(QLatin1String("drag:"))) {
            const QStringList parts = step.split(QLatin1Char(':'));
            if (parts.size() != 4)
                fail(QStringLiteral("bad step %1").arg(step));
            player.drag(parts[1].toDouble(), parts[2].toDouble(), dir, parts[3]);
            continue;
        }
        if (step.startsWith(QLatin1String("during:"))) {
            const int colon = step.indexOf(QLatin1Char(':'), 7);
            bool ok = false;
            nestedAt = step.mid(7, colon - 7).toLong(&ok);
            if (colon < 0 || !ok)
                fail(QStringLiteral("bad step %1").arg(step));
            nested = player.command(step.mid(colon + 1));
            continue;
        }
        std::function<void()> run = player.command(step);
        if (nested) {
            const long base = EventPump::instance().framesDrawn();
            auto inner = nested;
            const long at = nestedAt;
            bool done = false;
            EventPump::instance().setFrameHook([base, at, inner, &done](long finished) {
                if (!done && finished - base == at) {
                    done = true;
                    inner();
                }
            });
            run();
            EventPump::instance().setFrameHook(nullptr);
            if (!done)
                fail(QStringLiteral("%1 ended before frame %2").arg(step).arg(at));
            nested = nullptr;
        } else {
            run();
        }
    }
    return 0;
}
