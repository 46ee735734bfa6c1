// Changing the observer from the window's list or β slider turns the scene
// and the diagram through the frames in between, and ends on the chosen
// frame exactly, as a change made at once shows it.
#include "laboratory/BuiltInScenarios.h"
#include "laboratory/ObserverSlice.h"
#include "labwindow/FrameTurn.h"
#include "labwindow/LabDiagramView.h"
#include "labwindow/LabSceneView.h"
#include "labwindow/LaboratoryWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QSlider>
#include <QTest>
#include <QVariantAnimation>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace laboratory;

namespace {

class FrameTurnTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<LaboratoryWindow>();
        ASSERT_TRUE(window->openScenario(QStringLiteral("dilatation")));
        window->resize(1000, 700);
        window->show();
        QApplication::processEvents();
        window->setTime(2);
    }

    QComboBox* frames() const { return window->findChild<QComboBox*>(); }
    QSlider* betaSlider() const
    {
        for (QSlider* slider : window->findChildren<QSlider*>())
            if (slider->accessibleName() == QStringLiteral("Vitesse de l'observateur"))
                return slider;
        return nullptr;
    }
    // Stops the turn at `milliseconds` from its start.
    void turnAt(int milliseconds) { window->frameTurn()->animation()->setCurrentTime(milliseconds); }

    // Where the scene draws each clock, against where the observer at `beta`
    // finds it at the window's time.
    void expectClocksWhereObserverFindsThem(double beta)
    {
        const ObserverSlice slice(*window->experiment(), window->experiment()->observer(beta));
        const ObserverSlice::Now now = slice.at(window->time(), LabSceneView::FlashTime);
        window->scene()->grab(); // paints
        const auto& shown = window->scene()->shownClocks();
        ASSERT_EQ(shown.size(), now.clocks.size());
        const LabPlot plot = window->scene()->plot();
        for (std::size_t i = 0; i < shown.size(); ++i)
            EXPECT_NEAR(shown[i].centre.x(), plot.px(now.clocks[i].x), 0.5) << shown[i].name.toStdString();
    }

    std::unique_ptr<LaboratoryWindow> window;
};

} // namespace

TEST_F(FrameTurnTest, ChoosingAFrameTurnsByHalfTheRapidityAtHalfTimeAndEndsOnTheFrame)
{
    ASSERT_NE(frames(), nullptr);
    frames()->setFocus();
    QTest::keyClick(frames(), Qt::Key_Down); // rails -> train
    // The choice is made at once; the picture starts from the rails.
    EXPECT_EQ(window->frame(), 1);
    EXPECT_DOUBLE_EQ(window->beta(), 0.8);
    ASSERT_TRUE(window->frameTurn()->turning());
    EXPECT_DOUBLE_EQ(window->scene()->observer().beta(), 0);

    turnAt(FrameTurn::Milliseconds / 2);
    // Half the rapidity of 0.8 c is 0.5 c, in the scene and the diagram.
    EXPECT_NEAR(window->scene()->observer().beta(), 0.5, 1e-12);
    EXPECT_NEAR(window->diagram()->observer().beta(), 0.5, 1e-12);
    expectClocksWhereObserverFindsThem(0.5);

    turnAt(FrameTurn::Milliseconds);
    EXPECT_FALSE(window->frameTurn()->turning());
    EXPECT_EQ(window->scene()->observer().beta(), 0.8);
    EXPECT_EQ(window->diagram()->observer().beta(), 0.8);
    expectClocksWhereObserverFindsThem(0.8);
    // The same picture as the frame chosen without a turn.
    LaboratoryWindow direct;
    ASSERT_TRUE(direct.openScenario(QStringLiteral("dilatation")));
    direct.resize(1000, 700);
    direct.show();
    direct.chooseFrame(1);
    direct.setTime(window->time());
    QApplication::processEvents();
    EXPECT_EQ(direct.scene()->grab().toImage(), window->scene()->grab().toImage());
    EXPECT_EQ(direct.diagram()->grab().toImage(), window->diagram()->grab().toImage());
    EXPECT_EQ(direct.gammaLabel()->text(), window->gammaLabel()->text());
}

TEST_F(FrameTurnTest, GalileosTurnSharesTheVelocityAndANewChoiceTurnsOnFromWhatIsShown)
{
    window->setPhysics(Physics::Galilee);
    frames()->setFocus();
    QTest::keyClick(frames(), Qt::Key_Down);
    turnAt(FrameTurn::Milliseconds / 2);
    EXPECT_NEAR(window->scene()->observer().beta(), 0.4, 1e-12);
    expectClocksWhereObserverFindsThem(0.4);

    // Back to the rails from halfway: the picture goes on from 0.4 c.
    QTest::keyClick(frames(), Qt::Key_Up);
    EXPECT_EQ(window->frame(), 0);
    EXPECT_NEAR(window->scene()->observer().beta(), 0.4, 1e-12);
    turnAt(FrameTurn::Milliseconds);
    EXPECT_EQ(window->scene()->observer().beta(), 0);
}

TEST_F(FrameTurnTest, TheBetaSliderTurnsTooAndAFrameChangedInCodeShowsAtOnce)
{
    QSlider* slider = betaSlider();
    ASSERT_NE(slider, nullptr);
    slider->setFocus();
    QTest::keyClick(slider, Qt::Key_PageUp); // +0.10 c
    const double chosen = window->beta();
    EXPECT_GT(chosen, 0);
    ASSERT_TRUE(window->frameTurn()->turning());
    turnAt(FrameTurn::Milliseconds / 2);
    EXPECT_NEAR(window->scene()->observer().beta(), std::tanh(std::atanh(chosen) / 2), 1e-12);
    turnAt(FrameTurn::Milliseconds);
    EXPECT_DOUBLE_EQ(window->scene()->observer().beta(), chosen);

    window->chooseFrame(1);
    EXPECT_FALSE(window->frameTurn()->turning());
    EXPECT_EQ(window->scene()->observer().beta(), 0.8);
}

// A change of observer only sorts the events table again: after any number
// of changes it reads as a window opened on that observer.
TEST(LaboratoryFrameSwitch, TheEventsTableAfterChangesIsTheTableOfAFreshWindow)
{
    for (const QString& name : BuiltInScenarios::names()) {
        SCOPED_TRACE(name.toStdString());
        LaboratoryWindow switched;
        ASSERT_TRUE(switched.openScenario(name));
        const int frames = int(switched.scenario()->frames.size());
        for (int frame = frames - 1; frame >= 0; --frame)
            switched.chooseFrame(frame);
        switched.setFreeBeta(-0.45);
        LaboratoryWindow freeBeta;
        ASSERT_TRUE(freeBeta.openScenario(name));
        freeBeta.setFreeBeta(-0.45);
        EXPECT_EQ(switched.tableText(), freeBeta.tableText());
        for (int frame = 0; frame < frames; ++frame) {
            switched.chooseFrame(frame);
            LaboratoryWindow fresh;
            ASSERT_TRUE(fresh.openScenario(name));
            fresh.chooseFrame(frame);
            EXPECT_EQ(switched.tableText(), fresh.tableText()) << "frame " << frame;
        }
    }
}
