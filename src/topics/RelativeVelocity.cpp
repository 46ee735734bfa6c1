// The speed of the train measured with two synchronised clocks A and B, once
// from the rails (the train passes the clocks) and once from inside the train
// (a post passes the window).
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

void MainForm::RelativeVelocity(Flag railsFrame, Flag trainFrame)
{
    const Sky sky;
    Clocks clocks;
    TGV tgv;
    const Comments comments;
    DrawingSurface& picture = MainPicture.surface();
    DrawingSurface& strip = pictLabels.surface();

    ResetScene();

    const Int16 xA = 60;
    const Int16 xB = toInt16(picture.ScaleWidth() - 60);
    Flag stoppedA = FlagFalse;
    Flag stoppedB = FlagFalse;

    lblTimer(0).SetLeft(xA);
    lblTimer(1).SetLeft(xB);
    lblTimer(0).SetAccessibleNaming(ClockLabelName::letter(QStringLiteral("A")));
    lblTimer(1).SetAccessibleNaming(ClockLabelName::letter(QStringLiteral("B")));
    lblTimer(2).SetAccessibleNaming(ClockLabelName::distance());
    // Read while the caption is still empty; the label keeps its Left as it grows.
    const long w = toInt16(lblTimer(2).Width());
    lblTimer(2).SetLeft(static_cast<double>((xA + xB) / 2 - w / 2));
    for (int i = 0; i <= 2; ++i) {
        lblTimer(i).SetVisible(true);
        if (railsFrame)
            lblTimer(i).SetBackColor(Color(sky.Red(), sky.Green(), sky.Blue()));
        else if (trainFrame)
            lblTimer(i).SetBackColor(Color(tgv.Red(), tgv.Green(), tgv.Blue()));
    }

    Single angleA = 90;
    Single angleB = 90;
    Single x0 = 0;
    Single L = 0;
    Int16 xPos = 0;
    Int16 frameCount = 0;
    if (railsFrame) {
        x0 = -500;
        tgv.angle(1.3f);
        tgv.radius(toSingle(std::fabs(picture.ScaleWidth()) / 40));
        L = tgv.WagonLength();
        lblComments.SetCaption(comments.Titel1());
        lblTimer(2).SetCaption(tr("1 km"));
        frameCount = toInt16(std::fabs(double(x0)) + picture.ScaleWidth() + double(L));
    } else if (trainFrame) {
        xPos = toInt16(picture.ScaleWidth() + 50);
        lblComments.SetCaption(comments.Titel2());
        lblTimer(2).SetCaption(tr("100 m"));
        frameCount = xPos;
    }

    for (int frame = 0; frame <= frameCount; ++frame) {
        PumpEvents();
        clocks.setHandWidth(handWidth()); // wider in front of a class
        spacetime::LessonFrames::shown(railsFrame ? spacetime::LessonId::RelativeVelocityRails
                                                  : spacetime::LessonId::RelativeVelocityTrain,
                                       frame + 1);
        // The hands move before the stop tests, so a clock still ticks on the
        // frame on which it stops.
        if (!stoppedA)
            angleA -= 1;
        if (!stoppedB)
            angleB -= 1;
        if (railsFrame) {
            x0 += 1;
            const Single front = toSingle(double(x0) + 4.0 * double(L));
            if (front >= xA) {
                stoppedA = FlagTrue;
                lblTimer(0).SetCaption(tr("10 s"));
            }
            if (front >= xB) {
                stoppedB = FlagTrue;
                lblTimer(1).SetCaption(tr("20 s"));
            }
            sky.MySky(picture, strip);
        } else if (trainFrame) {
            xPos -= 1;
            if (xPos <= xA) {
                stoppedA = FlagTrue;
                lblTimer(0).SetCaption(tr("2 s"));
            }
            if (xPos <= xB) {
                stoppedB = FlagTrue;
                lblTimer(1).SetCaption(tr("1 s"));
            }
            tgv.WagonReference(picture, strip, xPos, FlagTrue);
        }
        clocks.Clock(picture, xA, 20, degreesToRadians(angleA), stoppedA);
        clocks.Clock(picture, xB, 20, degreesToRadians(angleB), stoppedB);
        if (railsFrame)
            tgv.Train(picture, x0, 140);
    }

    if (railsFrame)
        comments.VelocityTrain(lblComments, 1000, 20, 10);
    else if (trainFrame)
        comments.VelocityTrain(lblComments, 100, 2, 1);
    cmdTrain.SetVisible(true);
}
