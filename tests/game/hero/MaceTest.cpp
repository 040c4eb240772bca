// The mace: when a part strikes and how hard, what the head and the links hit, and the release
// at the hero's death.
#include <gtest/gtest.h>

#include "engine/core/Destroy.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Physics.h"
#include "game/enemies/Enemy.h"
#include "game/hero/Mace.h"
#include "game/hero/MaceChain.h"
#include "game/hero/MaceHead.h"
#include "game/world/Barrel.h"
#include "game/world/DestroyableCar.h"
#include "tests/engine/audio/AudioMeasure.h"
#include "tests/game/hero/HeroWorld.h"

using engine::GameObject;
using engine::Vec3;

namespace {

// Tests a single link or head without a whole mace around it. Speeds are set by hand and
// collisions are handed straight to the part, so a strike depends on chosen numbers and not on how
// the physics happens to bring two bodies together.
class MaceWorld : public HeroWorld {
protected:
    // A free part of `mass` moving at `velocity` with that as its smoothed speed too.
    template <class Part>
    Part& MovingPart(float mass, Vec3 velocity) {
        GameObject& go = GameObject::Create("Part");
        auto& body = go.AddComponent<engine::Rigidbody>();
        body.SetMass(mass);
        body.SetUseGravity(false);
        body.SetVelocity(velocity);
        go.AddComponent<engine::BoxCollider>();
        auto& part = go.AddComponent<Part>();
        Steps(1);
        // The step lets the part start, but it may also change the velocity and moves the smoothed
        // value along. Setting both again afterwards leaves the exact speeds that the threshold
        // tests rely on, such as 2 against 2.01.
        body.SetVelocity(velocity);
        part.SetSmoothImpulse(velocity);
        return part;
    }
    // What `part` hears when it runs into `other`.
    static void Touch(engine::Component& part, engine::Collider& other) {
        engine::Collision collision;
        collision.collider = &other;
        collision.contacts.push_back({other.GetTransform().Position(), Vec3(0, 0, 1), 0});
        // Calls the handler directly, so the two bodies need not overlap and no physics step runs
        // between setting the speed and the hit.
        part.OnCollisionEnter(collision);
    }
    Enemy& SpawnEnemy() {
        GameObject& go = engine::Instantiate(*engine::Resources::Load("Prefabs/Enemies/Enemy"),
                                             Vec3(0, 0, 5), engine::math::Identity());
        return *go.GetComponent<Enemy>();
    }
};

TEST_F(MaceWorld, SmoothedVelocityClosesAFifthOfTheGapEachStep) {
    MaceChain& link = MovingPart<MaceChain>(1, Vec3(5, 0, 0));
    link.SetSmoothImpulse(Vec3(0));
    // Chasing 5 from 0, a fifth of the gap is 1; the next step adds a fifth of the remaining 4,
    // giving 1.8.
    Steps(1);
    EXPECT_NEAR(link.SmoothImpulse().x, 1, 1e-4f);
    Steps(1);
    EXPECT_NEAR(link.SmoothImpulse().x, 1.8f, 1e-4f);
}

TEST_F(MaceWorld, ForceIsTheMotionsDirectionTimesSmoothedSpeedMassAndScale) {
    MaceHead& head = MovingPart<MaceHead>(5, Vec3(0, 0, 4));
    // The direction is +Z, the smoothed speed 4 and the mass 5, which makes 20 with a scale of 1.
    EXPECT_NEAR(head.Force().z, 20, 1e-3f);
    EXPECT_NEAR(engine::math::Magnitude(head.Force()), 20, 1e-3f);
    // High smoothed speed, no momentary velocity: a hit of no force.
    head.GetComponent<engine::Rigidbody>()->SetVelocity(Vec3(0));
    // The two speeds are split on purpose. The momentary velocity gives the force its direction,
    // and zero has none, so the force must come out as a plain zero vector; whether the head
    // strikes depends on the smoothed speed of 9.
    head.SetSmoothImpulse(Vec3(9, 0, 0));
    EXPECT_EQ(head.Force(), Vec3(0));
    EXPECT_TRUE(head.Striking());
}

TEST_F(MaceWorld, ALinkStrikesAnEnemyOnlyAboveTwoUnitsASecond) {
    Enemy& enemy = SpawnEnemy();
    StepSeconds(0.3f);  // an enemy takes no mace hit in its first 0.2 s
    auto& collider = *enemy.GetComponent<engine::Collider>();
    // The limit itself does not count: a link at exactly 2 leaves the enemy's 4 hit points alone,
    // and one at 2.01 takes one of them.
    MaceChain& slow = MovingPart<MaceChain>(1, Vec3(2, 0, 0));
    Touch(slow, collider);
    EXPECT_FLOAT_EQ(enemy.CurrentHp(), 4);
    MaceChain& fast = MovingPart<MaceChain>(1, Vec3(2.01f, 0, 0));
    Touch(fast, collider);
    EXPECT_FLOAT_EQ(enemy.CurrentHp(), 3);
}

TEST_F(MaceWorld, TheHeadWhooshesAsItSpeedsUpPastStrikingAtMostEveryGap) {
    MaceHead& head = MovingPart<MaceHead>(5, Vec3(0));
    auto& body = *head.GetComponent<engine::Rigidbody>();
    auto swings = [] { return audiotest::VoicesOf(MaceHead::kSwingSound); };
    // Smoothed speed after each step at 5 units a second from rest: 1, 1.8, 2.44.
    body.SetVelocity(Vec3(5, 0, 0));
    // Two steps reach 1.8, still under the striking speed of 2; the third reaches 2.44 and crosses
    // it.
    Steps(2);
    EXPECT_EQ(swings(), 0);
    Steps(1);
    EXPECT_EQ(swings(), 1);
    Steps(5);
    EXPECT_EQ(swings(), 1) << "a head that stays fast is heard once";
    // Dropping under the striking speed and back within the gap stays quiet.
    head.SetSmoothImpulse(Vec3(1, 0, 0));
    // From 1 the smoothed speed goes to 1.8 and then 2.44, so this is a second real crossing, and
    // the gap alone keeps it quiet.
    Steps(2);
    ASSERT_TRUE(head.Striking());
    EXPECT_EQ(swings(), 1);
    // The head stays fast during this wait, so the gap running out does not set off a whoosh by
    // itself. It takes the fresh crossing below.
    StepSeconds(static_cast<float>(MaceHead::kSwingSoundGap));
    EXPECT_EQ(swings(), 0) << "the whoosh has ended";
    head.SetSmoothImpulse(Vec3(1, 0, 0));
    Steps(2);
    EXPECT_EQ(swings(), 1);
}

TEST_F(MaceWorld, TaggedCollidersWithoutALivingEnemyTakeNoHit) {
    MaceHead& head = MovingPart<MaceHead>(5, Vec3(10, 0, 0));
    // A collider tagged "Enemy" on an object without an Enemy, and one that carries a car too:
    // the tag wins, and nothing is hit.
    GameObject& stray = GameObject::Create("Stray");
    stray.SetTag("Enemy");
    auto& strayCollider = stray.AddComponent<engine::BoxCollider>();
    Touch(head, strayCollider);
    Enemy& enemy = SpawnEnemy();
    StepFrames(1);
    // 100 is far more than the enemy's 4 hit points. The dead enemy keeps its collider, so the
    // lookup has to turn it away by its state.
    enemy.BulletHit(100, Vec3(1, 0, 0));
    ASSERT_TRUE(enemy.IsDead());
    EXPECT_EQ(MacePart::StruckEnemyOf(*enemy.GetComponent<engine::Collider>()), nullptr);
    Touch(head, *enemy.GetComponent<engine::Collider>());
    EXPECT_TRUE(errorLines.empty());
}

TEST_F(MaceWorld, AStrikingHeadSetsOffABarrelAndASlowOneDoesNothing) {
    GameObject& barrelObject = GameObject::Create("Barrel");
    auto& barrel = barrelObject.AddComponent<Barrel>();
    auto& collider = barrelObject.AddComponent<engine::BoxCollider>();
    // The hits that must fail come first, while the barrel is whole: a head at exactly 2, then a
    // link at 9, fast enough but the wrong kind of part. The explosion comes last because it would
    // spoil the other checks.
    Touch(MovingPart<MaceHead>(5, Vec3(2, 0, 0)), collider);
    EXPECT_FALSE(barrel.Exploded());
    Touch(MovingPart<MaceChain>(5, Vec3(9, 0, 0)), collider);  // links leave barrels alone
    EXPECT_FALSE(barrel.Exploded());
    Touch(MovingPart<MaceHead>(5, Vec3(2.5f, 0, 0)), collider);
    EXPECT_TRUE(barrel.Exploded());
}

TEST_F(MaceWorld, AStrikingHeadKnocksAPartOffACar) {
    GameObject& car = engine::Instantiate(*engine::Resources::Load("Prefabs/Car"), Vec3(0, 0, 8),
                                          engine::math::Identity());
    StepFrames(1);
    auto& destroyable = *car.GetComponent<DestroyableCar>();
    // Counted after the car's first frame and before the touch, so the difference is what this one
    // hit removed.
    const int parts = destroyable.LeftParts();
    Touch(MovingPart<MaceHead>(5, Vec3(0, 0, 4)), *car.GetComponent<engine::Collider>());
    EXPECT_EQ(destroyable.LeftParts(), parts - 1);
}

TEST_F(MaceWorld, TheHerosDeathLetsTheMaceFallLoose) {
    GameObject& hero = ShippedHero(Vec3(0, 0.05f, 0));
    GameObject& ground = GameObject::Create("Ground");
    // The box is 1 high with its centre at -0.5, which puts the ground's top at y 0.
    ground.GetTransform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<engine::BoxCollider>().SetSize({40, 1, 40});
    Steps(20);
    Mace& mace = *hero.GetComponentInChildren<Mace>();
    // Looked up while the hero lives; the references to the mace and its head stay in use after
    // the mace has left the hero's hierarchy.
    GameObject& head = mace.GetTransform().Find("Head")->GetGameObject();
    hero.GetComponent<Player>()->SetDamage(1000);
    Steps(1);
    EXPECT_TRUE(mace.Loose());
    EXPECT_EQ(mace.GetTransform().Parent(), nullptr);
    // No joint may still hold on to a body of the hero, or the loose mace would hang from it
    // instead of falling.
    for (engine::HingeJoint* joint : mace.GetComponentsInChildren<engine::HingeJoint>())
        EXPECT_TRUE(joint->ConnectedBody()->GetTransform().IsChildOf(mace.GetTransform()));
    Steps(100);
    EXPECT_LT(head.GetTransform().Position().y, 0.4f);
    // gtest evaluates the streamed message only when the check fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(errorLines.empty()) << errorLines.front();
}

// The loose mace falls onto a floor of each layer: it lands on what it strikes and drops
// through the "Default" layer (trigger volumes, loose car parts), as through the hero.
TEST_F(MaceWorld, TheMaceLandsOnSolidLayersAndFallsThroughDefault) {
    struct Case {
        const char* layer;
        bool lands;
    };
    for (const Case& c : {Case{"Ground", true}, Case{"Obstacle", true}, Case{"Enemy", true},
                          Case{"Default", false}}) {
        SCOPED_TRACE(c.layer);
        GameObject& hero = ShippedHero(Vec3(0, 0.05f, 0));
        GameObject& floor = GameObject::Create("Floor");
        floor.SetLayer(engine::Layers::NameToLayer(c.layer));
        floor.GetTransform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<engine::BoxCollider>().SetSize({40, 1, 40});
        Steps(20);
        Mace& mace = *hero.GetComponentInChildren<Mace>();
        GameObject& head = mace.GetTransform().Find("Head")->GetGameObject();
        hero.GetComponent<Player>()->SetDamage(1000);
        Steps(100);
        EXPECT_EQ(head.GetTransform().Position().y > -0.5f, c.lands);
        engine::Destroy(hero);
        engine::Destroy(mace.GetGameObject());
        engine::Destroy(floor);
        Steps(1);
    }
}

// A car's doors, hood and trunk stand in the mace's way as before: they lie on a layer it meets.
TEST_F(MaceWorld, TheMaceMeetsEveryHingedPartOfTheShippedCars) {
    ShippedHero();
    const int mace = engine::Layers::NameToLayer(Mace::kMaceLayer);
    for (const char* path : {"Prefabs/Car", "Prefabs/Ambulance", "Prefabs/Barrier Car"}) {
        SCOPED_TRACE(path);
        const GameObject& car = *engine::Resources::Load(path);
        const auto joints = car.GetComponentsInChildren<engine::HingeJoint>(true);
        EXPECT_EQ(joints.size(), 4u);
        for (const engine::HingeJoint* joint : joints) {
            EXPECT_FALSE(
                engine::Physics::GetIgnoreLayerCollision(mace, joint->GetGameObject().Layer()))
                << joint->Name();
        }
    }
}

TEST_F(MaceWorld, AMaceWithNoHeroAboveItLogsOnceAndStaysPut) {
    GameObject& holder = GameObject::Create("Holder");
    GameObject& maceObject = GameObject::Create("Mace", &holder.GetTransform());
    auto& mace = maceObject.AddComponent<Mace>();
    // The second frame would show an error that is repeated per frame.
    StepFrames(2);
    EXPECT_EQ(errorLines.size(), 1u);
    EXPECT_FALSE(mace.Loose());
    EXPECT_EQ(maceObject.GetTransform().Parent(), &holder.GetTransform());
}

}  // namespace
