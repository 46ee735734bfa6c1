// Simultaneity of light signals: three rockets in a row; past x = 300 the
// centre one sends a signal forwards and one backwards. Case 0 adds the
// speeds, case 1 watches from the rockets, case 2 from the laboratory.
#include "shell/MainForm.h"

#include "platform/EventPump.h"
#include "scene/Rockets.h"
#include "spacetime/LessonFrames.h"

using namespace num;

void MainForm::Simultaneity(Int16 Index)
{
    DrawingSurface& picture = MainPicture.surface();

    ResetScene();

    const Single y = 200;
    const Single rocketSpeed = 0.8f;
    const Single signalSpeed = 1.8f;
    const Single timeStep = 0.5f;
    const Single rocketStep = toSingle(double(rocketSpeed) * double(timeStep));
    const Rockets rockets;
    rockets.Comments(lblComments, Index);
    picture.SetFillColor(Color(255, 0, 0));
    picture.SetFillStyle(0);

    Single centreX = 0;
    Single leftFront = 0, rightFront = 0;
    Single elapsed = 0;

    for (int frame = 0; frame <= 2000; ++frame) {
        PumpEvents();
        spacetime::LessonFrames::shown(Index == 0   ? spacetime::LessonId::SimultaneityClassical
                                       : Index == 1 ? spacetime::LessonId::SimultaneityRockets
                                                    : spacetime::LessonId::SimultaneityLab,
                                       frame + 1);
        picture.Clear();
        if (Index == 0 || Index == 2)
            centreX = toSingle(double(centreX) + double(rocketStep));
        else if (Index == 1)
            centreX = 380;
        const Single leftX = toSingle(double(centreX) - 200);
        const Single rightX = toSingle(double(centreX) + 200);
        rockets.Rocket(picture, centreX, y, true);
        rockets.Rocket(picture, leftX, y, true);
        rockets.Rocket(picture, rightX, y, true);

        // The signals leave once the centre rocket is past x = 300.
        if (centreX <= 300) {
            leftFront = centreX;
            rightFront = centreX;
            continue;
        }
        if (Index == 0 || Index == 1) {
            rightFront = toSingle(double(centreX) + double(signalSpeed) * double(elapsed));
            leftFront = toSingle(double(centreX) - double(signalSpeed) * double(elapsed));
            elapsed = toSingle(double(elapsed) + double(timeStep));
        } else if (Index == 2) {
            // Light keeps its own speed in the picture; once the backward
            // signal has reached the rear rocket it stays with it.
            rightFront = toSingle(double(rightFront) + double(signalSpeed) * double(timeStep));
            if (leftFront > leftX)
                leftFront = toSingle(double(leftFront) - double(signalSpeed) * double(timeStep));
            else
                leftFront = leftX;
        }
        picture.DrawCircle(leftFront, y, 3, Color(0, 0, 255));
        picture.DrawCircle(rightFront, y, 3, Color(0, 0, 255));
        if (rightFront > rightX)
            break;
    }
}
