/*
 * Drives the minigun through held and lifted fingers and checks its spin, firing, heat, reload,
 * sound and aim. The fixture loads the gun scene, records the gun's ammo, reload and wear events
 * in vectors and runs one frame, so a test starts with a full, cold gun at rest. HoldFor then
 * presses the finger and steps frame by frame. Frame counts in the tests follow from 60 frames a
 * second: 30 to spin up, 3 between shots, 180 for a reload.
 */
#include "game/helicopter/Minigun.h"

#include <vector>

#include "engine/audio/SoundEmitter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/helicopter/CameraShake.h"
#include "game/helicopter/MinigunBullet.h"
#include "game/helicopter/MinigunTurret.h"
#include "tests/engine/audio/AudioMeasure.h"
#include "tests/game/helicopter/GunScene.h"

namespace {

class MinigunTest : public GunWorld {
protected:
    // The events are subscribed after the load but before the first frame, because the gun reports
    // its full magazine in that frame. If the gun is missing, the fatal check keeps the test body
    // from running.
    void SetUp() override {
        LoadGun();
        gun = Minigun::Instance();
        ASSERT_NE(gun, nullptr);
        gun->OnAmmoChange.Subscribe([this](int rounds) { ammo.push_back(rounds); });
        gun->OnReloadingStart.Subscribe([this](float seconds) { reloads.push_back(seconds); });
        gun->OnWearChange.Subscribe([this](float wear) { wears.push_back(wear); });
        StepFrames(1);  // the gun's first frame
    }
    int Bullets() {
        int count = 0;
        for (const auto& root : runtime.ActiveScene().Roots()) {
            if (auto* bullet = root->GetComponent<MinigunBullet>())
                count += bullet->Active();
        }
        return count;
    }
    int Shots() const { return static_cast<int>(shots); }
    // Frames held, counting shots as the rounds go down.
    void HoldFor(int frames) {
        for (int i = 0; i < frames; ++i) {
            // A shot is a drop by exactly one round. The fall to 0 when the gun overheats with
            // several rounds left, and the jump back to 200 after a reload, are not counted.
            const int before = gun->LeftRounds();
            Hold({270, 400});
            StepFrames(1);
            if (gun->LeftRounds() == before - 1)
                ++shots;
        }
    }

    Minigun* gun = nullptr;
    std::vector<int> ammo;
    std::vector<float> reloads;
    std::vector<float> wears;
    long shots = 0;
};

TEST_F(MinigunTest, StartsFullAndFiresFirstAfterHalfASecondOfSpinUp) {
    EXPECT_EQ(ammo, std::vector<int>{200});
    EXPECT_EQ(gun->WearPercent(), 0);
    // 29 frames are 0.483 s, just short of the spin-up; the thirtieth completes 0.5 s and fires in
    // the same frame.
    HoldFor(29);
    EXPECT_EQ(gun->LeftRounds(), 200) << "never before the barrels are at full speed";
    EXPECT_LT(gun->SpinupValue(), 1);
    HoldFor(1);
    EXPECT_FLOAT_EQ(gun->SpinupValue(), 1);
    EXPECT_EQ(gun->LeftRounds(), 199) << "0.5 s after the finger came down";
    EXPECT_EQ(Bullets(), 1);
    EXPECT_TRUE(Find("Rig").GetComponent<CameraShake>()->Shaking());
    EXPECT_EQ(
        Find("Minigun/Gun Origin/Sleeves").GetComponent<engine::ParticleSystem>()->ParticleCount(),
        1);
}

TEST_F(MinigunTest, WhinesWithTheSpinAndEveryShotIsHeard) {
    auto& whine = *Find("Minigun").GetComponent<engine::SoundEmitter>();
    EXPECT_FALSE(whine.IsPlaying()) << "silent at rest";
    HoldFor(15);
    EXPECT_TRUE(whine.IsPlaying());
    EXPECT_NEAR(whine.Volume(), gun->SpinupValue(), 1e-6f);
    const float halfway = whine.Pitch();
    EXPECT_GT(halfway, Minigun::kWhineRestPitch);
    EXPECT_EQ(audiotest::VoicesOf(Minigun::kShotSound), 0);
    HoldFor(15);
    EXPECT_FLOAT_EQ(whine.Volume(), 1);
    EXPECT_FLOAT_EQ(whine.Pitch(), Minigun::kWhineFullPitch);
    EXPECT_EQ(audiotest::VoicesOf(Minigun::kShotSound), 1) << "the first shot";
    Lift();
    // The barrels keep their speed for the stop delay, so this looks 0.5 s into the slowdown, when
    // the whine is lower but still sounding. One more second brings them to rest.
    StepSeconds(Minigun::kStopDelay + 0.5f);
    EXPECT_EQ(audiotest::VoicesOf(Minigun::kShotSound), 0);
    EXPECT_LT(whine.Volume(), 1) << "spinning down";
    EXPECT_LT(whine.Pitch(), Minigun::kWhineFullPitch);
    StepSeconds(1);
    EXPECT_FALSE(whine.IsPlaying()) << "at rest again";
}

TEST_F(MinigunTest, FiresOncePerCooldownAtMostOncePerFrame) {
    HoldFor(30);
    // Drops the first shot from the count, so the next second holds just the steady rate: 1 / 0.05
    // = 20.
    shots = 0;
    HoldFor(60);  // one second at 60 frames: a shot every third frame (0.05 s cooldown)
    EXPECT_EQ(Shots(), 20);

    // At 10 frames a second every frame may fire, but only once.
    gun = Minigun::Instance();
    const int before = gun->LeftRounds();
    // A 0.1 s frame spans two cooldowns, yet five frames must cost five rounds, not ten.
    for (int i = 0; i < 5; ++i) {
        Hold({270, 400});
        runtime.Step(1, 0.1f);
    }
    EXPECT_EQ(before - gun->LeftRounds(), 5);
}

TEST_F(MinigunTest, TurnsToThePointUnderTheCrosshair) {
    // The crosshair sits at (270, 528): a little above the screen's centre, straight ahead.
    HoldFor(1);
    const engine::Transform& origin = Find("Minigun/Gun Origin").GetTransform();
    // Follows the forward axis down to the ground from height 15: with a forward y of -0.6 the
    // factor is 15 / 0.6 = 25. The finger is at y 400, below the centre, so an aim ahead of it
    // must come from the crosshair.
    const engine::Vec3 aim = origin.Position() + origin.Forward() * 15.0f / -origin.Forward().y;
    EXPECT_NEAR(aim.y, 0, 1e-3f);
    EXPECT_NEAR(aim.x, 0, 0.05f);
    EXPECT_GT(aim.z, 0) << "up the screen is +Z for a camera looking down";
}

TEST_F(MinigunTest, EmptyMagazineReloadsForThreeSecondsOfRealTimeEvenWhenPaused) {
    // The first shot comes in frame 30 and the other 199 every third frame after it, so the last
    // round leaves in the last frame held.
    HoldFor(30 + 3 * 199);
    ASSERT_EQ(gun->LeftRounds(), 0);
    EXPECT_LT(gun->HeatingValue(), 1) << "200 shots from cold stay just below full heat";
    EXPECT_TRUE(gun->Reloading());
    ASSERT_EQ(reloads, std::vector<float>{3});
    EXPECT_EQ(wears.back(), 0);

    engine::Time::SetTimeScale(0);
    const float spin = gun->SpinupValue();
    // Three seconds are 180 frames; stopping one short and then stepping two leaves a frame of
    // slack on either side for rounding.
    HoldFor(179);
    EXPECT_TRUE(gun->Reloading());
    EXPECT_EQ(gun->LeftRounds(), 0);
    EXPECT_EQ(gun->SpinupValue(), spin) << "spin and heat count scaled time";
    HoldFor(2);
    EXPECT_FALSE(gun->Reloading());
    EXPECT_EQ(ammo.back(), 200) << "the counter jumps from 0 to a full magazine";
    EXPECT_EQ(ammo[ammo.size() - 2], 0);
}

// The first magazine leaves the gun just short of full heat; the reload cools it only partly,
// so the second magazine overheats it with rounds still in: that starts the reload too.
TEST_F(MinigunTest, FullHeatStartsTheReloadBeforeTheMagazineIsEmpty) {
    // The frame limit only keeps the loop from running on forever: two full magazines with spin-up
    // and one reload take about 627 + 180 + 627 = 1434 frames, under the 1800 allowed.
    for (int frame = 0; frame < 60 * 30 && reloads.size() < 2; ++frame)
        HoldFor(1);
    ASSERT_EQ(reloads.size(), 2u);
    EXPECT_TRUE(gun->Reloading());
    EXPECT_FLOAT_EQ(gun->HeatingValue(), 1);
    ASSERT_GE(ammo.size(), 2u);
    EXPECT_EQ(ammo.back(), 0) << "the counter drops to empty";
    EXPECT_GT(ammo[ammo.size() - 2], 0) << "rounds were left when the heat reached full";
}

TEST_F(MinigunTest, ReloadStopsTheSpinAndCoolsFromAFifthOfASecondIn) {
    HoldFor(30 + 3 * 199);
    ASSERT_TRUE(gun->Reloading());
    const float heat = gun->HeatingValue();
    // 11 frames are 0.183 s, still inside the 0.2 s delay. The 60 after them leave almost a second
    // of slowing and cooling, though the finger stays down.
    HoldFor(11);
    EXPECT_FLOAT_EQ(gun->SpinupValue(), 1) << "still turning while the delay runs out";
    HoldFor(60);
    EXPECT_LT(gun->SpinupValue(), 0.25f);
    EXPECT_LT(gun->HeatingValue(), heat - 0.25f);
    EXPECT_EQ(gun->LeftRounds(), 0) << "no shots while reloading";
}

TEST_F(MinigunTest, ShortReleaseKeepsTheBarrelsAtSpeed) {
    HoldFor(40);
    Lift();
    StepFrames(10);  // under 0.2 s
    EXPECT_FLOAT_EQ(gun->SpinupValue(), 1);
    // The ten frames without a finger also outlast the 0.05 s cooldown, so nothing but the spin
    // could hold back the next shot.
    const int before = gun->LeftRounds();
    HoldFor(1);
    EXPECT_EQ(gun->LeftRounds(), before - 1) << "fires at once";
    Lift();
    StepFrames(60);
    EXPECT_LT(gun->SpinupValue(), 0.3f);
}

TEST_F(MinigunTest, TurretSpinsWithTheBarrelsAndSlidesItsGlowWithHeat) {
    auto* turret = Find("Minigun/Gun Origin/Model/Barrels").GetComponent<MinigunTurret>();
    EXPECT_FLOAT_EQ(turret->MaxRotateSpeed(), 1200);
    HoldFor(120);
    EXPECT_FLOAT_EQ(turret->RotateSpeed(), 1200);
    const engine::Quat before = turret->GetTransform().LocalRotation();
    HoldFor(1);
    // Multiplying by the inverse on the left gives the turn in the barrels' own axes, so the axis
    // check holds however the gun is aimed. At 60 frames a second, 1200 degrees make 20 a frame.
    const engine::Quat turn = glm::inverse(before) * turret->GetTransform().LocalRotation();
    EXPECT_NEAR(glm::degrees(glm::angle(turn)), 20, 0.01f) << "1200 degrees a second";
    EXPECT_NEAR(std::abs(glm::axis(turn).y), 1, 1e-4f) << "about its own Y axis";
    auto* renderer = turret->GetComponent<engine::MeshRenderer>();
    const float offset = renderer->GetMaterial().MainTextureOffset().x;
    // The turret may read the heat just before this frame's shot adds to it.
    EXPECT_NEAR(offset, gun->HeatingValue() * 0.9f, 0.9f / 200 + 1e-5f)
        << "the scene's glow range is 0.9";
    EXPECT_GT(offset, 0);
}

// Where the gun's forward axis meets the plane at height `y`.
engine::Vec3 AimOnPlane(const engine::Transform& origin, float y) {
    // The forward axis must not be level, as its y is the divisor. From height 15 to plane 0 with
    // a forward y of -0.6 the distance is -15 / -0.6 = 25.
    const engine::Vec3 forward = origin.Forward();
    return origin.Position() + forward * ((y - origin.Position().y) / forward.y);
}

TEST_F(GunWorld, TriggerVolumesDoNotLiftTheAimPointButSolidEnemiesDo) {
    // A pickup volume and an enemy on the layers the content uses, both under the crosshair.
    LoadGun(GunSceneWith(R"(
      {"name": "Pickup", "layer": "Ignore Raycast", "position": [0, 3, 1.3],
       "components": [{"type": "BoxCollider", "fields": {"_size": [30, 2, 30], "_isTrigger": true}}]},
      {"name": "Enemy", "layer": "Enemy", "position": [0, 1, 60],
       "components": [{"type": "CapsuleCollider", "fields": {"_radius": 0.5, "_height": 2}}]})"));
    StepFrames(1);
    const engine::Transform& origin = Find("Minigun/Gun Origin").GetTransform();
    Hold({270, 500});
    StepFrames(1);
    // The crosshair's ray meets the ground (top at y 0) just ahead of the camera's foot.
    const engine::Vec3 onGround = AimOnPlane(origin, 0);
    EXPECT_NEAR(onGround.x, 0, 0.05f);
    EXPECT_NEAR(onGround.z, 1.3f, 0.3f) << "through the pickup's volume to the ground";

    Find("Enemy").GetTransform().SetPosition(onGround + engine::Vec3(0, 1, 0));
    StepFrames(1);
    // The camera's ray now stops on the enemy about 2 units up, near z 1.17. The gun sits further
    // back, near z -3 at height 15, so its line through that point meets the ground later, near
    // 1.8 instead of 1.3.
    EXPECT_GT(AimOnPlane(origin, 0).z, onGround.z + 0.2f) << "the enemy's body takes the aim";
}

TEST_F(MinigunTest, RaidStartReportsNoWear) {
    Game::Instance()->StartGame();
    // Comparing the whole vector also shows that the gun's first frame, run in SetUp, reported no
    // wear of its own.
    EXPECT_EQ(wears, std::vector<float>{0});
}

}  // namespace
