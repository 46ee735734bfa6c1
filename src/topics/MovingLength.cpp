// The length of a moving train measured with one clock by the rails: the
// clock runs while the train passes it; length = speed x time of passage.
#include "shell/MainForm.h"

#include "platform/EventPump.h"
#include "scene/Clocks.h"
#include "scene/Sky.h"
#include "scene/TGV.h"
#include "shell/ClockLabelName.h"
#include "spacetime/LessonFrames.h"
#include "texts/Comments.h"

#include <cmath>

using namespace num;

void MainForm::MovingLength()
{
    const Sky sky;
    Clocks clocks;
    TGV tgv;
    const Comments comments;
    DrawingSurface& picture = MainPicture.surface();

    ResetScene();

    const Int16 clockX = intDiv16(toInt16(picture.ScaleWidth()), 2);
    Flag running = FlagFalse;
    lblTimer(0).SetLeft(clockX);
    lblTimer(0).SetAccessibleNaming(ClockLabelName::onlyClock());
    lblTimer(0).SetVisible(true);
    lblTimer(0).SetBackColor(Color(sky.Red(), sky.Green(), sky.Blue()));

    Single handAngle = 90;
    Single x0 = -500;
    tgv.angle(1.3f);
    const Single radius = toSingle(std::fabs(picture.ScaleWidth()) / 40);
    tgv.radius(radius);
    const Single L = tgv.WagonLength();
    const Int16 frameCount = toInt16(double(toSingle(std::fabs(double(x0)) + picture.ScaleWidth())) + double(L));
    lblComments.SetCaption(comments.Titel3());

    for (int frame = 0; frame <= frameCount; ++frame) {
        PumpEvents();
        clocks.setHandWidth(handWidth()); // wider in front of a class
        spacetime::LessonFrames::shown(spacetime::LessonId::MovingLength, frame + 1);
        x0 += 1;
        // The front reaches the clock: it starts.
        if (toSingle(double(x0) + 4.0 * double(L)) >= clockX)
            running = FlagTrue;
        // One radius behind the rear joint passes the clock: it stops, for good.
        if (toSingle(double(x0) - double(radius)) >= clockX) {
            running = FlagFalse;
            lblTimer(0).SetCaption(tr("2,0 s"));
        }
        if (running)
            handAngle -= 1;
        sky.MySky(picture, pictLabels.surface());
        clocks.Clock(picture, clockX, 20, degreesToRadians(handAngle), running);
        tgv.Train(picture, x0, 140);
    }

    lblComments.SetCaption(tr("Longueur du train en mouvement: 100 m/s * 2,0 s = 200 m"));
}
