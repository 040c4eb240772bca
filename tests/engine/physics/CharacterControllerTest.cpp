#include <gtest/gtest.h>

#include "engine/physics/CharacterController.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace {

using engine::CharacterController;
using engine::CollisionFlags;
using engine::GameObject;
using engine::Vec3;

constexpr float kSkin = 0.08f;  // the controller's default skin width

// A floor, a wall across +z whose face is at z = 4.5, and a low step at x = 10.
class CharacterMove : public PhysicsTest {
protected:
    CharacterMove() {
        Floor();
        Box("Wall", {0, 1, 5}, {6, 2, 1});
        Box("Step", {10, 0.125f, 3}, {4, 0.25f, 2});
        Box("Ledge", {-10, 0.5f, 3}, {4, 1, 2});
    }
    // A default capsule (radius 0.5, height 2) standing on the floor at (x, 0, z).
    static CharacterController& Player(float x, float z) {
        auto& go = GameObject::Create("Player");
        go.GetTransform().SetPosition({x, 1 + kSkin, z});
        return go.AddComponent<CharacterController>();
    }
    static Vec3 At(const CharacterController& c) { return c.GetTransform().Position(); }
};

TEST_F(CharacterMove, FallsOntoTheFloorAndReportsGrounded) {
    auto& c = Player(0, 0);
    c.GetTransform().SetPosition({0, 1.5f, 0});
    EXPECT_EQ(c.Move({0, -0.2f, 0}), CollisionFlags::kNone);
    EXPECT_FALSE(c.IsGrounded());
    EXPECT_NEAR(At(c).y, 1.3f, 1e-4f);
    EXPECT_EQ(c.Move({0, -1, 0}), CollisionFlags::kBelow);
    EXPECT_TRUE(c.IsGrounded());
    EXPECT_NEAR(At(c).y, 1 + kSkin, 0.01f);
    // Standing still with a little gravity each frame stays grounded and in place.
    for (int i = 0; i < 5; ++i) {
        c.Move({0, -0.01f, 0});
        EXPECT_TRUE(c.IsGrounded());
    }
    EXPECT_NEAR(At(c).y, 1 + kSkin, 0.01f);
    // A level walk touches nothing, so it is not a grounded move.
    c.Move({1, 0, 0});
    EXPECT_FALSE(c.IsGrounded());
    EXPECT_NEAR(At(c).x, 1, 1e-4f);
}

TEST_F(CharacterMove, StopsAtAWallAndSlidesAlongIt) {
    auto& c = Player(0, 0);
    EXPECT_EQ(c.Move({0, 0, 10}), CollisionFlags::kSides);
    EXPECT_NEAR(At(c).z, 4.5f - 0.5f - kSkin, 0.01f);
    float z = At(c).z;
    EXPECT_TRUE(c.Move({1.5f, 0, 1.5f}) & CollisionFlags::kSides);
    EXPECT_NEAR(At(c).x, 1.5f, 0.01f);
    EXPECT_NEAR(At(c).z, z, 0.01f);
    EXPECT_NEAR(At(c).y, 1 + kSkin, 0.01f);
}

TEST_F(CharacterMove, ClimbsALowStepButNotALedge) {
    auto& low = Player(10, 0);
    auto& high = Player(-10, 0);
    for (int i = 0; i < 40; ++i) {
        low.Move({0, 0, 0.1f});
        low.Move({0, -0.05f, 0});
        high.Move({0, 0, 0.1f});
        high.Move({0, -0.05f, 0});
    }
    // On top of the step, a little slowed down by its edge.
    EXPECT_GT(At(low).z, 3.5f);
    EXPECT_GE(At(low).y, 1.25f);
    EXPECT_LE(At(low).y, 1.25f + kSkin + 0.01f);
    EXPECT_TRUE(low.IsGrounded());
    EXPECT_NEAR(At(high).z, 2 - 0.5f - kSkin, 0.01f);
    EXPECT_NEAR(At(high).y, 1 + kSkin, 0.02f);
}

TEST_F(CharacterMove, VelocityIsTheLastMoveOverTheFrameTime) {
    auto& c = Player(0, 0);
    StepFrames(1);
    c.Move({0.5f, 0, 0});
    EXPECT_NEAR(c.Velocity().x, 0.5f / kFrame, 1e-2f);
    c.Move({0, 0, 10});
    EXPECT_NEAR(c.Velocity().z, (4.5f - 0.5f - kSkin) / kFrame, 1);
}

TEST_F(CharacterMove, DynamicBodiesBumpIntoItWithoutBlockingIt) {
    auto& c = Player(0, -5);
    auto& crate = Box("Crate", {0, 0.5f, -3}, {1, 1, 1});
    Body(crate);
    for (int i = 0; i < 40; ++i) {
        c.Move({0, 0, 0.1f});
        StepFrames(1);
    }
    EXPECT_NEAR(At(c).z, -1, 1e-3f);
    EXPECT_GT(glm::distance(crate.GetTransform().Position(), Vec3(0, 0.5f, -3)), 0.3f);
}

}  // namespace
