/*
 * Drives the on-screen joystick with a simulated finger and checks the crosshair it moves and the
 * events it sends. A press raises the down event once; after that each frame with the finger held
 * moves the crosshair by the scaled drag, keeps it on the screen and reports its position. The
 * fixture loads the gun scene first and then subscribes, and its lists collect what the events
 * deliver.
 */
#include "game/helicopter/Joystick.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "tests/game/helicopter/GunScene.h"

namespace {

class JoystickTest : public GunWorld {
protected:
    void SetUp() override {
        LoadGun();
        crosshair = Find("HUD/Crosshair").GetComponent<engine::RectTransform>();
        // The events are static: what a test subscribes it must take back.
        moveToken = Joystick::OnJoystickMove.Subscribe([this](engine::Vec2 p) {
            reported.push_back(p);
            // Read inside the callback, so it shows where the crosshair stood at the moment of the
            // report.
            seenCrosshair.push_back(crosshair->ScreenPosition());
        });
        downToken = Joystick::OnJoystickDown.Subscribe([this] { ++downs; });
    }
    void TearDown() override {
        Joystick::OnJoystickMove.Unsubscribe(moveToken);
        Joystick::OnJoystickDown.Unsubscribe(downToken);
    }
    engine::Subscription moveToken;
    engine::Subscription downToken;
    int downs = 0;
    engine::RectTransform* crosshair = nullptr;
    std::vector<engine::Vec2> reported;
    std::vector<engine::Vec2> seenCrosshair;
};

TEST_F(JoystickTest, HoldingStillReportsTheCrosshairEveryFrame) {
    EXPECT_EQ(crosshair->ScreenPosition(), engine::Vec2(270, 528)) << "centre, 55% up";
    Hold({100, 100});
    StepFrames(3);
    // Three frames of holding count as one press.
    EXPECT_EQ(downs, 1);
    ASSERT_EQ(reported.size(), 3u);
    for (size_t i = 0; i < reported.size(); ++i) {
        EXPECT_EQ(reported[i], engine::Vec2(270, 528));
        EXPECT_EQ(seenCrosshair[i], reported[i]) << "moved before it is reported";
    }
    Lift();
    StepFrames(2);
    EXPECT_EQ(reported.size(), 3u) << "nothing while no finger is down";
    EXPECT_EQ(crosshair->ScreenPosition(), engine::Vec2(270, 528)) << "stays where it was";
    EXPECT_EQ(Joystick::InputMoveAxes(), engine::Vec2(0));
    EXPECT_EQ(Joystick::InputRotateAxes(), engine::Vec2(0));
}

TEST_F(JoystickTest, CrosshairTravelsOnePointSevenTimesTheFinger) {
    Hold({200, 300});
    StepFrames(1);
    for (int step = 1; step <= 10; ++step) {
        Hold({200 + 10.0f * step, 300});
        StepFrames(1);
    }
    // The first frame only sets the finger down. The ten steps then drag it 100 px, which moves
    // the crosshair 170.
    EXPECT_NEAR(crosshair->ScreenPosition().x, 270 + 170, 1e-3f);
    EXPECT_NEAR(reported.back().x, 440, 1e-3f);
    EXPECT_NEAR(reported.back().y, 528, 1e-3f);
}

TEST_F(JoystickTest, EdgeHoldsTheCrosshairUntilTheFingerComesBackPastItsStart) {
    // The finger starts 270 px left of the right edge: 159 px of drag reach the edge.
    Hold({100, 500});
    StepFrames(1);
    // 159 px times 1.7 is 270.3, just over the 270 between the crosshair and the edge.
    Hold({259, 500});
    StepFrames(1);
    EXPECT_NEAR(crosshair->ScreenPosition().x, 540, 0.5f);
    Hold({309, 500});  // 50 px further right
    StepFrames(1);
    EXPECT_FLOAT_EQ(crosshair->ScreenPosition().x, 540);
    // Overshoot is remembered, as the drag counts from where the finger first went down. Were it
    // dropped at the edge, coming back 50 px would pull the crosshair 85 px inward.
    Hold({259, 500});  // and back: still at the edge
    StepFrames(1);
    EXPECT_FLOAT_EQ(crosshair->ScreenPosition().x, 540);
    // 139 px of drag is 236.3, so the crosshair is back on the screen near x = 506.
    Hold({239, 500});  // past where the edge was first reached
    StepFrames(1);
    EXPECT_LT(crosshair->ScreenPosition().x, 540);
    EXPECT_FLOAT_EQ(reported.back().x, crosshair->ScreenPosition().x);

    Hold({239, -400});  // far below the screen: y is clamped too
    StepFrames(1);
    EXPECT_FLOAT_EQ(reported.back().y, 0);
}

TEST_F(JoystickTest, DisablingLetsGoAndTheLastEnabledIsActive) {
    Joystick* joystick = Find("HUD/Joystick").GetComponent<Joystick>();
    EXPECT_EQ(Joystick::Active(), joystick);
    Hold({100, 100});
    StepFrames(1);
    EXPECT_TRUE(joystick->Held());
    joystick->SetEnabled(false);
    EXPECT_FALSE(joystick->Held());
    joystick->SetEnabled(true);
    // The finger is still down, yet enabling does not resume the hold: the count stays at the one
    // report from before. A new press is needed.
    StepFrames(2);
    EXPECT_EQ(reported.size(), 1u);

    Joystick::Active()->OnPointerDown({});  // the tutorial's call holds it like a touch
    StepFrames(1);
    EXPECT_EQ(reported.size(), 2u);
}

}  // namespace
