// Runs the suite headless: Qt's offscreen platform, the program's fonts, and
// animation pacing off so topics play as fast as they draw.
#include "platform/EventPump.h"
#include "platform/FocusStyle.h"
#include "platform/Fonts.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // The offscreen platform, with the options a child test may give it.
    if (!qEnvironmentVariable("QT_QPA_PLATFORM").startsWith(QLatin1String("offscreen")))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Fonts::install();
    FocusStyle::install();
    EventPump::instance().setPaced(false);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
