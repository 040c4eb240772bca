/*
 * Checks what a fired minigun bullet strikes, what it passes and what it leaves behind. A test
 * joins boxes from Box into the text of BulletScene, loads it, spawns a bullet at the origin with
 * Fire and steps frames. At 100 units a second a frame of 1/60 s sweeps about 1.67 units along +Z,
 * and the boxes are placed around that stretch. Results are read from the counters of
 * TestMinigunTarget, enemy health, active impact clones and playing voices. The scene has to be
 * loaded before Fire, since it sets up the impact effects.
 */
#include "game/helicopter/MinigunBullet.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/pool/ObjectPool.h"
#include "engine/render/TrailRenderer.h"
#include "game/core/IDamageableMinigun.h"
#include "game/enemies/Enemy.h"
#include "game/world/Barrel.h"
#include "tests/engine/audio/AudioMeasure.h"
#include "tests/game/civilians/RaidWorld.h"

// Something bullets hurt, counting its hits.
class TestMinigunTarget : public engine::Behaviour, public IDamageableMinigun {
    ENGINE_COMPONENT(TestMinigunTarget)
public:
    // Damage adds up over the hits while the direction is overwritten, so after several hits a
    // test sees the total and the last direction.
    void MinigunHit(float damage, engine::Vec3 direction) override {
        damageTaken += damage;
        lastDirection = direction;
        ++hits;
    }
    float damageTaken = 0;
    engine::Vec3 lastDirection{0};
    int hits = 0;
};

namespace {

// An impact spawner and whatever `objects` adds, in a scene without gravity's help needed.
std::string BulletScene(const std::string& objects) {
    // The comma goes in together with the objects, so an empty string still gives valid JSON.
    // Several objects must bring the commas between them.
    return R"({"objects": [
  {"name": "Particles", "components": [{"type": "Particles", "fields": {
      "_bulletImpact": {"template": "Prefabs/Effects/BulletImpact"},
      "_bulletBloodImpact": {"template": "Prefabs/Effects/BulletBloodImpact"}}}]})" +
           (objects.empty() ? "" : ",\n" + objects) + "]}";
}

// A 2 x 2 x `depth` box at `z` on the line of fire, with `components` besides its collider.
std::string Box(const std::string& name, float z, const std::string& layer,
                const std::string& extra = "", bool trigger = false, float depth = 0.5f) {
    // The position is the box's centre: at 0.6 with the default depth it fills 0.35 to 0.85 of the
    // bullet's path. Inside a children list it counts from the parent. Extra components come as
    // JSON without a leading comma.
    return R"({"name": ")" + name + R"(", "layer": ")" + layer + R"(", "position": [0, 0, )" +
           std::to_string(z) +
           R"(], "components": [{"type": "BoxCollider", "fields": {"_size": [2, 2, )" +
           std::to_string(depth) + R"(], "_isTrigger": )" + (trigger ? "true" : "false") + "}}" +
           (extra.empty() ? "" : ", " + extra) + "]}";
}

class MinigunBulletTest : public RaidWorld {
protected:
    // A bullet at the origin flying along +Z.
    MinigunBullet& Fire() {
        engine::GameObject* templ = engine::Resources::Load("Prefabs/Minigun Bullet");
        EXPECT_NE(templ, nullptr);
        engine::GameObject& bullet =
            engine::ObjectPool::Spawn(*templ, {0, 0, 0}, engine::math::Identity());
        return *bullet.GetComponent<MinigunBullet>();
    }
    int Impacts(const std::string& name = "BulletImpact") {
        // Compares the full clone name, so blood impacts stay out of the plain count. Inactive
        // clones are skipped, so a test has to count while the effects are still showing.
        int count = 0;
        for (const auto& root : runtime.ActiveScene().Roots())
            count += root->Name() == name + "(Clone)" && root->ActiveSelf();
        return count;
    }
    TestMinigunTarget& Target(const std::string& path) {
        return *Find(path).GetComponent<TestMinigunTarget>();
    }
};

TEST_F(MinigunBulletTest, HitsNothingAndIsHandedBackOnceItHasFlownMoreThanTwoSeconds) {
    LoadSceneText(BulletScene(""));
    MinigunBullet& bullet = Fire();
    engine::GameObject& object = bullet.GetGameObject();
    auto* trail = object.GetComponentInChildren<engine::TrailRenderer>();
    float before = 0;
    // Keeps the flight time from before each frame, so the two checks after the loop pin the stop
    // to the frame that crosses the limit: within it before, past it after.
    while (bullet.Active()) {
        before = bullet.MoveTime();
        StepFrames(1);
    }
    EXPECT_LE(before, MinigunBullet::kFlightSeconds);
    EXPECT_GT(bullet.MoveTime(), MinigunBullet::kFlightSeconds);
    EXPECT_NEAR(object.GetTransform().Position().z, 100 * bullet.MoveTime(), 0.01f);
    EXPECT_FALSE(trail->Emitting());
    EXPECT_TRUE(object.ActiveSelf()) << "the trail fades before the pool takes it back";
    const engine::Vec3 stopped = object.GetTransform().Position();
    // Stops 0.1 s short of the fade's end; the 0.2 s step further down then ends 0.1 s past it, so
    // the hand-back must fall between the two.
    StepSeconds(MinigunBullet::kTrailFadeSeconds - 0.1f);
    EXPECT_EQ(object.GetTransform().Position(), stopped) << "a stopped bullet does not move";
    StepSeconds(0.2f);
    EXPECT_FALSE(object.ActiveSelf());
    EXPECT_EQ(Impacts(), 0);

    MinigunBullet& again = Fire();
    // The same address means the object was not built anew, so its flight time, active flag and
    // trail must have been reset by the spawn.
    EXPECT_EQ(&again, &bullet) << "reused from the pool";
    EXPECT_TRUE(again.Active());
    EXPECT_EQ(again.MoveTime(), 0);
    EXPECT_TRUE(trail->Emitting());
}

TEST_F(MinigunBulletTest, StrikesEveryTargetOnItsStretchWithOneImpactEach) {
    // One frame flies 100/60 units: both thin targets lie on the first stretch.
    LoadSceneText(BulletScene(Box("Near", 0.6f, "Default", R"({"type": "TestMinigunTarget"})") +
                              "," + Box("Far", 1.2f, "Enemy", R"({"type": "TestMinigunTarget"})")));
    // The boxes fill 0.35 to 0.85 and 0.95 to 1.45, both within 1.67 units, so the first strike
    // must not cut short the work on the rest of the stretch.
    MinigunBullet& bullet = Fire();
    StepFrames(1);
    EXPECT_EQ(Target("Near").hits, 1);
    EXPECT_EQ(Target("Far").hits, 1);
    EXPECT_FLOAT_EQ(Target("Far").damageTaken, 1);
    EXPECT_NEAR(Target("Far").lastDirection.z, 1, 1e-5f);
    EXPECT_EQ(Impacts(), 2);
    EXPECT_FALSE(bullet.Active());
    StepFrames(5);
    EXPECT_EQ(Target("Near").hits, 1) << "a stopped bullet strikes nothing more";
}

// An enemy is hit on its own body collider, with blood; a collider on one of its children (a
// bone) is no hit on the enemy.
TEST_F(MinigunBulletTest, TwoEnemiesOnOneStretchEachBleedAndLoseHealth) {
    const std::string enemy = R"({"type": "Enemy", "fields": {"_hp": 5}})";
    LoadSceneText(BulletScene(Box("Near", 0.6f, "Enemy", enemy) + "," +
                              Box("Far", 1.2f, "Enemy", enemy) + "," +
                              R"({"name": "Owner", "position": [0, 0, 10], "components": [)" +
                              enemy + R"(], "children": [)" + Box("Bone", 0, "Enemy") + "]}"));
    Fire();
    StepFrames(1);
    EXPECT_FLOAT_EQ(Find("Near").GetComponent<Enemy>()->Health(), 0.8f);
    EXPECT_FLOAT_EQ(Find("Far").GetComponent<Enemy>()->Health(), 0.8f);
    EXPECT_EQ(Impacts("BulletBloodImpact"), 2);
    EXPECT_EQ(Impacts(), 0);
    // Moved before its first step, so the flight starts at 5. Frames end near 6.67, 8.33 and 10,
    // and the bone's front face at 9.75 is reached in the third; five frames leave room.
    Fire().GetTransform().SetPosition({0, 0, 5});  // past the first two
    StepFrames(5);
    EXPECT_FLOAT_EQ(Find("Owner").GetComponent<Enemy>()->Health(), 1);
    EXPECT_EQ(Impacts(), 1);
}

TEST_F(MinigunBulletTest, EveryStruckLivingEnemyIsReportedAsHitOrKilled) {
    LoadSceneText(
        BulletScene(Box("Near", 0.6f, "Enemy", R"({"type": "Enemy", "fields": {"_hp": 1}})") + "," +
                    Box("Far", 1.2f, "Enemy", R"({"type": "Enemy", "fields": {"_hp": 5}})") + "," +
                    Box("Target", 1.8f, "Default", R"({"type": "TestMinigunTarget"})")));
    std::vector<bool> reports;
    // The event is static and outlives this test, while the callback writes to a local vector by
    // reference, so it has to be unsubscribed before the test returns.
    auto token =
        MinigunBullet::OnEnemyHit.Subscribe([&](bool killed) { reports.push_back(killed); });
    Fire();
    StepFrames(1);
    MinigunBullet::OnEnemyHit.Unsubscribe(token);
    EXPECT_EQ(Target("Target").hits, 1) << "struck, but no enemy";
    // The stretch's hits come in the physics' order.
    std::sort(reports.begin(), reports.end());
    // False sorts before true, so this holds for either strike order: the enemy with 1 hit point
    // dies, the one with 5 lives on.
    EXPECT_EQ(reports, (std::vector<bool>{false, true})) << "one killed, the other hit";
}

TEST_F(MinigunBulletTest, EveryImpactIsHeardOnBodiesAndOnEverythingElse) {
    const std::string enemy = R"({"type": "Enemy", "fields": {"_hp": 5}})";
    LoadSceneText(BulletScene(Box("Near", 0.6f, "Enemy", enemy) + "," +
                              Box("Far", 1.2f, "Enemy", enemy) + "," + Box("Wall", 20, "Default")));
    Fire();
    StepFrames(1);
    EXPECT_EQ(audiotest::VoicesOf(MinigunBullet::kBodyImpactSound), 2);
    EXPECT_EQ(audiotest::VoicesOf(MinigunBullet::kGroundImpactSound), 0);
    // The wall's front face is at 19.75; from 18.5 one frame reaches about 20.17 and strikes it.
    Fire().GetTransform().SetPosition({0, 0, 18.5f});
    StepFrames(1);
    EXPECT_EQ(audiotest::VoicesOf(MinigunBullet::kGroundImpactSound), 1);
}

TEST_F(MinigunBulletTest, ReachesADamageableParentOfTheStruckCollider) {
    LoadSceneText(BulletScene(R"({"name": "Barrier", "components": [{"type": "TestMinigunTarget"}],
        "children": [)" + Box("Plank", 1, "Default") +
                              "]}"));
    Fire();
    StepFrames(1);
    // The barrier has no collider of its own, so the hit must have climbed from the plank to its
    // parent. Enemies and barrels differ: a collider on their child is no hit on them.
    EXPECT_EQ(Target("Barrier").hits, 1);
}

// A barrel goes off when the bullet strikes its own collider, with a plain impact; a collider on
// a barrel's child (a lid) is no hit on the barrel.
TEST_F(MinigunBulletTest, SetsOffABarrelStruckOnItsOwnCollider) {
    LoadSceneText(BulletScene(Box("Barrel", 1, "Obstacle", R"({"type": "Barrel"})") + "," +
                              R"({"name": "Lidded", "position": [0, 0, 10], "components": [)" +
                              R"({"type": "Barrel"}], "children": [)" + Box("Lid", 0, "Obstacle") +
                              "]}"));
    // A Ref instead of a raw pointer, because it can still be tested after the barrel is destroyed
    // and then reads as false.
    engine::Ref<Barrel> barrel = Find("Barrel").GetComponent<Barrel>();
    MinigunBullet& bullet = Fire();
    StepFrames(1);
    EXPECT_FALSE(barrel) << "gone at the end of the frame it went off in";
    EXPECT_EQ(Impacts(), 1);
    EXPECT_EQ(Impacts("BulletBloodImpact"), 0);
    EXPECT_FALSE(bullet.Active());

    Fire().GetTransform().SetPosition({0, 0, 9});
    StepFrames(1);
    EXPECT_FALSE(Find("Lidded").GetComponent<Barrel>()->Exploded());
    EXPECT_EQ(Impacts(), 2);
}

// Layers decide what is passed here: the volume is on Ignore Raycast, whereas a trigger on
// Default, as in the next test, ends the hit list. The enemy's box fills 1.05 to 1.55, so one
// frame reaches past all three.
TEST_F(MinigunBulletTest, PassesCivilsAndTriggerVolumesToStrikeWhatIsBehind) {
    // A civil's solid body and a pickup-like trigger volume stand in front of the target.
    LoadSceneText(BulletScene(
        Box("Civil", 0.4f, "Civil", R"({"type": "TestMinigunTarget"})") + "," +
        Box("Pickup", 0.8f, "Ignore Raycast", R"({"type": "TestMinigunTarget"})", true) + "," +
        Box("Enemy", 1.3f, "Enemy", R"({"type": "TestMinigunTarget"})")));
    MinigunBullet& bullet = Fire();
    StepFrames(1);
    EXPECT_EQ(Target("Civil").hits, 0);
    EXPECT_EQ(Target("Pickup").hits, 0);
    EXPECT_EQ(Target("Enemy").hits, 1);
    EXPECT_FALSE(bullet.Active());
}

TEST_F(MinigunBulletTest, HitListEndsAtATriggerAndTheBulletFliesOn) {
    LoadSceneText(
        BulletScene(Box("Zone", 0.5f, "Default", R"({"type": "TestMinigunTarget"})", true, 0.2f) +
                    "," + Box("Wall", 3, "Default", R"({"type": "TestMinigunTarget"})")));
    MinigunBullet& bullet = Fire();
    StepFrames(1);
    EXPECT_EQ(Target("Zone").hits, 0) << "a trigger is never damaged";
    EXPECT_EQ(Impacts(), 0);
    EXPECT_TRUE(bullet.Active()) << "flies on past a trigger";
    StepFrames(1);
    EXPECT_EQ(Target("Wall").hits, 1);
    EXPECT_FALSE(bullet.Active());

    // The same rule on a hand-made list: hits after a trigger are skipped, those before count.
    MinigunBullet& second = Fire();
    engine::RaycastHit wall;
    wall.collider = Find("Wall").GetComponent<engine::BoxCollider>();
    engine::RaycastHit zone = wall;
    zone.collider = Find("Zone").GetComponent<engine::BoxCollider>();
    zone.isTrigger = true;
    EXPECT_FALSE(second.StrikeHits({zone, wall}));
    EXPECT_EQ(Target("Wall").hits, 1);
    // The wall takes its damage before the trigger ends the list, yet the result is false and the
    // bullet stays active. With the wall alone, below, the result is true and the bullet stops.
    EXPECT_FALSE(second.StrikeHits({wall, zone}));
    EXPECT_EQ(Target("Wall").hits, 2);
    EXPECT_TRUE(second.Active());
    EXPECT_TRUE(second.StrikeHits({wall}));
    EXPECT_FALSE(second.Active());
}

TEST_F(MinigunBulletTest, PushesALooseBodyAwayFromTheHitPoint) {
    LoadSceneText(BulletScene(R"({"name": "Crate", "position": [0.5, 0, 2],
        "components": [{"type": "BoxCollider", "fields": {"_size": [2, 2, 2]}},
                       {"type": "Rigidbody", "fields": {"_mass": 2, "_useGravity": false}}]})"));
    Fire();
    StepFrames(1);
    engine::Rigidbody& body = *Find("Crate").GetComponent<engine::Rigidbody>();
    StepFrames(1);
    // Struck at (0, 0, 1): the push points to the crate's centre (0.5, 0, 2), 10 / mass units/s.
    const engine::Vec3 expected = glm::normalize(engine::Vec3(0.5f, 0, 1)) * 5.0f;
    // The offset (0.5, 0, 1) is 1.118 long, so at 10 / 2 = 5 units a second x should be near 2.24
    // and z near 4.47.
    EXPECT_NEAR(body.Velocity().x, expected.x, 0.05f);
    EXPECT_NEAR(body.Velocity().z, expected.z, 0.05f);
    EXPECT_EQ(Impacts(), 1);
}

}  // namespace
