// Pairs that stand still are not tested again until one side moves: whatever moves, and however
// long ago, the next test must see it.
#include <gtest/gtest.h>

#include "engine/core/Math.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace {

using engine::GameObject;
using engine::Vec3;

struct Move {
    const char* name;
    bool zone;  // the trigger moves, else the post
    Vec3 shift;
    float turnDegrees;  // about the vertical
};

class PhysicsRestingPair : public PhysicsTest, public ::testing::WithParamInterface<Move> {};

// A trigger bar along the diagonal of its (much larger) box and a kinematic cube on the bar:
// each move below parts them while their boxes still overlap, so Bullet keeps the pair and only
// the contact test can tell. The cube sits beside its post's pivot, so turning the post swings
// it off the bar.
TEST_P(PhysicsRestingPair, MovingEitherSideOfAStillPairEndsAndRestartsTheTouch) {
    auto& zone = Trigger("Zone", {0, 0, 0}, {6, 0.5f, 0.5f});
    zone.GetTransform().SetRotation(engine::math::Euler({0, 45, 0}));
    auto& post = Box("Post", {0, 0, -1}, {0.5f, 0.5f, 0.5f});
    post.GetComponent<engine::BoxCollider>()->SetCenter({1, 0, 0});
    Body(post, true);
    auto& probe = zone.AddComponent<ContactProbe>();
    StepFrames(10);
    ASSERT_EQ(probe.Count("enter", "Post"), 1);

    engine::Transform& moved = (GetParam().zone ? zone : post).GetTransform();
    const Vec3 position = moved.Position();
    const engine::Quat rotation = moved.Rotation();
    moved.SetPositionAndRotation(position + GetParam().shift,
                                 engine::math::Euler({0, GetParam().turnDegrees, 0}) * rotation);
    StepFrames(3);
    EXPECT_EQ(probe.Count("exit", "Post"), 1);

    moved.SetPositionAndRotation(position, rotation);
    StepFrames(3);
    EXPECT_EQ(probe.Count("enter", "Post"), 2);
}

INSTANTIATE_TEST_SUITE_P(Moves, PhysicsRestingPair,
                         ::testing::Values(Move{"ZoneShifted", true, {0.7f, 0, 0.7f}, 0},
                                           Move{"ZoneTurned", true, {0, 0, 0}, 90},
                                           Move{"PostShifted", false, {0, 0, 2}, 0},
                                           Move{"PostTurned", false, {0, 0, 0}, 180}),
                         [](const auto& info) { return std::string(info.param.name); });

// The ledge sinks a little under a sleeping crate (moving a static collider wakes nothing), so
// the pair is not tested for a while; once the crate wakes it must settle on the lower ledge,
// not hang on the old contact.
TEST_F(PhysicsTest, CrateWokenOverALedgeThatSankWhileItSleptSettlesOnTheLedge) {
    auto& ledge = Box("Ledge", {0, -0.5f, 0}, {4, 1, 4});
    auto& crate = Box("Crate", {0, 0.5f, 0}, {1, 1, 1});
    auto& body = Body(crate);
    StepSeconds(3);
    ASSERT_TRUE(body.IsSleeping());
    const float restingY = crate.GetTransform().Position().y;

    constexpr float kSink = 0.05f;
    ledge.GetTransform().SetPosition({0, -0.5f - kSink, 0});
    StepFrames(10);
    ASSERT_TRUE(body.IsSleeping());
    body.WakeUp();
    StepSeconds(1);
    EXPECT_NEAR(crate.GetTransform().Position().y, restingY - kSink, 0.01f);
}

}  // namespace
