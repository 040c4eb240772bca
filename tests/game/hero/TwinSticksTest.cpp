// The hero's shipped twin sticks: a finger on each half drives its own axis, and the end of the
// raid lets go of both.
#include <gtest/gtest.h>

#include "engine/platform/Input.h"
#include "engine/ui/FloatingJoystick.h"
#include "tests/game/hero/HeroWorld.h"

using engine::Input;
using engine::Vec2;

namespace {

// Starts from the world HeroWorld builds and adds the sticks prefab, so both sticks run beside the
// raid whose end the test brings about.
class TwinSticksWorld : public HeroWorld {
protected:
    engine::GameObject& sticks =
        engine::Instantiate(*engine::Resources::Load("Prefabs/UI/Twin Sticks"), engine::Vec3(0),
                            engine::math::Identity());

    // The child must be found and carry a FloatingJoystick, since both pointers are dereferenced.
    engine::FloatingJoystick& Stick(const char* name) {
        return *sticks.GetTransform()
                    .Find(name)
                    ->GetGameObject()
                    .GetComponent<engine::FloatingJoystick>();
    }
};

TEST_F(TwinSticksWorld, EachHalfDrivesItsAxisUntilTheRaidEnds) {
    Input::SetTouch(1, {100, 300}, true);
    Input::SetTouch(2, {440, 300}, true);
    StepFrames(1);
    // The first frame only sets the fingers down; this one moves each by 60, finger 1 right from x
    // 100 to 160 and finger 2 down from y 300 to 240.
    Input::SetTouch(1, {160, 300}, true);
    Input::SetTouch(2, {440, 240}, true);
    StepFrames(1);
    EXPECT_GT(Joystick::InputMoveAxes().x, 0.5f);
    EXPECT_FLOAT_EQ(Joystick::InputMoveAxes().y, 0);
    EXPECT_LT(Joystick::InputRotateAxes().y, -0.5f);
    EXPECT_FLOAT_EQ(Joystick::InputRotateAxes().x, 0);

    game.LoseGame();
    StepFrames(1);
    // The finger stays down and moves after the loss, so zero axes prove a held finger is ignored.
    Input::SetTouch(1, {100, 360}, true);
    StepFrames(1);
    EXPECT_EQ(Joystick::InputMoveAxes(), Vec2(0));
    EXPECT_EQ(Joystick::InputRotateAxes(), Vec2(0));
    EXPECT_FALSE(Stick("Move Stick").IsTouched()) << "the held finger let go";
    EXPECT_FALSE(Stick("Spin Stick").IsTouched());
}

}  // namespace
