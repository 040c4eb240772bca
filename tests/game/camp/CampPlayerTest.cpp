// The camp character, its animation feed, the second walker over the navigation mesh and the
// follow camera.
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "game/camp/CameraFollow.h"
#include "game/camp/CampPlayerAnimator.h"
#include "game/camp/CampPlayerController.h"
#include "game/camp/MovementNavMesh.h"
#include "game/camp/PlayerAnimatorController.h"
#include "tests/game/camp/CampWorld.h"

using engine::Vec2;
using engine::Vec3;

namespace {

// Uses a bare scene of ground, stick and character instead of the shipped camp, so nothing else
// can affect the walk. LoadPlayer must run before Position, which reads through `player`.
class CampPlayerTest : public CampWorld {
protected:
    // `position` is JSON text pasted into the scene, not a vector.
    void LoadPlayer(const std::string& position = "[0, 0, 0]") {
        LoadSceneText(
            camp_test::Scene({camp_test::kGround, camp_test::kStick, camp_test::Player(position)}));
        StepFrames(1);
        player = &Get<CampPlayerController>("Player");
    }
    Vec3 Position() { return player->GetTransform().Position(); }

    CampPlayerController* player = nullptr;
};

// `name` becomes the end of the test's name, so it may hold only letters, digits and underscores.
// `direction` has unit length, so that times the speed it gives the expected velocity.
struct StickCase {
    const char* name;
    Vec2 deflection;
    Vec3 direction;  // of the walk, or zero
};

class StickToVelocity : public CampPlayerTest, public ::testing::WithParamInterface<StickCase> {};

TEST_P(StickToVelocity, AnyDeflectionWalksAtFullSpeedAlongTheStick) {
    LoadPlayer();
    StepFrames(30);  // settle on the ground
    const Vec3 start = Position();
    // HoldStick steps one frame with the finger still at the centre and then only sets the moved
    // pointer, so the next step is the first to see the deflection.
    HoldStick(GetParam().deflection);
    StepFrames(1);
    // The speed is 5 whatever the deflection: the diagonal case pushes the stick only 0.42 of its
    // radius, yet expects 0.7071 * 5 = 3.54 on each axis.
    const Vec3 expected = GetParam().direction * 5.0f;
    EXPECT_NEAR(player->Velocity().x, expected.x, 1e-4f);
    EXPECT_EQ(player->Velocity().y, 0);
    EXPECT_NEAR(player->Velocity().z, expected.z, 1e-4f);
    // With the frame above this makes 60 walking frames, one second, so the distance covered
    // equals the velocity in numbers.
    StepFrames(59);
    const Vec3 walked = Position() - start;
    EXPECT_NEAR(walked.x, expected.x, 0.15f);
    EXPECT_NEAR(walked.z, expected.z, 0.15f);
    if (glm::length(expected) > 0) {
        EXPECT_FLOAT_EQ(player->RelativeSpeed(), 1);
        EXPECT_NEAR(glm::dot(player->GetTransform().Forward(), GetParam().direction), 1, 1e-4f);
    }
}

// Stick y maps to world z. The smallest case is a finger 2 px from the centre, which still has to
// give full speed.
INSTANTIATE_TEST_SUITE_P(
    Deflections, StickToVelocity,
    ::testing::Values(StickCase{"Right", {1, 0}, {1, 0, 0}},
                      StickCase{"UpIsWorldForward", {0, 1}, {0, 0, 1}},
                      StickCase{"BarelyTouchedStillWalksFully", {0, -0.02f}, {0, 0, -1}},
                      StickCase{"Diagonal", {0.3f, 0.3f}, {0.70710678f, 0, 0.70710678f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CampPlayerTest, ReleasingTheStickStopsAtOnceAndKeepsTheFacing) {
    LoadPlayer();
    StepFrames(30);
    HoldStick({1, 0});
    StepFrames(20);
    ReleaseStick();
    StepFrames(1);
    EXPECT_EQ(player->Velocity(), Vec3(0));
    EXPECT_EQ(player->RelativeSpeed(), 0);
    // With no direction left there is nothing to turn towards, so the character keeps facing +X
    // from the walk.
    EXPECT_NEAR(player->GetTransform().Forward().x, 1, 1e-4f);
    const Vec3 stopped = Position();
    StepFrames(10);
    EXPECT_NEAR(glm::length(Position() - stopped), 0, 1e-3f);
}

TEST_F(CampPlayerTest, ArrowKeysWalkWhileNoFingerIsDown) {
    LoadPlayer();
    engine::Input::SetKey(engine::Key::Left, true);
    StepFrames(1);
    EXPECT_NEAR(player->Velocity().x, -5, 1e-4f);
    // Left is let go before W goes down, so each reading comes from a single key.
    engine::Input::SetKey(engine::Key::Left, false);
    engine::Input::SetKey(engine::Key::W, true);
    StepFrames(1);
    EXPECT_NEAR(player->Velocity().z, 5, 1e-4f);
    engine::Input::SetKey(engine::Key::W, false);
    StepFrames(1);
    EXPECT_EQ(player->Velocity(), Vec3(0));
}

TEST_F(CampPlayerTest, FallSpeedGrowsThirtyPerSecondUntilGrounded) {
    // From 40 units up at 30 units per second squared the fall takes about 1.6 s. The character is
    // still in the air at 0.5 s, after some 3.75 units, and long landed at 3.5 s.
    LoadPlayer("[0, 40, 0]");
    StepSeconds(0.5f);
    // Half a second in the air: about 15 units per second down (one frame's step aside).
    EXPECT_NEAR(player->Gravity().y, -15, 0.6f);
    StepSeconds(3);
    EXPECT_EQ(player->Gravity().y, 0) << "landed";
    EXPECT_NEAR(Position().y, 0, 0.15f);
}

TEST_F(CampPlayerTest, AnimatorFeedReadsTheRelativeSpeed) {
    LoadSceneText(camp_test::Scene({camp_test::kGround, camp_test::kStick, R"(
  {"name": "Player", "components": [
    {"type": "CharacterController", "fields": {"_center": [0, 0.9, 0]}},
    {"type": "CampPlayerController"}],
   "children": [
    {"name": "Model", "components": [
      {"type": "CampPlayerAnimator"},
      {"type": "Animator", "fields": {"_controller": "Animators/CampPlayer"}}]}]})"}));
    auto& animator = Get<engine::Animator>("Player/Model");
    StepFrames(2);
    EXPECT_EQ(animator.GetFloat("VelocityX"), 0);
    // A tenth of the radius already feeds 1 to the animator, because this character's relative
    // speed is either nothing or full.
    HoldStick({0.1f, 0});
    StepFrames(1);
    EXPECT_EQ(animator.GetFloat("VelocityX"), 1);
}

// The second walker: a 10 x 10 patch of mesh, the walker at its centre facing +Z.
class NavWalkerTest : public CampWorld {
protected:
    // The patch spans -5 to 5 in x and z with its top at y = 0. The tests rely on the speed of 4
    // units and the turn of 3 radians per second given here.
    void SetUp() override {
        LoadSceneText(camp_test::Scene({R"(
  {"name": "Patch", "position": [0, -0.5, 0], "components": [
    {"type": "NavMeshSource", "fields": {"_size": [10, 1, 10]}}]})",
                                        camp_test::kStick, R"(
  {"name": "Dog", "components": [
    {"type": "Kestrum::MovementNavMesh", "fields": {"speed": 4, "angularSpeed": 3}},
    {"type": "Kestrum::PlayerAnimatorController"}],
   "children": [{"name": "Model", "components": [
     {"type": "Animator", "fields": {"_controller": "Animators/CampPlayer"}}]}]})"}));
        StepFrames(1);
        walker = &Get<Kestrum::MovementNavMesh>("Dog");
        // A fatal failure in SetUp skips the test body, so no test runs a walker without a mesh.
        ASSERT_TRUE(engine::NavMesh::Exists());
    }
    Vec3 Position() { return walker->GetTransform().Position(); }

    Kestrum::MovementNavMesh* walker = nullptr;
};

TEST_F(NavWalkerTest, SpeedScalesWithTheDeflectionAndTheTurnIsLimited) {
    const Vec3 start = Position();
    HoldStick({0.5f, 0});
    StepFrames(1);
    const float moved = glm::length(Position() - start);
    // Half a deflection gives half the speed, 2 units per second or 0.033 a frame. The walker
    // moves that far at once, although it has hardly begun to turn.
    EXPECT_NEAR(moved, 0.5f * 4 / 60, 1e-3f);
    // At most 3 rad/s: a quarter turn takes about half a second.
    const float turned =
        engine::math::Angle(walker->GetTransform().Rotation(), engine::math::Identity());
    // Angle is in degrees: 3 / 60 radians is about 2.86 degrees for the first frame.
    EXPECT_NEAR(turned, glm::degrees(3.0f / 60), 0.05f);
    // 41 frames could turn it 117 degrees, so the quarter turn is finished, and it must stop at +X
    // without going past.
    StepFrames(40);
    EXPECT_NEAR(walker->GetTransform().Forward().x, 1, 1e-3f);
    EXPECT_FLOAT_EQ(Get<engine::Animator>("Dog/Model").GetFloat("VelocityX"), 0.5f);
}

TEST_F(NavWalkerTest, SmallDeflectionNeitherMovesNorTurns) {
    const Vec3 start = Position();
    HoldStick({0.09f, 0});
    StepFrames(10);
    // Compared exactly, because below the threshold there must be no motion at all. Scaled speed
    // would have carried it 0.06 units in these ten frames.
    EXPECT_EQ(Position(), start);
    EXPECT_NEAR(engine::math::Angle(walker->GetTransform().Rotation(), engine::math::Identity()), 0,
                1e-3f);
}

TEST_F(NavWalkerTest, MeshBorderStopsTheWalkButNotTheTurn) {
    HoldStick({1, 0});
    StepSeconds(3);  // 12 units: well past the border at x = 5
    const float x = Position().x;
    EXPECT_LT(x, 5.3f);
    EXPECT_GT(x, 4);
    // The finger is lifted for a frame so that the next HoldStick counts as a new touch with its
    // own centre.
    ReleaseStick();
    StepFrames(1);
    HoldStick({0, -1});
    StepFrames(1);
    const Vec3 before = Position();
    StepFrames(1);
    EXPECT_GT(glm::length(Position() - before), 0) << "walks along the border";
    // Only the pointer is moved, so the same touch swings from down to right at a full radius of
    // 100 px.
    engine::Input::SetPointer(kStickCentre + Vec2(100, 0), true);  // back into the border
    const Vec3 atBorder = Position();
    const engine::Quat facing = walker->GetTransform().Rotation();
    StepFrames(3);
    EXPECT_NEAR(Position().x, atBorder.x, 0.05f);
    // Two frames of walking towards -Z had turned it about 5.7 degrees from +X. Turning back shows
    // as more than 1 degree while x stays put.
    EXPECT_GT(engine::math::Angle(walker->GetTransform().Rotation(), facing), 1);
}

// The share is the smoothing speed times the frame time, capped at 1. Half the gap in 0.05 s means
// a speed of 10; in 0.5 s that would be 5, so the camera lands exactly on its goal and does not
// overshoot.
struct FollowCase {
    const char* name;
    float frameSeconds;
    float expectedShare;  // of the way from the start to target + offset
};

class CameraFollowStep : public TestWorld, public ::testing::WithParamInterface<FollowCase> {};

TEST_P(CameraFollowStep, ClosesSmoothSpeedTimesTheFrameOfTheGap) {
    auto& target = engine::GameObject::Create("Target");
    target.GetTransform().SetPosition({10, 0, 0});
    auto& camera = engine::GameObject::Create("Camera");
    auto& follow = camera.AddComponent<Kestrum::CameraFollow>();
    follow.target = &target.GetTransform();
    follow.offset = {0, 10, -10};
    follow.isLookAt = true;
    runtime.Step(1, GetParam().frameSeconds);
    // Target (10, 0, 0) plus the offset. The camera starts at the origin, so its place is simply
    // this times the share: (5, 5, -5) for the short frame.
    const Vec3 desired{10, 10, -10};
    EXPECT_NEAR(glm::length(camera.GetTransform().Position() - desired * GetParam().expectedShare),
                0, 1e-4f);
    // Measured from where the camera is after its move; a rotation worked out before the move
    // would miss the target.
    const Vec3 toTarget =
        glm::normalize(target.GetTransform().Position() - camera.GetTransform().Position());
    EXPECT_NEAR(glm::dot(camera.GetTransform().Forward(), toTarget), 1, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Frames, CameraFollowStep,
                         ::testing::Values(FollowCase{"Short", 0.05f, 0.5f},
                                           FollowCase{"LongLandsExactly", 0.5f, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Scene text names components by these strings, as the walker's scene does with
// Kestrum::MovementNavMesh, so a changed name would break loading.
TEST(KestrumNames, NamespacedComponentsRegisterUnderTheirQualifiedNames) {
    for (const char* name :
         {"Kestrum::CameraFollow", "Kestrum::MovementNavMesh", "Kestrum::PlayerAnimatorController"})
        EXPECT_TRUE(engine::ComponentRegistry::Has(name)) << name;
    auto follow = engine::ComponentRegistry::Create("Kestrum::CameraFollow");
    // The cast checks that the name creates the right class, not merely some component.
    EXPECT_NE(dynamic_cast<Kestrum::CameraFollow*>(follow.get()), nullptr);
    EXPECT_STREQ(follow->TypeName(), "Kestrum::CameraFollow");
}

}  // namespace
