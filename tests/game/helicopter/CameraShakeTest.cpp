#include "game/helicopter/CameraShake.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "tests/game/civilians/RaidWorld.h"

namespace {

float RollDegrees(const engine::Quat& q) {
    const float z = engine::math::EulerAngles(q).z;
    return z > 180 ? z - 360 : z;
}

// A rig whose shake curve runs straight from -1 to +1.
constexpr const char* kRig = R"({"objects": [
  {"name": "Rig", "components": [{"type": "CameraShake", "fields": {
     "_shakeTransform": {"ref": "Rig/Camera"},
     "_shootShakeCurve": {"keys": [{"time": 0, "value": -1, "outTangent": 2},
                                   {"time": 1, "value": 1, "inTangent": 2}]}}}],
   "children": [{"name": "Camera"}]}
]})";

class CameraShakeTest : public RaidWorld {
protected:
    void SetUp() override {
        LoadSceneText(kRig);
        shake = Find("Rig").GetComponent<CameraShake>();
        camera = &Find("Rig/Camera").GetTransform();
    }
    CameraShake* shake = nullptr;
    engine::Transform* camera = nullptr;
};

}  // namespace

TEST(CameraShakeRoll, CurveValueMapsOntoHalfADegreeEitherWay) {
    const struct {
        float curve;
        float degrees;
    } cases[] = {{-1, -0.5f}, {0, 0}, {1, 0.5f}, {0.5f, 0.25f}};
    for (const auto& c : cases)
        EXPECT_NEAR(RollDegrees(CameraShake::RollFor(c.curve)), c.degrees, 1e-3f) << c.curve;
}

TEST_F(CameraShakeTest, OneShakeSwingsThroughTheCurveInRealTimeAndSettlesLevel) {
    // With game time stopped, the shake can advance on real time alone.
    engine::Time::SetTimeScale(0);
    shake->ShootShake();
    float lowest = 0;
    float highest = 0;
    // Eleven frames are 0.18 s, still inside the shake. The curve is then near +0.83, a roll of
    // about 0.42 degrees, and the first frame is as far to the other side.
    for (int frame = 0; frame < 11; ++frame) {
        StepFrames(1);
        const float roll = RollDegrees(camera->LocalRotation());
        lowest = std::min(lowest, roll);
        highest = std::max(highest, roll);
    }
    // 0.2 s at 60 frames a second, even with the game paused.
    EXPECT_LT(lowest, -0.3f);
    EXPECT_GT(highest, 0.3f);
    StepFrames(3);
    EXPECT_FALSE(shake->Shaking());
    EXPECT_NEAR(RollDegrees(camera->LocalRotation()), 0, 1e-5f);
}

TEST_F(CameraShakeTest, ANewShakeTakesOverFromTheRunningOne) {
    shake->ShootShake();
    StepFrames(6);
    shake->ShootShake();
    // The old shake ends at its next step; the new one starts from the curve's beginning.
    StepFrames(2);
    // Two frames into the new shake the curve is near -0.67, a roll of about -0.33 degrees. The
    // old shake would be eight frames in and rolled the other way, so the sign tells them apart.
    EXPECT_TRUE(shake->Shaking());
    EXPECT_LT(RollDegrees(camera->LocalRotation()), -0.2f);
    StepFrames(12);
    EXPECT_FALSE(shake->Shaking());
    EXPECT_NEAR(RollDegrees(camera->LocalRotation()), 0, 1e-5f);
}

// The old shake is told to stop and gets a frame to see it; only then does the new one begin,
// so it alone sets the roll for its whole 0.2 s (12 frames), and only it ends the shake.
TEST_F(CameraShakeTest, ANewShakeWaitsAFrameThenRunsItsWholeCourseAlone) {
    shake->ShootShake();
    StepFrames(6);
    const engine::Quat midway = camera->LocalRotation();
    shake->ShootShake();
    EXPECT_FALSE(shake->Shaking()) << "the running shake is told to stop";
    EXPECT_NEAR(engine::math::Angle(camera->LocalRotation(), midway), 0, 1e-6f)
        << "nothing moves before the next frame";
    // The rig's curve is the straight line from -1 to +1: t runs 1/12 a frame from -0.5 degrees.
    for (int frame = 1; frame <= 12; ++frame) {
        StepFrames(1);
        EXPECT_TRUE(shake->Shaking()) << "frame " << frame;
        EXPECT_NEAR(RollDegrees(camera->LocalRotation()), -0.5f + frame / 12.0f, 0.01f)
            << "frame " << frame;
    }
    StepFrames(2);  // the sum of twelve steps may fall a hair short of 1
    EXPECT_FALSE(shake->Shaking());
    EXPECT_NEAR(RollDegrees(camera->LocalRotation()), 0, 1e-5f);
}

TEST_F(RaidWorld, TheRigsShakeRollsTheCameraAndKeepsItsPitch) {
    LoadSceneText(R"({"objects": [{"template": "Prefabs/Helicopter"}]})");
    auto* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    const engine::Quat rest = camera->GetTransform().Rotation();
    const float restPitch = engine::math::EulerAngles(rest).x;
    EXPECT_NEAR(restPitch, 55, 0.01f);
    Find("Helicopter").GetComponent<CameraShake>()->ShootShake();
    float largestRoll = 0;
    for (int frame = 0; frame < 14; ++frame) {
        StepFrames(1);
        const engine::Vec3 euler = engine::math::EulerAngles(camera->GetTransform().Rotation());
        EXPECT_NEAR(euler.x, restPitch, 0.6f) << "frame " << frame;
        largestRoll =
            std::max(largestRoll, std::abs(RollDegrees(camera->GetTransform().LocalRotation())));
    }
    EXPECT_GT(largestRoll, 0.3f);
    // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1 at
    // rest.
    EXPECT_NEAR(std::abs(glm::dot(camera->GetTransform().Rotation(), rest)), 1, 1e-6f)
        << "back at rest, still pitched";
}
