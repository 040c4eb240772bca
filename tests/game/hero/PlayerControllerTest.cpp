// The hero's twin-stick motion: speed from the move stick, the brake, the spin and its cap, and
// facing the walk once the spin is gone.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/hero/HeroWorld.h"

using engine::Vec2;
using engine::Vec3;

namespace {

// Degrees run clockwise from up: 0 gives (0, 1) and 90 gives (1, 0), the same sense as the hero's
// yaw seen from above.
Vec2 StickAt(float degrees) {
    const float r = glm::radians(degrees);
    return {std::sin(r), std::cos(r)};
}

struct MoveCase {
    Vec2 stick;
    Vec3 velocity;
};

class HeroMove : public HeroWorld, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(HeroMove, VelocityFollowsTheStickAtFullSpeedFromHalfDeflection) {
    engine::GameObject& hero = CodeHero();
    Joystick::SetInputMoveAxes(GetParam().stick);
    // One step is enough because the velocity follows the stick at once, with no build-up.
    Steps(1);
    const Vec3 v = hero.GetComponent<engine::Rigidbody>()->Velocity();
    EXPECT_NEAR(v.x, GetParam().velocity.x, 1e-4f);
    EXPECT_NEAR(v.y, 0, 1e-4f);
    EXPECT_NEAR(v.z, GetParam().velocity.z, 1e-4f);
}

// Speed is 3 times twice the deflection, capped at 3: a deflection of 0.25 gives 1.5 and 0.1 gives
// 0.6. The stick (0.6, 0.8) has length 1, so the cap applies and the direction is kept: 1.8 and
// 2.4.
INSTANTIATE_TEST_SUITE_P(Sticks, HeroMove,
                         ::testing::Values(MoveCase{{0.25f, 0}, {1.5f, 0, 0}},
                                           MoveCase{{0.6f, 0.8f}, {1.8f, 0, 2.4f}},
                                           MoveCase{{0, -0.1f}, {0, 0, -0.6f}},
                                           MoveCase{{0, 0}, {0, 0, 0}}));

TEST_F(HeroWorld, ReleasedStickBrakesByAFifthOfAUnitEachStep) {
    engine::GameObject& hero = CodeHero();
    auto& body = *hero.GetComponent<engine::Rigidbody>();
    Joystick::SetInputMoveAxes({1, 0});
    Steps(1);
    ASSERT_NEAR(body.Velocity().x, 3, 1e-4f);
    Joystick::SetInputMoveAxes({0, 0});
    // 14 steps take 14 * 0.2 = 2.8 off the speed of 3. The fifteenth must land on exactly zero and
    // not swing past it into reverse.
    Steps(14);
    EXPECT_NEAR(engine::math::Magnitude(body.Velocity()), 0.2f, 1e-3f);
    Steps(1);
    EXPECT_EQ(body.Velocity(), Vec3(0));
}

TEST_F(HeroWorld, CirclingTheSpinStickTurnsTheHeroByTheSmoothedTravel) {
    engine::GameObject& hero = CodeHero();
    const auto& controller = *hero.GetComponent<PlayerController>();
    // Clockwise seen from above, 10 degrees a step: the hero turns the same way.
    float expectedSmooth = 0;
    float expectedYaw = 0;
    for (int step = 0; step < 20; ++step) {
        Joystick::SetInputRotateAxes(StickAt(10.0f * step));
        Steps(1);
        // The first step has no earlier stick direction to measure from, so its travel is 0. After
        // that the smoothed value closes a tenth of the gap to 10: 1, 1.9, 2.71.
        expectedSmooth += ((step == 0 ? 0 : 10) - expectedSmooth) * 0.1f;
        // A smoothed travel of 0.2 degrees or less does not turn the hero.
        if (std::abs(expectedSmooth) > 0.2f)
            expectedYaw += expectedSmooth;
        EXPECT_NEAR(controller.SmoothAngle(), expectedSmooth, 1e-3f) << "step " << step;
    }
    EXPECT_NEAR(controller.RotateSpeed(), expectedSmooth, 1e-3f);
    EXPECT_NEAR(engine::math::DeltaAngle(expectedYaw, Yaw(hero)), 0, 0.05f);
}

TEST_F(HeroWorld, SpinIsCappedAtThirtyDegreesAStep) {
    engine::GameObject& hero = CodeHero();
    const auto& controller = *hero.GetComponent<PlayerController>();
    for (int step = 0; step < 60; ++step) {
        // After 60 steps the smoothed travel is close to -50, well past the cap, so it is the cap
        // that gives -30.
        Joystick::SetInputRotateAxes(StickAt(-50.0f * step));  // anticlockwise
        Steps(1);
    }
    EXPECT_FLOAT_EQ(controller.RotateSpeed(), -30);
    const float before = Yaw(hero);
    // Carries the circling on by the same 50 degrees, so the measured step is still a capped one.
    Joystick::SetInputRotateAxes(StickAt(-50.0f * 60));
    Steps(1);
    EXPECT_NEAR(engine::math::DeltaAngle(before, Yaw(hero)), -30, 0.05f);
}

TEST_F(HeroWorld, ReleasedSpinFadesThenTheHeroTurnsItsBackToItsWalk) {
    engine::GameObject& hero = CodeHero();
    const auto& controller = *hero.GetComponent<PlayerController>();
    for (int step = 0; step < 40; ++step) {
        // After 40 steps the smoothed travel is 1 - 0.9^39, about 0.98, which the tolerance of
        // 0.05 allows for.
        Joystick::SetInputRotateAxes(StickAt(1.0f * step));
        Steps(1);
    }
    const float spin = controller.RotateSpeed();
    ASSERT_NEAR(spin, 1, 0.05f);
    Joystick::SetInputRotateAxes({0, 0});
    Steps(1);
    EXPECT_NEAR(controller.RotateSpeed(), spin - 0.15f, 1e-4f);
    // At 0.15 a step a spin of about 1 is gone within seven steps, and it must stop at 0 without
    // turning negative.
    Steps(20);
    EXPECT_FLOAT_EQ(controller.RotateSpeed(), 0);
    // Walking +X with no spin: the hero's back (-Z) comes round to +X, so it faces -X (yaw -90).
    Joystick::SetInputMoveAxes({1, 0});
    Steps(150);
    EXPECT_NEAR(engine::math::DeltaAngle(Yaw(hero), -90), 0, 1);
}

TEST_F(HeroWorld, AStandingHeroThatOnlyFallsKeepsItsFacing) {
    engine::GameObject& hero = CodeHero();
    hero.GetTransform().SetRotation(engine::math::AngleAxis(60, engine::math::kUp));
    auto& body = *hero.GetComponent<engine::Rigidbody>();
    body.SetUseGravity(true);
    Steps(30);
    // Makes sure the hero really falls; otherwise the facing check would pass without testing
    // anything. A vertical velocity must not be taken for a walking direction.
    ASSERT_LT(body.Velocity().y, -0.1f);  // gravity against the brake: a slow fall
    EXPECT_NEAR(engine::math::DeltaAngle(Yaw(hero), 60), 0, 0.01f);
}

TEST_F(HeroWorld, StickAngleIsSignedByTheWayTheStickTurns) {
    // From right to up, first argument to second, is +90. The spin tests count clockwise travel as
    // positive, so swapping the arguments would reverse the hero's turn.
    EXPECT_NEAR(PlayerController::StickAngle({1, 0}, {0, 1}), 90, 1e-4f);
    EXPECT_NEAR(PlayerController::StickAngle({0, 1}, {1, 0}), -90, 1e-4f);
    // A centred stick has no direction, so touching or releasing it adds no travel.
    EXPECT_EQ(PlayerController::StickAngle({0, 0}, {0, 1}), 0);
    EXPECT_NEAR(PlayerController::StickAngle({-1, 0}, {1, 0}), 180, 1e-3f);
}

TEST_F(HeroWorld, ADeadHeroIsNoLongerDriven) {
    engine::GameObject& hero = CodeHero();
    hero.GetComponent<Player>()->SetDamage(1000);
    Joystick::SetInputMoveAxes({1, 0});
    Steps(3);
    EXPECT_EQ(hero.GetComponent<engine::Rigidbody>()->Velocity(), Vec3(0));
}

}  // namespace
