/*
 * Checks how the move stick is turned into the hero's own frame, first as plain arithmetic and
 * then as it arrives in the animator. The table of cases calls the static conversion directly and
 * needs no scene. The last test builds a hero with an animated model below it, sets the shared
 * stick axes and steps a frame before each reading.
 */
#include "game/hero/PlayerAnimator.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/game/hero/HeroWorld.h"

using engine::Vec2;

namespace {

// `yaw` is in degrees and `blend` is the expected result. `name` becomes part of the test's name,
// so it may hold only letters and digits.
struct BlendCase {
    const char* name;
    Vec2 move;
    float yaw;
    Vec2 blend;
};

class PlayerAnimatorBlend : public ::testing::TestWithParam<BlendCase> {};

// The stick turned by the hero's yaw plus half a turn: pushing up with the hero unturned is the
// walk straight back along its forward axis.
TEST_P(PlayerAnimatorBlend, TurnsTheStickIntoTheHerosFrame) {
    const BlendCase& c = GetParam();
    const Vec2 blend = PlayerAnimator::BlendInput(c.move, c.yaw);
    EXPECT_NEAR(blend.x, c.blend.x, 1e-5f);
    EXPECT_NEAR(blend.y, c.blend.y, 1e-5f);
}

// At a yaw of 90 the stick turns by 270 degrees counterclockwise, which takes up {0, 1} to {1, 0}.
// At 180 the turn is a full circle, so {3, 4} is only divided by its length 5.
INSTANTIATE_TEST_SUITE_P(Sticks, PlayerAnimatorBlend,
                         ::testing::Values(BlendCase{"UpUnturned", {0, 1}, 0, {0, -1}},
                                           BlendCase{"RightUnturned", {1, 0}, 0, {-1, 0}},
                                           BlendCase{"UpQuarterTurn", {0, 1}, 90, {1, 0}},
                                           BlendCase{"UpQuarterTurnBack", {0, 1}, -90, {-1, 0}},
                                           BlendCase{"UpHalfTurn", {0, 1}, 180, {0, 1}},
                                           BlendCase{"LongStickIsAUnit", {3, 4}, 180, {0.6f, 0.8f}},
                                           BlendCase{"ReleasedStick", {0, 0}, 45, {0, 0}},
                                           BlendCase{
                                               "TooShortToHaveADirection", {1e-6f, 0}, 45, {0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Every frame the animator of the model below the hero gets the stick in the hero's frame.
TEST_F(HeroWorld, TheAnimatorIsFedTheStickSeenFromTheHerosFacing) {
    engine::GameObject& hero = engine::GameObject::Create("Hero");
    engine::GameObject& model = engine::GameObject::Create("Model", &hero.GetTransform());
    auto& animator = model.AddComponent<engine::Animator>();
    animator.SetController("Animators/Hero");
    hero.AddComponent<PlayerAnimator>();
    hero.GetTransform().SetRotation(engine::math::Euler({0, 90, 0}));
    // Half a push still reads as 1 below, because only the stick's direction is kept.
    Joystick::SetInputMoveAxes({0, 0.5f});
    StepFrames(1);
    EXPECT_NEAR(animator.GetFloat("InputHorizontal"), 1, 1e-4f);
    EXPECT_NEAR(animator.GetFloat("InputVertical"), 0, 1e-4f);

    hero.GetTransform().SetRotation(engine::math::Identity());
    StepFrames(1);
    EXPECT_NEAR(animator.GetFloat("InputHorizontal"), 0, 1e-4f);
    EXPECT_NEAR(animator.GetFloat("InputVertical"), -1, 1e-4f);
}

}  // namespace
