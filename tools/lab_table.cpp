// Developer and test tool: what the laboratory's window shows for a scenario
// at a chosen observer, physics, time and quantities, printed on the
// standard output: the events table as the window copies it, then the
// observer's line and the time as the window writes them.
//
//   QT_QPA_PLATFORM=offscreen lab_table fr|en SCENARIO [--galilee] [--frame N | --beta B]
//                                       [--time T] [--set NAME=VALUE]...
//
// The browser page's tests compare its table and words with these.
#include "desktop/Application.h"
#include "i18n/Language.h"
#include "laboratory/BuiltInScenarios.h"
#include "labwindow/LaboratoryWindow.h"

#include <QApplication>
#include <QLabel>

#include <cstdio>

namespace {
int usage()
{
    std::fputs("usage: lab_table fr|en SCENARIO [--galilee] [--frame N | --beta B] [--time T] "
               "[--set NAME=VALUE]...\n",
               stderr);
    return 2;
}
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 2 || (args[0] != QLatin1String("fr") && args[0] != QLatin1String("en")))
        return usage();
    Language::instance().setOverride(args[0]);
    Application::setUp();
    Language::instance().applyChosen();

    laboratory::QuantityValues values;
    bool galilee = false;
    std::optional<int> frame;
    std::optional<double> beta, time;
    for (int i = 2; i < args.size(); ++i) {
        bool ok = true;
        const QString& a = args[i];
        if (a == QLatin1String("--galilee"))
            galilee = true;
        else if (a == QLatin1String("--frame") && i + 1 < args.size())
            frame = args[++i].toInt(&ok);
        else if (a == QLatin1String("--beta") && i + 1 < args.size())
            beta = args[++i].toDouble(&ok);
        else if (a == QLatin1String("--time") && i + 1 < args.size())
            time = args[++i].toDouble(&ok);
        else if (a == QLatin1String("--set") && i + 1 < args.size() && args[i + 1].contains(QLatin1Char('=')))
            values.push_back({args[i + 1].section(QLatin1Char('='), 0, 0), args[i + 1].section(QLatin1Char('='), 1).toDouble(&ok)}), ++i;
        else
            return usage();
        if (!ok)
            return usage();
    }
    const laboratory::ReadResult read = laboratory::BuiltInScenarios::open(args[1], values);
    if (!read.ok()) {
        std::fprintf(stderr, "lab_table: %s\n", read.error.toUtf8().constData());
        return 2;
    }
    LaboratoryWindow shown;
    LaboratoryWindow* window = &shown;
    window->setScenario(*read.scenario);
    window->pause();
    if (galilee)
        window->setPhysics(laboratory::Physics::Galilee);
    if (frame)
        window->chooseFrame(*frame);
    if (beta)
        window->setFreeBeta(*beta);
    if (time)
        window->setTime(*time);
    const QString text = window->tableText() + window->gammaLabel()->text() + QLatin1Char('\n');
    std::fputs(text.toUtf8().constData(), stdout);
    return 0;
}
