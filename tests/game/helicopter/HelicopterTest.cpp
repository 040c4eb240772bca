#include "game/helicopter/Helicopter.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/game/civilians/RaidWorld.h"

namespace {

// A helicopter at the offset of the origin (height 4: 4 up, 4 behind) and one collector standing
// at `collector` (x, z), on ground big enough for a long chase.
std::string HoverScene(float x, float z) {
    // The ground reaches 150 units each way from the origin, so x and z must stay within that for
    // the collector to stand on it.
    const std::string at = "[" + std::to_string(x) + ", 0, " + std::to_string(z) + "]";
    return R"({"objects": [
      {"name": "Game", "components": [{"type": "Game"}]},
      {"name": "Game Balance", "components": [{"type": "GameBalance"}]},
      {"name": "Ground", "position": [0, -0.5, 0], "components": [
        {"type": "BoxCollider", "fields": {"_size": [300, 1, 300]}},
        {"type": "NavMeshSource", "fields": {"_size": [300, 1, 300]}}]},
      {"template": "Prefabs/Collector", "name": "Lone", "position": )" +
           at + R"(},
      {"name": "Helicopter", "position": [0, 4, -4], "components": [
        {"type": "Helicopter", "fields": {"_container": {"ref": "Helicopter/Body"}, "_height": 4}}],
       "children": [{"name": "Body"}]}
    ]})";
}

class HelicopterTest : public RaidWorld {
protected:
    engine::Vec3 Position() { return Find("Helicopter").GetTransform().Position(); }
    Helicopter& Heli() { return *Find("Helicopter").GetComponent<Helicopter>(); }
};

}  // namespace

TEST_F(HelicopterTest, StartsAtItsOffsetAndSettlesAboveAndBehindTheOnlyCollector) {
    LoadSceneText(HoverScene(3, 5));
    // Before the first frame the target is the spot the helicopter's own place implies, (0, 4, -4)
    // less its offset, and not the collector.
    EXPECT_EQ(Heli().TargetPosition(), engine::Vec3(0, 0, 0));
    StepSeconds(20);
    EXPECT_NEAR(Heli().TargetPosition().x, 3, 1e-3f);
    EXPECT_NEAR(Heli().TargetPosition().z, 5, 1e-3f);
    const engine::Vec3 p = Position();
    EXPECT_NEAR(p.x, 3, 1e-2f);
    EXPECT_NEAR(p.y, Heli().TargetPosition().y + 4, 1e-2f);
    // 4 behind a collector at z = 5 is z = 1.
    EXPECT_NEAR(p.z, 1, 1e-2f);
}

TEST_F(HelicopterTest, NeverFasterThanItsTopSpeedEvenAfterAStall) {
    // 100 units of gap keep the speed cap in force for both measurements.
    LoadSceneText(HoverScene(0, 100));
    StepFrames(1);
    engine::Vec3 before = Position();
    StepFrames(1);
    // At 10 units a second, one frame allows about 0.167 units; the small extra is for rounding.
    EXPECT_LE(engine::math::Distance(before, Position()), Helicopter::kMaxSpeed * kFrame + 1e-4f);

    // A 2 s frame: the whole gap would close (fraction 1), but the cap allows 20 units.
    before = Position();
    runtime.Step(1, 2.0f);
    EXPECT_NEAR(engine::math::Distance(before, Position()), Helicopter::kMaxSpeed * 2.0f, 1e-3f);
}

// Within the speed cap each frame closes the frame-time fraction of the gap (all of it from a
// frame of 1 s on): the gap shrinks by the factor 1 - dt.
TEST_F(HelicopterTest, EachFrameClosesTheFrameTimeFractionOfTheGap) {
    const struct {
        float dt;
        float kept;  // share of the gap left after the frame
    } cases[] = {{1.0f / 60, 59.0f / 60}, {0.1f, 0.9f}, {0.5f, 0.5f}, {1.0f, 0}, {1.5f, 0}};
    for (const auto& c : cases) {
        // A gap of about 5.8 units: under the cap for every frame time here.
        LoadSceneText(HoverScene(3, 5));
        runtime.Step(1, c.dt);
        const engine::Vec3 desired = Heli().TargetPosition() + Heli().OffsetPosition();
        const engine::Vec3 start{0, 4, -4};
        const engine::Vec3 expected = desired + (start - desired) * c.kept;
        EXPECT_NEAR(engine::math::Distance(Position(), expected), 0, 1e-3f) << "dt " << c.dt;
    }
}

TEST_F(HelicopterTest, WithNobodyAliveItHoversWhereItIs) {
    LoadSceneText(HoverScene(0, 30));
    // Switched off before the first frame, so the helicopter has had no step in which to chase it.
    Find("Lone").SetActive(false);
    StepSeconds(2);
    EXPECT_EQ(Heli().TargetPosition(), engine::Vec3(0, 0, 0));
    EXPECT_NEAR(engine::math::Distance(Position(), {0, 4, -4}), 0, 1e-4f);
}

TEST_F(HelicopterTest, BodyBobsOneUnitUpAndDownEverySixSeconds) {
    LoadSceneText(HoverScene(0, 0));
    const engine::Transform& body = Find("Helicopter/Body").GetTransform();
    float highest = 0;
    // Starts high and is lowered only in the last tenth of a second; otherwise the low start of
    // the bob would pass for its return.
    float lowestLate = 1;
    for (int frame = 0; frame < 6 * 60; ++frame) {
        StepFrames(1);
        const auto t = static_cast<float>(engine::Time::Seconds());
        // A triangle wave: up by a third of a unit a second for 3 s, then down. Both 1.5 s and 4.5
        // s give 0.5, and 6 s gives 0.
        const float expected = t < 3 ? t / 3 : 2 - t / 3;
        ASSERT_NEAR(body.LocalPosition().y, expected, 1e-3f) << "at " << t << " s";
        highest = std::max(highest, body.LocalPosition().y);
        if (t > 5.9f)
            lowestLate = std::min(lowestLate, body.LocalPosition().y);
    }
    EXPECT_NEAR(highest, 1, 0.02f);
    EXPECT_LT(lowestLate, 0.05f);
}
