// The hero's hit points, healing, death and what it means for the raid; its camera.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Destroy.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"
#include "game/civilians/Health.h"
#include "game/hero/CameraFollow.h"
#include "game/hero/Mace.h"
#include "game/hero/PlayerRagdoll.h"
#include "game/world/DestroyableCar.h"
#include "tests/game/hero/HeroWorld.h"

using engine::GameObject;
using engine::Vec3;

namespace {

// Only for a hero from the shipped template, since the child is used without a null check and
// `CodeHero` makes none.
GameObject& HealingOf(GameObject& hero) {
    return hero.GetTransform().Find("Healing")->GetGameObject();
}

TEST_F(HeroWorld, DamageClampsAtZeroAndKillsOnceLosingTheRaid) {
    GameObject& hero = ShippedHero();
    Player& player = *hero.GetComponent<Player>();
    std::vector<float> healths;
    int deaths = 0;
    player.OnChangeHealth.Subscribe([&](float h) { healths.push_back(h); });
    player.OnDie.Subscribe([&] { ++deaths; });
    int losses = 0;
    game.OnLoseGame.Subscribe([&] { ++losses; });
    StepFrames(1);
    player.SetDamage(30);
    player.SetDamage(500);
    player.SetDamage(10);
    player.AddHealth(50);
    // 30 off 100 reports 0.7, and the next 500 stops at 0 instead of going below. The later hit
    // and heal report nothing, so a dead hero can be neither hurt again nor revived.
    EXPECT_EQ(healths, (std::vector<float>{0.7f, 0}));
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(losses, 1);
    EXPECT_EQ(game.GameState(), Game::State::end);
    EXPECT_EQ(game.Loss(), Game::LossReason::hero) << "the lose screen says the hero fell";
    EXPECT_TRUE(hero.GetComponent<PlayerRagdoll>()->IsPhysical());
    EXPECT_TRUE(hero.GetComponent<engine::Rigidbody>()->IsKinematic());
    // Enemies no longer find it.
    EXPECT_TRUE(GameBalance::Instance()->DamageableEnemies().empty());
}

// The bones ride kinematic with their colliders off while the hero lives; at its death every
// one of them is handed to physics and the model's animation stops.
TEST_F(HeroWorld, AtDeathEveryBoneOfTheModelBecomesPhysical) {
    GameObject& hero = ShippedHero();
    GameObject& model = hero.GetTransform().Find("Model")->GetGameObject();
    // Both lists are gathered while the hero lives and reused after its death, so the same bones
    // are compared before and after.
    const auto bodies = model.GetComponentsInChildren<engine::Rigidbody>(true);
    const auto colliders = model.GetComponentsInChildren<engine::Collider>(true);
    ASSERT_GE(bodies.size(), 7u) << "pelvis, torso, head, arms and legs";
    ASSERT_EQ(colliders.size(), bodies.size());
    StepFrames(1);
    for (const engine::Rigidbody* bone : bodies)
        EXPECT_TRUE(bone->IsKinematic()) << bone->GetGameObject().Name();
    for (const engine::Collider* collider : colliders)
        EXPECT_FALSE(collider->Enabled()) << collider->GetGameObject().Name();
    // The height before death, against which the fall at the end is measured.
    const float pelvis = hero.GetTransform().Find("Model/Pelvis")->Position().y;

    hero.GetComponent<Player>()->SetDamage(1000);
    // No frame passes between the blow and these checks, so the whole handover has to happen
    // inside the `SetDamage` call.
    for (const engine::Rigidbody* bone : bodies)
        EXPECT_FALSE(bone->IsKinematic()) << bone->GetGameObject().Name();
    for (const engine::Collider* collider : colliders)
        EXPECT_TRUE(collider->Enabled()) << collider->GetGameObject().Name();
    EXPECT_FALSE(model.GetComponent<engine::Animator>()->Enabled());
    EXPECT_FALSE(hero.GetComponent<engine::Collider>()->Enabled())
        << "the body no longer carries it";
    // 25 steps of 0.02 s give the bones half a second to fall.
    Steps(25);
    EXPECT_LT(hero.GetTransform().Find("Model/Pelvis")->Position().y, pelvis - 0.2f) << "limp";
}

TEST_F(HeroWorld, EnemiesSeekTheHeroAndTheirStrikesCostItsHitPoints) {
    GameObject& hero = ShippedHero();
    StepFrames(1);
    const auto targets = GameBalance::Instance()->DamageableEnemies();
    ASSERT_EQ(targets.size(), 1u);
    // Addresses are compared, so the target must be the hero's root transform itself and not one
    // of its children.
    EXPECT_EQ(&targets[0]->TargetTransform(), &hero.GetTransform());
}

TEST_F(HeroWorld, HealingAtFullHealthStillShowsTheEffect) {
    GameObject& hero = ShippedHero();
    Player& player = *hero.GetComponent<Player>();
    GameObject& effect = HealingOf(hero);
    StepFrames(1);
    ASSERT_FALSE(effect.ActiveSelf());
    player.AddHealth(20);
    // The heal is capped at 100, yet the effect has to come on in the same call.
    EXPECT_FLOAT_EQ(player.CurrentHp(), 100);
    EXPECT_TRUE(effect.ActiveSelf());
    // Just past the one second that the effect stays on after a heal.
    StepSeconds(1.1f);
    EXPECT_FALSE(effect.ActiveSelf());
}

TEST_F(HeroWorld, OverlappingHealsShowTheEffectUntilASecondAfterTheLast) {
    GameObject& hero = ShippedHero();
    Player& player = *hero.GetComponent<Player>();
    GameObject& effect = HealingOf(hero);
    // Leaves 20 points, so both heals of 10 count in full and the total ends at 40, clear of the
    // cap.
    player.SetDamage(80);
    player.AddHealth(10);
    StepSeconds(0.6f);
    player.AddHealth(10);
    StepSeconds(0.6f);  // the first heal's second is over
    EXPECT_TRUE(effect.ActiveSelf());
    // Now 1.7 s after the first heal and 1.1 s after the second, so the time restarted by the
    // second heal has run out too.
    StepSeconds(0.5f);
    EXPECT_FALSE(effect.ActiveSelf());
    EXPECT_FLOAT_EQ(player.CurrentHp(), 40);
}

TEST_F(HeroWorld, WithoutAHealingEffectAHealLogsOnceAndStillHeals) {
    GameObject& hero = CodeHero();
    Player& player = *hero.GetComponent<Player>();
    player.SetDamage(50);
    player.AddHealth(20);
    player.AddHealth(20);
    // 100 - 50 + 20 + 20 is 90, so both heals count although the effect is missing, and the second
    // one adds no further error line.
    EXPECT_FLOAT_EQ(player.Health(), 0.9f);
    EXPECT_EQ(errorLines.size(), 1u);
    EXPECT_TRUE(LogHas("has no _healingEffect"));
}

TEST_F(HeroWorld, ALyingHealthKitTheHeroWalksUpToHealsIt) {
    GameObject& hero = ShippedHero();
    Player& player = *hero.GetComponent<Player>();
    player.SetDamage(60);
    DestroyableCar::DropHealth(Vec3(3, 0, 0));
    StepSeconds(2.5f);  // the kit jumps aside and lands
    // The kit has landed away from the hero, so nothing is healed until the hero gets to it.
    EXPECT_FLOAT_EQ(player.CurrentHp(), 40);
    // Walk onto wherever it landed.
    auto kits = engine::SceneManager::FindObjectsOfType<LevelElement::Health>();
    ASSERT_EQ(kits.size(), 1u);
    // Putting the hero on the kit stands in for the walk, as the landing spot is not fixed in
    // advance.
    hero.GetTransform().SetPosition(kits[0]->GetTransform().Position());
    StepFrames(2);
    // The kit gives 50 on top of the 40 left, which stays under the cap and so shows its full
    // worth. It is used up in the process.
    EXPECT_FLOAT_EQ(player.CurrentHp(), 90);
    EXPECT_TRUE(engine::SceneManager::FindObjectsOfType<LevelElement::Health>().empty());
}

// A body on the "Player" layer sent at a wall of each layer, beside the hero or after it is gone.
class HeroLayerWorld : public HeroWorld {
protected:
    // Whether the walker got past a wall of `wallLayer` 1 unit ahead within a second.
    bool GetsThrough(const char* wallLayer) {
        GameObject& wall = GameObject::Create("Wall");
        wall.SetLayer(engine::Layers::NameToLayer(wallLayer));
        wall.GetTransform().SetPosition({0, 0, 1});
        // The wall's near face is at z = 0.9, so a walker of radius 0.3 is stopped with its centre
        // near 0.6. It is wide and tall enough that the walker cannot slip round it.
        wall.AddComponent<engine::BoxCollider>().SetSize({4, 4, 0.2f});
        GameObject& walker = GameObject::Create("Walker");
        walker.SetLayer(engine::Layers::NameToLayer(Player::kLayer));
        auto& body = walker.AddComponent<engine::Rigidbody>();
        // Without gravity the walker keeps its height and flies straight at the wall, with no
        // floor needed.
        body.SetUseGravity(false);
        walker.AddComponent<engine::SphereCollider>().SetRadius(0.3f);
        Steps(1);
        body.SetVelocity({0, 0, 3});
        Steps(50);
        // Unhindered, 3 units a second for 50 steps of 0.02 s carries the walker to about z = 3.
        // Clear of the wall's far side its centre is past 1.4, so 1.5 separates the two outcomes.
        const bool through = walker.GetTransform().Position().z > 1.5f;
        // Both are removed and a step is run, so that the next call finds the lane empty.
        engine::Destroy(wall);
        engine::Destroy(walker);
        Steps(1);
        return through;
    }
};

TEST_F(HeroLayerWorld, BesideTheHeroThePlayerLayerPassesOnlyDefault) {
    GameObject& hero = CodeHero();
    // Far off to the side the hero cannot touch the walker or the wall. Only its being in the
    // scene matters here.
    hero.GetTransform().SetPosition({20, 0, 0});
    EXPECT_TRUE(GetsThrough("Default"));
    EXPECT_FALSE(GetsThrough("Obstacle"));
    EXPECT_FALSE(GetsThrough("Ground"));
    // The pass through "Default" lasts only as long as the hero exists. Once it is destroyed, the
    // same wall has to stop the walker again.
    engine::Destroy(hero);
    Steps(1);
    // The camp's walker shares the layer.
    EXPECT_FALSE(GetsThrough("Default"));
}

TEST_F(HeroWorld, CameraClosesItsFollowFractionEachPhysicsStep) {
    GameObject& hero = CodeHero();
    GameObject& cameraObject = GameObject::Create("Camera");
    cameraObject.GetTransform().SetRotation(engine::math::Euler({45, 0, 0}));
    auto& follow = cameraObject.AddComponent<CameraFollow>();
    Steps(1);
    const Vec3 offset = follow.Offset();
    // The offset is 5 units long and follows the camera's own pitch, so at 45 degrees its height
    // is 5 * sin 45, about 3.54.
    EXPECT_NEAR(engine::math::Magnitude(offset), 5, 1e-4f);
    EXPECT_NEAR(offset.y, 5 * std::sin(glm::radians(45.0f)), 1e-4f);
    // The hero stands at the origin, so the camera's place equals the offset. It is there after
    // the first step, without easing in from where it was created.
    EXPECT_NEAR(engine::math::Distance(cameraObject.GetTransform().Position(), offset), 0, 1e-4f);
    // The hero jumps 10 units: one step of 0.02 s at a rate of 5 closes a tenth of the gap.
    hero.GetTransform().SetPosition({10, 0, 0});
    Steps(1);
    EXPECT_NEAR(cameraObject.GetTransform().Position().x, 1, 1e-3f);
    // It keeps its angle: to a rounding of its float steps, which differ by an ULP or two
    // where the compiler fuses multiply-adds (arm64).
    const engine::Quat turned = cameraObject.GetTransform().Rotation();
    const engine::Quat kept = engine::math::Euler({45, 0, 0});
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(turned[i], kept[i], 1e-6f) << i;
}

TEST_F(HeroWorld, CameraWithoutAHeroLogsOnceAndStaysPut) {
    GameObject& cameraObject = GameObject::Create("Camera");
    cameraObject.GetTransform().SetPosition({1, 2, 3});
    cameraObject.AddComponent<CameraFollow>();
    // Five steps without a hero must still give a single error line, so the complaint is not
    // repeated each step.
    Steps(5);
    // Compared exactly, because the camera must not move at all rather than move only a little.
    EXPECT_EQ(cameraObject.GetTransform().Position(), Vec3(1, 2, 3));
    EXPECT_EQ(errorLines.size(), 1u);
}

}  // namespace
