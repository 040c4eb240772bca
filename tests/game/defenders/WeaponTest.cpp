/*
 * Fires a single rifle by hand and checks its fire rate, magazine and reload, and how its bullets
 * fly, hit, stop and vanish. LoadRange builds the scene, finds the rifle and lets the clock run
 * until a first shot is allowed, so it has to come before any use of the rifle pointer. A test
 * then calls Shoot, steps time and looks the bullets up in the scene.
 */
#include <string>

#include "engine/core/Destroy.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Rigidbody.h"
#include "game/defenders/Weapon.h"
#include "game/defenders/WeaponBullet.h"
#include "game/enemies/Enemy.h"
#include "tests/game/defenders/DefenderWorld.h"

namespace {

using engine::Vec3;

constexpr float kNear = 1e-3f;
constexpr float kMuzzleHeight = 1;
const std::string kStill = R"("_startMoveDistance": 0)";

// A rifle of the game's template with its muzzle at height 1, facing +Z, and a magazine of 30
// shots at 2 a second with a reload of 3 s.
std::string RifleAt(Vec3 position, float yaw = 0) {
    // The rifle's origin lies 0.04 below and 0.7 behind its muzzle, so for (0, 0, 0) it goes to
    // (0, 0.96, -0.7). This holds for a yaw of 0; another yaw swings the muzzle to the side around
    // the origin, at the same height.
    return R"({"template": "Prefabs/Defenders/Rifle", "name": "Rifle", "position": )" +
           EnemyWorld::Vec({position.x, position.y + kMuzzleHeight - 0.04f, position.z - 0.7f}) +
           R"(, "rotation": [0, )" + std::to_string(yaw) +
           R"(, 0], "overrides": {"": {"Weapon": {"_rounds": 30, "_fireRate": 2, "_damage": 2,
              "_bulletSpeed": 10, "_reloadTime": 3}}}})";
}

class WeaponTest : public DefenderWorld {
protected:
    void LoadRange(const std::string& objects, float yaw = 0) {
        // The squad is empty, so no soldier's shots mix with those the test fires.
        LoadSquad(0, RifleAt({0, 0, 0}, yaw) + (objects.empty() ? "" : ",\n" + objects),
                  {20, 0, -20});
        rifle = Find("Rifle").GetComponent<Weapon>();
        // The first shot needs a full gap after the clock's start.
        StepSeconds(1);
    }

    // Searches the scene anew at each call. A pointer from here is good until the bullet is
    // removed, about a second after it stops, so a test that waits longer has to search again.
    static std::vector<WeaponBullet*> Bullets() {
        return engine::SceneManager::FindObjectsOfType<WeaponBullet>();
    }
    WeaponBullet& OnlyBullet() {
        auto bullets = Bullets();
        EXPECT_EQ(bullets.size(), 1u);
        return *bullets.front();
    }

    Weapon* rifle = nullptr;
};

TEST_F(WeaponTest, FireRateGapOfOneOverRate) {
    LoadRange("");
    EXPECT_TRUE(rifle->Shoot({0, 1, 10}));
    // The gap is 1 / 2 = 0.5 s: 0.4 s is too early and 0.4 + 0.12 = 0.52 s is enough. The refused
    // shot must not restart the gap, or the last one would fail too.
    StepSeconds(0.4f);
    EXPECT_FALSE(rifle->Shoot({0, 1, 10}));
    StepSeconds(0.12f);
    EXPECT_TRUE(rifle->Shoot({0, 1, 10}));
}

TEST_F(WeaponTest, TheMagazinesLastRoundStartsAReloadOfReloadTime) {
    LoadRange("");
    int reloads = 0;
    rifle->OnStartReloading.Subscribe([&] { ++reloads; });
    for (int shot = 1; shot <= 30; ++shot) {
        ASSERT_TRUE(rifle->Shoot({0, 1, 10})) << shot;
        EXPECT_EQ(reloads, shot == 30 ? 1 : 0) << shot;
        // A little more than the 0.5 s gap, so the fire rate refuses none of the shots.
        StepSeconds(0.52f);
    }
    EXPECT_TRUE(rifle->Reloading());
    // The last pass of the loop already spent 0.52 s of the reload. 0.52 + 2.3 = 2.82 s is still
    // short of the 3 s, and 0.3 s more makes 3.12 s.
    StepSeconds(2.3f);
    EXPECT_FALSE(rifle->Shoot({0, 1, 10})) << "2.8 s into the reload";
    StepSeconds(0.3f);
    EXPECT_TRUE(rifle->Shoot({0, 1, 10}));
    EXPECT_EQ(rifle->CurrentRounds(), 29);
}

TEST_F(WeaponTest, AReloadEndingAfterTheWeaponWentDoesNothing) {
    LoadRange("");
    for (int shot = 0; shot < 30; ++shot) {
        rifle->Shoot({0, 1, 10});
        StepSeconds(0.52f);
    }
    ASSERT_TRUE(rifle->Reloading());
    engine::Destroy(rifle->GetGameObject());
    // The rifle went about half a second into its reload, so these 4 s run past the moment at
    // which the reload was due to end.
    StepSeconds(4);
    EXPECT_EQ(engine::SceneManager::FindObjectOfType<Weapon>(), nullptr);
}

TEST_F(WeaponTest, BulletsFlyLevelAtMuzzleHeightWhateverTheTargetsHeight) {
    LoadRange("");
    // The target is 5 above the muzzle, but just its direction over the ground counts. At speed 10
    // the bullet is about 5 ahead after 0.5 s.
    rifle->Shoot({0, 6, 10});
    StepSeconds(0.5f);
    const Vec3 at = OnlyBullet().GetTransform().Position();
    EXPECT_NEAR(at.y, kMuzzleHeight, kNear);
    EXPECT_NEAR(at.x, 0, kNear);
    EXPECT_GT(at.z, 4);
}

TEST_F(WeaponTest, ATargetStraightAboveKeepsTheMuzzlesHeading) {
    // A yaw of 90 degrees points the muzzle along +X, so its own heading can be told from world
    // +Z. With the height dropped, the target above leaves no direction to fly in.
    LoadRange("", 90);
    const Vec3 muzzle = Find("Rifle/Muzzle").GetTransform().Position();
    rifle->Shoot(muzzle + Vec3(0, 5, 0));
    const Vec3 forward = OnlyBullet().GetTransform().Forward();
    EXPECT_NEAR(forward.x, 1, kNear) << "not along world +Z";
    EXPECT_NEAR(forward.y, 0, kNear);
}

TEST_F(WeaponTest, ABulletStrikesTheEnemyThroughTheColumnAndATrigger) {
    LoadRange(EnemyAt("Enemy", {0, 0, 8}, kStill) + R"(,
        {"name": "Walker", "layer": "Civil", "position": [0, 1, 3],
         "components": [{"type": "BoxCollider", "fields": {"_size": [2, 2, 0.5]}}]},
        {"name": "Zone", "layer": "Default", "position": [0, 1, 5],
         "components": [{"type": "BoxCollider", "fields": {"_isTrigger": true, "_size": [2, 2, 0.5]}}]})");
    Enemy& enemy = EnemyNamed("Enemy");
    const float before = enemy.CurrentHp();
    rifle->Shoot(enemy.GetTransform().Position());
    // At speed 10 the bullet reaches the enemy at 8 in under 0.8 s. It has then been at rest for
    // less than a second, so it can still be found.
    StepSeconds(1.2f);
    EXPECT_FLOAT_EQ(enemy.CurrentHp(), before - 2);
    WeaponBullet& bullet = OnlyBullet();
    EXPECT_FALSE(bullet.Active());
    StepSeconds(1.05f);
    EXPECT_TRUE(Bullets().empty()) << "gone a second after it stopped";
}

TEST_F(WeaponTest, AWallStopsTheBulletAndALooseBodyIsPushed) {
    LoadRange(R"({"name": "Wall", "position": [-3, 1, 6],
         "components": [{"type": "BoxCollider", "fields": {"_size": [2, 3, 0.5]}}]},
        {"name": "Crate", "position": [3, 1, 6],
         "components": [{"type": "BoxCollider", "fields": {"_size": [1, 1, 1]}},
                        {"type": "Rigidbody", "fields": {"_useGravity": false}}]})");
    rifle->Shoot({-3, 1, 6});
    StepSeconds(1);
    WeaponBullet& stopped = OnlyBullet();
    EXPECT_FALSE(stopped.Active());
    EXPECT_LT(stopped.GetTransform().Position().z, 6.5f) << "it stops at the wall";
    // Lets the stopped bullet vanish before the second shot.
    StepSeconds(1.05f);

    rifle->Shoot({3, 1, 6});
    StepSeconds(1);
    const Vec3 velocity = Find("Crate").GetComponent<engine::Rigidbody>()->Velocity();
    // The bullet comes from x = 0 and meets the crate's near side, left of its centre, so a push
    // away from that point leads toward +Z and +X.
    EXPECT_GT(velocity.z, 0) << "pushed away from where the bullet struck";
    EXPECT_GT(velocity.x, 0);
}

TEST_F(WeaponTest, ABulletThatHitsNothingStopsWhenItsAgePassesTwo) {
    LoadRange("");
    rifle->Shoot({0, 1, 10});
    WeaponBullet& bullet = OnlyBullet();
    // One fixed step of age per frame, whatever the frame time: 0.02 s x 100 frames.
    StepFrames(98);
    // The age is now 98 x 0.02 = 1.96, still below 2; four more frames make it 2.04.
    EXPECT_TRUE(bullet.Active());
    StepFrames(4);
    EXPECT_FALSE(bullet.Active());
    StepSeconds(1.05f);
    EXPECT_TRUE(Bullets().empty());
}

TEST_F(WeaponTest, TheShippedBulletSeesNeitherTheColumnNorTriggerVolumes) {
    LoadRange("");
    rifle->Shoot({0, 1, 10});
    const engine::LayerMask mask = OnlyBullet().CheckMask();
    EXPECT_EQ(mask & engine::Layers::Mask(engine::Layers::NameToLayer("Civil")), 0u);
    EXPECT_EQ(mask & engine::Layers::Mask(engine::Layers::kIgnoreRaycast), 0u);
    EXPECT_NE(mask & engine::Layers::Mask(engine::Layers::NameToLayer("Enemy")), 0u);
    // Default is in the mask, so a trigger on that layer, like Zone in the test of the strike
    // through the column, has to be passed over by other means than the mask.
    EXPECT_NE(mask & engine::Layers::Mask(engine::Layers::kDefault), 0u);
}

}  // namespace
