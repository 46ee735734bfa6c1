// Time dilation: clocks A and B by the rails and a clock at the front of the
// train all run between two events (the front in front of A, then of B). Two
// buttons then carry the lesson on: "Interprétation" and "Question".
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

namespace {

// "Interprétation" at the left end of the row (twips), and the gap it keeps
// right of "Réf. Train" once "Question" has taken that end.
constexpr double InterpretationLeft = 120;
constexpr double ButtonGap = 120;

// The readings between the two events, as the captions give them: 5 s on the
// rails' clocks, 3 s on the train's (the train runs at 0,8 c over 4 s of x/c).
constexpr double RailsSeconds = 5;
constexpr double TrainSeconds = 3;

} // namespace

void MainForm::TimeDilation()
{
    const Sky sky;
    Clocks clocks;
    TGV tgv;
    const Comments comments;
    DrawingSurface& picture = MainPicture.surface();

    ResetScene();

    const Int16 xA = 60;
    const Int16 xB = toInt16(picture.ScaleWidth() - 60);
    Flag stoppedA = FlagTrue;
    Flag stoppedB = FlagTrue;
    Flag stoppedTrain = FlagTrue;

    lblTimer(0).SetLeft(xA);
    lblTimer(1).SetLeft(xB);
    lblTimer(3).SetLeft(xB);
    lblTimer(3).SetTop(120);
    lblTimer(0).SetAccessibleNaming(ClockLabelName::letter(QStringLiteral("A")));
    lblTimer(1).SetAccessibleNaming(ClockLabelName::letter(QStringLiteral("B")));
    lblTimer(3).SetAccessibleNaming(ClockLabelName::trainClock());
    const long w = toInt16(lblTimer(2).Width()); // read while the caption is empty
    lblTimer(2).SetLeft(static_cast<double>((xA + xB) / 2 - w / 2));
    for (int i = 0; i <= 3; ++i) {
        lblTimer(i).SetVisible(true);
        lblTimer(i).SetBackColor(Color(sky.Red(), sky.Green(), sky.Blue()));
    }
    lblTimer(0).SetCaption(tr("A"));
    lblTimer(1).SetCaption(tr("B"));

    Single angleA = 90;
    Single angleB = 90;
    Single angleTrain = 90;
    // The readings that calibrated hands show: the front moves one unit a
    // frame over the xB - xA units between the two events.
    double readingRails = 0;
    double readingTrain = 0;
    const double railsPerFrame = RailsSeconds / double(xB - xA);
    tgv.angle(1.0f);
    tgv.radius(toSingle(std::fabs(picture.ScaleWidth()) / 40));
    const Single L = tgv.WagonLength();
    Single x0 = -475;
    lblComments.SetCaption(comments.Title4());
    lblTimer(2).SetCaption(tr("x/c = 4 s"));
    bool done = false;

    long frame = 0;
    while (!done) {
        PumpEvents();
        clocks.setHandWidth(handWidth()); // wider in front of a class
        spacetime::LessonFrames::shown(spacetime::LessonId::TimeDilation, ++frame);
        if (!stoppedA)
            angleA -= 2;
        if (!stoppedB)
            angleB -= 2;
        if (!stoppedTrain)
            angleTrain -= 0.5f;
        if (!stoppedA) {
            readingRails += railsPerFrame;
            readingTrain = readingRails * TrainSeconds / RailsSeconds;
        }
        x0 += 1;
        const Single front = toSingle(double(x0) + 4.0 * double(L));
        // First event: the front in front of A starts all three clocks.
        if (front >= xA) {
            stoppedA = FlagFalse;
            stoppedB = FlagFalse;
            stoppedTrain = FlagFalse;
        }
        // Second event: the front in front of B stops them and ends the run.
        if (front >= xB) {
            stoppedA = FlagTrue;
            stoppedB = FlagTrue;
            lblTimer(1).SetCaption(tr("B 5 s"));
            lblTimer(0).SetCaption(tr("A 5 s"));
            stoppedTrain = FlagTrue;
            lblTimer(3).SetCaption(tr("3 s"));
            readingRails = RailsSeconds;
            readingTrain = TrainSeconds;
            done = true;
        }
        const bool calibrated = calibratedHands();
        sky.MySky(picture, pictLabels.surface());
        clocks.Clock(picture, xA, 20, degreesToRadians(calibrated ? Clocks::handDegrees(readingRails) : angleA), stoppedA);
        clocks.Clock(picture, xB, 20, degreesToRadians(calibrated ? Clocks::handDegrees(readingRails) : angleB), stoppedB);
        tgv.Train(picture, x0, 140);
        const Int16 trainClockX = floorToInt16(front);
        clocks.Clock(picture, trainClockX, 180,
                     degreesToRadians(calibrated ? Clocks::handDegrees(readingTrain) : angleTrain), stoppedTrain);
    }

    cmdTimeDelation.SetLeft(InterpretationLeft);
    cmdTimeDelation.SetVisible(true);
}

// "Interprétation": the interpretation, and the "Question" button moved to the
// left end of the row with "Réf. Train" (still hidden) right next to it.
// "Interprétation" itself moves to the right of "Réf. Train", so that none of
// the three buttons covers another.
void MainForm::cmdTimeDelation_Click()
{
    const Comments comments;
    lblComments.SetCaption(comments.Title5());
    cmdTrain.SetVisible(false);
    cmdQuestion.SetVisible(true);
    cmdQuestion.SetFocus();
    cmdQuestion.SetLeft(50);
    cmdRefTrain.SetLeft(cmdQuestion.Left() + cmdQuestion.Width());
    cmdTimeDelation.SetLeft(cmdRefTrain.Left() + cmdRefTrain.Width() + ButtonGap);
}

// "Question": how does clock A read in the train's frame? Offers "Réf. Train".
void MainForm::cmdQuestion_Click()
{
    const Comments comments;
    cmdRefTrain.SetVisible(true);
    cmdRefTrain.SetFocus();
    lblComments.SetCaption(comments.Title8());
}
