// A small fast body against a thin wall: discrete steps jump over it, a continuous body stops.
#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsTestSupport.h"

namespace {

using engine::CollisionDetection;
using engine::Vec3;

struct SweepCase {
    CollisionDetection mode;
    bool kinematicWall;  // an enemy's body moved by its agent, or a static wall
    bool triggerWall;    // a trigger volume stops nothing
    bool stops;
};

class ContinuousCollision : public PhysicsTest, public ::testing::WithParamInterface<SweepCase> {};

TEST_P(ContinuousCollision, AFastSmallBallMeetsAThinWallOnlyWhenSwept) {
    auto& wall = Box("Wall", {5, 1, 0}, {0.1f, 4, 4});
    if (GetParam().kinematicWall)
        Body(wall, true);
    wall.GetComponent<engine::BoxCollider>()->SetTrigger(GetParam().triggerWall);
    auto& ball = Ball("Head", {0, 1, 0}, 0.1f);
    auto& body = Body(ball);
    body.SetUseGravity(false);
    body.SetCollisionDetection(GetParam().mode);
    auto& probe = ball.AddComponent<ContactProbe>();
    body.SetVelocity({100, 0, 0});  // 2 units a step, twenty times its radius
    StepFrames(12);
    const float x = ball.GetTransform().Position().x;
    if (GetParam().stops) {
        EXPECT_LT(x, 5);
        EXPECT_EQ(probe.Count("collision", "Wall"), 1);
    } else {
        EXPECT_GT(x, 5);
        EXPECT_EQ(probe.Count("collision", "Wall"), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sweep, ContinuousCollision,
    ::testing::Values(SweepCase{CollisionDetection::Discrete, false, false, false},
                      SweepCase{CollisionDetection::Continuous, false, false, true},
                      SweepCase{CollisionDetection::Continuous, true, false, true},
                      SweepCase{CollisionDetection::Continuous, false, true, false}));

}  // namespace
