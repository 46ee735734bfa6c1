// The time-dilation events read from inside the train: Bill and Bob, 600
// units apart with their synchronised clocks, watch the rails' clocks A and B
// slide past from right to left.
#include "shell/MainForm.h"

#include "platform/EventPump.h"
#include "scene/Clocks.h"
#include "scene/TGV.h"
#include "shell/ClockLabelName.h"
#include "spacetime/LessonFrames.h"
#include "texts/Comments.h"

using namespace num;

namespace {

// The readings between "A passes Bob" and "A passes Bill", as the captions
// give them: 3 s on Bill's and Bob's clocks, 1,8 s on the rails' clocks, and
// B, ahead of A in the train's frame, goes from 3,2 s to 5 s.
constexpr double TrainSeconds = 3;
constexpr double RailsSeconds = 1.8;
constexpr double BLast = 5;
constexpr double BFirst = BLast - RailsSeconds;

} // namespace

void MainForm::TrainReference()
{
    Clocks clocks;
    const TGV tgv;
    const Comments comments;
    DrawingSurface& picture = MainPicture.surface();
    const Color trainColour(tgv.Red(), tgv.Green(), tgv.Blue());

    ResetScene();

    cmdRefTrain.SetVisible(true);
    cmdQuestion.SetVisible(true);

    const Int16 xBill = 90;
    const Int16 xBob = xBill + 600;
    Flag stoppedBill = FlagTrue, stoppedBob = FlagTrue, stoppedA = FlagTrue, stoppedB = FlagTrue;

    lblTimer(0).SetLeft(xBill);
    lblTimer(1).SetLeft(xBob);
    lblTimer(3).SetTop(100);
    lblTimer(4).SetTop(100);
    lblTimer(0).SetAccessibleNaming(ClockLabelName::person(QStringLiteral("Bill")));
    lblTimer(1).SetAccessibleNaming(ClockLabelName::person(QStringLiteral("Bob")));
    lblTimer(3).SetAccessibleNaming(ClockLabelName::letter(QStringLiteral("A")));
    lblTimer(4).SetAccessibleNaming(ClockLabelName::letter(QStringLiteral("B")));
    const long w = toInt16(lblTimer(2).Width()); // read while the caption is empty
    lblTimer(2).SetLeft(static_cast<double>((xBill + xBob) / 2 - w / 2));
    for (int i = 0; i <= 4; ++i) {
        lblTimer(i).SetVisible(true);
        lblTimer(i).SetBackColor(trainColour);
    }

    Single angleBill = 90, angleBob = 90, angleA = 90, angleB = 90;
    Int16 xA = toInt16(picture.ScaleWidth() + 50);
    Int16 xB = static_cast<Int16>(xA + (xBob - xBill));
    // The readings that calibrated hands show: A moves one unit a frame over
    // the xBob - xBill units between the two events.
    double readingTrain = 0;
    double readingRails = 0;
    const double trainPerFrame = TrainSeconds / double(xBob - xBill);
    lblTimer(2).SetCaption(tr("x/c = 2,4 s"));
    lblComments.SetCaption(comments.Title6());
    lblTimer(3).SetLeft(xA);
    lblTimer(4).SetLeft(xB);
    lblTimer(3).SetCaption(tr("A"));
    lblTimer(4).SetCaption(tr("B"));
    lblTimer(0).SetCaption(tr("Bill"));
    lblTimer(1).SetCaption(tr("Bob"));

    long frame = 0;
    while (xA >= xBill) {
        PumpEvents();
        clocks.setHandWidth(handWidth()); // wider in front of a class
        spacetime::LessonFrames::shown(spacetime::LessonId::TrainReference, ++frame);
        // Clock A in front of Bob: all four clocks run.
        if (xA <= xBob) {
            stoppedBill = stoppedBob = stoppedA = stoppedB = FlagFalse;
        }
        if (!stoppedBill)
            angleBill -= 2;
        if (!stoppedBob)
            angleBob -= 2;
        if (!stoppedA)
            angleA -= 1;
        if (!stoppedB)
            angleB -= 3;
        if (!stoppedBill) {
            readingTrain += trainPerFrame;
            readingRails = readingTrain * RailsSeconds / TrainSeconds;
        }
        xA -= 1;
        xB -= 1;
        // Clock A in front of Bill: they all stop.
        if (xA <= xBill) {
            stoppedBill = FlagTrue;
            lblTimer(0).SetCaption(tr("Bill 3 s"));
            stoppedBob = FlagTrue;
            lblTimer(1).SetCaption(tr("Bob 3 s"));
            stoppedA = stoppedB = FlagTrue;
            readingTrain = TrainSeconds;
            readingRails = RailsSeconds;
        }
        const bool calibrated = calibratedHands();
        const Single train = Clocks::handDegrees(readingTrain);
        tgv.WagonReference(picture, pictLabels.surface(), xA, FlagFalse);
        clocks.Clock(picture, xBill, 20, degreesToRadians(calibrated ? train : angleBill), stoppedBill);
        clocks.Clock(picture, xBob, 20, degreesToRadians(calibrated ? train : angleBob), stoppedBob);
        clocks.Observer(picture, xBob, 20);
        clocks.Observer(picture, xBill, 20);
        if (xA < 720) {
            clocks.Clock(picture, xA, 135,
                         degreesToRadians(calibrated ? Clocks::handDegrees(readingRails) : angleA), stoppedA);
            lblTimer(3).SetLeft(xA);
        }
        if (xB < 730) {
            clocks.Clock(picture, xB, 135,
                         degreesToRadians(calibrated ? Clocks::handDegrees(BFirst + readingRails) : angleB), stoppedB);
            lblTimer(4).SetLeft(xB);
        }
    }

    // Shown again in case a command run inside the animation hid them.
    for (int i = 3; i <= 4; ++i) {
        lblTimer(i).SetVisible(true);
        lblTimer(i).SetBackColor(trainColour);
    }
    lblTimer(3).SetCaption(tr("A 1,8 s"));
    lblTimer(4).SetCaption(tr("B 5 s"));
    lblComments.SetCaption(comments.Title7());
}
