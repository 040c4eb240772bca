// Two fingers at once: each one is routed to the control it went down on.
#include <gtest/gtest.h>

#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/UIImage.h"
#include "tests/engine/ui/UiTestCanvas.h"
#include "tests/support/TestWorld.h"

using engine::FloatingJoystick;
using engine::GameObject;
using engine::Input;
using engine::Vec2;

namespace {

constexpr float kBaseSize = 100;  // a radius of 50 pixels

// canvas is declared before left and right because members initialise in declaration order and
// Stick() already uses it while building them. The two areas split a width of 540 at x = 270
// without overlapping.
class MultiTouch : public TestWorld {
protected:
    GameObject& canvas = ui_test::Overlay();
    FloatingJoystick& left = Stick("Left", Vec2(0), Vec2(270, 960));
    FloatingJoystick& right = Stick("Right", Vec2(270, 0), Vec2(270, 960));

    FloatingJoystick& Stick(const char* name, Vec2 min, Vec2 size) {
        GameObject& area = ui_test::Control(canvas, name, min, size);
        area.AddComponent<engine::UIImage>();
        GameObject& base = ui_test::Control(area, "Base", Vec2(0), Vec2(kBaseSize));
        auto& baseRect = *base.GetComponent<engine::RectTransform>();
        // Control() pins by the lower-left corner; the centred pivot makes the base's position
        // mean its middle.
        baseRect.SetPivot(Vec2(0.5f));
        auto& stick = area.AddComponent<FloatingJoystick>();
        stick.SetBackground(&baseRect);
        return stick;
    }
};

TEST_F(MultiTouch, TwoFingersHoldTwoSticksApart) {
    // x = 100 falls in the left area (0 to 270) and x = 400 in the right one (270 to 540).
    Input::SetTouch(1, {100, 300}, true);
    Input::SetTouch(2, {400, 300}, true);
    StepFrames(1);
    ASSERT_TRUE(left.IsTouched());
    ASSERT_TRUE(right.IsTouched());

    // Each finger moves its own stick only, also when it crosses into the other half.
    Input::SetTouch(1, {125, 300}, true);
    // Offsets count from where each finger went down, divided by the 50 pixel radius: finger 1
    // moved 25 right, 25 / 50 = 0.5, and finger 2 moved 50 down, -50 / 50 = -1.
    Input::SetTouch(2, {400, 250}, true);
    StepFrames(1);
    EXPECT_FLOAT_EQ(left.Horizontal(), 0.5f);
    EXPECT_FLOAT_EQ(left.Vertical(), 0);
    EXPECT_FLOAT_EQ(right.Horizontal(), 0);
    EXPECT_FLOAT_EQ(right.Vertical(), -1);
    // x = 300 lies over the right area, yet the left stick keeps the finger. Its offset of 200
    // pixels is held at 1.
    Input::SetTouch(1, {300, 300}, true);
    StepFrames(1);
    EXPECT_FLOAT_EQ(left.Horizontal(), 1);
    EXPECT_FLOAT_EQ(right.Vertical(), -1);

    // Lifting one finger lets go of its stick only.
    Input::SetTouch(2, {400, 250}, false);
    StepFrames(1);
    EXPECT_TRUE(left.IsTouched());
    EXPECT_FALSE(right.IsTouched());
    EXPECT_EQ(right.Direction(), Vec2(0));
    Input::SetTouch(1, {300, 300}, false);
    StepFrames(1);
    EXPECT_FALSE(left.IsTouched());
}

TEST_F(MultiTouch, ASecondFingerOnAHeldStickIsIgnored) {
    Input::SetTouch(1, {100, 300}, true);
    StepFrames(1);
    // Finger 2 lands in the left area too and drags 100 pixels up. Finger 1 has not moved, so the
    // direction must stay zero.
    Input::SetTouch(2, {150, 500}, true);
    Input::SetTouch(2, {150, 600}, true);
    StepFrames(1);
    EXPECT_EQ(left.Direction(), Vec2(0));
    Input::SetTouch(2, {150, 600}, false);
    StepFrames(1);
    EXPECT_TRUE(left.IsTouched());
    // 50 pixels above finger 1's own starting point gives exactly 1, so the second finger did not
    // shift the stick's origin.
    Input::SetTouch(1, {100, 350}, true);
    StepFrames(1);
    EXPECT_FLOAT_EQ(left.Vertical(), 1);
}

TEST_F(MultiTouch, AButtonClicksUnderOneFingerWhileAnotherHoldsAStick) {
    // Sort order 1 puts this canvas above the sticks' canvas at 0. The button covers 400 to 500 by
    // 800 to 900, inside the right stick's area, so a touch that fell through would show up in
    // right.IsTouched().
    GameObject& top = ui_test::Overlay("Top", 1);
    GameObject& buttonObject = ui_test::Control(top, "Button", {400, 800}, {100, 100});
    buttonObject.AddComponent<engine::UIImage>();
    int clicks = 0;
    buttonObject.AddComponent<engine::Button>().OnClick.Subscribe([&] { ++clicks; });

    Input::SetTouch(1, {100, 300}, true);
    StepFrames(1);
    Input::SetTouch(2, {450, 850}, true);
    Input::SetTouch(1, {100, 250}, true);
    StepFrames(1);
    Input::SetTouch(2, {450, 850}, false);
    StepFrames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(right.IsTouched());
    EXPECT_FLOAT_EQ(left.Vertical(), -1);
}

TEST_F(MultiTouch, TheFirstFingerDrivesThePrimaryPointer) {
    // No frame is stepped before the first checks: SetTouch changes the primary pointer at once.
    Input::SetTouch(1, {100, 300}, true);
    Input::SetTouch(2, {400, 300}, true);
    EXPECT_EQ(Input::PointerPosition(), Vec2(100, 300));
    Input::SetTouch(2, {420, 300}, true);
    EXPECT_EQ(Input::PointerPosition(), Vec2(100, 300));
    Input::SetTouch(1, {110, 300}, false);
    EXPECT_FALSE(Input::PointerDown());
    EXPECT_EQ(Input::Pointers().size(), 2u);  // the lift is reported this frame
    // The step drops the lifted finger from the list, which leaves only id 2.
    StepFrames(1);
    ASSERT_EQ(Input::Pointers().size(), 1u);
    EXPECT_EQ(Input::Pointers()[0].id, 2);
    // The remaining finger does not take over; the next finger down does.
    Input::SetTouch(2, {430, 300}, true);
    EXPECT_FALSE(Input::PointerDown());
    Input::SetTouch(3, {50, 50}, true);
    EXPECT_EQ(Input::PointerPosition(), Vec2(50, 50));
}

TEST_F(MultiTouch, AResetLetsGoOfEveryHeldStick) {
    Input::SetTouch(1, {100, 300}, true);
    Input::SetTouch(2, {400, 300}, true);
    StepFrames(1);
    // The sticks are checked one frame after the reset, with no lift sent for either finger.
    Input::Reset();
    StepFrames(1);
    EXPECT_FALSE(left.IsTouched());
    EXPECT_FALSE(right.IsTouched());
}

}  // namespace
