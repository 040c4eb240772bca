/*
 * Puts an enemy that throws projectiles in a small raid with one collector at the origin, steps
 * frames and checks what the throws do. A strike runs from state change to three timed throws,
 * then flight, a hit on the collector or the ground, and a splash that stays for a while.
 * Projectiles and splashes are found by name among the scene's roots, so each test counts them
 * again after stepping. The last test skips the strike and launches a projectile by hand.
 */
#include "game/enemies/VomitEnemy.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/enemies/VomitProjectile.h"
#include "tests/game/enemies/EnemyWorld.h"

namespace {

// The shipped vomiting enemy, standing still (no walking speed) so its throws start from a known
// place.
std::string Vomiter(engine::Vec3 position, const std::string& fields = "") {
    // The JSON is left open inside the override block for the root object, so extra fields can
    // join it. Half a turn about Y makes an enemy on the +Z side face the leader at the origin.
    std::string text =
        R"({"template": "Prefabs/Enemies/Vomit Enemy", "name": "Vomiter",
      "position": )" +
        EnemyWorld::Vec(position) +
        R"(, "rotation": [0, 180, 0], "overrides": {"": {"NavMeshAgent": {"_speed": 0})";
    if (!fields.empty())
        text += R"(, "VomitEnemy": {)" + fields + "}";
    // The three braces close the root's override block, the overrides and the instance, in that
    // order.
    return text + "}}}";
}

class VomitEnemyTest : public EnemyWorld {
protected:
    // Looks at root objects and not at their children. The pointers are good until a step destroys
    // the objects, so ask again after stepping.
    std::vector<engine::GameObject*> Named(const std::string& name) {
        std::vector<engine::GameObject*> found;
        for (const auto& root : runtime.ActiveScene().Roots()) {
            if (root->Name() == name)
                found.push_back(root.get());
        }
        return found;
    }
    std::vector<engine::GameObject*> Projectiles() { return Named("Vomit Projectile(Clone)"); }
    std::vector<engine::GameObject*> Splashes() { return Named("Vomit Splash(Clone)"); }

    VomitEnemy& Thrower() { return *Find("Vomiter").GetComponent<VomitEnemy>(); }
};

// Each throw aims at where the target stands when it is thrown.
TEST_F(VomitEnemyTest, ThreeThrowsFollowATargetThatWalksAwayAfterTheStrikeBegan) {
    LoadRaid(Vomiter({0, 0, 5}));
    std::vector<engine::ObjectId> seen;
    std::vector<float> sideways;  // x of each throw's direction, in throwing order
    // Runs after every frame and notes a projectile the first time it is seen, so its velocity is
    // still close to the throw's. Ids are kept because a projectile may be gone by the next call.
    auto record = [&] {
        for (auto* p : Projectiles()) {
            if (std::find(seen.begin(), seen.end(), p->Id()) != seen.end())
                continue;
            seen.push_back(p->Id());
            sideways.push_back(
                engine::math::Normalized(p->GetComponent<engine::Rigidbody>()->Velocity()).x);
        }
    };
    game->StartGame();
    StepFrames(1);
    ASSERT_EQ(Thrower().CurrentState(), Enemy::State::attack);
    // Throws fall at 0, 0.2 and 0.4 s; the target moves in between.
    const std::pair<engine::Vec3, int> walks[] = {
        {{3, 0, 0}, 6}, {{-3, 0, 0}, 12}, {{0, 0, -1}, 12}};
    // The walks end 0.1, 0.3 and 0.5 s after the strike began, so each holds one throw. From z = 5
    // to a target at x = 3, the direction's x is about 3 / 5.8 = 0.51, well past the 0.3 limit.
    for (const auto& [to, frames] : walks) {
        leaderCollector->Agent()->Warp(to);
        for (int frame = 0; frame < frames; ++frame, record())
            StepFrames(1);
    }
    ASSERT_EQ(sideways.size(), 3u);
    EXPECT_GT(sideways[0], 0.3f);
    EXPECT_LT(sideways[1], -0.3f);
    EXPECT_NEAR(sideways[2], 0, 0.05f);
}

TEST_F(VomitEnemyTest, ProjectilesHurtACollectorThroughItsTriggerAndSplash) {
    LoadRaid(Vomiter({0, 0, 5}, R"("_damage": 7)"));
    std::vector<float> healths;
    std::vector<bool> punches;
    leaderCollector->OnChangeHealth.Subscribe([&](float h) { healths.push_back(h); });
    int meleeNotices = 0;
    balance->OnCivilDamaged.Subscribe([&](Enemy&) { ++meleeNotices; });
    game->StartGame();
    StepSeconds(1.2f);
    ASSERT_EQ(healths.size(), 3u) << "one strike, three projectiles";
    // Three hits of 7 take 0.21 from a full health of 1, so each costs 0.07.
    EXPECT_FLOAT_EQ(healths.back(), 1 - 0.21f);
    EXPECT_EQ(meleeNotices, 0) << "a projectile is a punch, not a melee strike";
    EXPECT_EQ(Splashes().size(), 3u);
    EXPECT_TRUE(Projectiles().empty());
    Thrower().BulletHit(1000, {0, 0, 1});  // no second strike
    // This reaches 5.6 s, when the last splash is still there. At 6.2 s even one that landed at
    // 1.2 s has had its 5 s.
    StepSeconds(4.4f);
    EXPECT_FALSE(Splashes().empty());
    StepSeconds(0.6f);
    EXPECT_TRUE(Splashes().empty()) << "splashes last 5 s";
}

TEST_F(VomitEnemyTest, ADeadThrowersPendingThrowsAreSkipped) {
    LoadRaid(Vomiter({0, 0, 5}));
    game->StartGame();
    StepFrames(1);
    // Killed one frame into the strike, with throws still to come.
    Thrower().BulletHit(1000, {0, 0, 1});
    StepSeconds(1);
    EXPECT_EQ(Projectiles().size() + Splashes().size(), 0u);
}

// Pass-through: the thrower's own body, a trigger volume and another projectile; splash without
// damage on the ground.
TEST_F(VomitEnemyTest, AProjectileFliesThroughTriggersAndItsThrowerAndSplashesOnTheGround) {
    LoadRaid(Vomiter({0, 0, 20}) + R"(,
      {"name": "Zone", "position": [0, 1.2, 17], "components": [
        {"type": "BoxCollider", "fields": {"_isTrigger": true, "_size": [4, 3, 1]}},
        {"type": "EnemyMoveZone"}]})");
    VomitEnemy& thrower = Thrower();
    const VomitProjectile& prefab = *engine::Resources::Load("Prefabs/Enemies/Vomit Projectile")
                                         ->GetComponent<VomitProjectile>();
    // Thrown from inside its own body, through the zone, down to the ground ahead.
    auto& projectile = engine::Instantiate(prefab, {0, 1.2f, 20}, engine::math::Identity());
    // On a straight line the path drops 0.2 for each unit forward, so from height 1.2 it meets the
    // ground 6 units on, near z = 14. It crosses the zone (z 17.5 to 16.5) at a height of 0.7 to
    // 0.5, inside the volume.
    projectile.Init(thrower, engine::math::Normalized(engine::Vec3{0, -0.2f, -1}), 5, 12);
    StepSeconds(1.5f);
    ASSERT_EQ(Splashes().size(), 1u);
    EXPECT_TRUE(Projectiles().empty());
    const engine::Vec3 splash = Splashes().front()->GetTransform().Position();
    EXPECT_NEAR(splash.y, 0, 0.05f) << "on the ground's surface";
    EXPECT_LT(splash.z, 17);
    EXPECT_TRUE(Find("Zone").ActiveSelf());
    EXPECT_FLOAT_EQ(leaderCollector->Health(), 1);
}

}  // namespace
