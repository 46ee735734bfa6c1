// KESTRAVO: lessons on fast-moving reference frames.
#include "i18n/Language.h"
#include "platform/Fonts.h"
#include "shell/Application.h"
#include "shell/MainForm.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Application::setUp();
    Language::instance().applyChosen();
    Fonts::install();
    MainForm mainForm;
    mainForm.quitWhenLastWindowCloses();
    mainForm.Show();
    return app.exec();
}
